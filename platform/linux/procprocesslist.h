#pragma once

#include "platform/processlist.h"

#include <QString>

namespace platform {

// Reads the process list from /proc, or from another folder laid out like it.
class ProcProcessList : public ProcessList
{
public:
    explicit ProcProcessList(QString procRoot = QStringLiteral("/proc"));

    QStringList executableNames() const override;

private:
    QString m_procRoot;
};

} // namespace platform
