// Feeds arbitrary bytes to the console as one of the files it reads, through the console's own
// loading path: the first byte chooses the file, the rest is the file. The station file is loaded
// and then counted by a few passes of the clock and saved again, as a running console does. The
// notes file goes on to the editor that the console opens it in.
#include "fuzzfolder.h"

#include "commands/alarmsupervisor.h"
#include "commands/functionlockgate.h"
#include "commands/messagefile.h"
#include "commands/messageslots.h"
#include "commands/printercountersupervisor.h"
#include "notepad/document.h"
#include "reports/cardreport.h"
#include "reports/extrasreport.h"
#include "reports/invoicesettings.h"
#include "reports/printedpagesreport.h"
#include "reports/receiptprinter.h"
#include "reports/reportfile.h"
#include "reports/stationhistoryreport.h"
#include "reports/stopwatchregisterreport.h"
#include "sales/cardfile.h"
#include "sales/cardloadlist.h"
#include "sales/cardsessioncloser.h"
#include "timekeeping/console.h"
#include "timekeeping/consoletables.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/dayopening.h"
#include "timekeeping/firstrun.h"
#include "timekeeping/stationavatars.h"
#include "timekeeping/valortiempo.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakepointer.h"
#include "platform/fake/fakeprinters.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/extraslog.h"
#include "shared/recordfile.h"
#include "tests/timekeeping/fixture.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

using shared::RegistroCronometro;
using timekeeping::RateTables;

const QDateTime kNow(QDate(2026, 12, 14), QTime(23, 59, 57));

// The stations as the console loads them, a few passes of its clock over them with one of them
// selected (its line on the panel), then the save.
void stations(const fuzz::Folder &folder, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    folder.write(QStringLiteral("Multimedia/Kronel.DAT"), bytes.sliced(1));
    platform::FakeClock clock(kNow);
    platform::FakePendingEvents pendingEvents;
    platform::FakeMessageBoxes messageBoxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeBeep beep;
    platform::FakeProcessList processList;
    timekeeping::ConsoleTables tables(folder.path());
    sales::CardSessionCloser cardSessionClosing(
        folder.path(), clock, messageBoxes, tables.state, tables.details, tables.charges);
    timekeeping::DailyLogFile dailyLog(clock, messageBoxes, folder.path(), tables.state);
    fixture::FakeFunctionLocks functionLocks;
    fixture::FakeCardWindow cardWindow;
    fixture::FakePanelReports panelReports;
    fixture::FakeAvatars avatars;
    fixture::FakeInvoiceGenerator invoices;
    fixture::FakeAlarmCheck alarm;
    fixture::FakePrinterCheck printerCounter;
    timekeeping::Console console(
        tables,
        folder.path(),
        folder.path(),
        timekeeping::ConsoleServices {
            clock, pendingEvents, messageBoxes, launcher, sound, beep, processList },
        timekeeping::ConsoleParts { cardSessionClosing,
                                    dailyLog,
                                    functionLocks,
                                    cardWindow,
                                    panelReports,
                                    avatars,
                                    invoices,
                                    alarm,
                                    printerCounter });
    tables.rates.LineasTiempos = RateTables::defaultLines(RateTables::Tiempos);
    // The station file's load, as the console's start-up makes it.
    timekeeping::StationFile(tables.state, avatars, folder.path()).CargarCronometros();
    // Every station holds a card session, so that the points and the card's closing count too.
    for (int i = 1; i <= tables.state.CronometrosCreados(); ++i)
        tables.details.cardSession(i).MinutosDisponibles = 60;
    const int selected = quint8(bytes.front()) % 16;
    if (selected <= tables.state.CronometrosCreados())
        tables.state.CronometroSeleccionado = quint8(selected);
    tables.state.openDay = kNow.date();
    for (int pass = 0; pass < 4; ++pass) {
        console.TmrContador_Timer();
        clock.advanceSeconds(1);
    }
    console.TmrSeguridad_Timer();
}

