#pragma once

#include "commands/rateeditor.h"

class QWidget;

namespace timekeeping {
class RateTables;
} // namespace timekeeping

namespace commands {

// Opens `Form6` over the main window, afresh each time.
class RateEditorDialog : public RateEditor
{
public:
    RateEditorDialog(timekeeping::RateTables &tarifas, QWidget *parent);

    void Mostrar() override;

private:
    timekeeping::RateTables &m_tarifas;
    QWidget *m_parent;
};

} // namespace commands
