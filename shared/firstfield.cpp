/*
 * Reads the first field of a text file's first line from Windows-1252 bytes. The two readers share
 * firstLine and firstNonBlank and differ only in how a double quote is treated.
 */
#include "firstfield.h"

#include "ansitext.h"

#include <QStringList>

namespace shared {

namespace {

std::optional<QString> firstLine(QByteArrayView bytes)
{
    const QStringList lines = ansi::decodeLines(bytes);
    // No line at all gives nothing, which is different from an empty first field.
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first();
}

qsizetype firstNonBlank(QStringView line)
{
    qsizetype start = 0;
    // Only spaces are skipped; a tab starts the field.
    while (start < line.size() && line.at(start) == u' ')
        ++start;
    return start;
}

} // namespace

std::optional<QString> firstFieldQuotesIgnored(QByteArrayView bytes)
{
    const std::optional<QString> line = firstLine(bytes);
    if (!line)
        return std::nullopt;
    const qsizetype start = firstNonBlank(*line);
    const qsizetype comma = line->indexOf(u',', start);
    QString field = comma < 0 ? line->mid(start) : line->mid(start, comma - start);
    // Quotes are removed after the cut at the comma, so '","' gives an empty field.
    field.remove(u'"');
    return field;
}

std::optional<QString> firstFieldQuotedWhole(QByteArrayView bytes)
{
    const std::optional<QString> line = firstLine(bytes);
    if (!line)
        return std::nullopt;
    const qsizetype start = firstNonBlank(*line);
    if (start < line->size() && line->at(start) == u'"') {
        const qsizetype close = line->indexOf(u'"', start + 1);
        // An unclosed quote runs to the end of the line: '"a,b' reads as 'a,b'.
        return close < 0 ? line->mid(start + 1) : line->mid(start + 1, close - start - 1);
    }
    const qsizetype comma = line->indexOf(u',', start);
    // Quotes inside an unquoted field are kept: 'a"b,c' reads as 'a"b'.
    return comma < 0 ? line->mid(start) : line->mid(start, comma - start);
}

} // namespace shared
