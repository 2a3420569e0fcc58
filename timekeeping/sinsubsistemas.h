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

// Without function locks no password is set, and the gate lets everything through.
class SinBloqueoFunciones : public BloqueoFunciones
{
public:
    bool ExisteFuncion(quint8, qint16) override { return true; }
};

class SinVentanaTarjeta : public VentanaTarjeta
{
public:
    qint32 Mostrar() override { return -1; }
};

class SinInformes : public Informes
{
public:
    void ImprimirValorTotal() override { }
    void ImprimirRegistroPC(int) override { }
};

class SinAvatares : public Avatares
{
public:
    void MostrarAvatar(int) override { }
};

} // namespace timekeeping
