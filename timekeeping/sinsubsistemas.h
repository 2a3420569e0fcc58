#pragma once

#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/estadoconsola.h"
#include "timekeeping/subsistemas.h"

// Stand-ins for the parts of the console that are not built yet: each does nothing. They go as
// the parts arrive.
namespace timekeeping {

// Closing a station's prepaid-card session belongs to the card sales.
class SinCierreTarjeta : public CardSessionClosing
{
public:
    void RegistrarConsumoTarjeta(int) override { }
};

class SinAcumulado : public Acumulado
{
public:
    void RegistrarAcumulado(const QDate &) override { }
    void ControlarAcumulado(int) override { }
};

class SinPanelInformacion : public PanelInformacion
{
public:
    void PasoCadaTick() override { }
    void PasoCadaSegundo() override { }
};

} // namespace timekeeping
