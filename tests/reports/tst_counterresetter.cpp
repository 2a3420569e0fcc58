/*
 * Tests the counter resets, which each ask two questions through a fake message-box service and
 * change the logs only when both answers are Yes. A Logs fixture builds a temporary program folder
 * with history files, a daily log, an optional sale log and an optional print log, some of them
 * read-only. Each test queues the fake's answers, builds the resetter on the folder, calls one
 * reset method, then checks the recorded questions. It then checks which files still exist and
 * what bytes the sale log holds. Two further cases cover a sale log longer than allowed and a
 * missing sale log.
 */
#include "reports/counterresetter.h"

#include "shared/extraslog.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"

#include "platform/fake/fakemessageboxes.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using platform::MessageBoxes;
using shared::RegistroCronometro;

namespace {

// Picks which of the resetter's three methods a data row calls.
enum class Reset { Extras, Cronometros, Registros };

using Answers = QList<MessageBoxes::Answer>;

// Builds one sale record; only PosX differs between calls, so the three encoded records in
// extras() differ from each other.
RegistroCronometro sale(int posX)
{
    RegistroCronometro r;
    r.Tiempo = shared::RecordVariant::fromText(QStringLiteral("14/12/26 "));
    r.Limite = shared::RecordVariant::fromText(QStringLiteral("Café").leftJustified(15));
    r.Valor = shared::Currency::fromUnits(2);
    r.PosX = qint16(posX);
    return r;
}

// Three sales; the second and third stand for everything behind record 1.
QByteArray extras()
{
    // The three encoded records are laid end to end; the later replace of bytes 0 to 47 relies on
    // each one taking 47 bytes.
    QByteArray data;
    for (const RegistroCronometro &r : { sale(1), sale(2), sale(3) })
        data += *shared::encodeWholeRecord(r);
    return data;
}

// A program folder holding every log that a reset may touch.
struct Logs
{
    // The folder and everything in it go away when the fixture is destroyed, so each test starts
    // from an empty folder.
    QTemporaryDir dir;

    QString path(const QString &relative) const { return dir.filePath(relative); }
    QStringList historyFiles() const
    {
        return { path(QStringLiteral("Recursos/Historial/EQ #01.DAT")),
                 path(QStringLiteral("Recursos/Historial/EQ #07.DAT")),
                 path(QStringLiteral("Recursos/Historial/EQ #15.DAT")) };
    }
    QString dailyLog() const { return path(QStringLiteral("Recursos/Kronel.ACM")); }
    QString saleRecords() const { return path(QStringLiteral("Recursos/Kronel.EXT")); }
    QString impresiones() const { return path(QStringLiteral("Recursos/Kronel.MPR")); }

    // The flags decide whether the sale log and the print log exist; the history files and the
    // daily log are always written, each as 47 filler bytes.
    void crear(bool extrasLog, bool printLog) const
    {
        // The folder has to exist before any file can be saved into it.
        QDir(dir.path()).mkpath(QStringLiteral("Recursos/Historial"));
        for (const QString &h : historyFiles())
            QVERIFY(shared::saveWholeFile(h, QByteArray(47, 'h')));
        QVERIFY(shared::saveWholeFile(dailyLog(), QByteArray(47, 'd')));
        if (extrasLog)
            QVERIFY(shared::saveWholeFile(saleRecords(), extras()));
        if (printLog)
            QVERIFY(shared::saveWholeFile(impresiones(), QByteArray(10, 'p')));
        // A read-only file is reset all the same.
        QVERIFY(QFile::setPermissions(historyFiles().at(1), QFile::ReadOwner));
        if (extrasLog)
            QVERIFY(QFile::setPermissions(saleRecords(), QFile::ReadOwner));
    }
};

// Expected wording of one question; the second question's title is checked against a fixed string,
// so its title field stays empty.
struct Question
{
    QString text;
    QString title;
};

} // namespace

// Lets QTest::addColumn<Reset> store the enum in a data row.
Q_DECLARE_METATYPE(Reset)

