#include "platform/services.h"

#include "platform/linux/smbfolderprobe.h"

namespace platform {

// Apart from the other services: only the network alarm links libsmbclient.
std::unique_ptr<FolderProbe> makeFolderProbe()
{
    return std::make_unique<SmbFolderProbe>();
}

} // namespace platform