// The three tables and the currency symbol as loaded at start, and what each table's reader makes
// of them: the charge of a few spans, the extras list, the card loads.
void tables(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.EMP"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.XTR"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.RJE"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.MND"), bytes);
    RateTables tarifas(folder.path());
    tarifas.CargarMoneda();
    tarifas.CargarTarifas();
    for (const qint64 seconds : { qint64(0), qint64(61), qint64(3600), qint64(86399) })
        (void)timekeeping::CalcularValorTiempo(shared::spanFromSeconds(seconds),
                                               tarifas.LineasTiempos);
    sales::CardLoadList loads;
    loads.CargarValorTarjeta(tarifas.LineasTarjetas);
    (void)tarifas.ImprimirTarifas();
}

// The network alarm's status line, read every 5 s, over stations that run and stop.
void alarmStatus(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.GPS"), bytes);
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    timekeeping::ConsoleState estado;
    commands::AlarmSupervisor supervisor(folder.path(), estado, { boxes, launcher, sound });
    for (int i = 1; i <= 5; ++i)
        fixture::addStation(estado, fixture::estacion(i, std::nullopt, i % 2 == 0 ? -1 : 0));
    estado.ImgAlarma[1] = true;
    supervisor.RevisarAlarma();
    supervisor.RevisarAlarma();
}

// The avatar numbers and the message file, each loaded at start.
void avatarsAndMessages(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.AVR"), bytes);
    folder.write(QStringLiteral("Multimedia/Kronel.MSG"), bytes);
    timekeeping::ConsoleState estado;
    timekeeping::StationAvatars avatars(folder.path(), estado);
    for (int i = 1; i <= 15; ++i)
        fixture::addStation(estado, fixture::estacion(i));
    avatars.CargarAvatares();
    for (int i = 1; i <= 15; ++i)
        avatars.MostrarAvatar(i);
    commands::MessageSlots messageSlots;
    commands::MessageFile(folder.path(), messageSlots).CargarMensaje();
}

// The invoice settings as loaded at start and shown in their window, and a receipt put in front
// of the invoice history.
void invoices(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.FCT"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.HFC"), bytes);
    platform::FakeBeep beep;
    platform::FakePrinters printers;
    printers.setInstalled({ QStringLiteral("Caja") });
    printers.setDefault(QStringLiteral("Caja"));
    reports::InvoiceSettings settings(folder.path(), beep);
    settings.CargarFactura();
    settings.fillForm3(printers);
    reports::ReceiptPrinter(folder.path(), printers)
        .imprimir(settings.FormatoFactura, QStringLiteral("FACTURA 00001"));
}

struct Reports
{
    explicit Reports(const QString &folder)
        : tarifas(folder)
        , file(folder, boxes, launcher)
    {
        for (int i = 1; i <= 3; ++i)
            fixture::addStation(estado, fixture::estacion(i));
    }
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    timekeeping::ConsoleState estado;
    RateTables tarifas;
    reports::ReportFile file;
};

// The card file as the card window's lookup and the e-mail export read it, and the card sales
// and use logs as their reports read them.
void cards(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.USR"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.VTP"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.CTP"), bytes);
    (void)sales::CardFile(folder.path()).find(QStringLiteral("123"));
    Reports r(folder.path());
    platform::FakePointer pointer;
    platform::FakePendingEvents pendingEvents;
    reports::CardReport report(r.file, r.estado, r.tarifas, pointer, pendingEvents);
    (void)report.salesText();
    (void)report.useText();
    (void)report.emailList();
    r.estado.EstadoTurno = -1;
    (void)report.salesText();
}

// The extras sales log and the print log as their reports read them.
void salesAndPrintLogs(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.EXT"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.MPR"), bytes);
    Reports r(folder.path());
    reports::ExtrasReport extras(r.file, r.estado, r.tarifas);
    (void)extras.registerText();
    (void)extras.detailText();
    platform::FakePrinters printers;
    reports::PrintedPagesReport pages(r.file, printers);
    (void)pages.logText();
    (void)pages.counterText();
}

// The daily log as the day's opening and the stopwatch register read it, and a station history
// as its report and the register read it.
void dailyLogAndHistory(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(timekeeping::DailyLogFile::kFileName, bytes);
    folder.write(QStringLiteral("Recursos/Historial/EQ #01.DAT"), bytes);
    platform::FakeClock clock(kNow);
    Reports r(folder.path());
    platform::FakeMessageBoxes messageBoxes;
    timekeeping::DailyLogFile dailyLog(clock, messageBoxes, folder.path(), r.estado);
    dailyLog.ControlarAcumulado(-1);
    reports::StopwatchRegisterReport register_(r.file, clock, r.estado, r.tarifas);
    (void)register_.text();
    (void)reports::StationHistoryReport(r.estado, r.tarifas, r.file).text(1);
}

