#pragma once

#include "platform/launcher.h"

namespace platform {

class DesktopLauncher : public Launcher
{
public:
    // The desktop's opener is found once, here, and started by its absolute path: a folder put
    // in the search path later cannot put another program in its place.
    DesktopLauncher();

    bool start(const QString &program, const QStringList &arguments) override;
    bool open(const QString &target) override;

private:
    QString m_opener;
};

} // namespace platform
