#pragma once

#include "platform/trustedfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace platform {

// Reads the files on the disk as this account's own, but a link and the files that the test
// gives to another account.
class FakeTrustedFiles : public TrustedFiles
{
public:
    Content read(const QString &path, qint64 limit) const override
    {
        const QFileInfo info(path);
        if (info.isSymLink())
            return { Outcome::Refused, {}, QStringLiteral("It is a link") };
        if (!info.exists())
            return {};
        if (!info.isFile())
            return { Outcome::Refused, {}, QStringLiteral("It is not a plain file") };
        if (m_others.contains(path))
            return { Outcome::Refused, {}, QStringLiteral("Another account owns it") };
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return { Outcome::Refused, {}, file.errorString() };
        return { Outcome::Read, file.read(limit), {} };
    }

    // The file at `path` stands for one that another account owns.
    void giveToAnotherAccount(const QString &path) { m_others.insert(path); }

private:
    QSet<QString> m_others;
};

} // namespace platform
