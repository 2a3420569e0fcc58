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

const std::array<QString, 5> kCajas = { QString(),
                                        QStringLiteral(" NUEVO NOMBRE "),
                                        QStringLiteral("nuevo@correo.co"),
                                        QStringLiteral("3110000000"),
                                        QStringLiteral("NOTA ") };

// The card as a save from kCajas leaves the given one, with the load's figures.
RegistroTarjeta guardada(RegistroTarjeta r, const ValorTarjeta &carga)
{
    r.Fecha = texto(QString::fromLatin1(fixture::kHoy), 9);
    r.MinutosCarga = carga.Minutos;
    r.MinutosDisponibles = carga.Minutos;
    r.Valor = carga.Precio;
    r.Correo = texto(QStringLiteral("nuevo@correo.co"));
    r.Celular = texto(QStringLiteral("3110000000"));
    r.Observacion = texto(QStringLiteral("NOTA"));
    return r;
}

ValorTarjeta carga(qint32 minutos, qint32 precio)
{
    return { minutos, shared::Currency::fromUnits(precio) };
}

RegistroTarjeta nueva(qint32 numero, const QString &documento, const ValorTarjeta &valor)
{
    RegistroTarjeta r = guardada({}, valor);
    r.NumeroTarjeta = numero;
    r.Documento = texto(documento);
    r.Nombre = texto(QStringLiteral("NUEVO NOMBRE"));
    r.Puntos = 0;
    return r;
}

