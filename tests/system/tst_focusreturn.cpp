#include "tests/system/readyprogram.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/consolestate.h"

#include "shared/extraslog.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/windowlook.h"

#include <QColor>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Last: Xlib's macros clash with Qt's names.
#include "tests/platform/xsession.h"

using shared::RegistroCronometro;

namespace {

// Station 1 runs in the middle of the room, away from the edges of the windows that open over it.
constexpr qint16 kStationLeft = 4005;
constexpr qint16 kStationTop = 1995;

const QString kConsoleTitle = QStringLiteral("Kronel");
const QString kAccess = QStringLiteral("Kronel  -  Acceso");
const QString kLocks = QStringLiteral("Kronel  -  Bloquear Funciones con Contraseña");
const QString kDenied = QStringLiteral("Kronel - Acceso Denegado");
const QString kGranted = QStringLiteral("Kronel - Acceso Permitido");
const QString kWarning = QStringLiteral("Kronel - ADVERTENCIA");
const QString kNewPassword = QStringLiteral("Kronel - Nueva Contraseña");
const QString kCard = QStringLiteral("Kronel - Tarjeta Prepago");

// The password and the one locked function (the network alarm, Ctrl+A) that the console starts
// with: a password kept in plain text is taken and converted at the start, the locks armed.
const QString kPassword = QStringLiteral("12345");
const QString kFlags = QStringLiteral("00000000000100");

// The password-change walk, fifteen times in all, three on each console.
constexpr int kPasswordRounds = 15;
constexpr int kPasswordRoundsPerRow = 3;

// A window the console opens becomes active within this time, and so does the main window after
// it closes; a key takes effect at once.
constexpr int kWindowMs = 10000;

QString centre(int left, int top, int width, int height)
{
    const QPoint at = shared::rectFromTwips(left, top, width, height).center();
    return QStringLiteral("@%1,%2").arg(at.x()).arg(at.y());
}

// Places in the windows, as their twips give them.
const QString kChangeTab = centre(4740, 180, 1980, 360); // the lock window's "Cambiar Contraseña"
const QString kCancelRates = centre(60, 7530, 1680, 360); // the rate editor's CANCELAR

// The step that waits until the window titled `title` is active.
QString until(const QString &title)
{
    return QLatin1Char('?') + title;
}

QStringList typed(const QString &digits)
{
    QStringList keys;
    for (const QChar digit : digits)
        keys << QString(digit);
    return keys;
}

// The walk that left the keys nowhere: access with the password, then the password changed and
// the locks armed again.
QStringList passwordChange()
{
    return QStringList { QStringLiteral("ctrl+c"), until(kAccess) } + typed(kPassword)
        + QStringList { QStringLiteral("Return"),
                        until(kGranted),
                        QStringLiteral("Return"),
                        QStringLiteral("!"),
                        QStringLiteral("ctrl+c"),
                        until(kLocks),
                        kChangeTab,
                        until(kNewPassword),
                        QStringLiteral("Return"),
                        until(kLocks) }
    + typed(kPassword) + QStringList { QStringLiteral("Return"), until(kNewPassword),
                                       QStringLiteral("Return"), until(kLocks),
                                       QStringLiteral("Return"), until(kWarning),
                                       QStringLiteral("Return") };
}

} // namespace