class TestCounterResetter : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so the stray-warning check is set up
    // afresh each time.
    void init() { warnings::failOnStray(); }
    // Crosses each reset with the three answer sequences; the last row covers a confirmed full
    // reset when the print log was never written.
    void eachResetAsksTwiceThenResets_data()
    {
        QTest::addColumn<Reset>("reset");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("printLog");
        using A = MessageBoxes::Answer;
        const QList<std::pair<const char *, Reset>> resets { { "extras", Reset::Extras },
                                                             { "stations", Reset::Cronometros },
                                                             { "all", Reset::Registros } };
        for (const auto &[name, reset] : resets) {
            // A single No is expected to end the dialogue after the first question.
            QTest::addRow("%s, No", name) << reset << Answers { A::No } << true;
            QTest::addRow("%s, Yes then No", name) << reset << Answers { A::Yes, A::No } << true;
            QTest::addRow("%s, Yes twice", name) << reset << Answers { A::Yes, A::Yes } << true;
        }
        QTest::newRow("all, no print log")
            << Reset::Registros << Answers { A::Yes, A::Yes } << false;
    }
    void eachResetAsksTwiceThenResets()
    {
        QFETCH(Reset, reset);
        QFETCH(Answers, answers);
        QFETCH(bool, printLog);
        Logs logs;
        logs.crear(true, printLog);
        // Answers are queued before the reset is called; the fake hands them out in queue order,
        // one per question.
        platform::FakeMessageBoxes boxes;
        for (MessageBoxes::Answer answer : answers)
            boxes.setNextAnswer(answer);
        reports::CounterResetter resetter(logs.dir.path(), boxes);

        Question first;
        Question second;
        switch (reset) {
        case Reset::Extras:
            resetter.ReiniciarContadorITM();
            first = { QStringLiteral("¿Desea realmente reiniciar el contador de extras?"),
                      QStringLiteral("Kronel - Reiniciar Extras") };
            second.text = QStringLiteral(
                "Está a punto de reiniciar el contador de extras. ¿Desea continuar?");
            break;
        case Reset::Cronometros:
            resetter.ReiniciarContadorACM();
            first = { QStringLiteral(
                          "¿Desea realmente reiniciar el registro de TODOS los cronómetros?"),
                      QStringLiteral("Kronel - Reiniciar Cronómetros") };
            second.text = QStringLiteral("Está a punto de reiniciar el registro de TODOS los "
                                         "cronómetros. ¿Desea continuar?");
            break;
        case Reset::Registros:
            resetter.ReiniciarRegistros();
            first = { QStringLiteral("¿Desea realmente reiniciar TODOS los registros del "
                                     "programa?"),
                      QStringLiteral("Kronel - Reiniciar Registros") };
            second.text = QStringLiteral("Está a punto de reiniciar TODOS los registros del "
                                         "programa. ¿Desea continuar?");
            break;
        }

        // A No stops further questions: "No" gives one call and "Yes then No" gives two, matching
        // the answers queued.
        QCOMPARE(boxes.calls().size(), answers.size());
        const platform::FakeMessageBoxes::Call &one = boxes.calls().at(0);
        QCOMPARE(one.text, first.text);
        QCOMPARE(one.title, first.title);
        QCOMPARE(one.icon, MessageBoxes::Icon::Exclamation);
        QCOMPARE(one.defaultButton, MessageBoxes::Answer::No);
        if (answers.size() > 1) {
            const platform::FakeMessageBoxes::Call &two = boxes.calls().at(1);
            QCOMPARE(two.text, second.text);
            QCOMPARE(two.title, QStringLiteral("Kronel - ADVERTENCIA"));
            QCOMPARE(two.icon, MessageBoxes::Icon::Critical);
            QCOMPARE(two.defaultButton, MessageBoxes::Answer::No);
        }

        // Only Yes, Yes counts as confirmation; "Yes then No" leaves every file as it was.
        const bool confirmed
            = answers == Answers { MessageBoxes::Answer::Yes, MessageBoxes::Answer::Yes };
        // History files and the daily log vanish only on a confirmed stations or full reset; for
        // example Extras with Yes, Yes keeps them, while Cronometros with Yes, Yes removes them.
        const bool histories = !(confirmed && reset != Reset::Extras);
        for (const QString &h : logs.historyFiles())
            QCOMPARE(QFile::exists(h), histories);
        QCOMPARE(QFile::exists(logs.dailyLog()), histories);
        // The print log exists afterwards only if it was written and no confirmed full reset
        // removed it.
        QCOMPARE(QFile::exists(logs.impresiones()),
                 printLog && !(confirmed && reset == Reset::Registros));
        // A confirmed full reset removes the sale log even though crear made it read-only.
        if (confirmed && reset == Reset::Registros) {
            QVERIFY(!QFile::exists(logs.saleRecords()));
            return;
        }
        // In every other case the sale log keeps the bytes extras() wrote.
        QByteArray expected = extras();
        if (confirmed && reset == Reset::Extras) {
            // Only record 1 becomes the end of the sales; the rest of the file stays.
            RegistroCronometro end;
            end.Tiempo = shared::RecordVariant::fromText(QString(9, u' '));
            end.Limite = shared::RecordVariant::fromText(QString(15, u' '));
            end.PosX = -1;
            // Record 1, bytes 0 to 47, becomes a blank record with PosX -1, while records 2 and 3
            // keep their bytes.
            expected.replace(0, 47, *shared::encodeWholeRecord(end));
        }
        QCOMPARE(shared::readWholeFile(logs.saleRecords()).value_or(QByteArray()), expected);
    }

    // A file longer than the log and its administrator records is damaged and left whole.
    void theExtrasResetLeavesAnOversizeFile()
    {
        Logs logs;
        logs.crear(false, false);
        // The number of records the sale log may hold; the file built below holds one more.
        const qint64 records
            = shared::extraslog::kCapacity + shared::extraslog::kAdministratorRecords;
        // Repeating three records records/3+1 times gives at least records+1 records, and first()
        // cuts them to exactly records+1, 47 bytes each.
        const QByteArray before = extras().repeated(int(records / 3 + 1)).first(records * 47 + 47);
        QVERIFY(shared::saveWholeFile(logs.saleRecords(), before));
        platform::FakeMessageBoxes boxes;
        boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        reports::CounterResetter resetter(logs.dir.path(), boxes);
        // The reset is expected to report a failed save of the sale log instead of writing it.
        warnings::expectFileFailure("save", QFileInfo(logs.saleRecords()).fileName());

        resetter.ReiniciarContadorITM();

        // Both questions are still asked before the oversize file is found.
        QCOMPARE(boxes.calls().size(), 2);
        QCOMPARE(shared::readWholeFile(logs.saleRecords()), std::optional(before));
    }

    // With no sale log the extras reset asks nothing, creates no sale log and leaves the daily log
    // in place.
    void theExtrasResetWithoutItsLogAsksNothing()
    {
        Logs logs;
        logs.crear(false, true);
        platform::FakeMessageBoxes boxes;
        boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        reports::CounterResetter resetter(logs.dir.path(), boxes);

        resetter.ReiniciarContadorITM();

        QVERIFY(boxes.calls().isEmpty());
        QVERIFY(!QFile::exists(logs.saleRecords()));
        QVERIFY(QFile::exists(logs.dailyLog()));
    }
};

// A console QCoreApplication is enough, since no widget is shown.
QTEST_GUILESS_MAIN(TestCounterResetter)
#include "tst_counterresetter.moc"
