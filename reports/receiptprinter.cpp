/*
 * Prints a receipt through the platform printers and keeps its text in a history file in the
 * program folder. imprimir runs print and then addToHistory, and it ignores both results. print
 * may switch the current printer. addToHistory rewrites the history whole, with the new receipt in
 * front.
 */
#include "receiptprinter.h"

#include "platform/printers.h"
#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/fontfamilies.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/values.h"
#include "shared/wholefile.h"

#include <QFileInfo>

namespace reports {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kThreeEmptyLines = QByteArrayLiteral("\r\n\r\n\r\n");

} // namespace

ReceiptPrinter::ReceiptPrinter(QString programFolder, platform::Printers &printers)
    : m_programFolder(std::move(programFolder))
    , m_printers(printers)
{
}

QString ReceiptPrinter::historyPath() const
{
    return shared::nativePath(shared::kInvoiceHistoryFile, m_programFolder);
}

void ReceiptPrinter::imprimir(const RegistroFactura &formato, const QString &text)
{
    print(formato, text);
    addToHistory(text);
}

bool ReceiptPrinter::print(const RegistroFactura &formato, const QString &text)
{
    const QString wanted = formato.impresora();
    for (const QString &name : m_printers.installedPrinters()) {
        // An empty printer name in the settings never selects a printer. Installed names are
        // compared trimmed and case-sensitively, and the first match wins.
        if (!wanted.isEmpty() && shared::trimSpaces(name) == wanted) {
            m_printers.setCurrentPrinter(name);
            break;
        }
    }
    // "Courier New" and the stand-in installed here; the size is the printer's business.
    return m_printers.printText(
        text, shared::fontFamilies(QStringLiteral("Courier New")), formato.DimFuente);
}

bool ReceiptPrinter::addToHistory(const QString &text)
{
    const QString path = historyPath();
    // Attributes are reset before the read and the write, so a read-only history can still be
    // rewritten.
    shared::setNormalAttributes(path);
    QByteArray previous;
    if (QFileInfo::exists(path)) {
        // A history past the limit keeps its receipts as they are; the new one is not added.
        shared::Result<QByteArray> bytes
            = shared::readWholeFileWithin(path, shared::kTextFileLimit);
        if (!bytes)
            return false;
        previous = std::move(*bytes);
    }
    const QByteArray receipt = shared::ansi::encode(text);
    QByteArray data;
    // Layout: three empty lines, the receipt, its line end, three more empty lines, the earlier
    // history and a closing line end. The reserve is this exact size: 6 + 6 + 2 + 2 bytes of
    // breaks plus the two texts.
    data.reserve(2 * kThreeEmptyLines.size() + receipt.size() + previous.size() + 4);
    data += kThreeEmptyLines + receipt + kLineEnd + kThreeEmptyLines + previous + kLineEnd;
    return shared::saveWholeFile(path, data).done();
}

} // namespace reports