// The stations' details and card sessions, loaded at start.
void detailsAndCardSessions(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Kronel.DTL"), bytes);
    folder.write(QStringLiteral("Recursos/Kronel.USS"), bytes);
    timekeeping::StationDetails details(folder.path());
    details.CargarDetalle();
    details.CargarSesionTarjeta();
}

// The extras sales log full of blank sales, so that the bytes of an input are records 5001 on.
QByteArray blankExtrasLog()
{
    const QByteArray blank = shared::encodeWholeRecord(shared::extraslog::blank()).value();
    return blank.repeated(shared::extraslog::kCapacity);
}

// The administrator record and the password verifier after the extras sales log, as the console
// loads them at start, and the gate asked for every lockable function.
void functionLocks(const fuzz::Folder &folder, QByteArrayView bytes)
{
    static const QByteArray log = blankExtrasLog();
    folder.write(QStringLiteral("Recursos/Kronel.EXT"), log + bytes.toByteArray());
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeProcessList processes;
    platform::FakePendingEvents pendingEvents;
    timekeeping::ConsoleState estado;
    commands::AlarmSupervisor alarm(folder.path(), estado, { boxes, launcher, sound });
    commands::PrinterCounterSupervisor printer(folder.path(),
                                               { boxes, launcher, processes, pendingEvents });
    commands::FunctionLockGate gate(folder.path(), estado, { boxes, alarm, printer });
    gate.CargarContraseña();
    for (const QChar flag : std::as_const(estado.FuncionesBloqueadas))
        (void)gate.ExisteFuncion(flag == u'1' ? 1 : 0, 0);
}

// The day that a console ended without its shutdown left open, as the next start finds it: the
// daily log, a history charged since the day opened, and the opening that console kept. Each is
// made by the console's own procedures, once.
struct LeftOpenDay
{
    QByteArray log;
    QByteArray history;
    QByteArray opening;
};

const QDate kOpenDay(2026, 12, 13);
const QString kOpeningHistory = QStringLiteral("Recursos/Historial/EQ #04.DAT");

