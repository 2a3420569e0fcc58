#include "Caducor/form1.h"
#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakesound.h"
#include "platform/fake/fakespecialfolders.h"
#include "platform/fake/faketopwindows.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using caducor::Form1;
using caducor::StationClient;

class TestForm1 : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    platform::FakeClock m_clock;
    platform::FakeSound m_sound;
    platform::FakeBeep m_beep;
    platform::FakeLauncher m_launcher;
    platform::FakeMessageBoxes m_boxes;
    platform::FakeSpecialFolders m_folders;
    platform::FakeTopWindows m_windows;

    StationClient client()
    {
        return StationClient({ QStringLiteral("EQ #01"),
                               m_dir.filePath(QStringLiteral("Multimedia/Equipos")),
                               QStringLiteral("/opt/EQ #01"),
                               QStringLiteral("/opt/Notepad") },
                             { m_clock, m_sound, m_beep, m_launcher, m_boxes, m_folders });
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints).*$")));
        QVERIFY(m_dir.isValid());
        m_folders.setAllUsersData(m_dir.path());
        m_launcher = {};
    }

    void showsTheStateAndForwardsF1()
    {
        StationClient model = client();
        Form1 form(model, m_windows);
        form.start();
        QCOMPARE(form.TmrReloj().interval(), 10);
        QVERIFY(form.TmrReloj().isActive());

        form.TmrReloj_Timer();
        QVERIFY(form.isVisible());
        QCOMPARE(form.LblInfo(0)->text(), QStringLiteral("EQ #01\r\nOUT!"));
        QCOMPARE(form.LblInfo(1)->text(), QStringLiteral("Conectando equipo..."));
        QCOMPARE(form.LblInfo(2)->text(), QStringLiteral("Horario"));
        QVERIFY(form.LblInfo(3)->isVisible());
        QCOMPARE(form.TmrReloj().interval(), 5000);

        QTest::keyClick(&form, Qt::Key_F2);
        QVERIFY(m_launcher.starts().isEmpty());
        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(m_launcher.starts().size(), 1);
        QTest::mouseClick(form.LblInfo(3), Qt::LeftButton);
        QCOMPARE(m_launcher.starts().size(), 2);
        QCOMPARE(m_launcher.starts().last().arguments,
                 QStringList(m_dir.filePath(QStringLiteral("EQ #01.INI"))));
    }

    void closeIsRefused()
    {
        StationClient model = client();
        Form1 form(model, m_windows);
        form.start();
        form.TmrReloj_Timer();
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
    }

    void unwritableSettingsEndTheProgram()
    {
        QTemporaryDir settings;
        QVERIFY(QDir().mkpath(settings.filePath(QStringLiteral("EQ #01.INI"))));
        m_folders.setAllUsersData(settings.path());
        StationClient model = client();
        Form1 form(model, m_windows);
        QSignalSpy ended(&form, &Form1::ended);
        form.start();
        form.TmrReloj_Timer();
        form.TmrReloj_Timer();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.TmrReloj().isActive());
    }
};

QTEST_MAIN(TestForm1)
#include "tst_caducorform1.moc"
