#pragma once

#include "commands/extraswindow.h"

namespace commands {

// Until the extras window is built: there are no articles to sell, and no notes window.
class ExtrasWindowStandIn : public ExtrasWindow
{
public:
    bool CargarValorExtra() override { return false; }
    void MostrarVenta(const QStringList & /*CboEquipo*/, int /*equipoElegido*/) override { }
    void MostrarNotas(int /*station*/, const Notas & /*notas*/) override { }
};

} // namespace commands
