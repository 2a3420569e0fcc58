#pragma once

// The text lines of a receipt printed to PDF, read back with pdftotext (poppler-utils, installed
// by the project's scripts) and laid out again on the grid of the fixed-pitch font, so that a
// test compares them with the receipt's own lines, the blanks in front of each included.

#include "shared/values.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace pdftext {

struct Word
{
    double x = 0;
    double y = 0;
    double width = 0;
    QString text;
};

// The words of the PDF with their places, from pdftotext's bounding boxes.
inline QList<Word> pdfWords(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Word> words;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
        const double x = m.captured(1).toDouble();
        words.append({ x, m.captured(2).toDouble(), m.captured(3).toDouble() - x, m.captured(4) });
    }
    return words;
}

// The printed lines rebuilt on the grid of the fixed-pitch font: the column of each word from its
// place, empty lines from the gaps between the lines.
inline QStringList printedLines(const QList<Word> &words)
{
    if (words.isEmpty())
        return {};
    double left = words.first().x;
    double top = words.first().y;
    double charWidth = 0;
    QList<double> rows;
    for (const Word &w : words) {
        left = std::min(left, w.x);
        top = std::min(top, w.y);
        if (w.text.size() > 1)
            charWidth = std::max(charWidth, w.width / double(w.text.size()));
        if (!rows.contains(w.y))
            rows.append(w.y);
    }
    std::sort(rows.begin(), rows.end());
    double lineHeight = 0;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const double gap = rows.at(i) - rows.at(i - 1);
        lineHeight = lineHeight == 0 ? gap : std::min(lineHeight, gap);
    }
    QStringList lines;
    for (const Word &w : words) {
        const int row = lineHeight > 0 ? qRound((w.y - top) / lineHeight) : 0;
        while (lines.size() <= row)
            lines.append(QString());
        const int column = qRound((w.x - left) / charWidth);
        QString &line = lines[row];
        line = line.leftJustified(column, u' ') + w.text;
    }
    return lines;
}

// The lines a receipt's text leaves on the page: blanks at a line's end and empty lines after
// the last one leave no mark.
inline QStringList visibleLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = shared::trimRightSpaces(line);
    return lines;
}

} // namespace pdftext
