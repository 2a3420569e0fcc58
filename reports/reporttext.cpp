/*
 * Collects the lines of one report inside the shared frame. Callers add body lines and totals in
 * order, then end with addClosingRules before they take lines().
 */
#include "reports/reporttext.h"

#include "shared/exchange.h"
#include "shared/values.h"

namespace reports {

ReportText::ReportText(const QString &title, int ruleWidth, const QString &header)
    : m_rule(u' ' + QString(ruleWidth, u'='))
{
    m_lines << QString() << u' ' + shared::kVersionText << title << QString() << QString() << m_rule
            << header << m_rule << QString();
}

void ReportText::add(const QString &line)
{
    m_lines.append(line);
}

void ReportText::addTotal(int indent, const QString &value, QStringView label)
{
    m_lines << QString()
            << QString(indent, u' ') + label.toString() + QStringLiteral(" --- ") + value
            << QString() << QString();
}

void ReportText::addClosingRules()
{
    m_lines << m_rule << m_rule;
}

QString ReportText::amount(QChar symbol, shared::Currency value, const QLocale &locale)
{
    return symbol + u' ' + shared::amountText(value, locale);
}

} // namespace reports
