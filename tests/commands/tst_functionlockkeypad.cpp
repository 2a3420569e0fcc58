#include "commands/alarmsupervisor.h"
#include "commands/functionlockkeypad.h"

#include "timekeeping/consolestate.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakeprocesslist.h"
#include "platform/fake/fakesound.h"

#include <QTemporaryDir>
#include <QTest>

using commands::FunctionLockKeypad;
using Result = FunctionLockKeypad::Result;

namespace {

struct Fixture
{
    QTemporaryDir dir;
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeBeep beep;
    platform::FakeProcessList processes { { QStringLiteral("Kronel") } };
    platform::FakePendingEvents pendingEvents;
    timekeeping::ConsoleState estado;
    commands::AlarmSupervisor alarm { dir.path(), { boxes, launcher, sound } };
    commands::PrinterCounterSupervisor printer { dir.path(),
                                                 { boxes, launcher, processes, pendingEvents } };
    commands::FunctionLockGate gate { dir.path(), { boxes, alarm, printer } };
    FunctionLockKeypad keypad { dir.path(), gate, estado, { boxes, sound, beep } };

    commands::CommandBusRelay bus;
    Fixture() { gate.bind(estado, bus); }
};

} // namespace

class TstFunctionLockKeypad : public QObject
{
    Q_OBJECT

private slots:
    void keys()
    {
        Fixture f;
        f.keypad.load();
        for (QChar c : QStringLiteral("123456"))
            QCOMPARE(f.keypad.key(c), Result::Stay);
        QCOMPARE(f.keypad.ClaveIngresada, QStringLiteral("12345"));
        QCOMPARE(f.keypad.key(u'a'), Result::Stay);
        QCOMPARE(f.beep.count(), 1);
        QCOMPARE(f.keypad.key(QChar(27)), Result::Stay);
        QCOMPARE(f.keypad.DigitosIngresados, 0);
        QCOMPARE(f.keypad.key(QChar(27)), Result::Close);
    }
};

QTEST_GUILESS_MAIN(TstFunctionLockKeypad)
#include "tst_functionlockkeypad.moc"
