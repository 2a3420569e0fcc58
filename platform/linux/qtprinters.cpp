/*
 * Lists the system's printers and prints plain text. The chosen printer is kept by name, with
 * empty meaning the system default. printText resolves that name to a QPrinterInfo and hands a
 * high-resolution QPrinter to printTextOn, which draws the text line by line in a fixed-pitch font
 * and starts a new page when the next line would not fit. Each failure is reported through
 * noteRefusal and a false return.
 */
#include "platform/linux/qtprinters.h"

#include "platform/linux/logging.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace platform {

QStringList QtPrinters::installedPrinters() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinters::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

QString QtPrinters::currentPrinter() const
{
    // An empty choice follows the system default as it is at each call, not as it was when the
    // choice was set.
    return m_current.isEmpty() ? defaultPrinter() : m_current;
}

void QtPrinters::setCurrentPrinter(const QString &deviceName)
{
    m_current = deviceName;
}

bool QtPrinters::printText(const QString &text, const QStringList &fontFamilies, int points)
{
    const QString name = currentPrinter();
    // Empty only when nothing was chosen and the system has no default printer.
    if (name.isEmpty()) {
        noteRefusal(QStringLiteral("print"), QStringLiteral("No printer is installed"));
        return false;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // A printer removed since it was chosen: without this, Qt would fall back to writing a file.
    if (info.isNull()) {
        noteRefusal(QStringLiteral("print on \"%1\"").arg(name), QStringLiteral("No such printer"));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return printTextOn(printer, text, fontFamilies, points);
}

bool QtPrinters::printTextOn(QPrinter &printer,
                             const QString &text,
                             const QStringList &fontFamilies,
                             int points)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        noteRefusal(QStringLiteral("print on \"%1\"").arg(printer.printerName()),
                    QStringLiteral("The printer would not start a document"));
        return false;
    }
    QFont font;
    font.setFamilies(fontFamilies);
    // With these set, Qt looks for a monospaced face when none of the named families is found.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Zero or a negative size keeps the font's default size.
    if (points > 0)
        font.setPointSize(points);
    painter.setFont(font);

    const QFontMetricsF metrics(painter.font());
    // Height in the printer's device pixels, the same units the painter's coordinates use.
    const qreal pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // "\r\n" is tried first, so a CRLF pair counts as one break, not an empty line between two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    qreal top = 0;
    for (const QString &line : text.split(lineBreak)) {
        // Example: page 1000 high, line height 58, spacing 60: sixteen lines bring top to 960, and
        // 960 + 58 > 1000 moves the seventeenth to a new page. top > 0 prints a first line even if
        // it is taller than the page, so no blank pages pile up.
        if (top > 0 && top + metrics.height() > pageHeight) {
            if (!printer.newPage())
                break;
            top = 0;
        }
        // drawText places text by its baseline, so the ascent is added to put the line's top at
        // top.
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
    // The job's result comes from end(), so a document that fails to finish reports false even if
    // every line was drawn.
    return painter.end();
}

} // namespace platform
