#include "sales/cardfile.h"
#include "sales/extrassaleslog.h"
#include "sales/workshiftmarker.h"

#include "shared/paths.h"
#include "shared/recordfile.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/registrotarjeta.h"
#include "timekeeping/stationhistories.h"

#include "../testfiles.h"
#include "../warnings.h"

#include <QRegularExpression>
#include <QTest>

using shared::RegistroCronometro;
using timekeeping::RegistroTarjeta;

namespace {

// A record's members followed by a tail that no writer of ours leaves, so that a mark which
// rewrote the whole record would show.
template<class R> QByteArray recordBytes(const R &record, char tail)
{
    QByteArray bytes = record.encode().value();
    bytes.append(QByteArray(R::kLength - bytes.size(), tail));
    return bytes;
}

RegistroCronometro entry(int n)
{
    RegistroCronometro r;
    r.Tiempo = shared::RecordVariant::fromText(QStringLiteral("14-SEP-26 %1").arg(n));
    r.Limite = shared::RecordVariant::fromDate(0.25 + n);
    r.Valor = shared::Currency::fromUnits(100 * n);
    r.PosX = qint16(n);
    r.PosY = qint16(-n);
    r.Comando = quint8(n);
    return r;
}

RegistroTarjeta sale(int n)
{
    RegistroTarjeta t;
    t.NumeroTarjeta = n;
    t.Fecha = shared::FixedText(QStringLiteral("14-SEP-26"));
    t.MinutosCarga = 60 * n;
    t.Documento = shared::FixedText(QString::number(7000 + n).leftJustified(30));
    t.Nombre = shared::FixedText(QStringLiteral("ANA").leftJustified(30));
    t.Correo = shared::FixedText(QStringLiteral("ana@example.com").leftJustified(30));
    t.Celular = shared::FixedText(QStringLiteral("3001234567").leftJustified(30));
    t.Observacion = shared::FixedText(QString(30, u' '));
    t.MinutosDisponibles = 30 * n;
    t.Valor = shared::Currency::fromUnits(1000 * n);
    t.Puntos = n;
    return t;
}

// Newest-first log bytes: `count` distinct entries, each with its tail, then `extra` bytes.
QByteArray logBytes(int count, const QByteArray &extra = {})
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += recordBytes(entry(n), char(0xA0 + n % 16));
    return bytes + extra;
}

QByteArray cardLogBytes(int count, const QByteArray &extra = {})
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += recordBytes(sale(n), char(0xB0 + n % 16));
    return bytes + extra;
}

} // namespace

