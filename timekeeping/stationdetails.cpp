#include "stationdetails.h"

#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/chargewrites.h"
#include "timekeeping/damagedcopy.h"
#include "timekeeping/logging.h"

#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <span>

namespace timekeeping {

namespace {

// The most of the card-session file that its stations' sessions take, read or kept as a copy.
constexpr qint64 kSessionsHeld = qint64(ConsoleState::MaxCronometros) * RegistroTarjeta::kLength;

} // namespace

StationDetails::StationDetails(QString programFolder)
    : TablaDetalle(ConsoleState::MaxCronometros, RegistroDetalle::blank())
    , TablaSesionTarjeta(ConsoleState::MaxCronometros, noSession())
    , m_programFolder(std::move(programFolder))
{
}

QString StationDetails::detailPath() const
{
    return shared::nativePath(kDetailFile, m_programFolder);
}

QString StationDetails::cardSessionPath() const
{
    return shared::nativePath(kCardSessionFile, m_programFolder);
}

RegistroTarjeta StationDetails::noSession()
{
    RegistroTarjeta r;
    r.MinutosDisponibles = -1;
    return r;
}

void StationDetails::CargarDetalle()
{
    const QString path = detailPath();
    shared::RecordFile file(RegistroDetalle::kLength);
    if (!file.open(path))
        return;
    if (file.recordCount() == 0) {
        file.close();
        TablaDetalle.fill(RegistroDetalle::blank(), ConsoleState::MaxCronometros);
        shared::saveRecords(path, std::span<const RegistroDetalle>(TablaDetalle));
        return;
    }
    // A record the file does not hold whole (a short or damaged file) is a blank detail, never
    // the previous station's.
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        RegistroDetalle record = RegistroDetalle::blank();
        file.read(n, record);
        detalle(n) = record;
    }
}

namespace {

// What a card session's record can hold: no session, or a card that the card file can number with
// the minutes it has left. Bytes from anywhere else (a stray write, another file) hold neither,
// and would charge a cash station as a card or give a card's minutes to nobody.
bool holdsCardSession(const RegistroTarjeta &sesion)
{
    return sesion.MinutosDisponibles == -1
        || (sesion.NumeroTarjeta >= 1 && sesion.NumeroTarjeta <= kMaxCards
            && sesion.MinutosDisponibles >= 0);
}

} // namespace

void StationDetails::CargarSesionTarjeta()
{
    const QString path = cardSessionPath();
    TablaSesionTarjeta.fill(noSession(), ConsoleState::MaxCronometros);
    if (!QFileInfo::exists(path))
        return;
    const shared::Result<QByteArray> held = shared::readWholeFile(path, kSessionsHeld);
    // A file that cannot be read (a folder in its place) tells no station's session.
    if (!held) {
        for (int n = 1; n <= ConsoleState::MaxCronometros; ++n)
            m_unreadCardSessions.append(n);
        return;
    }
    // A record past the file's end is no card session, never a phantom one of 0 minutes; a record
    // that the file holds but that cannot be read is one slot's damage.
    QStringList damaged;
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        const QByteArray bytes
            = held->mid(qsizetype(n - 1) * RegistroTarjeta::kLength, RegistroTarjeta::kLength);
        if (bytes.isEmpty())
            break;
        RegistroTarjeta record;
        if (record.decode(bytes) && holdsCardSession(record)) {
            cardSession(n) = record;
        } else {
            m_unreadCardSessions.append(n);
            damaged << QString::number(n);
        }
    }
    if (damaged.isEmpty())
        return;
    m_cardSessionsCopy = keepDamagedCopy(path, kSessionsHeld);
    shared::noteFileFailure(
        qPrintable(
            (damaged.size() == 1 ? QStringLiteral("read record ") : QStringLiteral("read records "))
            + damaged.join(QStringLiteral(", ")) + QStringLiteral(" of")),
        path,
        QStringLiteral("No card sessions there; %1").arg(damagedCopyNote(m_cardSessionsCopy)),
        lcTimekeeping);
}