RegistroCronometro historyEntry(const char *stamp, qint32 valor)
{
    RegistroCronometro r;
    r.Tiempo = fixture::text(stamp);
    r.Limite = fixture::text("01:00");
    r.Valor = shared::Currency::fromUnits(valor);
    r.PosX = 4;
    return r;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The head of an opening checks the records after it, which hardly a mutation keeps: the right
// check is put in, so that the bytes reach the decoding behind it.
QByteArray withOpeningCheck(QByteArrayView bytes)
{
    constexpr qsizetype kLength = RegistroCronometro::kLength;
    RegistroCronometro head;
    if (bytes.size() < kLength || !head.decode(bytes.first(kLength)))
        return bytes.toByteArray();
    const QByteArrayView records = bytes.sliced(kLength);
    const QByteArray hash = QCryptographicHash::hash(records, QCryptographicHash::Sha256);
    head.Valor = shared::Currency::fromRaw(qFromLittleEndian<qint64>(hash.constData()));
    const std::optional<QByteArray> encoded = shared::encodeWholeRecord(head);
    return encoded ? *encoded + records.toByteArray() : bytes.toByteArray();
}

LeftOpenDay leftOpenDay()
{
    const fuzz::Folder scratch;
    const QString history = scratch.path() + u'/' + kOpeningHistory;
    const RegistroCronometro before = historyEntry("13-DIC-26 -- 09:00", 1500);
    shared::saveRecords(history, std::span<const RegistroCronometro>(&before, 1));
    platform::FakeClock clock(QDateTime(kOpenDay, QTime(9, 30)));
    timekeeping::ConsoleState estado;
    estado.HoraApertura = QStringLiteral("08:00");
    platform::FakeMessageBoxes messageBoxes;
    timekeeping::DailyLogFile dailyLog(clock, messageBoxes, scratch.path(), estado);
    dailyLog.RegistrarAcumulado(kOpenDay.addDays(-1));
    dailyLog.ControlarAcumulado(-1);
    // Charged after the opening, one of them under a clock set back a day.
    const QList<RegistroCronometro> since { historyEntry("13-DIC-26 -- 22:00", 4000),
                                            historyEntry("12-DIC-26 -- 23:55", 4000),
                                            before };
    shared::saveRecords(history, std::span<const RegistroCronometro>(since));
    LeftOpenDay day { contentsOf(dailyLog.path()),
                      contentsOf(history),
                      contentsOf(dailyLog.openingPath()) };
    // Were the check put in another way than the console's, no input would get past it.
    if (day.opening.isEmpty() || withOpeningCheck(day.opening) != day.opening) {
        std::fputs("The harness does not check an opening as the console does\n", stderr);
        std::abort();
    }
    return day;
}

// The opening of a day left open, read by the next start, which closes that day with what the
// histories received since the opening.
void dayOpening(const fuzz::Folder &folder, QByteArrayView bytes)
{
    static const LeftOpenDay day = leftOpenDay();
    folder.write(timekeeping::DailyLogFile::kFileName, day.log);
    folder.write(kOpeningHistory, day.history);
    folder.write(timekeeping::DayOpening::kFileName, withOpeningCheck(bytes));
    platform::FakeClock clock(QDateTime(kOpenDay.addDays(1), QTime(9, 0)));
    const timekeeping::ConsoleState estado;
    platform::FakeMessageBoxes messageBoxes;
    timekeeping::DailyLogFile(clock, messageBoxes, folder.path(), estado).ControlarAcumulado(-1);
}

// The operator's notes: the start finds them and leaves them be, and the editor that the notes key
// opens them in reads them and saves them unchanged.
void notes(const fuzz::Folder &folder, QByteArrayView bytes)
{
    const QString name = QStringLiteral("Recursos/Kronel.INI");
    folder.write(name, bytes);
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    timekeeping::FirstRun(folder.path(), QString(), boxes, launcher).CrearNotas();
    notepad::Document document(folder.path() + u'/' + name);
    if (document.load() != notepad::Document::LoadResult::Loaded)
        return;
    const QString text = document.text();
    if (!document.save(text))
        return;
    // Opening and saving notes must never change them.
    if (document.load() != notepad::Document::LoadResult::Loaded || document.text() != text) {
        std::fputs("The notes read back otherwise than they were saved\n", stderr);
        std::abort();
    }
}

// The printer counter's marker as the counter's passes find it, with the counter's program
// installed or not and running or not (the marker's first byte says which), and its removal at the
// exit. The start's switching on writes only the print log, whose own reader is fed above, and
// the 5000 records it makes would take most of each input's time.
void printMarker(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(shared::kPrintMarkerFile, bytes);
    const quint8 scene = bytes.isEmpty() ? 0 : quint8(bytes.front());
    if ((scene & 1) != 0)
        folder.write(QStringLiteral("Objetos/Foliant"), {});
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakePendingEvents pendingEvents;
    const platform::FakeProcessList processes(
        (scene & 2) != 0 ? QStringList { QStringLiteral("Foliant") } : QStringList());
    commands::PrinterCounterSupervisor counter(folder.path(),
                                               { boxes, launcher, processes, pendingEvents });
    counter.EjecutarImpresora();
    counter.EjecutarImpresora();
    counter.removeMarker();
}

using Reader = void (*)(const fuzz::Folder &, QByteArrayView);
constexpr Reader kReaders[] = {
    stations,
    tables,
    alarmStatus,
    avatarsAndMessages,
    invoices,
    cards,
    salesAndPrintLogs,
    dailyLogAndHistory,
    detailsAndCardSessions,
    functionLocks,
    dayOpening,
    notes,
    printMarker,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const fuzz::Folder folder({ QStringLiteral("Multimedia"),
                                       QStringLiteral("Objetos"),
                                       QStringLiteral("Recursos/Historial"),
                                       QStringLiteral("Recursos/Prepago") });
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    kReaders[data[0] % std::size(kReaders)](folder, bytes);
    folder.clear();
    return 0;
}
