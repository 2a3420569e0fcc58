/*
 * Executable names that the test sets at construction or later with setNames; executableNames
 * returns them unchanged.
 */
#pragma once

#include "platform/processlist.h"

#include <utility>

namespace platform {

class FakeProcessList : public ProcessList
{
public:
    explicit FakeProcessList(QStringList names = {})
        : m_names(std::move(names))
    {
    }

    QStringList executableNames() const override { return m_names; }
    void setNames(const QStringList &names) { m_names = names; }

private:
    QStringList m_names;
};

} // namespace platform
