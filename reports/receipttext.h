#pragma once

#include "reports/registrofactura.h"

#include "shared/currency.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The frame that every receipt shares, 31 columns of a fixed-pitch font: the head (header,
// prefix and number, date and time, column heads), the body that each kind of receipt supplies,
// and the tail (tax block, total, credit line, footer, end lines). A figure wider than its column
// is written whole, so the line grows rather than lose a digit.
namespace reports {

inline constexpr int kReceiptColumns = 31;
inline const QString kCrLf = QStringLiteral("\r\n");

// What a receipt puts into the frame.
struct ReceiptContent
{
    QString body; // its lines, as the receipt ends them
    shared::Currency total; // tax included; the tax block is computed from it
    QString totalText; // the total as the receipt writes it
};

// A total that includes the tax, split into its base and its tax, each to two decimals.
struct TaxSplit
{
    shared::Currency base;
    shared::Currency tax;

    friend bool operator==(const TaxSplit &, const TaxSplit &) = default;
};

// Nothing for a rate of 0 or less (no tax block) or one that gives no amount.
std::optional<TaxSplit> taxSplit(shared::Currency total, float Impuesto);

// The receipt's whole text, ending with its last line "." (no line break after it).
QString receiptText(const RegistroFactura &formato,
                    QChar SimboloMoneda,
                    const QDateTime &moment,
                    const ReceiptContent &content,
                    const QLocale &locale = QLocale());

} // namespace reports
