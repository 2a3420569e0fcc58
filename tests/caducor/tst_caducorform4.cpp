/*
 * Checks the message window Form4 through the lock window Form1. Form1 reads the station record
 * Kronel.DAT and the message record Kronel.MSG from a shared folder that also holds the sound
 * files for cues 1, 2 and 11. A new command byte of 5 in the station record shows the message once
 * and plays cue 11. Closing the window keeps it hidden while the same byte is held, and a locked
 * station hides it.
 */
#include "Caducor/form1.h"
#include "Caducor/form4.h"
#include "Caducor/remotecommands.h"
#include "platform/fake/fakepower.h"
#include "shared/recordfile.h"
#include "shared/registromensaje.h"
#include "shared/wholefile.h"
#include "tests/caducor/clientfakes.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using caducor::Form1;
using caducor::Form4;
using caducor::StationClient;
using shared::RecordVariant;

class TestForm4 : public QObject
{
    Q_OBJECT

private:
    // Remade in init, so each test gets a new shared folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    ClientFakes m_fakes;
    // The fake power service that RemoteCommands is built with.
    platform::FakePower m_power;

    // The console's shared folder, holding Kronel.DAT, Kronel.MSG, Sonidos and the Equipos folder
    // the client starts from.
    QString shared_() const { return m_dir->filePath(QStringLiteral("Multimedia")); }

    // comando is the record's command byte. In showsTheMessage, 5 brings the message up and 0
    // clears the held command.
    void writeStation(qint16 detenido, int comando)
    {
        shared::RegistroCronometro record;
        record.Tiempo = RecordVariant::fromDate(35.0 / 1440.0);
        record.Limite = RecordVariant::fromText(QStringLiteral("OFF"));
        record.Detenido = detenido;
        record.Comando = quint8(comando);
        QVERIFY(shared::saveWholeFile(shared_() + QStringLiteral("/Kronel.DAT"),
                                      *shared::encodeWholeRecord(record)));
    }

    // Writes the operator's text to Kronel.MSG, beside the station record.
    void writeMessage(const QString &message)
    {
        shared::RegistroMensaje record;
        record.Mensaje = shared::FixedText(message);
        QVERIFY(shared::saveWholeFile(shared_() + QStringLiteral("/Kronel.MSG"),
                                      *shared::encodeWholeRecord(record)));
    }

    StationClient client()
    {
        return StationClient({ QStringLiteral("EQ #01"),
                               shared_() + QStringLiteral("/Equipos"),
                               QStringLiteral("/opt/EQ #01"),
                               QStringLiteral("/opt/Notepad") },
                             m_fakes.services());
    }

    // n ticks of the lock window's timer; every second one reads the record.
    static void ticks(Form1 &form, int n)
    {
        for (int i = 0; i < n; ++i)
            form.TmrReloj_Timer();
    }

private slots:
    // Sets the Spanish locale as the other lock-window tests do.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        // The offscreen platform has no window opacity, raising or size hints.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support).*$")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Sound files for cues 1, 2 and 11 exist, so the cues played can be counted by number.
        QVERIFY(makeSharedFolder(shared_(), { 1, 2, 11 }));
        m_fakes.folders.setAllUsersData(m_dir->path());
        // Otherwise cues played in an earlier test would count.
        m_fakes.sound.clear();
    }

    void look()
    {
        StationClient model = client();
        // Built alone here; in showsTheMessage it is the lock window's own.
        Form4 form(model);
        QCOMPARE(form.windowTitle(), QStringLiteral("Kronel  -  Mensaje"));
        QCOMPARE(form.windowType(), Qt::Tool);
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.windowOpacity(), 212.0 / 255.0);
        // A fixed 544x236, centred on the primary screen.
        QCOMPARE(form.size(), QSize(544, 236));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        QVERIFY(form.isHidden());

        // Made with the first message: a station that gets none does not carry it.
        QVERIFY(!form.findChild<QPlainTextEdit *>());
        // TxtMensaje() makes the text box on its first call.
        const QPlainTextEdit *text = form.TxtMensaje();
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Bold green (0, 0xC0, 0) text on black.
        QCOMPARE(text->palette().color(QPalette::Text), QColor(0, 0xC0, 0));
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::black));
        QVERIFY(text->font().bold());
    }

    // The operator's text exactly as typed, markup and line breaks included, with its cue; shown
    // once for the command held, closed by the user or by the lock.
    void showsTheMessage()
    {
        // Markup, an ampersand and a CR LF pair show whether the text is kept exactly as typed.
        const QString message
            = QStringLiteral("<b>Cierre</b> a las 22:00 & <a href=\"x\">más</a>\r\n  Gracias");
        writeMessage(message);
        // Running, holding command 5.
        writeStation(0, 5);
        StationClient model = client();
        Form1 lock(model);
        // Lives through all the ticks, on the same client as the lock window.
        caducor::RemoteCommands commands(model, m_power);
        Form4 &form = lock.messageWindow();
        lock.start();
        ticks(lock, 3); // "OUT!", connected, then the read that finds the command
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
        // The CR LF pair becomes one line break and the markup stays as text, so the box holds two
        // lines.
        QCOMPARE(form.TxtMensaje()->toPlainText(),
                 QStringLiteral("<b>Cierre</b> a las 22:00 & <a href=\"x\">más</a>\n  Gracias"));
        QCOMPARE(form.TxtMensaje()->document()->blockCount(), 2);
        // Cue 11 is played once, with the message.
        QCOMPARE(soundNumbers(m_fakes.sound), QList<int>({ 11 }));

        // Closed by the user; the byte still held does not bring it back.
        QVERIFY(form.close());
        QVERIFY(form.isHidden());
        // Two reads still see command 5: the window is not shown again and no cue plays.
        ticks(lock, 4);
        QVERIFY(form.isHidden());
        QCOMPARE(soundNumbers(m_fakes.sound), QList<int>({ 11 }));

        // A new command: shown again, and gone with the lock.
        writeStation(0, 0);
        ticks(lock, 2);
        writeStation(0, 5);
        ticks(lock, 2);
        QVERIFY(form.isVisible());
        // A second cue 11 comes with the second showing.
        QCOMPARE(soundNumbers(m_fakes.sound), QList<int>({ 11, 11 }));
        // Locked again, with command 5 still held.
        writeStation(-1, 5);
        ticks(lock, 2);
        QVERIFY(lock.isVisible());
        // The lock window stays up while the message goes.
        QVERIFY(form.isHidden());
    }
};

QTEST_MAIN(TestForm4)
#include "tst_caducorform4.moc"
