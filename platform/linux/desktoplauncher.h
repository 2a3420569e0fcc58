#pragma once

#include "platform/launcher.h"

namespace platform {

class DesktopLauncher : public Launcher
{
public:
    bool start(const QString &program, const QStringList &arguments) override;
    bool open(const QString &target) override;
};

} // namespace platform
