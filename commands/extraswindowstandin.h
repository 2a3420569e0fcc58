#pragma once

#include "commands/extraswindow.h"

namespace commands {

// Until the extras window is built: there are no articles to sell, and no notes window.
class ExtrasWindowStandIn : public ExtrasWindow
{
public:
    bool CargarValorExtra() override { return false; }
    void MostrarVenta(const QStringList &, int) override { }
    void MostrarNotas(int, const Notas &) override { }
};

} // namespace commands
