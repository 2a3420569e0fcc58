#include "stationhistories.h"

#include "cardsessionclosing.h"
#include "chargewrites.h"
#include "ratetables.h"
#include "stationdetails.h"
#include "valortiempo.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/values.h"

#include <utility>

namespace timekeeping {

using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// A write of the entry `members` to the newest end of the station history at `path`, whose
// blank entry is `blank`.
ChargeStep historyStep(ChargeStep::Kind kind,
                       const QByteArray &members,
                       const QString &path,
                       const QByteArray &blank)
{
    ChargeStep step;
    step.kind = kind;
    step.path = path;
    step.recordLength = RegistroCronometro::kLength;
    step.capacity = StationHistories::kCapacity;
    step.records = { members };
    step.blank = blank;
    return step;
}

// The duration of a voided entry.
const QString kVoidedLimite = QStringLiteral("00:00");
// Comando carries nothing in a history entry and is 0 in every entry a stop writes; a void sets
// it, since a session stopped within its first minute with nothing to charge reads "00:00" and 0
// as well, and that one goes on like any stopped session.
constexpr quint8 kVoidMark = 1;

// The newest entry of the history at `path` as the disk holds it, into `raw` and `entry`; a
// history that is missing or empty leaves both as they came. False when it cannot be read.
bool readNewest(const QString &path, QByteArray &raw, RegistroCronometro &entry)
{
    if (!shared::Existe(path))
        return true;
    shared::RecordFile file(RegistroCronometro::kLength);
    if (!file.open(path))
        return false;
    return file.recordCount() == 0
        || (file.readRaw(1, raw) == shared::ReadResult::Read
            && file.read(1, entry) == shared::ReadResult::Read);
}

} // namespace

StationHistories::StationHistories(ConsoleState &estado,
                                   StationDetails &details,
                                   RateTables &tarifas,
                                   CardSessionClosing &cards,
                                   ChargeWrites &charges,
                                   std::function<void()> saveStations,
                                   const platform::Clock &clock,
                                   QString programFolder)
    : m_estado(estado)
    , m_details(details)
    , m_tarifas(tarifas)
    , m_cards(cards)
    , m_charges(charges)
    , m_saveStations(std::move(saveStations))
    , m_clock(clock)
    , m_programFolder(std::move(programFolder))
{
}

QString StationHistories::historyPath(int station) const
{
    return historyPath(m_programFolder, station);
}

QString StationHistories::historyPath(const QString &programFolder, int station)
{
    return shared::nativePath(QStringLiteral("Recursos\\Historial\\") + stationLabel(station)
                                  + QStringLiteral(".DAT"),
                              programFolder);
}

bool StationHistories::readNewestFirst(
    const QString &path, const std::function<bool(const shared::RegistroCronometro &)> &visit)
{
    shared::RecordFile history(RegistroCronometro::kLength);
    if (!shared::Existe(path) || !history.open(path))
        return false;
    RegistroCronometro entry;
    for (qint64 k = 1; k <= kCapacity; ++k) {
        entry.clearVariants();
        const shared::ReadResult read = history.read(k, entry);
        if (read == shared::ReadResult::End)
            break;
        if (read == shared::ReadResult::Failed)
            continue;
        if (!visit(entry))
            break;
    }
    return true;
}

RegistroCronometro StationHistories::blankEntry(int station)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(shared::kBlankStamp);
    r.Limite = RecordVariant::fromText(QString(5, u' '));
    r.PosX = qint16(station);
    return r;
}

void StationHistories::RegistrarSesion(int station)
{
    if (!m_estado.hasStation(station) || m_estado.cronometro(station).Detenido != 0)
        return;
    // The entry is written while the card session is still open, so it gets its mark.
    RegistrarHistorial(station);
    m_cards.RegistrarConsumoTarjeta(station);
}

void StationHistories::commitCharges()
{
    // A card put on or taken off a station must reach its file with the table too, or a restart
    // would run the new session with the old card (or none).
    if (m_charges.pending() || !m_details.cardSessionsSaved())
        m_saveStations();
}

void StationHistories::RegistrarSeleccionado()
{
    m_estado.CronometroOrigen = 0;
    const int station = m_estado.CronometroSeleccionado;
    if (!m_estado.hasStation(station))
        return;
    if (m_estado.cronometro(station).Detenido == 0)
        RegistrarHistorial(station);
    m_estado.boton(station).Tag = false;
}

void StationHistories::RegistrarHistorial(int station)
{
    if (!m_estado.hasStation(station))
        return;
    RegistroCronometro &cronometro = m_estado.cronometro(station);
    const double elapsed = cronometro.Tiempo.date();

    RegistroCronometro entry;
    entry.Tiempo = RecordVariant::fromText(shared::stampText(m_clock.now()));
    QString limite = shared::shortSpanText(elapsed);
    // Free time wins over the card mark; both are charged 0.
    if (m_details.detalle(station).Bonus != 0)
        limite += u'*';
    else if (m_details.hasCardSession(station))
        limite += u'%';
    else
        entry.Valor = CalcularValorTiempo(elapsed, m_tarifas.LineasTiempos);
    entry.Limite = RecordVariant::fromText(limite);
    entry.PosX = qint16(station);

    // The charge stands even when the history cannot be written.
    cronometro.Valor = entry.Valor;

    const QString path = historyPath(station);
    const std::optional<QByteArray> members = entry.encode();
    const std::optional<QByteArray> blank = blankEntry(station).encode();
    if (!members || !blank) {
        shared::fileStepFailed("save", path, shared::kUnencodable);
        return;
    }
    m_charges.add(historyStep(ChargeStep::Kind::InsertNewest, *members, path, *blank));
}

void StationHistories::AnularHistorial(int station)
{
    if (!m_estado.hasStation(station))
        return;
    const auto voided = [](RegistroCronometro entry) {
        entry.Limite = RecordVariant::fromText(kVoidedLimite);
        entry.Valor = {};
        entry.Comando = kVoidMark;
        return entry.encode();
    };
    const QString path = historyPath(station);
    // An entry not written yet is voided before it lands: the history gets it voided.
    if (QByteArray *pending = m_charges.pendingNewest(path)) {
        RegistroCronometro entry;
        if (!entry.decode(*pending))
            return;
        if (const std::optional<QByteArray> members = voided(entry))
            *pending = *members;
        return;
    }
    // The newest entry as the history holds it now; a new history gets its blank newest entry
    // voided. A newest entry that cannot be read is left alone rather than overwritten with stale
    // data.
    QByteArray newest;
    RegistroCronometro entry = blankEntry(station);
    if (!readNewest(path, newest, entry))
        return;
    const std::optional<QByteArray> members = voided(entry);
    const std::optional<QByteArray> blank = blankEntry(station).encode();
    if (!members || !blank)
        return;
    ChargeStep voiding = historyStep(ChargeStep::Kind::VoidNewest, *members, path, *blank);
    voiding.expected = newest;
    m_charges.add(std::move(voiding));
}

bool StationHistories::newestVoided(int station)
{
    const QString path = historyPath(station);
    RegistroCronometro entry = blankEntry(station);
    if (const QByteArray *pending = m_charges.pendingNewest(path)) {
        if (!entry.decode(*pending))
            return false;
    } else if (m_charges.voidPending(path)) {
        return true;
    } else {
        QByteArray newest;
        if (!readNewest(path, newest, entry))
            return false;
    }
    return entry.Limite.isText(kVoidedLimite) && entry.Comando == kVoidMark;
}

} // namespace timekeeping
