#include "timekeeping/dailylogfile.h"
#include "timekeeping/stationhistories.h"

#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace timekeeping {

using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

using DayTakings = DailyLogFile::DayTakings;

void count(DayTakings &day, const RegistroCronometro &entry)
{
    if (const std::optional<shared::Currency> sum = day.total.plus(entry.Valor))
        day.total = *sum;
    if (entry.Limite.text().size() > 5)
        day.bonus = true;
    day.any = true;
}

// The takings of `closedDay` in the station histories: in each history, the run of newest entries
// of that date that belong to its station.
DayTakings takings(const QString &programFolder, const QDate &closedDay)
{
    DayTakings day;
    const QString fecha = shared::dateText(closedDay);
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        StationHistories::readNewestFirst(
            StationHistories::historyPath(programFolder, n), [&](const RegistroCronometro &entry) {
                if (QStringView(entry.Tiempo.text()).left(9) != fecha || entry.PosX != n)
                    return false;
                count(day, entry);
                return true;
            });
    }
    return day;
}

// The control record's Tiempo while `day` is open.
RecordVariant openDayValue(const QDate &day)
{
    return RecordVariant::fromDate(shared::daySerial(QDateTime(day, QTime(0, 0))));
}

RegistroCronometro controlRecord(RecordVariant Tiempo)
{
    RegistroCronometro control = DailyLogFile::blankDay();
    control.Tiempo = std::move(Tiempo);
    return control;
}

} // namespace

DailyLogFile::DailyLogFile(const platform::Clock &clock,
                           platform::MessageBoxes &messageBoxes,
                           QString programFolder,
                           const ConsoleState &estado)
    : m_clock(clock)
    , m_messageBoxes(messageBoxes)
    , m_programFolder(std::move(programFolder))
    , m_estado(estado)
{
    m_notice.setSingleShot(true);
    QObject::connect(&m_notice, &QTimer::timeout, [this] {
        m_messageBoxes.show(m_noticeText,
                            QStringLiteral("Kronel - Recaudación Reconstruida"),
                            platform::MessageBoxes::Icon::Exclamation);
    });
}

QString DailyLogFile::path() const
{
    return shared::nativePath(kFileName, m_programFolder);
}

QString DailyLogFile::openingPath() const
{
    return shared::nativePath(DayOpening::kFileName, m_programFolder);
}

RegistroCronometro DailyLogFile::blankDay()
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(shared::kBlankStamp);
    r.Limite = RecordVariant::fromText(QString(5, u' '));
    return r;
}

int DailyLogFile::closingMinutes(const QString &HoraApertura, qint32 TiempoApertura)
{
    constexpr int kMinutesPerDay = 1440;
    const int opened = shared::readClockText(HoraApertura).value_or(0) / 60;
    const int running = (TiempoApertura % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return (opened + running) % kMinutesPerDay;
}

void DailyLogFile::RegistrarAcumulado(const QDate &closedDay)
{
    // The day goes in closed: a console killed before it marks the day closed must not close it
    // a second time at its next start.
    registrar(closedDay,
              m_estado.HoraApertura,
              m_estado.TiempoApertura,
              RecordVariant::fromText(QString()),
              m_opening ? takingsSinceOpening(*m_opening, closedDay)
                        : takings(m_programFolder, closedDay));
}

DailyLogFile::DayTakings DailyLogFile::takingsSinceOpening(const DayOpening &opening,
                                                           const QDate &closedDay) const
{
    // What the histories received while the day was open, whatever date the clock gave it: a
    // clock set back must neither hide a session under another date nor count one twice.
    const QString fecha = shared::dateText(closedDay);
    // A run on a date that an earlier run closed already carries its takings on: the register
    // counts only the newest record of a date.
    const RegistroCronometro newest = newestDay();
    const bool carried = QStringView(newest.Tiempo.text()).left(9) == fecha;
    DayTakings day;
    if (carried)
        count(day, newest);
    // Before the log's first day nothing was counted, so nothing voided since is taken out.
    const bool logged = !opening.newestDay.Tiempo.isText(shared::kBlankStamp);
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        const QList<RegistroCronometro> &before = opening.histories.at(n - 1);
        const QList<RegistroCronometro> now = DayOpening::newestEntries(
            StationHistories::historyPath(m_programFolder, n), StationHistories::kCapacity);
        const qsizetype added = DayOpening::newEntries(before, now);
        for (qsizetype k = 0; k < added; ++k) {
            if (now.at(k).PosX == n)
                count(day, now.at(k));
        }
        // A charge from before the opening, voided since because its session went on or moved,
        // was counted by the day it was made, whichever: this day, which voided it, takes it
        // out, so that over the days the register holds each session once.
        if (logged && !before.isEmpty() && added < now.size() && now.at(added).PosX == n) {
            if (const std::optional<shared::Currency> change
                = now.at(added).Valor.minus(before.first().Valor)) {
                if (const std::optional<shared::Currency> sum = day.total.plus(*change))
                    day.total = *sum;
            }
        }
    }
    return day;
}

RegistroCronometro DailyLogFile::newestDay() const
{
    shared::RecordFile log(RegistroCronometro::kLength);
    RegistroCronometro newest;
    if (!shared::Existe(path()) || !log.open(path())
        || log.read(1, newest) != shared::ReadResult::Read)
        return blankDay();
    return newest;
}