void StationDetails::dropUnbelievedSessions(const ConsoleState &estado,
                                            const CardSessionClosing &cards)
{
    QStringList dropped;
    for (int n = 1; n <= estado.CronometrosCreados(); ++n) {
        // Cash time would be charged as a card session, and a card would be given minutes back
        // for a session it never ran.
        if (!hasCardSession(n) || !estado.isLive(n) || estado.cronometro(n).Detenido != 0
            || cards.cardHoldsSession(n))
            continue;
        cardSession(n) = noSession();
        m_unreadCardSessions.append(n);
        dropped << QString::number(n);
    }
    if (dropped.isEmpty())
        return;
    std::sort(m_unreadCardSessions.begin(), m_unreadCardSessions.end());
    const QString path = cardSessionPath();
    if (m_cardSessionsCopy.isEmpty())
        m_cardSessionsCopy = keepDamagedCopy(path, kSessionsHeld);
    shared::noteFileFailure(
        qPrintable((dropped.size() == 1 ? QStringLiteral("believe record ")
                                        : QStringLiteral("believe records "))
                   + dropped.join(QStringLiteral(", ")) + QStringLiteral(" of")),
        path,
        QStringLiteral("Card sessions that their stations' countdowns or the card file \"%1\" "
                       "disown; %2")
            .arg(shared::nativePath(kCardFile, m_programFolder),
                 damagedCopyNote(m_cardSessionsCopy)),
        lcTimekeeping);
}

void StationDetails::CopiarDetalle(int station)
{
    const QString path = detailPath();
    if (station < 1 || station > ConsoleState::MaxCronometros || !shared::Existe(path))
        return;
    if (m_charges != nullptr && m_charges->waitsToWrite(path)) {
        addDetailStep(station);
        return;
    }
    shared::setNormalAttributes(path);
    shared::RecordFile file(RegistroDetalle::kLength);
    if (file.open(path))
        file.write(station, detalle(station));
}

void StationDetails::saveDetailWithCharges(int station)
{
    if (m_charges == nullptr) {
        CopiarDetalle(station);
        return;
    }
    if (station >= 1 && station <= ConsoleState::MaxCronometros && shared::Existe(detailPath()))
        addDetailStep(station);
}

void StationDetails::addDetailStep(int station)
{
    const std::optional<QByteArray> members = detalle(station).encode();
    if (!members) {
        shared::fileStepFailed("save", detailPath(), shared::kUnencodable);
        return;
    }
    ChargeStep step;
    step.kind = ChargeStep::Kind::ReplaceRecord;
    step.path = detailPath();
    step.recordLength = RegistroDetalle::kLength;
    step.number = station;
    step.limit = qint64(ConsoleState::MaxCronometros) * RegistroDetalle::kLength;
    step.records = { *members };
    m_charges->add(std::move(step));
}

void StationDetails::ActualizarDetalle(int station, const QString &TxtDetalle)
{
    if (station < 1 || station > ConsoleState::MaxCronometros)
        return;
    detalle(station).Detalle = shared::FixedText(
        TxtDetalle.left(RegistroDetalle::kDetalle).leftJustified(RegistroDetalle::kDetalle, u' '));
    CopiarDetalle(station);
}

void StationDetails::CopiarSesionTarjeta()
{
    // Saved every minute while the clock runs.
    const shared::FileStepArea area(lcTimekeeping);
    const QString path = cardSessionPath();
    shared::setNormalAttributes(path);
    shared::saveRecords(path, std::span<const RegistroTarjeta>(TablaSesionTarjeta));
}

std::optional<QByteArray> StationDetails::cardSessionBytes() const
{
    QByteArray data;
    for (const RegistroTarjeta &sesion : TablaSesionTarjeta) {
        const std::optional<QByteArray> bytes = shared::encodeWholeRecord(sesion);
        if (!bytes)
            return std::nullopt;
        data.append(*bytes);
    }
    return data;
}

bool StationDetails::cardSessionsSaved() const
{
    const std::optional<QByteArray> bytes = cardSessionBytes();
    if (!bytes)
        return true;
    // A first start has no file until the first save; it holds no card to lose either.
    if (!QFileInfo::exists(cardSessionPath()))
        return std::none_of(
            TablaSesionTarjeta.cbegin(),
            TablaSesionTarjeta.cend(),
            [](const RegistroTarjeta &sesion) { return sesion.MinutosDisponibles != -1; });
    const shared::Result<QByteArray> held
        = shared::readWholeFile(cardSessionPath(), bytes->size() + 1);
    return held && *held == *bytes;
}

std::optional<qint32> StationDetails::Puntos(int station) const
{
    if (station < 1 || station > ConsoleState::MaxCronometros || !hasCardSession(station))
        return std::nullopt;
    return cardSession(station).Puntos;
}

void StationDetails::setPuntos(int station, qint32 puntos)
{
    if (station >= 1 && station <= ConsoleState::MaxCronometros)
        cardSession(station).Puntos = puntos;
}

} // namespace timekeeping
