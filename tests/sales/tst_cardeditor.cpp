/*
 * Tests the card editor behind the prepaid card window. Each test writes a card file with
 * cards::guardar and drives the editor as the operator would through registrar(): load list,
 * boxes, lookup, load choice and an optional deletion mark. It then calls CopiarTarjeta and checks
 * the card file, the sales log, the photos requested and the station session. init() makes a fresh
 * Console and editor for every test function and data row, so no file or state carries over. Any
 * warning not declared through warnings::expectFileFailure fails the test.
 */
#include "sales/cardeditor.h"
#include "sales/cardphotofile.h"

#include "tests/sales/cards.h"
#include "tests/sales/fixture.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

using namespace sales;
using namespace cards;
using timekeeping::RegistroTarjeta;

Q_DECLARE_METATYPE(sales::CardEditor::DeleteStep)

namespace {

// The boxes the operator types, in the editor's box order. The document box is left empty here and
// filled by registrar(). Because the name has a leading space, the expected records holding NUEVO
// NOMBRE and NOTA show that the save trims the boxes.
const std::array<QString, 5> kBoxes = { QString(),
                                        QStringLiteral(" NUEVO NOMBRE "),
                                        QStringLiteral("nuevo@correo.co"),
                                        QStringLiteral("3110000000"),
                                        QStringLiteral("NOTA ") };

// The card as a save from kBoxes leaves the given one, with the load's figures.
RegistroTarjeta savedCard(RegistroTarjeta r, const ValorTarjeta &carga)
{
    // The save dates the card with the clock's day and sets both the loaded and available minutes
    // from the chosen load. The card's number, document, name and points are left as they were in
    // r.
    r.Fecha = text(QString::fromLatin1(fixture::kToday), 9);
    r.MinutosCarga = carga.Minutos;
    r.MinutosDisponibles = carga.Minutos;
    r.Valor = carga.Precio;
    r.Correo = text(QStringLiteral("nuevo@correo.co"));
    r.Celular = text(QStringLiteral("3110000000"));
    r.Observacion = text(QStringLiteral("NOTA"));
    return r;
}

ValorTarjeta carga(qint32 minutos, qint32 precio)
{
    return { minutos, shared::Currency::fromUnits(precio) };
}

RegistroTarjeta nueva(qint32 numero, const QString &documento, const ValorTarjeta &valor)
{
    // A new card is the save of an empty record, with its name taken from the name box and its
    // points starting at zero.
    RegistroTarjeta r = savedCard({}, valor);
    r.NumeroTarjeta = numero;
    r.Documento = text(documento);
    r.Nombre = text(QStringLiteral("NUEVO NOMBRE"));
    r.Puntos = 0;
    return r;
}

RegistroTarjeta stamped(RegistroTarjeta r)
{
    // Only in the log copy does Observacion hold the sale's date-and-time stamp instead of the
    // typed note.
    r.Observacion = text(QString::fromLatin1(fixture::kStamp));
    return r;
}

} // namespace

class TestCardEditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<fixture::Console> m_c;
    std::unique_ptr<CardEditor> m_editor;
    CardFile file() const { return CardFile(m_c->dir->path()); }

    // The window as the operator leaves it: the document looked up, the boxes typed, a load
    // chosen (-1 none).
    void registrar(const QString &documento, int carga, bool eliminar = false)
    {
        // The load list is filled before CboTarjetaIndex is set, because that index points into
        // it. The boxes are assigned as a whole and only then is the document slot overwritten, so
        // every call starts from the same typed values.
        m_editor->CargarValorTarjeta();
        m_editor->TxtTarjeta = kBoxes;
        m_editor->TxtTarjeta[CardEditor::Documento] = documento;
        m_editor->BuscarTarjeta();
        m_editor->CboTarjetaIndex = carga;
        // The deletion mark is written straight into the looked-up card. The save then stores it
        // the same way deletedCard checks after markDeleted.
        if (eliminar)
            m_editor->TarjetaActual.Documento = text(CardFile::kEliminado);
    }