// Every window that the console opens, closed every way it closes, under a real window manager:
// afterwards the main window is active again, and a real Space (a key of the X server's, not an
// event made inside the program) stops its running station and a second one continues it.
class TestFocusReturn : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<xsession::XSession> m_x;
    std::unique_ptr<readyprogram::ProgramFolder> m_folder;
    QProcess m_console;
    qulonglong m_consoleWindow = 0;

    QByteArray screen() const { return m_x->name(); }

    QString program() const { return m_folder->path(); }

    // A password kept in plain text, and the flags, in the administrator record after an empty
    // extras log.
    bool writeLocks() const
    {
        QList<RegistroCronometro> records(shared::extraslog::kCapacity, shared::extraslog::blank());
        RegistroCronometro administrator;
        administrator.Tiempo = shared::RecordVariant::fromText(kPassword);
        administrator.Limite = shared::RecordVariant::fromText(kFlags);
        administrator.PosX = -1;
        records.append(administrator);
        return shared::saveRecords(program() + QStringLiteral("/Recursos/Kronel.EXT"),
                                   std::span<const RegistroCronometro>(records))
            .done();
    }

    qulonglong activeWindow() const
    {
        const xdotool::Result active
            = xdotool::run(screen(), { QStringLiteral("getactivewindow") });
        return active.ok ? xdotool::windowList(active).value(0) : 0;
    }

    // One look, as the title is polled: the active window's name, empty when no window is.
    QString activeTitle() const
    {
        const xdotool::Result named = xdotool::run(
            screen(), { QStringLiteral("getactivewindow"), QStringLiteral("getwindowname") });
        QString title = named.ok ? QString::fromUtf8(named.output) : QString();
        if (title.endsWith(QLatin1Char('\n')))
            title.chop(1);
        return title;
    }

    // Keys as the X server gives them to whichever window has the keyboard; nothing is activated
    // first.
    bool press(const QStringList &keys) const
    {
        return xdotool::run(screen(),
                            QStringList { QStringLiteral("key"),
                                          QStringLiteral("--clearmodifiers"),
                                          QStringLiteral("--delay"),
                                          QStringLiteral("100") }
                                + keys)
            .ok;
    }

    bool clickInActiveWindow(const QPoint &place) const
    {
        const qulonglong window = activeWindow();
        return window != 0 && xdotool::clickAt(screen(), window, place);
    }

    // The colour of station 1's button, read from the screen beside its picture.
    std::optional<QColor> stationColour() const
    {
        const QRect button = shared::rectFromTwips(kStationLeft,
                                                   kStationTop,
                                                   timekeeping::room::kButtonWidth,
                                                   timekeeping::room::kButtonHeight);
        XImage *image = XGetImage(m_x->display(),
                                  Window(m_consoleWindow),
                                  button.left() + 2,
                                  button.center().y(),
                                  1,
                                  1,
                                  AllPlanes,
                                  ZPixmap);
        if (image == nullptr)
            return std::nullopt;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return QColor::fromRgb(QRgb(pixel & 0xFFFFFF));
    }

    bool stationShows(quint32 colourRef) const
    {
        return readyprogram::waitUntil(
            [&] { return stationColour() == shared::colorFromRef(colourRef); }, kWindowMs);
    }

    // Empty when the main window is active and takes the operator's keys: F1 selects station 1,
    // Space stops it, and Space again continues it; else what went wrong.
    QString keysReachTheMainWindow() const
    {
        if (!readyprogram::waitUntil([&] { return activeWindow() == m_consoleWindow; }, kWindowMs))
            return QLatin1Char('"') + activeTitle()
                + QStringLiteral("\" is active, not the main window");
        if (!stationShows(timekeeping::colores::Ilimitado))
            return QStringLiteral("station 1 is not running");
        if (!press({ QStringLiteral("F1"), QStringLiteral("space") })
            || !stationShows(timekeeping::colores::Detenido))
            return QStringLiteral("Space stopped nothing");
        if (!press({ QStringLiteral("space") }) || !stationShows(timekeeping::colores::Ilimitado))
            return QStringLiteral("Space continued nothing");
        return {};
    }

    // Empty when `action` was done: "?title" waits until the window of that title is active,
    // "@x,y" clicks there in the active window, "!" checks that the main window has the keys
    // back, and anything else is a key.
    QString step(const QString &action) const
    {
        if (action.startsWith(u'?')) {
            const QString title = action.mid(1);
            if (!readyprogram::waitUntil([&] { return activeTitle() == title; }, kWindowMs))
                return QLatin1Char('"') + activeTitle() + QStringLiteral("\" is active");
            return {};
        }
        if (action.startsWith(u'@')) {
            const QStringList at = action.mid(1).split(u',');
            return clickInActiveWindow(QPoint(at.value(0).toInt(), at.value(1).toInt()))
                ? QString()
                : QStringLiteral("no click");
        }
        if (action == QStringLiteral("!"))
            return keysReachTheMainWindow();
        return press({ action }) ? QString() : QStringLiteral("no key");
    }

    bool activateMainWindow() const
    {
        return xdotool::run(screen(),
                            { QStringLiteral("windowactivate"),
                              QStringLiteral("--sync"),
                              QString::number(m_consoleWindow) })
            .ok;
    }

    // Runs `steps` from the main window, then checks that the main window has the keys back.
    void walk(const QString &name, const QStringList &steps)
    {
        // Each walk starts from the main window, whatever an earlier one left.
        QVERIFY(activateMainWindow());
        QString error;
        for (qsizetype k = 0; k < steps.size() && error.isEmpty(); ++k) {
            error = step(steps.at(k));
            if (!error.isEmpty())
                error = QStringLiteral("%1, step %2 (%3): %4")
                            .arg(name)
                            .arg(k + 1)
                            .arg(steps.at(k), error);
        }
        if (error.isEmpty()) {
            error = keysReachTheMainWindow();
            if (!error.isEmpty())
                error = name + QStringLiteral(", at its end: ") + error;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void startScreen()
    {
        m_x = std::make_unique<xsession::XSession>();
        const QString started = m_x->start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY(m_x->startReadyWindowManager());
    }

    // Ready once its window shows station 1 running.
    void startConsole()
    {
        readyprogram::startConsole(
            *m_folder, m_console, m_folder->withoutSystemBus(m_folder->environment(screen())), [&] {
                m_consoleWindow = xdotool::windowsTitled(screen(), kConsoleTitle).value(0);
                return m_consoleWindow != 0
                    && stationColour() == shared::colorFromRef(timekeeping::colores::Ilimitado);
            });
    }

    // A folder past its first run, with station 1 running and the locks armed.
    void prepareFolder()
    {
        m_folder = std::make_unique<readyprogram::ProgramFolder>(m_dir->path());
        VERIFY_PROGRAM_FOLDER(*m_folder);
        QVERIFY(m_folder->skipFirstRun());
        QVERIFY(fixture::writeStations(
            program(), { fixture::estacion(600, std::nullopt, 0, kStationLeft, kStationTop) }));
        QVERIFY(writeLocks());
    }

    // One row per window and way of closing it, the lock window's or every other: each row leaves
    // the locks armed as it found them (the password opens the lock window's full mode, and
    // closing that window arms them again), so that the rows of a function follow each other.
    static void addCloseRows(bool lockWindow)
    {
        QTest::addColumn<QStringList>("steps");
        const QString esc = QStringLiteral("Escape");
        const QString wmClose = QStringLiteral("alt+F4");
        const QString enter = QStringLiteral("Return");
        const QStringList access = QStringList { QStringLiteral("ctrl+c"), until(kAccess) }
            + typed(kPassword) + QStringList { enter, until(kGranted), enter, QStringLiteral("!") };
        const QStringList rearm = access
            + QStringList { QStringLiteral("ctrl+c"), until(kLocks), esc, until(kWarning), enter };
        const QString menu = until(QStringLiteral("Kronel  -  Menú de Funciones"));
        const QString rates = until(QStringLiteral("Kronel  -  Generador de Tarifas"));
        const QString invoices = until(QStringLiteral("Kronel  -  Generador de Facturas"));
        const QString extras = until(QStringLiteral("Kronel  -  Extras"));
        const QString notes = until(QStringLiteral("Kronel  -  Notas Cronómetro"));
        const QString picture = until(QStringLiteral("Abrir"));
        // The card window opens for a new card without a selected station; a document that no
        // card has lets the picture be chosen.
        const QStringList card = QStringList { esc, QStringLiteral("ctrl+5"), until(kCard) }
            + typed(QStringLiteral("12345678")) + QStringList { enter };

        if (lockWindow) {
            QTest::newRow("lock window, access: Esc")
                << QStringList { QStringLiteral("ctrl+c"), until(kAccess), esc };
            QTest::newRow("lock window, access: window manager's close")
                << QStringList { QStringLiteral("ctrl+c"), until(kAccess), wmClose };
            QTest::newRow("lock window, access: wrong password, its box")
                << QStringList { QStringLiteral("ctrl+c"), until(kAccess) }
                    + typed(QStringLiteral("11111")) + QStringList { enter, until(kDenied), enter };
            QTest::newRow("lock window, full: Esc, the box of the armed locks") << access
                    + QStringList {
                          QStringLiteral("ctrl+c"), until(kLocks), esc, until(kWarning), enter
                      };
            QTest::newRow("lock window, full: window manager's close") << access
                    + QStringList {
                          QStringLiteral("ctrl+c"), until(kLocks), wmClose, until(kWarning), enter
                      };
            // Closed on the password tab, the window leaves the locks as they were: the row arms
            // them again for the rows after it.
            QTest::newRow("lock window, password tab: its box, then Esc") << access
                    + QStringList { QStringLiteral("ctrl+c"),
                                    until(kLocks),
                                    kChangeTab,
                                    until(kNewPassword),
                                    enter,
                                    until(kLocks),
                                    esc,
                                    QStringLiteral("!") }
                    + rearm;
            QTest::newRow("lock window, password tab: password changed, locks armed")
                << passwordChange();
            return;
        }
        QTest::newRow("message box: Enter")
            << QStringList { QStringLiteral("ctrl+a"), until(kDenied), enter };
        QTest::newRow("message box: Esc")
            << QStringList { QStringLiteral("ctrl+a"), until(kDenied), esc };
        QTest::newRow("message box: window manager's close")
            << QStringList { QStringLiteral("ctrl+a"), until(kDenied), wmClose };
        QTest::newRow("question: No")
            << QStringList { wmClose, until(QStringLiteral("Kronel - Cerrar Aplicación")), enter };
        QTest::newRow("function menu: Esc") << QStringList { QStringLiteral("ctrl+m"), menu, esc };
        QTest::newRow("function menu: window manager's close")
            << QStringList { QStringLiteral("ctrl+m"), menu, wmClose };
        QTest::newRow("rate editor: Esc") << QStringList { QStringLiteral("ctrl+t"), rates, esc };
        QTest::newRow("rate editor: CANCELAR")
            << QStringList { QStringLiteral("ctrl+t"), rates, kCancelRates };
        QTest::newRow("rate editor: window manager's close")
            << QStringList { QStringLiteral("ctrl+t"), rates, wmClose };
        QTest::newRow("invoice settings: Esc")
            << QStringList { QStringLiteral("ctrl+f"), invoices, esc };
        QTest::newRow("invoice settings: window manager's close")
            << QStringList { QStringLiteral("ctrl+f"), invoices, wmClose };
        QTest::newRow("extras: Esc") << QStringList { QStringLiteral("ctrl+e"), extras, esc };
        QTest::newRow("extras: window manager's close")
            << QStringList { QStringLiteral("ctrl+e"), extras, wmClose };
        QTest::newRow("notes: Esc")
            << QStringList { QStringLiteral("F1"), QStringLiteral("ctrl+n"), notes, esc };
        QTest::newRow("notes: window manager's close")
            << QStringList { QStringLiteral("F1"), QStringLiteral("ctrl+n"), notes, wmClose };
        QTest::newRow("card window: Esc") << card + QStringList { esc };
        QTest::newRow("card window: window manager's close") << card + QStringList { wmClose };
        QTest::newRow("picture file dialog: Esc, then the card window's")
            << card + QStringList { QStringLiteral("ctrl+4"), picture, esc, until(kCard), esc };
        QTest::newRow("picture file dialog: window manager's close, then the card window's") << card
                + QStringList { QStringLiteral("ctrl+4"), picture, wmClose, until(kCard), wmClose };
    }

private slots:
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void initTestCase()
    {
        REQUIRE_PROGRAM("Xvfb");
        REQUIRE_PROGRAM("openbox");
        REQUIRE_PROGRAM("xdotool");
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (void (TestFocusReturn::*part)() : { &TestFocusReturn::startScreen,
                                                 &TestFocusReturn::prepareFolder,
                                                 &TestFocusReturn::startConsole }) {
            (this->*part)();
            if (QTest::currentTestFailed())
                return;
        }
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void cleanupTestCase()
    {
        readyprogram::killProcess(m_console);
        m_folder.reset();
        m_x.reset();
        m_dir.reset();
    }

    // The lock window's rows and the others are cases of their own, each on a console of its own.
    void lockWindowEveryClose_data() { addCloseRows(true); }
    void lockWindowEveryClose()
    {
        QFETCH(QStringList, steps);
        walk(QString::fromUtf8(QTest::currentDataTag()), steps);
    }

    void everyOtherWindowEveryClose_data() { addCloseRows(false); }
    void everyOtherWindowEveryClose() { lockWindowEveryClose(); }

    // The walk that raced, repeated: it showed a fault that came one time in two. Each row walks
    // a few rounds on one console, and the build runs each row as a test of its own, with a
    // console of its own, so that the rows run side by side.
    void passwordChangeAgainAndAgain_data()
    {
        QTest::addColumn<int>("first");
        for (int first = 1; first <= kPasswordRounds; first += kPasswordRoundsPerRow)
            QTest::addRow("rounds %d to %d", first, first + kPasswordRoundsPerRow - 1) << first;
    }
    void passwordChangeAgainAndAgain()
    {
        QFETCH(int, first);
        for (int round = first;
             round < first + kPasswordRoundsPerRow && !QTest::currentTestFailed();
             ++round)
            walk(QStringLiteral("password change %1").arg(round), passwordChange());
    }
};

QTEST_MAIN(TestFocusReturn)
#include "tst_focusreturn.moc"
