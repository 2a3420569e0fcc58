/*
 * Builds the console's keyboard commands over a started test console, with fakes for the windows
 * and reports they reach, each fake appending what it was asked to do to one shared string list.
 * startConsole() must run before key() or done(). It starts the console, notes what the launcher
 * already holds, builds the invoice settings, the function bar and the dispatcher in that order,
 * and routes the bar's command keys back into the dispatcher. done() merges the shared list with
 * the panel's reports, avatar changes, program starts and opened places into one list that a test
 * compares.
 */
#pragma once

#include "commands/alarmsupervision.h"
#include "commands/allstationactions.h"
#include "commands/commandbus.h"
#include "commands/extraswindow.h"
#include "commands/functionbar.h"
#include "commands/functionlockwindow.h"
#include "commands/functionmenuwindow.h"
#include "commands/invoicesettingswindow.h"
#include "commands/keyboarddispatcher.h"
#include "commands/rateeditor.h"
#include "reports/cardreports.h"
#include "reports/counterresets.h"
#include "reports/extrasreports.h"
#include "reports/invoicesettings.h"

#include "../timekeeping/consolefixture.h"
#include "tests/warnings.h"

#include "platform/fake/fakepointer.h"
#include "platform/fake/fakeprinters.h"

#include <QStringList>

#include <memory>

// The parts the console's commands reach, each recording its calls by name in one list, in the
// order they came.
namespace fixture {

// Logs Form4 when the menu is shown and Form4 cerrado when it is closed.
class FakeFunctionMenu : public commands::FunctionMenuWindow
{
public:
    explicit FakeFunctionMenu(QStringList &log)
        : m_log(log)
    {
    }
    void Mostrar() override { m_log.append(QStringLiteral("Form4")); }
    void Cerrar() override { m_log.append(QStringLiteral("Form4 cerrado")); }

private:
    // Held by reference, so the list must outlive the fake.
    QStringList &m_log;
};

class FakeExtrasWindow : public commands::ExtrasWindow
{
public:
    explicit FakeExtrasWindow(QStringList &log)
        : m_log(log)
    {
    }
    // Returns the articles flag, so a test chooses whether loading the extra value succeeds.
    bool CargarValorExtra() override
    {
        m_log.append(QStringLiteral("CargarValorExtra"));
        return articles;
    }
    // The station list and chosen index are kept as given; chosenStation stays -1 until a sale is
    // shown.
    void showSale(const QStringList &CboEquipo, int chosen) override
    {
        m_log.append(QStringLiteral("Venta"));
        equipos = CboEquipo;
        chosenStation = chosen;
    }
    void showNotes(int station, const Notas &n) override
    {
        // The notes are kept, and the station number goes into the log line, so Notas 3 tells
        // which station's notes were shown.
        m_log.append(QStringLiteral("Notas %1").arg(station));
        notas = n;
    }

