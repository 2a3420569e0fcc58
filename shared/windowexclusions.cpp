#include "shared/windowexclusions.h"

#include <QString>

#include <array>

namespace shared {

namespace {

bool hasSparedTitle(const QString &title)
{
    // Equal titles only: a program window that merely shares part of a title ("a", "Menú") is
    // not spared.
    static const std::array<QString, 3> spared { QStringLiteral("Start Menu"),
                                                 QStringLiteral("Menú Inicio"),
                                                 QStringLiteral("Caducor") };
    for (const QString &text : spared) {
        if (title == text)
            return true;
    }
    return false;
}

} // namespace

QList<platform::TopWindow> windowsToMinimise(const QList<platform::TopWindow> &windows,
                                             const QList<platform::WindowId> &ownWindowIds)
{
    QList<platform::TopWindow> chosen;
    for (const platform::TopWindow &window : windows) {
        if (window.title.isEmpty() || hasSparedTitle(window.title)
            || ownWindowIds.contains(window.id) || window.kind != platform::WindowKind::Normal)
            continue;
        chosen.append(window);
    }
    return chosen;
}

} // namespace shared
