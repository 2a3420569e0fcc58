/*
 * Each call is recorded before the shared success flag is returned, so a failed launch is recorded
 * too.
 */
#include "platform/fake/fakelauncher.h"

namespace platform {

bool FakeLauncher::start(const QString &program, const QStringList &arguments)
{
    m_starts.append({ program, arguments });
    return m_succeeds;
}

bool FakeLauncher::open(const QString &target)
{
    m_opened.append(target);
    return m_succeeds;
}

} // namespace platform
