/*
 * Builds the function menu on a console in a temporary program folder and funnels everything it
 * asks of its collaborators into the single ordered `log`. RecordingReports stands in for the
 * report, counter-reset and work-shift services at once, logging a fixed word per call. The menu's
 * commandKey signal adds "code,shift" entries and the room background's changed signal adds
 * "CargarImgFondo", so a test reads all effects as one sequence. The constructor prepares the
 * locale, folders and cue files, and `nuevo` must run before `menu` is used; each call replaces
 * the menu.
 */
#pragma once

#include "commands/functionmenu.h"

#include "../timekeeping/consolefixture.h"

#include "commands/printercounter.h"
#include "reports/cardreports.h"
#include "reports/counterresets.h"
#include "reports/extrasreports.h"
#include "reports/invoicesettings.h"
#include "reports/printedpagesreports.h"
#include "reports/reportfile.h"
#include "timekeeping/workshiftmarks.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>

// The function menu over a console in a temporary folder, its collaborators recording what they
// are asked for into one log, in order.
namespace fixture {

// One object implements five interfaces, so the same instance fills five Services slots. Each
// override only appends its word, so the log shows which report ran and in what order, but
// produces no output.
class RecordingReports : public reports::ExtrasReports,
                         public reports::CardReports,
                         public reports::PrintedPagesReports,
                         public reports::CounterResets,
                         public timekeeping::WorkShiftMarks
{
public:
    // Binds to the fixture's list rather than a copy. In MenuFixture, `log` is declared before
    // `reports`, so the list already exists when this reference is taken.
    explicit RecordingReports(QStringList &log)
        : m_log(log)
    {
    }
    void ImprimirValorExtra() override { m_log.append(QStringLiteral("ValorExtra")); }
    void ImprimirContadorExtra() override { m_log.append(QStringLiteral("ContadorExtra")); }
    void ImprimirValorTarjeta() override { m_log.append(QStringLiteral("ValorTarjeta")); }
    void ImprimirCargaTarjeta() override { m_log.append(QStringLiteral("CargaTarjeta")); }
    void ExportarCorreos() override { m_log.append(QStringLiteral("ExportarCorreos")); }
    void ImprimirRegistroImpresora() override { m_log.append(QStringLiteral("RegistroImpresora")); }
    void ImprimirContadorImpresora() override { m_log.append(QStringLiteral("ContadorImpresora")); }
    void ReiniciarContadorITM() override { m_log.append(QStringLiteral("ContadorITM")); }
    void ReiniciarContadorACM() override { m_log.append(QStringLiteral("ContadorACM")); }
    void ReiniciarRegistros() override { m_log.append(QStringLiteral("ReiniciarRegistros")); }
    void IniciarTurno() override { m_log.append(QStringLiteral("IniciarTurno")); }

private:
    QStringList &m_log;
};

class SwitchablePrinterCounter : public commands::PrinterCounter
{
public:
    // Returns the public flag, so a test sets `on` to false to make the menu see the printer image
    // as hidden.
    bool ImgImpresoraVisible() const override { return on; }
    bool on = true;
};

struct MenuFixture
{
    // Declared first because `invoices` and `reportFile` below read the console in their
    // initializers, and members are built in declaration order.
    std::unique_ptr<ConsoleFixture> console = std::make_unique<ConsoleFixture>();
    QStringList log;
    // Runs after each key the menu sends, once the log has it.
    std::function<void()> onKey;
    RecordingReports reports { log };
    SwitchablePrinterCounter printerCounter;
    reports::InvoiceSettings invoices { console->program(), console->beep };
    reports::ReportFile reportFile { console->program(), console->messageBoxes, console->launcher };
    // Empty until `nuevo` builds it.
    std::unique_ptr<commands::FunctionMenu> menu;

    // The sound cues the menu plays are in place, so that the fake hears them.
    MenuFixture()
    {
        // Changes the process-wide default locale, so anything the menu formats with a default
        // QLocale comes out in Spanish-as-in-Spain form.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        const QDir program(console->program());
        program.mkpath(QStringLiteral("Recursos"));
        program.mkpath(QStringLiteral("Multimedia/Sonidos"));
        QDir().mkpath(console->desktop());
        // Creates empty files for cues 11, 12 and 14. If any cannot be opened, qFatal aborts the
        // whole test run rather than letting tests fail later for an unrelated reason.
        for (const int k : { 11, 12, 14 }) {
            QFile file(cue(k));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the sound cues");
        }
    }

    // For k = 12 this gives "<program>/Multimedia/Sonidos/Kronel-12.wav", the same path the
    // constructor creates.
    QString cue(int k) const
    {
        return QDir(console->program())
            .filePath(QStringLiteral("Multimedia/Sonidos/Kronel-%1.wav").arg(k));
    }
    timekeeping::Console &model() const { return *console->console; }
    timekeeping::ConsoleState &state() const { return console->console->state(); }

    // The menu over a console that holds `stations` in its table (and, with `started`, in its
    // station file, as a console that has started has them).
    commands::FunctionMenu &nuevo(const QList<RegistroCronometro> &stations, bool started = false)
    {
        // Without `started`, the console is new and the stations go only into its in-memory table,
        // one addStation call each.
        if (started) {
            console->startedConsole(stations);
        } else {
            console->nueva();
            for (const RegistroCronometro &r : stations)
                addStation(state(), r);
        }
        // The same `reports` object is passed five times, once for each interface slot in
        // Services.
        menu = std::make_unique<commands::FunctionMenu>(
            model(),
            commands::FunctionMenu::Services { console->messageBoxes,
                                               console->sound,
                                               model().remoteCommands(),
                                               console->functionLocks,
                                               console->panelReports,
                                               reports,
                                               reports,
                                               reports,
                                               reports,
                                               reports,
                                               console->tables->roomBackground,
                                               printerCounter,
                                               invoices,
                                               reportFile });
        // The keys, as the dispatcher gets them: each code with its modifiers ("67,2").
        QObject::connect(
            menu.get(), &commands::FunctionMenu::commandKey, [this](int KeyCode, int Shift) {
                log.append(QStringLiteral("%1,%2").arg(KeyCode).arg(Shift));
                if (onKey)
                    onKey();
            });
        // Passing menu.get() as the context ties this connection to the current menu. Replacing or
        // destroying the menu drops the connection, so a second `nuevo` does not log
        // "CargarImgFondo" twice.
        QObject::connect(&console->tables->roomBackground,
                         &timekeeping::RoomBackground::changed,
                         menu.get(),
                         [this] { log.append(QStringLiteral("CargarImgFondo")); });
        return *menu;
    }

    QString messagePath() const
    {
        return QDir(console->program()).filePath(QStringLiteral("Multimedia/Kronel.MSG"));
    }
    QString reportPath() const
    {
        return QDir(console->program()).filePath(QStringLiteral("Recursos/Kronel.RGT"));
    }
    // Every station's command byte, in table order.
    QList<int> stationCommands() const
    {
        // One entry per table row, so a table with three stations yields three bytes.
        QList<int> bytes;
        for (const RegistroCronometro &r : state().TablaCronometros())
            bytes.append(r.Comando);
        return bytes;
    }
};

} // namespace fixture
