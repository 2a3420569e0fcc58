#pragma once

#include "platform/printers.h"

#include <QList>

namespace platform {

// Printers set by the test; the jobs are recorded with the printer that received them.
class FakePrinters : public Printers
{
public:
    struct Job
    {
        QString printer;
        QString text;
        QStringList fontFamilies;
        int points = 0;
    };

    QStringList installedPrinters() const override { return m_installed; }
    QString defaultPrinter() const override { return m_default; }
    QString currentPrinter() const override { return m_current.isEmpty() ? m_default : m_current; }
    void setCurrentPrinter(const QString &deviceName) override { m_current = deviceName; }
    bool printText(const QString &text, const QStringList &fontFamilies, int points) override
    {
        if (currentPrinter().isEmpty() || m_failing)
            return false;
        m_jobs.append({ currentPrinter(), text, fontFamilies, points });
        return true;
    }

    void setInstalled(const QStringList &names) { m_installed = names; }
    void setDefault(const QString &name) { m_default = name; }
    // Every job fails, as with a printer that is off line.
    void setFailing(bool failing) { m_failing = failing; }
    const QList<Job> &jobs() const { return m_jobs; }

private:
    QStringList m_installed;
    QString m_default;
    QString m_current;
    bool m_failing = false;
    QList<Job> m_jobs;
};

} // namespace platform
