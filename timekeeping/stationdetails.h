#pragma once

#include "registrodetalle.h"
#include "registrotarjeta.h"

#include <QList>
#include <QString>

namespace timekeeping {

// What each station slot keeps besides its stopwatch record, across restarts: its detail
// ("Recursos\Kronel.DTL") and its prepaid-card session ("Recursos\Kronel.USS"). Every slot 1 to
// 15 has both, whether or not its station exists.
class StationDetails
{
public:
    static constexpr int kSlots = 15;

    explicit StationDetails(QString programFolder);

    // Element n - 1 is station n.
    QList<RegistroDetalle> TablaDetalle;
    QList<RegistroTarjeta> TablaSesionTarjeta;

    RegistroDetalle &detalle(int station) { return TablaDetalle[station - 1]; }
    const RegistroDetalle &detalle(int station) const { return TablaDetalle[station - 1]; }
    RegistroTarjeta &sesionTarjeta(int station) { return TablaSesionTarjeta[station - 1]; }
    const RegistroTarjeta &sesionTarjeta(int station) const
    {
        return TablaSesionTarjeta[station - 1];
    }
    // True when the station holds a prepaid card.
    bool tieneSesionTarjeta(int station) const
    {
        return sesionTarjeta(station).MinutosDisponibles != -1;
    }

    // Start-up, in this order, once.
    void CargarDetalle();
    void CargarSesionTarjeta();

    // After every change of a station's detail; writes that station's record only.
    void CopiarDetalle(int station);
    // The notes window's save, for the selected station.
    void ActualizarDetalle(int station, const QString &TxtDetalle);
    // Once a minute and at shutdown.
    void CopiarSesionTarjeta();

    // A slot without a card session.
    static RegistroTarjeta sinSesion();

    QString detailPath() const;
    QString cardSessionPath() const;

private:
    QString m_programFolder;
};

} // namespace timekeeping
