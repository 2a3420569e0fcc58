#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts other programs and opens documents without waiting for them.
class Launcher
{
public:
    virtual ~Launcher() = default;

    // The arguments reach the program as they are: no shell reads them.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;

    // Opens a file or folder in the desktop's program for it, or a web address in the browser.
    virtual bool open(const QString &target) = 0;
};

} // namespace platform
