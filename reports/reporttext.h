#pragma once

#include "shared/currency.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

namespace reports {

// The lines of one report in the frame that every report shares: an empty line, the version, the
// title, two empty lines, the column header between two rules, an empty line, then the body, and
// at the end the rule twice.
class ReportText
{
public:
    // Starts the report with the frame's first nine lines; the rules are a blank followed by
    // `ruleWidth` "=".
    ReportText(const QString &title, int ruleWidth, const QString &header);

    void add(const QString &line);
    // The total of a group: an empty line, `indent` blanks + `label` + " --- " + `value`, and
    // two empty lines.
    void addTotal(int indent, const QString &value, QStringView label = u"TOTAL");
    // The rule twice, which ends every report.
    void addClosingRules();

    const QStringList &lines() const { return m_lines; }
    QString rule() const { return m_rule; }

    // An amount column: the currency symbol, a blank and the amount's plain text.
    static QString amount(QChar symbol, shared::Currency value, const QLocale &locale = QLocale());
    // The day a log's stamp belongs to, its first nine characters ("DD-MMM-YY"); the records of a
    // day group share it.
    static QStringView day(QStringView stamp) { return stamp.left(9); }

private:
    QStringList m_lines;
    QString m_rule;
};

} // namespace reports
