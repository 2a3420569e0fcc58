#pragma once

#include "consolestate.h"
#include "registrodetalle.h"
#include "registrotarjeta.h"

#include <QList>
#include <QString>

#include <optional>

namespace timekeeping {

class CardSessionClosing;

// The prepaid-card sessions of the stations and their file, as the clock loop uses them.
class CardSessions
{
public:
    virtual ~CardSessions() = default;
    // The points of the card session of `station`; nothing when the station holds no card.
    virtual std::optional<qint32> Puntos(int station) const = 0;
    virtual void setPuntos(int station, qint32 puntos) = 0;
    // Writes every station's card session to its file.
    virtual void CopiarSesionTarjeta() = 0;
};

// The card sessions of the station slots, record n that of station n.
inline const QString kCardSessionFile = QStringLiteral("Recursos\\Kronel.USS");
// The details of the station slots, record n that of station n.
inline const QString kDetailFile = QStringLiteral("Recursos\\Kronel.DTL");

class ChargeWrites;

// What each station slot keeps besides its stopwatch record, across restarts: its detail
// ("Recursos\Kronel.DTL") and its prepaid-card session ("Recursos\Kronel.USS"). Every slot 1 to
// MaxCronometros has both, whether or not its station exists.
class StationDetails : public CardSessions
{
public:
    explicit StationDetails(QString programFolder);

    // Element n - 1 is station n.
    QList<RegistroDetalle> TablaDetalle;
    QList<RegistroTarjeta> TablaSesionTarjeta;

    RegistroDetalle &detalle(int station) { return TablaDetalle[station - 1]; }
    const RegistroDetalle &detalle(int station) const { return TablaDetalle[station - 1]; }
    RegistroTarjeta &cardSession(int station) { return TablaSesionTarjeta[station - 1]; }
    const RegistroTarjeta &cardSession(int station) const
    {
        return TablaSesionTarjeta[station - 1];
    }
    // True when the station holds a prepaid card.
    bool hasCardSession(int station) const { return cardSession(station).MinutosDisponibles != -1; }

    // Start-up, in this order, once.
    void CargarDetalle();
    // A record that the file holds but that is no card session leaves its slot without one and
    // is noted in unreadCardSessions; the file as it was is kept beside it (cardSessionsCopy).
    void CargarSesionTarjeta();
    // Once the stations are loaded: a running station's card session counts only when the station
    // counts down and the card file agrees with it (`cards`). Any other is damage, as a record
    // that cannot be read is: the slot is left without it and named in unreadCardSessions, and
    // the file as it was is kept.
    void dropUnbelievedSessions(const ConsoleState &estado, const CardSessionClosing &cards);
    // The slots whose card session the load could not read or believe (every slot when the file
    // could not be read at all), in order: whether their stations ran on a card is not known.
    const QList<int> &unreadCardSessions() const { return m_unreadCardSessions; }
    // Where the file as the load found it is kept; empty when no record was damaged, or when no
    // copy could be kept.
    const QString &cardSessionsCopy() const { return m_cardSessionsCopy; }

    // The charge writes that a detail changed with a charge or a move lands with.
    void writeWith(ChargeWrites &charges) { m_charges = &charges; }
    // After every change of a station's detail; writes that station's record only. While a write
    // of the detail file waits for the charges, this one waits with it: written now, it would be
    // overwritten by the older one when that lands.
    void CopiarDetalle(int station);
    // A detail that a charge or a move changes: its record waits for the charges' commit, so that
    // it lands behind the station table that shows the change, or not at all. The caller commits.
    void saveDetailWithCharges(int station);
    // The notes window's save, for the selected station.
    void ActualizarDetalle(int station, const QString &TxtDetalle);
    // Once a minute and at shutdown.
    void CopiarSesionTarjeta() override;
    // The card-session file's bytes as CopiarSesionTarjeta writes them; nothing when a session
    // cannot be encoded.
    std::optional<QByteArray> cardSessionBytes() const;
    // True when the card-session file holds the sessions as they stand.
    bool cardSessionsSaved() const;

    // The points of the station's card session; nothing when it holds no card.
    std::optional<qint32> Puntos(int station) const override;
    void setPuntos(int station, qint32 puntos) override;

    // A slot without a card session.
    static RegistroTarjeta noSession();

    QString detailPath() const;
    QString cardSessionPath() const;

private:
    // The record write of the station's detail as the charges hold it.
    void addDetailStep(int station);

    QString m_programFolder;
    ChargeWrites *m_charges = nullptr;
    QList<int> m_unreadCardSessions;
    QString m_cardSessionsCopy;
};

} // namespace timekeeping
