/*
 * Runs an extras sale: a list of articles with check marks, a window of kRows visible rows that
 * scrolls over it, and a quantity box on each row. Every change of mark, quantity or scroll
 * position goes through ActualizarInfoForm2 or entry, which refresh the visible rows and recompute
 * the grand total. RegistrarValorExtra then logs one record per marked article. Depending on the
 * chosen buyer, it then charges the sale to a station, prints an invoice, or beeps.
 */
#include "extrassale.h"

#include "extrasreceipt.h"

#include "reports/invoicesettings.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/stationdetails.h"

#include "platform/beep.h"
#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/values.h"

#include <algorithm>

namespace sales {

namespace {

constexpr qsizetype kQuantityDigits = 3;

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Nothing where the text is no quantity: more than three characters, or any but digits.
std::optional<qint16> typedQuantity(const QString &text)
{
    if (text.size() > kQuantityDigits || !std::all_of(text.begin(), text.end(), esDigito))
        return std::nullopt;
    // An empty box means quantity 0. "007" gives 7, while "1234" or "1a" give nothing.
    return qint16(text.isEmpty() ? 0 : text.toInt());
}

// Quantities hold three digits and prices nine, so the product always fits.
shared::Currency amount(const ValorExtra &v)
{
    return v.Precio.times(v.Cantidad).value_or(shared::Currency());
}

} // namespace

ExtrasSale::ExtrasSale(Services services)
    : m_services(std::move(services))
{
}

bool ExtrasSale::cargar(const QList<timekeeping::RegistroTarifa> &LineasExtras)
{
    m_articles = CargarValorExtra(LineasExtras);
    m_marcados = QList<bool>(m_articles.LstArticulo.size(), false);
    m_topIndex = 0;
    m_filas = {};
    totalGeneral();
    return !m_articles.LstArticulo.isEmpty();
}

void ExtrasSale::ActualizarInfoForm2()
{
    const int n = int(m_articles.LstArticulo.size());
    for (int i = 0; i < std::min(n, kRows); ++i) {
        const int k = m_topIndex + i;
        if (k >= n)
            break;
        ExtraRow &row = m_filas[i];
        ValorExtra &valor = m_articles.TablaValorExtra[k];
        // An unmarked article in sight has its stored quantity reset to 0 and its row disabled.
        if (m_marcados[k]) {
            row.enabled = true;
            row.CboCantidad = QString::number(valor.Cantidad);
            row.TxtTotal = shared::amountText(amount(valor));
        } else {
            valor.Cantidad = 0;
            row.enabled = false;
            row.CboCantidad = QStringLiteral("0");
            row.TxtTotal = QStringLiteral("0");
        }
    }
    totalGeneral();
}

void ExtrasSale::Scroll(int topIndex)
{
    // The position is clamped so the first visible row is always an existing article, or 0 when
    // the list is empty.
    m_topIndex = std::clamp(topIndex, 0, std::max(0, int(m_articles.LstArticulo.size()) - 1));
    ActualizarInfoForm2();
}

ExtrasSale::Input ExtrasSale::ItemCheck(int k, bool marcado)
{
    if (k < 0 || k >= m_marcados.size())
        return {};
    m_marcados[k] = marcado;
    ActualizarInfoForm2();
    const int i = k - m_topIndex;
    if (i < 0 || i >= kRows) {
        // Out of sight there is no box to type in: the article starts at 1 all the same.
        m_articles.TablaValorExtra[k].Cantidad = marcado ? 1 : 0;
        totalGeneral();
        return {};
    }
    // Checking an article that is in sight goes through the empty-text change, which sets its
    // quantity to 1.
    if (marcado)
        return CboCantidad_Change(i, QString());
    return { m_filas[i].CboCantidad, false };
}

ExtrasSale::Input ExtrasSale::CboCantidad_Change(int i, const QString &text)
{
    return entry(i, text, true);
}

ExtrasSale::Input ExtrasSale::CboCantidad_Click(int i, const QString &text)
{
    return entry(i, text, false);
}

ExtrasSale::Input ExtrasSale::entry(int i, const QString &text, bool cambio)
{
    const int k = m_topIndex + i;
    if (i < 0 || i >= kRows || k >= m_marcados.size())
        return {};
    ExtraRow &row = m_filas[i];
    if (!m_marcados[k])
        return { row.CboCantidad, false };
    ValorExtra &valor = m_articles.TablaValorExtra[k];

    std::optional<qint16> q = typedQuantity(text);
    if (q) {
        const std::optional<shared::Currency> lineAmount = valor.Precio.times(*q);
        // A quantity whose line amount cannot be computed, or exceeds kMaximo units, is refused
        // just like a badly typed one.
        if (!lineAmount || *lineAmount > shared::Currency::fromUnits(kMaximo))
            q.reset();
    }
    if (!q) {
        // A refused quantity leaves the one in force, and the box shows it again.
        m_services.beep.beep();
        row.CboCantidad = QString::number(valor.Cantidad);
        return { row.CboCantidad, false };
    }

    Input result { text, false };
    // Only a change that leaves the box empty becomes 1, with the returned flag set. A click with
    // empty text keeps quantity 0.
    if (cambio && text.isEmpty()) {
        result = { QStringLiteral("1"), true };
        q = 1;
    }
    valor.Cantidad = *q;
    row.CboCantidad = result.text;
    row.TxtTotal = shared::amountText(amount(valor));
    totalGeneral();
    return result;
}

ExtrasSale::Tecla ExtrasSale::CboCantidad_KeyPress(QChar c, qsizetype length)
{
    // Backspace always passes. A digit passes only while the box holds fewer than three
    // characters. Enter asks to register the sale. Any other key beeps and is dropped.
    if (c == u'\b')
        return Tecla::Pass;
    if (esDigito(c))
        return length < kQuantityDigits ? Tecla::Pass : Tecla::Drop;
    if (c == u'\r')
        return Tecla::Registrar;
    m_services.beep.beep();
    return Tecla::Drop;
}

void ExtrasSale::totalGeneral()
{
    std::optional<shared::Currency> total = shared::Currency();
    // The loop stops at the first marked line whose amount or running sum overflows. The total is
    // then empty, the box shows the error text, and the sale is blocked.
    for (qsizetype k = 0; k < m_marcados.size() && total; ++k) {
        if (!m_marcados[k])
            continue;
        const ValorExtra &v = m_articles.TablaValorExtra[k];
        const std::optional<shared::Currency> lineAmount = v.Precio.times(v.Cantidad);
        total = lineAmount ? total->plus(*lineAmount) : std::nullopt;
    }
    m_total = total;
    m_txtTotal20 = total ? shared::amountText(*total) : QStringLiteral("¡ERROR!");
}

int ExtrasSale::buyerStation() const
{
    const QString buyer = CboEquipo.value(equipo);
    const qsizetype numeral = buyer.indexOf(u'#');
    if (numeral < 0)
        return 0;
    // Reads the number after the first '#'; for example, a buyer ending in "#7" gives station 7.
    // No '#', or a number that cannot be read or does not fit, gives 0.
    return shared::toInt16(shared::readNumber(QStringView(buyer).sliced(numeral + 1))).value_or(0);
}

QString ExtrasSale::detailLine(const QString &nombre, qint16 cantidad, shared::Currency amount)
{
    // An amount of 100 million or more keeps all its digits and makes its line longer.
    return nombre.leftJustified(15) + u' ' + QString::number(cantidad).leftJustified(3) + u' '
        + shared::twoDecimalText(amount).rightJustified(11) + QStringLiteral("\r\n");
}

void ExtrasSale::RegistrarValorExtra()
{
    // Nothing is logged or charged unless at least one article is marked.
    if (!m_marcados.contains(true))
        return;
    // A grand total that cannot be summed is no sale.
    if (!m_total)
        return;
    const shared::Currency total = *m_total;

    const QDateTime now = m_services.clock.now();
    const QString fecha = shared::dateText(now.date());
    // The time is packed as hours times 100 plus minutes, so 14:05 is stored as 1405.
    const auto hora = qint16(now.time().hour() * 100 + now.time().minute());
    QList<shared::RegistroCronometro> saleRecords;
    QString detalle;
    for (qsizetype k = 0; k < m_marcados.size(); ++k) {
        if (!m_marcados[k])
            continue;
        const QString &nombre = m_articles.LstArticulo[k];
        const ValorExtra &v = m_articles.TablaValorExtra[k];
        shared::RegistroCronometro sale;
        sale.Tiempo = shared::RecordVariant::fromText(fecha);
        // Each log record reuses the countdown layout: the date in Tiempo, the padded article name
        // in Limite, the unit price in Valor, the time in PosX and the quantity in PosY.
        sale.Limite = shared::RecordVariant::fromText(nombre.leftJustified(15));
        sale.Valor = v.Precio;
        sale.PosX = hora;
        sale.PosY = v.Cantidad;
        saleRecords.append(sale);
        detalle += detailLine(nombre, v.Cantidad, amount(v));
    }
    // A log that cannot be written stays as it was; the buyer's part of the sale still follows.
    ExtrasSalesLog(m_services.programFolder).registrar(saleRecords);

    const int estacion = buyerStation();
    const QString buyer = CboEquipo.value(equipo);
    if (estacion >= 1 && estacion <= timekeeping::ConsoleState::MaxCronometros) {
        timekeeping::RegistroDetalle &registro = m_services.details.detalle(estacion);
        // A positive total is added to the station's extras only while the sum stays within
        // kMaximo. The detail lines are prepended to the station's detail either way.
        if (total > shared::Currency()) {
            const std::optional<shared::Currency> suma = registro.ValorExtras.plus(total);
            if (suma && *suma <= shared::Currency::fromUnits(kMaximo))
                registro.ValorExtras = *suma;
        }
        m_services.details.ActualizarDetalle(estacion, detalle + registro.Detalle.value());
    } else if (buyer == u"Otro/Factura") {
        // The invoice settings are moved on first; the receipt is then printed with the total
        // rounded half to even to two decimals.
        m_services.invoices.CopiarFactura(0);
        m_services.receipt.ImprimirFacturaExtra(
            shared::roundCurrency(total, 2, shared::Rounding::HalfEven).value_or(total), detalle);
    } else if (!buyer.contains(u'#')) {
        // A buyer with '#' but a station outside the console's range gets nothing more. A buyer
        // with no '#' that is not the invoice entry gets a beep.
        m_services.beep.beep();
    }
}

} // namespace sales