RegistroTarjeta sellada(RegistroTarjeta r)
{
    r.Observacion = texto(QString::fromLatin1(fixture::kSello));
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
        m_editor->CargarValorTarjeta();
        m_editor->TxtTarjeta = kCajas;
        m_editor->TxtTarjeta[CardEditor::Documento] = documento;
        m_editor->BuscarTarjeta();
        m_editor->CboTarjetaIndex = carga;
        if (eliminar)
            m_editor->TarjetaActual.Documento = texto(CardFile::kEliminado);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_c = std::make_unique<fixture::Console>();
        QVERIFY(m_c->dir);
        m_editor = std::make_unique<CardEditor>(
            m_c->dir->path(), m_c->estado, m_c->details, m_c->tarifas, m_c->clock, m_c->photos);
    }

    void saves_data()
    {
        QTest::addColumn<QList<RegistroTarjeta>>("before");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("carga"); // item of the default list: 1 sells 180 for 10000, 2 300
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<QList<RegistroTarjeta>>("after");
        QTest::addColumn<bool>("vendida");
        QTest::addColumn<QList<qint32>>("fotos");

        const RegistroTarjeta a = tarjeta(1, "A", 0);
        const RegistroTarjeta x = tarjeta(2, "ELIMINADO");
        const RegistroTarjeta b = tarjeta(3, "B", 20);
        QTest::newRow("new in the first deleted slot")
            << QList { a, x, b, x } << "C" << -1 << false << QList { a, nueva(2, "C", {}), b, x }
            << true << QList<qint32> { 2 };
        QTest::newRow("new after the last, loaded")
            << QList { a } << "C" << 1 << false << QList { a, nueva(2, "C", carga(180, 10000)) }
            << true << QList<qint32> { 2 };
        QTest::newRow("new in an empty file")
            << QList<RegistroTarjeta>() << "C" << 2 << false
            << QList { nueva(1, "C", carga(300, 15000)) } << true << QList<qint32> { 1 };
        // The name and the document stay; the points too.
        QTest::newRow("load with no minutes left")
            << QList { a, b } << "A" << 2 << false << QList { guardada(a, carga(300, 15000)), b }
            << true << QList<qint32>();
        QTest::newRow("save with no minutes and no load")
            << QList { a } << "A" << 0 << false << QList { guardada(a, {}) } << false
            << QList<qint32>();
        RegistroTarjeta bEditada = b;
        bEditada.Correo = texto(QStringLiteral("nuevo@correo.co"));
        bEditada.Celular = texto(QStringLiteral("3110000000"));
        bEditada.Observacion = texto(QStringLiteral("NOTA"));
        QTest::newRow("save with minutes left, a load chosen")
            << QList { a, x, b } << "B" << 2 << false << QList { a, x, bEditada } << false
            << QList<qint32>();
        RegistroTarjeta aEliminada = guardada(a, {});
        aEliminada.Documento = texto(QStringLiteral("ELIMINADO"));
        QTest::newRow("delete") << QList { a, b } << "A" << -1 << true << QList { aEliminada, b }
                                << false << QList<qint32>();
    }
    void saves()
    {
        QFETCH(QList<RegistroTarjeta>, before);
        QFETCH(QString, documento);
        QFETCH(int, carga);
        QFETCH(bool, eliminar);
        QFETCH(QList<RegistroTarjeta>, after);
        QFETCH(bool, vendida);
        QFETCH(QList<qint32>, fotos);
        QVERIFY(guardar(file().cardPath(), before));

        registrar(documento, carga, eliminar);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(leer(file().cardPath()), after);
        const RegistroTarjeta &saved = after.at(m_editor->TarjetaActual.NumeroTarjeta - 1);
        QCOMPARE(m_editor->TarjetaActual, saved);
        // Only the log's copy carries the stamp of the sale.
        const QList<RegistroTarjeta> log = { sellada(saved) };
        QCOMPARE(leer(file().salesLogPath()), log.first(vendida ? 1 : 0));
        QCOMPARE(m_c->photos.fotos, fotos);
        QCOMPARE(m_editor->respuesta(), -1); // no station selected
    }

    // Deleted slots are taken lowest first, then new cards go after the last.
    void newCardsTakeDeletedSlotsInTurn()
    {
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
        QCOMPARE(m_c->photos.fotos, QList<qint32>({ 2, 5, 6 }));
        QCOMPARE(leer(file().salesLogPath()).size(), 3);
        // The same document twice: the lower card is always found.
        registrar(QStringLiteral("B"), -1);
        QCOMPARE(m_editor->TarjetaActual.NumeroTarjeta, 3);
    }

    // Without a picture nothing is written, and the slot's old photo must not stay as the new
    // holder's face.
    void newCardTakesTheOldHoldersPhotoAway()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A"), tarjeta(2, "ELIMINADO") }));
        const CardPhotoFile photos(m_c->dir->path());
        QVERIFY(QDir(m_c->dir->path()).mkpath(QStringLiteral("Recursos/Prepago")));
        for (const qint32 numero : { 1, 2 })
            testfiles::writeBytes(photos.path(numero), "JPEG");
        registrar(QStringLiteral("C"), -1);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(m_editor->TarjetaActual.NumeroTarjeta, 2);
        QVERIFY(!photos.exists(2));
        QVERIFY(photos.exists(1));
        QCOMPARE(m_c->photos.fotos, QList<qint32> { 2 });
    }

    // A session of the card closes while the window is open: the save keeps what the closing
    // wrote and changes only what the window changed.
    void sessionClosedWhileTheWindowIsOpen_data()
    {
        QTest::addColumn<bool>("puntosReiniciados");
        QTest::addColumn<qint32>("puntos");
        QTest::newRow("holder data") << false << 40;
        QTest::newRow("points reset in the window") << true << 0;
    }
    void sessionClosedWhileTheWindowIsOpen()
    {
        QFETCH(bool, puntosReiniciados);
        QFETCH(qint32, puntos);
        const RegistroTarjeta b = tarjeta(2, "B", 90);
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A"), b }));
        registrar(QStringLiteral("B"), -1);
        if (puntosReiniciados)
            m_editor->TarjetaActual.Puntos = 0;
        RegistroTarjeta cerrada = b;
        cerrada.MinutosDisponibles = 0;
        cerrada.Puntos = 40;
        QVERIFY(file().escribir(2, cerrada));

        QVERIFY(m_editor->CopiarTarjeta());
        RegistroTarjeta esperada = guardada(cerrada, {});
        esperada.Fecha = b.Fecha;
        esperada.MinutosCarga = b.MinutosCarga;
        esperada.MinutosDisponibles = 0;
        esperada.Valor = b.Valor;
        esperada.Puntos = puntos;
        QCOMPARE(leer(file().cardPath()).at(1), esperada);
        QCOMPARE(m_editor->TarjetaActual, esperada);
    }

    // A save that fails changes nothing: REGISTRAR again saves the load and logs its sale.
    void failedSaveTriedAgain()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A", 0) }));
        registrar(QStringLiteral("A"), 2);
        const QString path = file().cardPath();
        const QByteArray bytes = testfiles::fileBytes(path);
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        warnings::expectFileFailure("open", QStringLiteral("Kronel.USR"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.USR"));
        QVERIFY(!m_editor->CopiarTarjeta());
        QVERIFY(!QFileInfo::exists(file().salesLogPath()));

        QVERIFY(QDir().rmdir(path));
        testfiles::writeBytes(path, bytes);
        QVERIFY(m_editor->CopiarTarjeta());
        const RegistroTarjeta cargada = guardada(tarjeta(1, "A", 0), carga(300, 15000));
        QCOMPARE(leer(path), QList { cargada });
        QCOMPARE(leer(file().salesLogPath()), QList { sellada(cargada) });
    }

    void application_data()
    {
        QTest::addColumn<int>("seleccionada");
        QTest::addColumn<int>("enEstacion3"); // card A on station 3: 0 no, 1 running, 2 stopped
        QTest::addColumn<qint32>("minutos"); // card A's minutes left
        QTest::addColumn<int>("carga");
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<qint32>("respuesta"); // -1: not applied
        QTest::newRow("applied") << 7 << 0 << 45 << -1 << false << 45;
        QTest::newRow("running on another station") << 7 << 1 << 45 << -1 << false << -1;
        QTest::newRow("stopped on another station") << 7 << 2 << 45 << -1 << false << 45;
        QTest::newRow("no station selected") << 0 << 0 << 45 << -1 << false << -1;
        QTest::newRow("no minutes") << 7 << 0 << 0 << -1 << false << -1;
        QTest::newRow("loaded") << 7 << 0 << 0 << 1 << false << 180;
        QTest::newRow("deleted after a load") << 7 << 0 << 0 << 1 << true << -1;
    }
    void application()
    {
        QFETCH(int, seleccionada);
        QFETCH(int, enEstacion3);
        QFETCH(qint32, minutos);
        QFETCH(int, carga);
        QFETCH(bool, eliminar);
        QFETCH(qint32, respuesta);
        const RegistroTarjeta a = tarjeta(1, "A", minutos);
        QVERIFY(guardar(file().cardPath(), { a }));
        if (enEstacion3 != 0) {
            m_c->enMarcha(3, tarjeta(1, "A", 90));
            m_c->estado.cronometro(3).Detenido = enEstacion3 == 1 ? 0 : -1;
        }
        m_c->estado.CronometroSeleccionado = quint8(seleccionada);

        registrar(QStringLiteral("A"), carga, eliminar);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(m_editor->respuesta(), respuesta);
        if (seleccionada != 0) {
            const RegistroTarjeta &sesion = m_c->details.sesionTarjeta(seleccionada);
            QCOMPARE(sesion == m_editor->TarjetaActual, respuesta != -1);
            QCOMPARE(sesion.MinutosDisponibles, respuesta);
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
        QCOMPARE(m_editor->deleteStep(), step);
    }

    // The points reset, stored by the save that follows.
    void pointsReset()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A") }));
        registrar(QStringLiteral("A"), -1);
        m_editor->resetPoints();
        QCOMPARE(m_editor->deleteStep(), CardEditor::DeleteStep::ConfirmDelete);
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(file().leer(1)->Puntos, 0);
    }

    // The deletion mark, stored by the save that follows; a deleted card has been sold nothing.
    void deletedCard()
    {
        QVERIFY(guardar(file().cardPath(), { tarjeta(1, "A"), tarjeta(2, "B") }));
        registrar(QStringLiteral("A"), -1);
        QVERIFY(!m_editor->isDeleted());
        m_editor->markDeleted();
        QVERIFY(m_editor->isDeleted());
        QVERIFY(m_editor->CopiarTarjeta());
        QCOMPARE(file().leer(1)->Documento, texto(QStringLiteral("ELIMINADO")));
        QCOMPARE(file().leer(2)->Documento, texto(QStringLiteral("B")));
        QVERIFY(!QFileInfo::exists(file().salesLogPath()));
    }

    // A card that cannot be saved is neither applied, nor photographed, nor sold.
    void unwritableCardFile()
    {
        QVERIFY(QDir().mkpath(file().cardPath()));
        warnings::expectFileFailure("open", QStringLiteral("Kronel.USR"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.USR"));
        m_c->estado.CronometroSeleccionado = 7;
        registrar(QStringLiteral("C"), 1);
        QVERIFY(!m_editor->CopiarTarjeta());
        QVERIFY(!m_editor->TarjetaAsignada);
        QCOMPARE(m_editor->respuesta(), -1);
        QVERIFY(!m_c->details.tieneSesionTarjeta(7));
        QVERIFY(m_c->photos.fotos.isEmpty());
        QVERIFY(!QFileInfo::exists(file().salesLogPath()));
    }
};

QTEST_GUILESS_MAIN(TestCardEditor)
#include "tst_cardeditor.moc"
