#pragma once

#include "platform/specialfolders.h"

namespace platform {

// Folders set by the test; an empty one stands for a folder that is not available.
class FakeSpecialFolders : public SpecialFolders
{
public:
    QString allUsersData() const override { return m_allUsersData; }
    QString userData() const override { return m_userData; }
    QString systemFolder() const override { return m_systemFolder; }

    void setAllUsersData(const QString &folder) { m_allUsersData = folder; }
    void setUserData(const QString &folder) { m_userData = folder; }
    void setSystemFolder(const QString &folder) { m_systemFolder = folder; }

private:
    QString m_allUsersData;
    QString m_userData;
    QString m_systemFolder;
};

} // namespace platform
