#pragma once

#include "timekeeping/estadoconsola.h"
#include "timekeeping/subsistemas.h"

// Stand-ins for the parts of the console that are not built yet: each does nothing. They go as
// the parts arrive.
namespace timekeeping {

class SinRegistroSesiones : public RegistroSesiones
{
public:
    void RegistrarSesion(int) override { }
};

class SinSesionesTarjeta : public SesionesTarjeta
{
public:
    std::optional<qint32> Puntos(int) const override { return std::nullopt; }
    void setPuntos(int, qint32) override { }
    void CopiarSesionTarjeta() override { }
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
