/*
 * Builds the card reports' texts and hands each to the report file to publish: the sales and use
 * logs are read newest first and grouped by day, and the card file's e-mail addresses are
 * gathered. The sales report writes a total under each day and stops at the first record that
 * EnTurno calls marked. Before each record is read, handOff lets the pending non-input events run.
 */
#include "reports/cardreport.h"

#include "reports/logreader.h"
#include "reports/reportfile.h"
#include "reports/reporttext.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/registrotarjeta.h"
#include "timekeeping/workshiftmarks.h"

#include "platform/pendingevents.h"
#include "platform/pointer.h"

#include "shared/recordfile.h"
#include "shared/values.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace reports {

namespace {

using shared::Currency;
using timekeeping::RegistroTarjeta;

// Blanks before "TOTAL", which put its amount under the header's.
constexpr int kTotalIndent = 68;

// Deleted records are still read and still move the day, but they get no row.
bool deleted(const RegistroTarjeta &tarjeta)
{
    return shared::trimSpaces(tarjeta.Documento.value()) == RegistroTarjeta::kEliminado;
}

// The columns both card reports share: date and time, the identity cut or dotted to five
// characters, the name cut or padded to fifteen, the points.
QString cardColumns(const RegistroTarjeta &tarjeta)
{
    // The document is cut to five characters, trimmed, padded with dots to five, then followed by
    // three dots: "12345678" gives "12345..." and "12" gives "12......". The points are padded to
    // five but never cut.
    return u' ' + shared::trimSpaces(tarjeta.Observacion.value()) + QStringLiteral(" --- ")
        + shared::trimSpaces(tarjeta.Documento.value().left(5)).leftJustified(5, u'.')
        + QStringLiteral("... --- ")
        + shared::trimSpaces(tarjeta.Nombre.value().left(15)).leftJustified(15)
        + QStringLiteral(" -- ") + QString::number(tarjeta.Puntos).leftJustified(5);
}

// Two records share a day when the first nine characters of their date-and-time field match.
QString day(const RegistroTarjeta &tarjeta)
{
    return tarjeta.Observacion.value().left(9);
}

} // namespace

CardReport::CardReport(ReportFile &file,
                       const timekeeping::ConsoleState &estado,
                       const timekeeping::RateTables &tarifas,
                       platform::Pointer &pointer,
                       platform::PendingEvents &pendingEvents)
    : m_file(file)
    , m_estado(estado)
    , m_tarifas(tarifas)
    , m_pointer(pointer)
    , m_pendingEvents(pendingEvents)
{
}

void CardReport::handOff() const
{
    m_pendingEvents.process(QEventLoop::ExcludeUserInputEvents);
}

void CardReport::ImprimirValorTarjeta()
{
    m_file.publish(salesText());
}

void CardReport::ImprimirCargaTarjeta()
{
    m_file.publish(useText());
}

void CardReport::ExportarCorreos()
{
    // The report file first: one that cannot be written leaves the card file as it was, not
    // created.
    m_file.publish([this] { return QStringList { emailList() }; },
                   QStringLiteral("Kronel - Imposible Exportar"));
}

QStringList CardReport::salesText() const
{
    const QChar symbol = m_tarifas.SimboloMoneda;
    ReportText report(QStringLiteral(" REGISTRO TARJETAS PREPAGO"),
                      84,
                      QStringLiteral(" FECHA         HORA     DOC-ID       NOMBRE/APELLIDO    "
                                     "PUNTOS    MIN/CARGA   ")
                          + symbol + QStringLiteral(" VALOR"));
    Currency dayTotal;
    std::optional<QString> previous;
    bool marked = false;
    const auto addDayTotal = [&] {
        report.addTotal(kTotalIndent, ReportText::amount(symbol, dayTotal));
        dayTotal = {};
    };

    // The callback returns false to stop reading early; `exists` is false when there is no log,
    // and then no total is written.
    const bool exists = LogReader::readLastFirst<RegistroTarjeta>(
        m_file.programFile(timekeeping::kCardSalesLog), [&](const RegistroTarjeta &sale) {
            handOff();
            marked = timekeeping::EnTurno(
                m_estado.EstadoTurno,
                shared::trimSpaces(sale.Celular.value()) == timekeeping::kCardShiftMark ? -1 : 0);
            // Records come newest first, so a day's total goes below its rows: a date change
            // writes the finished day's total before the older day's first row, and a mark closes
            // the day in progress.
            if (marked || (previous && day(sale) != *previous))
                addDayTotal();
            if (marked)
                return false;
            if (!deleted(sale))
                report.add(cardColumns(sale) + QStringLiteral(" --- ")
                           + QString::number(sale.MinutosCarga).leftJustified(7)
                           + QStringLiteral(" --- ") + ReportText::amount(symbol, sale.Valor));
            // A deleted card's sale was still taken in.
            if (const std::optional<Currency> sum = dayTotal.plus(sale.Valor))
                dayTotal = *sum;
            previous = day(sale);
            return true;
        });
    // Otherwise the oldest day read is still waiting for its total. Example: two days and no mark
    // give one total at the date change and this one after the second day's rows.
    if (exists && !marked)
        addDayTotal();
    report.addClosingRules();
    return report.lines();
}

QStringList CardReport::useText() const
{
    ReportText report(QStringLiteral(" REGISTRO DETALLE TARJETAS PREPAGO"),
                      86,
                      QStringLiteral(" FECHA         HORA     DOC-ID       NOMBRE/APELLIDO    "
                                     "PUNTOS    MIN/CONS     MIN/DISP"));
    std::optional<QString> previous;
    LogReader::readLastFirst<RegistroTarjeta>(
        m_file.programFile(timekeeping::kCardUseLog), [&](const RegistroTarjeta &use) {
            handOff();
            // Two blank lines part the days, never before the first record.
            if (previous && day(use) != *previous) {
                report.add(QString());
                report.add(QString());
            }
            if (!deleted(use))
                report.add(cardColumns(use) + QStringLiteral(" --- ")
                           + QString::number(use.NumeroTarjeta).leftJustified(8)
                           + QStringLiteral(" --- ") + QString::number(use.MinutosDisponibles));
            previous = day(use);
            return true;
        });
    report.add(QString());
    report.addClosingRules();
    return report.lines();
}

QString CardReport::emailList() const
{
    // Opening creates a missing card file empty, as the card search does.
    const QString path = m_file.programFile(timekeeping::kCardFile);
    shared::RecordFile cards(RegistroTarjeta::kLength);
    // A card file that cannot be opened exports the same empty line as one without addresses.
    if (!cards.open(path))
        return {};
    QStringList correos;
    // Only whole records count, up to kMaxCards: a file two and a half records long gives n = 2,
    // and its tail is never read. Records are numbered from 1.
    const qint64 n
        = std::min(QFileInfo(path).size() / RegistroTarjeta::kLength, timekeeping::kMaxCards);
    // The pointer is set and cleared under the same test, so an empty file leaves it alone.
    if (n > 0)
        m_pointer.setBusy(true);
    for (qint64 k = 1; k <= n; ++k) {
        handOff();
        RegistroTarjeta tarjeta;
        if (cards.read(k, tarjeta) != shared::ReadResult::Read || tarjeta.Puntos <= 0)
            continue;
        const QString correo = shared::trimSpaces(tarjeta.Correo.value());
        if (!correo.isEmpty())
            correos.append(correo);
    }
    if (n > 0)
        m_pointer.setBusy(false);
    // Addresses keep the file's order, duplicates included, and are joined with "; ".
    return correos.join(QStringLiteral("; "));
}

} // namespace reports
