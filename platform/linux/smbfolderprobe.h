#pragma once

#include "platform/folderprobe.h"

#include <memory>

namespace platform {

// Asks the PC behind "\\computer\share" over SMB with libsmbclient, as a guest and without
// Kerberos: the folder can be reached when its listing opens. A PC that does not answer costs
// about timeoutMs per probe, a second at least: the library waits no less. Any other path is a
// folder of this machine.
class SmbFolderProbe : public FolderProbe
{
public:
    explicit SmbFolderProbe(int timeoutMs = 3000);
    ~SmbFolderProbe() override;
    SmbFolderProbe(const SmbFolderProbe &) = delete;
    SmbFolderProbe &operator=(const SmbFolderProbe &) = delete;

    bool FolderExists(const QString &path) override;

    // How long the last probe waited for a computer that never answered before it gave up, in
    // milliseconds; zero when it had its answer.
    int lastTimeoutMs() const { return m_lastTimeoutMs; }

private:
    class Client;

    int m_timeoutMs;
    int m_lastTimeoutMs = 0;
    std::unique_ptr<Client> m_client; // made at the first network probe
};

} // namespace platform
