/*
 * Builds the text of a receipt and splits a total that includes tax into base and tax. receiptText
 * writes the head from the invoice settings and the moment, then inserts the caller's body. It
 * adds the tax block only when taxSplit returns one, then writes the total, the credit line and
 * the footer. Every line ends with CR LF except the final ".".
 */
#include "receipttext.h"

#include "shared/datetext.h"
#include "shared/values.h"

namespace reports {

namespace {

const QString kGuiones = QString(kReceiptColumns, u'-');
const QString kEquals = QString(kReceiptColumns, u'=');
const QString kCredit = QStringLiteral("------ kronel.example.org -----");
// The credit line must fill the receipt's 31 columns exactly; text of any other length stops the
// build.
static_assert(sizeof("------ kronel.example.org -----") - 1 == kReceiptColumns);

// Two decimals, halves away from zero, as the two-decimal text rounds.
std::optional<shared::Currency> twoDecimals(shared::Currency amount)
{
    return shared::roundCurrency(amount, 2, shared::Rounding::HalfAwayFromZero);
}

} // namespace

std::optional<TaxSplit> taxSplit(shared::Currency total, float Impuesto)
{
    // The negated test also turns away a rate that is not a number.
    if (!(Impuesto > 0))
        return std::nullopt;
    // The base is the total divided by 1 + rate/100, rounded; the tax is what is left. Example:
    // 10.00 at 19% gives 8.403..., so base 8.40 and tax 1.60. A failed conversion, rounding or
    // subtraction gives no split.
    const std::optional<shared::Currency> exact
        = shared::toCurrency(total.toDouble() / (1.0 + double(Impuesto) / 100.0));
    if (!exact)
        return std::nullopt;
    const std::optional<shared::Currency> base = twoDecimals(*exact);
    const std::optional<shared::Currency> difference = base ? total.minus(*base) : std::nullopt;
    const std::optional<shared::Currency> tax
        = difference ? twoDecimals(*difference) : std::nullopt;
    if (!tax)
        return std::nullopt;
    return TaxSplit { *base, *tax };
}

QString receiptText(const RegistroFactura &formato,
                    QChar SimboloMoneda,
                    const QDateTime &moment,
                    const ReceiptContent &content,
                    const QLocale &locale)
{
    QString t;
    t.reserve(2 * RegistroFactura::kTextLength + content.body.size() + 20 * kReceiptColumns);
    t += formato.encabezado() + kCrLf;
    t += formato.prefijo().rightJustified(7, u' ') + QLatin1String(" [")
        + shared::zeroPadded(formato.NumeroFactura, 5) + u']' + kCrLf;
    t += QLatin1String("FECHA ") + shared::dateText(moment.date(), locale)
        + QLatin1String("      HORA ") + shared::shortClockText(moment.time()) + kCrLf;
    t += kGuiones + kCrLf + QLatin1String("DESCRIPCION     CANT      VALOR") + kCrLf + kGuiones
        + kCrLf;
    t += content.body;
    if (const std::optional<TaxSplit> split = taxSplit(content.total, formato.Impuesto)) {
        t += kEquals + kCrLf;
        // Labels are right-aligned to 20 columns and amounts to 11, which fills the 31. Sixteen
        // blanks plus "BASE", and 13 blanks plus the symbol and " TOTAL", are 20 characters each.
        t += QLatin1String("                BASE")
            + shared::amountText(split->base, locale).rightJustified(11, u' ') + kCrLf;
        const QString rate = QLatin1String("IMPUESTO(")
            + shared::singleText(formato.Impuesto, locale) + QLatin1String("%)");
        t += rate.rightJustified(20, u' ')
            + shared::amountText(split->tax, locale).rightJustified(11, u' ') + kCrLf;
    }
    t += kEquals + kCrLf;
    t += QString(13, u' ') + SimboloMoneda + QLatin1String(" TOTAL")
        + content.totalText.rightJustified(11, u' ') + kCrLf;
    t += kGuiones + kCrLf;
    t += kCredit + kCrLf;
    t += formato.piePagina() + kCrLf + kCrLf + kCrLf + u'.';
    return t;
}

} // namespace reports
