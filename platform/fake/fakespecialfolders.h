#pragma once

#include "platform/specialfolders.h"

#include <optional>

namespace platform {

// Folders set by the test; an empty one stands for a folder that is not available. The
// account's folder is the all-users folder itself until the test sets one, as on a PC with a
// single account.
class FakeSpecialFolders : public SpecialFolders
{
public:
    QString allUsersData() const override { return m_allUsersData; }
    QString accountData() const override { return m_accountData ? *m_accountData : m_allUsersData; }
    QString userData() const override { return m_userData; }
    QString systemFolder() const override { return m_systemFolder; }

    void setAllUsersData(const QString &folder) { m_allUsersData = folder; }
    void setAccountData(const QString &folder) { m_accountData = folder; }
    void setUserData(const QString &folder) { m_userData = folder; }
    void setSystemFolder(const QString &folder) { m_systemFolder = folder; }

private:
    QString m_allUsersData;
    std::optional<QString> m_accountData;
    QString m_userData;
    QString m_systemFolder;
};

} // namespace platform