private slots:
    // The default locale is fixed for every test, because the load list's item texts depend on the
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        // Any warning at all fails the test unless the test has declared it as expected
        // beforehand.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_c = std::make_unique<fixture::Console>();
        // A null folder means the setup failed, and the rest of the test could not run.
        QVERIFY(m_c->dir);
        m_editor = std::make_unique<CardEditor>(m_c->dir->path(),
                                                m_c->estado,
                                                m_c->details,
                                                m_c->charges,
                                                m_c->tarifas,
                                                m_c->clock,
                                                m_c->photos);
    }

    // Each row gives the card file before the save, the typed document, the chosen load item and
    // whether the card is deleted, then the expected card file, whether a sale is logged and which
    // photos are written.
    void saves_data()
    {
        QTest::addColumn<QList<RegistroTarjeta>>("before");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("carga"); // item of the default list: 1 sells 180 for 10000, 2 300
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<QList<RegistroTarjeta>>("after");
        QTest::addColumn<bool>("sold");
        QTest::addColumn<QList<qint32>>("written");

        const RegistroTarjeta a = tarjeta(1, "A", 0);
        const RegistroTarjeta x = tarjeta(2, "ELIMINADO");
        const RegistroTarjeta b = tarjeta(3, "B", 20);
        // C is not in the file, so it takes slot 2, the first ELIMINADO, rather than slot 4 or a
        // slot after the last. Even with no load chosen, a new card counts as a sale and photo 2
        // is requested.
        QTest::newRow("new in the first deleted slot")
            << QList { a, x, b, x } << "C" << -1 << false << QList { a, nueva(2, "C", {}), b, x }
            << true << QList<qint32> { 2 };
        // With no deleted slot, C gets number 2, one past the last card, and item 1 loads 180
        // minutes for 10000.
        QTest::newRow("new after the last, loaded")
            << QList { a } << "C" << 1 << false << QList { a, nueva(2, "C", carga(180, 10000)) }
            << true << QList<qint32> { 2 };
        // In an empty file the new card is number 1, and item 2 loads 300 minutes for 15000.
        QTest::newRow("new in an empty file")
            << QList<RegistroTarjeta>() << "C" << 2 << false
            << QList { nueva(1, "C", carga(300, 15000)) } << true << QList<qint32> { 1 };
        // The name and the document stay; the points too.
        QTest::newRow("load with no minutes left")
            << QList { a, b } << "A" << 2 << false << QList { savedCard(a, carga(300, 15000)), b }
            << true << QList<qint32>();
        // A has 0 minutes and item 0 is a heading, so nothing is loaded. The save still rewrites
        // the boxes and the date but logs no sale.
        QTest::newRow("save with no minutes and no load")
            << QList { a } << "A" << 0 << false << QList { savedCard(a, {}) } << false
            << QList<qint32>();
        RegistroTarjeta bEdited = b;
        bEdited.Correo = text(QStringLiteral("nuevo@correo.co"));
        bEdited.Celular = text(QStringLiteral("3110000000"));
        bEdited.Observacion = text(QStringLiteral("NOTA"));
        // B still has 20 minutes, so the chosen load is ignored. Only the typed boxes change; B's
        // date, minutes and value stay, and no sale is logged.
        QTest::newRow("save with minutes left, a load chosen")
            << QList { a, x, b } << "B" << 2 << false << QList { a, x, bEdited } << false
            << QList<qint32>();
        // A deleted card is saved with the load figures of an empty ValorTarjeta and the ELIMINADO
        // document, and it is not sold.
        RegistroTarjeta aDeleted = savedCard(a, {});
        aDeleted.Documento = text(QStringLiteral("ELIMINADO"));
        QTest::newRow("delete") << QList { a, b } << "A" << -1 << true << QList { aDeleted, b }
                                << false << QList<qint32>();
    }
    void saves()
    {
        QFETCH(QList<RegistroTarjeta>, before);
        QFETCH(QString, documento);
        QFETCH(int, carga);
        QFETCH(bool, eliminar);
        QFETCH(QList<RegistroTarjeta>, after);
        QFETCH(bool, sold);
        QFETCH(QList<qint32>, written);
        QVERIFY(guardar(file().cardPath(), before));

        registrar(documento, carga, eliminar);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(load(file().cardPath()), after);
        // Card numbers are 1-based positions in the file, so the saved card is after[numero - 1].
        const RegistroTarjeta &saved = after.at(m_editor->TarjetaActual.NumeroTarjeta - 1);
        QCOMPARE(m_editor->TarjetaActual, saved);
        // Only the log's copy carries the stamp of the sale.
        const QList<RegistroTarjeta> log = { stamped(saved) };
        // first(sold ? 1 : 0) expects either exactly the stamped card or an empty log.
        QCOMPARE(load(file().salesLogPath()), log.first(sold ? 1 : 0));
        QCOMPARE(m_c->photos.written, written);
        QCOMPARE(m_editor->answer(), -1); // no station selected
    }

    // Deleted slots are taken lowest first, then new cards go after the last.
    void newCardsTakeDeletedSlotsInTurn()
    {
        // Slots 2 and 5 are deleted. C takes 2, D then finds 5, and E finds none left and goes to
        // 6 after the last. Each new card is a sale, so the log ends with three records.
        QVERIFY(guardar(file().cardPath(),
                        { tarjeta(1, "A"),
                          tarjeta(2, "ELIMINADO"),
                          tarjeta(3, "B"),
                          tarjeta(4, "B"),
                          tarjeta(5, "ELIMINADO") }));
        for (const char *documento : { "C", "D", "E" }) {
            registrar(QString::fromLatin1(documento), -1);
            QVERIFY(m_editor->CopiarTarjeta());
        }
        QCOMPARE(m_c->photos.written, QList<qint32>({ 2, 5, 6 }));
        QCOMPARE(load(file().salesLogPath()).size(), 3);
        // The same document twice: the lower card is always found.
        registrar(QStringLiteral("B"), -1);
        QCOMPARE(m_editor->TarjetaActual.NumeroTarjeta, 3);
    }

    // Without a picture nothing is written, and the slot's old photo must not stay as the new
    // holder's face.
    void newCardTakesTheOldHoldersPhotoAway()
    {
        // Cards 1 and 2 both have a photo file before C takes slot 2.
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A"), tarjeta(2, "ELIMINADO") }));
        const CardPhotoFile photos(m_c->dir->path());
        // The test creates the photo folder itself; the photo files hold plain bytes, not images.
        QVERIFY(QDir(m_c->dir->path()).mkpath(QStringLiteral("Recursos/Prepago")));
        for (const qint32 numero : { 1, 2 })
            testfiles::writeBytes(photos.path(numero), "JPEG");
        registrar(QStringLiteral("C"), -1);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(m_editor->TarjetaActual.NumeroTarjeta, 2);
        // The spy only records the request for 2 and writes no file, so the missing photo 2 shows
        // that the editor removed the old file itself, while card 1's photo stays.
        QVERIFY(!photos.exists(2));
        QVERIFY(photos.exists(1));
        QCOMPARE(m_c->photos.written, QList<qint32> { 2 });
    }

    // A session of the card closes while the window is open: the save keeps what the closing
    // wrote and changes only what the window changed.
    void sessionClosedWhileTheWindowIsOpen_data()
    {
        QTest::addColumn<bool>("pointsWereReset");
        QTest::addColumn<qint32>("puntos");
        QTest::newRow("holder data") << false << 40;
        QTest::newRow("points reset in the window") << true << 0;
    }
    void sessionClosedWhileTheWindowIsOpen()
    {
        QFETCH(bool, pointsWereReset);
        QFETCH(qint32, puntos);
        // B has 90 minutes. Between the lookup and the save, the file's card 2 is rewritten as a
        // session close would leave it: 0 minutes and 40 points.
        const RegistroTarjeta b = tarjeta(2, "B", 90);
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A"), b }));
        registrar(QStringLiteral("B"), -1);
        if (pointsWereReset)
            m_editor->TarjetaActual.Puntos = 0;
        RegistroTarjeta closed = b;
        closed.MinutosDisponibles = 0;
        closed.Puntos = 40;
        QVERIFY(file().escribir(2, closed));

        QVERIFY(m_editor->CopiarTarjeta());
        // The expected card applies the box edits over the closed record. B's date, loaded minutes
        // and value stay, the minutes left stay at the closing's 0, and the points are 40 unless
        // the window reset them to 0.
        RegistroTarjeta expectedCard = savedCard(closed, {});
        expectedCard.Fecha = b.Fecha;
        expectedCard.MinutosCarga = b.MinutosCarga;
        expectedCard.MinutosDisponibles = 0;
        expectedCard.Valor = b.Valor;
        expectedCard.Puntos = puntos;
        QCOMPARE(load(file().cardPath()).at(1), expectedCard);
        QCOMPARE(m_editor->TarjetaActual, expectedCard);
    }

    // A save that fails changes nothing: REGISTRAR again saves the load and logs its sale.
    void failedSaveTriedAgain()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A", 0) }));
        registrar(QStringLiteral("A"), 2);
        const QString path = file().cardPath();
        const QByteArray bytes = testfiles::fileBytes(path);
        // A folder in place of the card file makes both the open and the save fail. The editor
        // then returns false and creates no sales log.
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        warnings::expectFileFailure("open", QStringLiteral("Kronel.USR"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.USR"));
        QVERIFY(!m_editor->CopiarTarjeta());
        QVERIFY(!QFileInfo::exists(file().salesLogPath()));

        // With the original bytes put back, the same editor state saves the 300-minute load and
        // logs exactly one sale, so the failed attempt left nothing that would skip it.
        QVERIFY(QDir().rmdir(path));
        testfiles::writeBytes(path, bytes);
        QVERIFY(m_editor->CopiarTarjeta());
        const RegistroTarjeta cargada = savedCard(tarjeta(1, "A", 0), carga(300, 15000));
        QCOMPARE(load(path), QList { cargada });
        QCOMPARE(load(file().salesLogPath()), QList { stamped(cargada) });
    }

    // A card saved with its load whose sale cannot be logged keeps the load; the sale that the
    // card-sales report will miss is noted with the card's number, minutes and price.
    void saleThatCannotBeLoggedIsNoted_data()
    {
        QTest::addColumn<bool>("oversize"); // a log past its size, else a folder in its place
        QTest::newRow("folder in place of the log") << false;
        QTest::newRow("log past its size") << true;
    }
    void saleThatCannotBeLoggedIsNoted()
    {
        QFETCH(bool, oversize);
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A", 0) }));
        const QString log = file().salesLogPath();
        // Either way the sales log cannot take the record, while the card file can still be
        // written.
        if (oversize)
            testfiles::writeStretched(log, QByteArray(), timekeeping::kCardLogLimit, "x");
        else
            QVERIFY(QDir().mkpath(log));
        registrar(QStringLiteral("A"), 2);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.VTP"));
        // The expected warning names card 1 and the 300 minutes and 15000 price of item 2.
        warnings::expectFileFailure("log the sale of card 1 (300 minutes, 15000) in",
                                    QStringLiteral("Kronel.VTP"));
        // The save still returns true, and the card file keeps the load.
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(load(file().cardPath()),
                 QList { savedCard(tarjeta(1, "A", 0), carga(300, 15000)) });
    }

    void application_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("onStation3"); // card A on station 3: 0 no, 1 running, 2 stopped
        QTest::addColumn<qint32>("minutos"); // card A's minutes left
        QTest::addColumn<int>("carga");
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<qint32>("answer"); // -1: not applied
        // Station 7 is selected and A has 45 minutes, so station 7's session becomes A and the
        // answer is 45. When A is running on station 3 the card is not applied, but a stopped
        // session there does not prevent it.
        QTest::newRow("applied") << 7 << 0 << 45 << -1 << false << 45;
        QTest::newRow("running on another station") << 7 << 1 << 45 << -1 << false << -1;
        QTest::newRow("stopped on another station") << 7 << 2 << 45 << -1 << false << 45;
        QTest::newRow("no station selected") << 0 << 0 << 45 << -1 << false << -1;
        QTest::newRow("no minutes") << 7 << 0 << 0 << -1 << false << -1;
        // A has 0 minutes, but item 1 adds 180, so 180 minutes are applied. The same load on a
        // card marked deleted is not applied.
        QTest::newRow("loaded") << 7 << 0 << 0 << 1 << false << 180;
        QTest::newRow("deleted after a load") << 7 << 0 << 0 << 1 << true << -1;
    }
    void application()
    {
        QFETCH(int, selected);
        QFETCH(int, onStation3);
        QFETCH(qint32, minutos);
        QFETCH(int, carga);
        QFETCH(bool, eliminar);
        QFETCH(qint32, answer);
        const RegistroTarjeta a = tarjeta(1, "A", minutos);
        QVERIFY(guardar(file().cardPath(), { a }));
        if (onStation3 != 0) {
            m_c->running(3, tarjeta(1, "A", 90));
            // running() starts station 3 with card A; Detenido then makes the session either
            // running (0) or stopped (-1).
            m_c->estado.cronometro(3).Detenido = onStation3 == 1 ? 0 : -1;
        }
        // Zero means no station is selected, so the card session check below is skipped.
        m_c->estado.CronometroSeleccionado = quint8(selected);

        registrar(QStringLiteral("A"), carga, eliminar);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(m_editor->answer(), answer);
        if (selected != 0) {
            const RegistroTarjeta &sesion = m_c->details.cardSession(selected);
            // MinutosDisponibles is compared with answer in both cases, so a session the card was
            // not applied to must read -1 there.
            QCOMPARE(sesion == m_editor->TarjetaActual, answer != -1);
            QCOMPARE(sesion.MinutosDisponibles, answer);
        }
    }

    // The reset-points / delete button: the points go first; a card with minutes left stays; one
    // with neither may go.
    void deleteSteps_data()
    {
        using Step = CardEditor::DeleteStep;
        QTest::addColumn<qint32>("puntos");
        QTest::addColumn<qint32>("minutos");
        QTest::addColumn<Step>("step");
        QTest::newRow("points and minutes") << 3 << 20 << Step::ResetPoints;
        QTest::newRow("points alone") << 3 << 0 << Step::ResetPoints;
        QTest::newRow("minutes alone") << 0 << 20 << Step::RefuseLoaded;
        QTest::newRow("neither") << 0 << 0 << Step::ConfirmDelete;
    }
    void deleteSteps()
    {
        QFETCH(qint32, puntos);
        QFETCH(qint32, minutos);
        QFETCH(CardEditor::DeleteStep, step);
        RegistroTarjeta a = tarjeta(1, "A", minutos);
        a.Puntos = puntos;
        QVERIFY(guardar(file().cardPath(), { a }));
        registrar(QStringLiteral("A"), -1);
        // deleteStep is asked right after the lookup, with no save in between.
        QCOMPARE(m_editor->deleteStep(), step);
    }

    // The points reset, stored by the save that follows.
    void pointsReset()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A") }));
        registrar(QStringLiteral("A"), -1);
        // Card A starts with 3 points and 0 minutes. After the reset the editor's copy has
        // neither, so delete becomes the next step; the file changes only at the save.
        m_editor->resetPoints();
        QCOMPARE(m_editor->deleteStep(), CardEditor::DeleteStep::ConfirmDelete);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(file().load(1)->Puntos, 0);
    }

    // The deletion mark, stored by the save that follows; a deleted card has been sold nothing.
    void deletedCard()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A"), tarjeta(2, "B") }));
        registrar(QStringLiteral("A"), -1);
        QVERIFY(!m_editor->isDeleted());
        // markDeleted marks only the editor's card, and isDeleted reports it. The file changes at
        // CopiarTarjeta, and only for card 1.
        m_editor->markDeleted();
        QVERIFY(m_editor->isDeleted());
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(file().load(1)->Documento, text(QStringLiteral("ELIMINADO")));
        QCOMPARE(file().load(2)->Documento, text(QStringLiteral("B")));
        QVERIFY(!QFileInfo::exists(file().salesLogPath()));
    }

    // A card that cannot be saved is neither applied, nor photographed, nor sold.
    void unwritableCardFile()
    {
        // A folder at the card file's path makes the open and the save fail, and both failures are
        // declared as expected warnings.
        QVERIFY(QDir().mkpath(file().cardPath()));
        warnings::expectFileFailure("open", QStringLiteral("Kronel.USR"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.USR"));
        // Station 7 is selected and load 1 is chosen for the new card C, so everything that would
        // follow a successful save is in play.
        m_c->estado.CronometroSeleccionado = 7;
        registrar(QStringLiteral("C"), 1);
        QVERIFY(!m_editor->CopiarTarjeta());
        QVERIFY(!m_editor->TarjetaAsignada);
        QCOMPARE(m_editor->answer(), -1);
        QVERIFY(!m_c->details.hasCardSession(7));
        QVERIFY(m_c->photos.written.isEmpty());
        QVERIFY(!QFileInfo::exists(file().salesLogPath()));
    }
};

QTEST_GUILESS_MAIN(TestCardEditor)
#include "tst_cardeditor.moc"
