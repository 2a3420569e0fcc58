#pragma once

#include <QString>

namespace platform {

// Whether a folder can be reached now: a shared folder of another PC, "\\computer\share" with or
// without folders below it, or a folder of this machine (a mounted one included).
class FolderProbe
{
public:
    virtual ~FolderProbe() = default;

    // False also when the folder's PC does not answer in time. Blocks until the answer: a
    // network folder for a few seconds at most.
    virtual bool FolderExists(const QString &path) = 0;
};

} // namespace platform
