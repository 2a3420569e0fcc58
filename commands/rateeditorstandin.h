#pragma once

#include "commands/rateeditor.h"

namespace commands {

// Until the rate editor is built: there is no window to show.
class RateEditorStandIn : public RateEditor
{
public:
    void Mostrar() override { }
};

} // namespace commands
