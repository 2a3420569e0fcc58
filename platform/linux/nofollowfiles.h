#pragma once

#include "platform/trustedfiles.h"

namespace platform {

// Opens without following a link, and asks the opened file for its kind and owner.
class NoFollowFiles : public TrustedFiles
{
public:
    Content read(const QString &path, qint64 limit) const override;
};

} // namespace platform