void DailyLogFile::registrar(const QDate &closedDay,
                             const QString &HoraApertura,
                             qint32 TiempoApertura,
                             RecordVariant openDay,
                             const DayTakings &day)
{
    RegistroCronometro record;
    record.Tiempo = RecordVariant::fromText(shared::dateText(closedDay) + QStringLiteral(" -- ")
                                            + HoraApertura);
    record.Limite = RecordVariant::fromText(shared::minutesText(TiempoApertura)
                                            + (day.bonus ? QStringLiteral("*") : QString()));
    record.Valor = day.total;
    const int closing = closingMinutes(HoraApertura, TiempoApertura);
    record.PosX = qint16(closing / 60);
    record.PosY = qint16(closing % 60);

    const QString file = path();
    shared::setNormalAttributes(file);
    // The day and the control record that follows the log change in one replacement.
    const std::optional<QByteArray> entry = record.encode();
    const std::optional<QByteArray> blank = blankDay().encode();
    if (entry && blank) {
        shared::insertNewestFirst(file,
                                  RegistroCronometro::kLength,
                                  kCapacity,
                                  { *entry },
                                  *blank,
                                  1,
                                  controlRecord(std::move(openDay)).encode());
    }
}

void DailyLogFile::ControlarAcumulado(int flag)
{
    const QDate today = m_clock.now().date();
    DayOpening::Histories histories;
    if (flag == -1)
        histories = DayOpening::readHistories(m_programFolder);
    const QString file = path();
    if (!shared::Existe(file)) {
        if (flag == -1)
            openBeforeTheFirstClose(today, histories);
        return;
    }
    shared::setNormalAttributes(file);

    RecordVariant openDay = RecordVariant::fromText(QString());
    std::optional<QDate> leftOpen;
    if (flag == -1) {
        shared::RecordFile log(RegistroCronometro::kLength);
        RegistroCronometro control;
        if (log.open(file) && log.read(kControlRecord, control) == shared::ReadResult::Read
            && control.Tiempo.isDate()) {
            if (const std::optional<QDateTime> moment
                = shared::momentFromSerial(control.Tiempo.date()))
                leftOpen = moment->date();
        }
        openDay = openDayValue(today);
    }
    if (leftOpen) {
        // A run that ended without its shutdown: its day is closed with what the histories
        // received since its opening, and today opened with it. Without that opening the day
        // counts its date's entries as the histories hold them.
        const std::optional<DayOpening> opening = DayOpening::load(openingPath());
        registrar(*leftOpen,
                  QStringLiteral("00:00"),
                  0,
                  openDay,
                  opening && opening->opened(*leftOpen, newestDay())
                      ? takingsSinceOpening(*opening, *leftOpen)
                      : takings(m_programFolder, *leftOpen));
    } else {
        // A log cut short is filled up to the control record with blank days, never with zero
        // bytes that the register would take for days.
        shared::replaceAfterLog(file, kCapacity, blankDay(), { controlRecord(openDay) });
    }
    // Kept once the log shows the day open, with the log's newest day as it then stands: a start
    // killed before this leaves the opening before it, which that newest day tells apart.
    if (flag == -1) {
        m_opening = DayOpening { today, newestDay(), histories };
        m_opening->save(openingPath());
    }
}

void DailyLogFile::openBeforeTheFirstClose(const QDate &today,
                                           const DayOpening::Histories &histories)
{
    // Until a day is closed there is no log to show a day open: the opening kept alone tells that
    // a first run ended without its shutdown, and its day is closed from it, which begins the
    // log. An opening that saw a log (its newest day not blank) is of a log removed since.
    const QString kept = openingPath();
    const std::optional<DayOpening> opening = DayOpening::load(kept);
    if (opening && opening->opened(opening->day, blankDay())) {
        registrar(opening->day,
                  QStringLiteral("00:00"),
                  0,
                  openDayValue(today),
                  takingsSinceOpening(*opening, opening->day));
    } else if (!opening && takings(m_programFolder, today).any) {
        // Today's entries that no log counted are of a first run that ended without its shutdown
        // and lost its opening: this day counts its date's entries at its close. No opening is
        // kept, so that a start after another kill counts them so again.
        m_opening.reset();
        tellRebuilt(today, QFileInfo::exists(kept));
        return;
    }
    // A first start opens its day before it makes the program's folders.
    shared::makeFolder(QFileInfo(kept).path());
    m_opening = DayOpening { today, newestDay(), histories };
    m_opening->save(kept);
}

void DailyLogFile::tellRebuilt(const QDate &day, bool openingFound)
{
    const QString opening = u'\'' + DayOpening::kFileName + u'\'';
    m_noticeText
        = (openingFound
               ? QStringLiteral("%1, donde Kronel guarda la apertura del día, está dañado.")
               : QStringLiteral("No se encuentra %1, donde Kronel guarda la apertura del día."))
              .arg(opening)
        + QStringLiteral(" Como Kronel terminó sin cerrarse en su primer uso, la recaudación del "
                         "%1 se reconstruye a partir de los historiales de los cronómetros: al "
                         "cerrar el día, el registro de cronómetros sumará todos los cobros de esa "
                         "fecha.")
              .arg(shared::dateText(day));
    m_notice.start(0);
}

} // namespace timekeeping