    bool articles = false;
    QStringList equipos;
    int chosenStation = -1;
    Notas notas;

private:
    QStringList &m_log;
};

// Every part that is shown or run with no arguments, by the name of what it does.
class FakeParts : public reports::ExtrasReports,
                  public reports::CardReports,
                  public commands::AlarmSupervision,
                  public reports::CounterResets,
                  public commands::AllStationActions
{
public:
    explicit FakeParts(QStringList &log)
        : m_log(log)
    {
    }
    void ImprimirValorExtra() override { m_log.append(QStringLiteral("ImprimirValorExtra")); }
    void ImprimirContadorExtra() override { m_log.append(QStringLiteral("ImprimirContadorExtra")); }
    void ImprimirValorTarjeta() override { m_log.append(QStringLiteral("ImprimirValorTarjeta")); }
    void ImprimirCargaTarjeta() override { m_log.append(QStringLiteral("ImprimirCargaTarjeta")); }
    void ExportarCorreos() override { m_log.append(QStringLiteral("ExportarCorreos")); }
    void ActivarAlarma() override { m_log.append(QStringLiteral("ActivarAlarma")); }
    void ReiniciarContadorITM() override { m_log.append(QStringLiteral("ReiniciarContadorITM")); }
    void ReiniciarContadorACM() override { m_log.append(QStringLiteral("ReiniciarContadorACM")); }
    void ReiniciarRegistros() override { m_log.append(QStringLiteral("ReiniciarRegistros")); }
    void DetenerCronometros() override { m_log.append(QStringLiteral("DetenerCronometros")); }
    void HabilitarCronometros() override { m_log.append(QStringLiteral("HabilitarCronometros")); }

private:
    QStringList &m_log;
};

// A window shown modal, by its name.
class FakeWindow : public commands::FunctionLockWindow,
                   public commands::RateEditor,
                   public commands::InvoiceSettingsWindow
{
public:
    // The name is what each Mostrar logs, so one class stands for several windows told apart by
    // their form names.
    FakeWindow(QStringList &log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void Mostrar() override { m_log.append(m_name); }

private:
    QStringList &m_log;
    QString m_name;
};

// A started console with its dispatcher, every part faked but the invoice settings.
struct CommandsFixture
{
    // As a console test starts, but for the offscreen platform's size hints, which the window
    // tests meet.
    std::unique_ptr<ConsoleFixture> t = [] {
        // As the first member, this runs before the others are built, so the warning setup and
        // locale are in place before the console fixture is made.
        warnings::failOnStray();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        auto fixture = std::make_unique<ConsoleFixture>();
        QDir().mkpath(fixture->desktop());
        return fixture;
    }();
    // The one list every fake appends to; the fakes below hold references to it.
    QStringList log;
    platform::FakePrinters printers;
    platform::FakePointer pointer;
    // Built in startConsole from the program folder, once the console has started.
    std::unique_ptr<reports::InvoiceSettings> invoices;
    FakeWindow invoiceWindow { log, QStringLiteral("Form3") };
    FakeFunctionMenu menu { log };
    FakeExtrasWindow extras { log };
    FakeParts parts { log };
    FakeWindow functionLockWindow { log, QStringLiteral("Form7") };
    FakeWindow rateEditor { log, QStringLiteral("Form6") };
    std::unique_ptr<commands::FunctionBar> bar;
    std::unique_ptr<commands::KeyboardDispatcher> dispatcher;
    // Launcher counts taken at start, so done() reports only what came after them.
    qsizetype startsBefore = 0;
    qsizetype opensBefore = 0;

    timekeeping::Console &startConsole(const QList<RegistroCronometro> &stations)
    {
        timekeeping::Console &c = t->startedConsole(stations);
        // The first run's own start of the read-me is not a command's.
        startsBefore = t->launcher.starts().size();
        opensBefore = t->launcher.opened().size();
        // The bar needs the invoice settings and the dispatcher needs the bar, so the three are
        // made in this order.
        invoices = std::make_unique<reports::InvoiceSettings>(t->program(), t->beep);
        bar = std::make_unique<commands::FunctionBar>(
            c.state(),
            commands::FunctionBar::Services {
                t->clock, t->tables->details, *invoices, menu, extras });
        // The one FakeParts object fills each of its five roles among the parts, so all their
        // calls land in the same list in the order they came.
        dispatcher = std::make_unique<commands::KeyboardDispatcher>(
            c,
            *t->tables,
            commands::KeyboardDispatcher::Services {
                t->clock, t->beep, t->messageBoxes, t->launcher, printers, pointer },
            commands::KeyboardDispatcher::Parts { t->functionLocks,
                                                  t->avatars,
                                                  *invoices,
                                                  invoiceWindow,
                                                  menu,
                                                  parts,
                                                  parts,
                                                  functionLockWindow,
                                                  parts,
                                                  rateEditor,
                                                  parts,
                                                  parts,
                                                  *bar });
        // The bar's second try at the extras goes through the dispatcher, built after it.
        QObject::connect(bar.get(), &commands::FunctionBar::commandKey, [this](int k, int s) {
            // The fixture owns the bar, so the captured this lives as long as the connection, and
            // the dispatcher exists before the bar can emit.
            dispatcher->Form_KeyDown(k, s);
        });
        return c;
    }

    // Sends one key with its shift state as the form would; startConsole must have built the
    // dispatcher first.
    void key(int KeyCode, int Shift) const { dispatcher->Form_KeyDown(KeyCode, Shift); }

    // What the commands did outside the console's own state: the parts' calls, the panel's
    // reports, the avatar changes, the programs started and the places opened, with paths
    // relative to the program folder.
    QStringList done() const
    {
        // The parts' calls come first, then the panel's reports, then one CambiarAvatar for each
        // avatar change.
        QStringList all = log + t->panelReports.calls;
        for (int i = 0; i < t->avatars.changes; ++i)
            all.append(QStringLiteral("CambiarAvatar"));
        const QDir program(t->program());
        for (const platform::FakeLauncher::Start &start : t->launcher.starts().mid(startsBefore)) {
            // A start becomes its program and its arguments made relative to the program folder
            // and joined by spaces: bin/x inside it, started with a.txt inside it, gives bin/x
            // a.txt.
            QString line = program.relativeFilePath(start.program);
            for (const QString &argument : start.arguments)
                line += u' ' + program.relativeFilePath(argument);
            all.append(line);
        }
        // Each opened place is prefixed with abre; https addresses stay whole, while every other
        // place is made relative like the starts.
        for (const QString &opened : t->launcher.opened().mid(opensBefore))
            all.append(QStringLiteral("abre ")
                       + (opened.startsWith(QStringLiteral("https:"))
                              ? opened
                              : program.relativeFilePath(opened)));
        return all;
    }
};

} // namespace fixture