class TestWorkShiftMarker : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<timekeeping::ConsoleState> m_estado;

    QString folder() const { return m_dir->path(); }
    QString history(int station) const
    {
        return timekeeping::StationHistories::historyPath(folder(), station);
    }
    QString dailyLog() const
    {
        return shared::nativePath(timekeeping::DailyLogFile::kFileName, folder());
    }
    QString extrasLog() const { return sales::ExtrasSalesLog(folder()).path(); }
    QString cardLog() const { return sales::CardFile(folder()).salesLogPath(); }

    void iniciarTurno()
    {
        sales::WorkShiftMarker marker(*m_estado, folder());
        marker.IniciarTurno();
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos/Historial"));
        QVERIFY(m_dir);
        // Three station slots, the third one deleted.
        m_estado = std::make_unique<timekeeping::ConsoleState>();
        for (int i = 0; i < 3; ++i) {
            timekeeping::StationButton boton;
            boton.Visible = i < 2;
            m_estado->addStation(RegistroCronometro(), boton);
        }
    }

    void marksEachLog_data()
    {
        QTest::addColumn<int>("log"); // 1 history of station 2, 2 daily, 3 extras, 4 card sales
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("marked"); // the record that carries the mark

        // The daily log's control record and the extras file's administrator records lie after
        // the log and stay as they are.
        QTest::newRow("station history") << 1 << logBytes(3) << 1;
        QTest::newRow("history with a blank entry")
            << 1 << recordBytes(timekeeping::StationHistories::blankEntry(2), '\0') << 1;
        QTest::newRow("daily log") << 2 << logBytes(4) << 1;
        QTest::newRow("extras log before its administrator records")
            << 3 << logBytes(5000, QByteArray(2 * 47, '\x5A')) << 1;
        QTest::newRow("card sales, newest last") << 4 << cardLogBytes(3) << 3;
        QTest::newRow("card sales with a torn tail")
            << 4 << cardLogBytes(2, QByteArray(40, '\x11')) << 2;
        QTest::newRow("card sale already marked") << 4 << [] {
            RegistroTarjeta t = sale(1);
            t.Celular = shared::FixedText(QStringLiteral("#$%").leftJustified(30));
            return recordBytes(t, '\0');
        }() << 1;
    }

    // The mark changes the marked record's stopped flag, or the card's phone number, and no
    // other byte of the file; a second shift with nothing new marks the same record again.
    void marksEachLog()
    {
        QFETCH(int, log);
        QFETCH(QByteArray, before);
        QFETCH(int, marked);
        const QString path
            = QStringList { history(2), dailyLog(), extrasLog(), cardLog() }[log - 1];
        testfiles::writeBytes(path, before);

        iniciarTurno();
        const QByteArray after = testfiles::fileBytes(path);
        QCOMPARE(after.size(), before.size());
        const int length = log == 4 ? RegistroTarjeta::kLength : RegistroCronometro::kLength;
        const qsizetype start = qsizetype(marked - 1) * length;
        QCOMPARE(after.first(start), before.first(start));
        QCOMPARE(after.sliced(start + length), before.sliced(start + length));

        const QByteArrayView was = QByteArrayView(before).sliced(start, length);
        const QByteArrayView now = QByteArrayView(after).sliced(start, length);
        if (log == 4) {
            RegistroTarjeta expected;
            QVERIFY(expected.decode(was));
            expected.Celular = shared::FixedText(QStringLiteral("#$%").leftJustified(30));
            QCOMPARE(now,
                     QByteArrayView(recordBytes(expected, '\0')).first(expected.encode()->size()));
            QCOMPARE(now.sliced(expected.encode()->size()), was.sliced(expected.encode()->size()));
        } else {
            RegistroCronometro expected;
            QVERIFY(expected.decode(was));
            expected.Detenido = -1;
            const QByteArray members = expected.encode().value();
            QCOMPARE(now.first(members.size()), QByteArrayView(members));
            QCOMPARE(now.sliced(members.size()), was.sliced(members.size()));
        }

        iniciarTurno();
        QCOMPARE(testfiles::fileBytes(path), after);
    }

    // Every station slot is marked, the deleted one too; a history beyond the table is not.
    void marksEveryStation()
    {
        const QByteArray before = logBytes(2);
        for (int station = 1; station <= 4; ++station)
            testfiles::writeBytes(history(station), before);
        iniciarTurno();
        for (int station = 1; station <= 4; ++station) {
            RegistroCronometro first;
            QVERIFY(first.decode(testfiles::fileBytes(history(station)).first(47)));
            QCOMPARE(first.Detenido, qint16(station <= 3 ? -1 : 0));
        }
        QCOMPARE(testfiles::fileBytes(history(4)), before);
    }

    void leavesAlone_data()
    {
        QTest::addColumn<int>("log");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("noted"); // the refused save is noted

        for (int log = 1; log <= 4; ++log)
            QTest::addRow("empty log %d", log) << log << QByteArray() << false;
        QTest::newRow("card sales shorter than a record") << 4 << QByteArray(100, '\x22') << false;
        QTest::newRow("history that cannot be read") << 1 << QByteArray(47, '\xFF') << false;
        // One record more than the log's format holds: the file is damaged and stays whole.
        QTest::newRow("history past its capacity") << 1 << logBytes(1001) << true;
        QTest::newRow("daily log past its control record") << 2 << logBytes(1002) << true;
        QTest::newRow("extras past the administrator records") << 3 << logBytes(5003) << true;
    }

    // A log of length 0 gets no stray record, and what cannot be marked stays as it was.
    void leavesAlone()
    {
        QFETCH(int, log);
        QFETCH(QByteArray, before);
        QFETCH(bool, noted);
        const QString path
            = QStringList { history(2), dailyLog(), extrasLog(), cardLog() }[log - 1];
        testfiles::writeBytes(path, before);
        if (noted)
            warnings::expectFileFailure("save", QFileInfo(path).fileName());
        iniciarTurno();
        QCOMPARE(testfiles::fileBytes(path), before);
    }

    // A card sales log past its limit keeps every byte; the limit is far too large for a table.
    void cardSalesPastTheLimitStay()
    {
        const QByteArray last = recordBytes(sale(1), '\0');
        const qint64 size = timekeeping::kCardLogLimit;
        testfiles::writeStretched(cardLog(), QByteArray(), size, last);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.VTP"));
        iniciarTurno();
        QCOMPARE(QFileInfo(cardLog()).size(), size + last.size());
        QFile file(cardLog());
        QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(size));
        QCOMPARE(file.readAll(), last);
    }

    // Missing logs are not created, and a folder in a log's place stops nothing after it.
    void missingLogs()
    {
        QVERIFY(QDir().mkpath(history(1)));
        testfiles::writeBytes(cardLog(), cardLogBytes(1));
        iniciarTurno();
        for (const QString &path : { history(2), history(3), dailyLog(), extrasLog() })
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        RegistroTarjeta marked;
        QVERIFY(marked.decode(testfiles::fileBytes(cardLog())));
        QCOMPARE(marked.Celular.value().trimmed(), QStringLiteral("#$%"));
    }
};

QTEST_GUILESS_MAIN(TestWorkShiftMarker)

#include "tst_workshiftmarker.moc"
