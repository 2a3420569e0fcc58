#include "sales/cardeditor.h"
#include "sales/cardphotos.h"
#include "sales/cardsessioncloser.h"

#include "timekeeping/programmedtime.h"
#include "timekeeping/stationcommands.h"

#include "../timekeeping/consolefixture.h"
#include "tests/sales/cards.h"
#include "tests/warnings.h"

#include <QTest>

using namespace fixture;
using timekeeping::RegistroTarjeta;

namespace {

constexpr auto kDocumento = "909";

class NoPhotos : public sales::CardPhotos
{
public:
    void writePhoto(qint32 /*NumeroTarjeta*/) override { }
};

// The card window as the operator uses it: the holder's document typed, the card saved, and
// applied to the selected station when it may be.
class CardWindowOver : public timekeeping::CardWindow
{
public:
    explicit CardWindowOver(sales::CardEditor &editor)
        : m_editor(editor)
    {
    }
    qint32 Mostrar() override
    {
        m_editor.CargarValorTarjeta();
        m_editor.TxtTarjeta[sales::CardEditor::Documento] = QString::fromLatin1(kDocumento);
        if (!m_editor.BuscarTarjeta() || !m_editor.CopiarTarjeta())
            return -1;
        return m_editor.answer();
    }

private:
    sales::CardEditor &m_editor;
};

} // namespace

// A card runs on one station at a time, whatever the operator does with the station it stopped
// on: the console, the card window's save and the card closing are the real ones.
class TestCardSessionMove : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsoleFixture> m_t;
    std::unique_ptr<sales::CardSessionCloser> m_closer;
    std::unique_ptr<sales::CardEditor> m_editor;
    std::unique_ptr<CardWindowOver> m_window;
    NoPhotos m_photos;

    timekeeping::ConsoleState &state() { return m_t->console->state(); }
    timekeeping::StationCommands &commands() { return m_t->console->commands(); }
    sales::CardFile cardFile() const { return sales::CardFile(m_t->program()); }

    void select(int station) { commands().CmdPC_Click(station); }
    void applyCard(int station)
    {
        select(station);
        m_t->console->programmedTime().LstMinSleep_ItemClick(timekeeping::ProgrammedTime::kTarjeta);
    }
    void stop(int station, qint64 elapsed)
    {
        state().cronometro(station).Tiempo = span(elapsed);
        select(station);
        commands().CmdPause_Click();
    }
    // Where the card runs, and what its card file and use log hold.
    QString card()
    {
        QStringList stations;
        for (int i = 1; i <= state().CronometrosCreados(); ++i) {
            const RegistroTarjeta &sesion = m_t->tables->details.cardSession(i);
            if (state().cronometro(i).Detenido == 0 && sesion.MinutosDisponibles != -1
                && sesion.Documento.value().trimmed() == QLatin1String(kDocumento))
                stations.append(QString::number(i));
        }
        return QStringLiteral("runs on %1, %2 minutes, %3 uses")
            .arg(stations.join(u' '))
            .arg(cards::load(cardFile().cardPath()).value(0).MinutosDisponibles)
            .arg(cards::load(cardFile().useLogPath()).size());
    }

private slots:
    void init()
    {
        m_t = newFixture();
        QDir(m_t->program()).mkpath(QStringLiteral("Recursos"));
        QVERIFY(cards::guardar(cardFile().cardPath(),
                               { cards::tarjeta(1, QString::fromLatin1(kDocumento), 60) }));
        writeStations(m_t->program(),
                      { estacion(0, std::nullopt, -1),
                        estacion(0, std::nullopt, -1),
                        estacion(0, std::nullopt, -1) });
        timekeeping::ConsoleTables &tables = m_t->newTables();
        m_closer = std::make_unique<sales::CardSessionCloser>(m_t->program(),
                                                              m_t->clock,
                                                              m_t->messageBoxes,
                                                              tables.state,
                                                              tables.details,
                                                              tables.charges);
        m_editor = std::make_unique<sales::CardEditor>(m_t->program(),
                                                       tables.state,
                                                       tables.details,
                                                       tables.charges,
                                                       tables.rates,
                                                       m_t->clock,
                                                       m_photos);
        m_window = std::make_unique<CardWindowOver>(*m_editor);
        m_t->cardSessionClosingPart = m_closer.get();
        m_t->cardWindowPart = m_window.get();
        QVERIFY(m_t->consoleOnTables().Form_Load());
    }
    void cleanup()
    {
        m_t.reset();
        m_window.reset();
        m_editor.reset();
        m_closer.reset();
    }

    // The card stops on station 1 and is applied again on station 2; station 1's closed session
    // cannot then be moved to station 3.
    void aStoppedCardSessionIsNotMoved()
    {
        QStringList seen;
        applyCard(1);
        seen << card();
        stop(1, 600);
        seen << card();
        applyCard(2);
        seen << card();

        select(1);
        state().CronometroOrigen = 1;
        select(3);
        seen << card();
        // Nor does it go on where it stopped.
        select(1);
        commands().CmdPause_Click();
        seen << card();
        stop(2, 1200);
        seen << card();

        QCOMPARE(seen,
                 QStringList({ QStringLiteral("runs on 1, 60 minutes, 0 uses"),
                               QStringLiteral("runs on , 50 minutes, 1 uses"),
                               QStringLiteral("runs on 2, 50 minutes, 1 uses"),
                               QStringLiteral("runs on 2, 50 minutes, 1 uses"),
                               QStringLiteral("runs on 2, 50 minutes, 1 uses"),
                               QStringLiteral("runs on , 30 minutes, 2 uses") }));
        QCOMPARE(QList({ state().cronometro(1).Detenido, state().cronometro(3).Detenido }),
                 QList({ qint16(-1), qint16(-1) }));
        // Station 1's session stays charged as it stopped.
        QCOMPARE(m_t->lastEntry(1)->Limite.text(), QStringLiteral("00:10%"));
    }

    // The card stops on station 1 while the station file cannot be saved, so its close waits with
    // the charges: the card window reads no card until it lands, and the card then holds what
    // both sessions left.
    void aWaitingCardCloseIsNotReadAround()
    {
        QStringList seen;
        applyCard(1);
        const QString table = stationFile(m_t->program());
        QVERIFY(QFile::remove(table));
        QVERIFY(QDir().mkpath(table));
        warnings::expectFileFailure("read", QStringLiteral("Kronel.DAT"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.DAT"));
        QTest::ignoreMessage(QtWarningMsg, "The charges wait for the station table to be saved");
        stop(1, 600);
        seen << card();
        applyCard(2);
        seen << card();

        QVERIFY(QDir(table).removeRecursively());
        m_t->console->TmrSeguridad_Timer();
        seen << card();
        applyCard(2);
        seen << card();
        stop(2, 1200);
        seen << card();

        QCOMPARE(seen,
                 QStringList({ QStringLiteral("runs on , 60 minutes, 0 uses"),
                               QStringLiteral("runs on , 60 minutes, 0 uses"),
                               QStringLiteral("runs on , 50 minutes, 1 uses"),
                               QStringLiteral("runs on 2, 50 minutes, 1 uses"),
                               QStringLiteral("runs on , 30 minutes, 2 uses") }));
    }
};

QTEST_GUILESS_MAIN(TestCardSessionMove)
#include "tst_cardsessionmove.moc"
