#pragma once

#include <QString>

namespace platform {

// The folders where a program keeps its own data on this PC. Each call gives an absolute folder
// path without a trailing separator, or an empty text when that folder is not available; the
// caller chooses the fallback order.
class SpecialFolders
{
public:
    virtual ~SpecialFolders() = default;

    // The data folder that every user of the PC shares.
    virtual QString allUsersData() const = 0;
    // The current account's own folder inside the all-users folder, made when missing; empty
    // when there is no all-users folder or the folder of that name is not this account's own.
    // What each account writes goes here: an account cannot replace another's files in the
    // shared folder.
    virtual QString accountData() const = 0;
    // The current user's own data folder.
    virtual QString userData() const = 0;
    // The folder of last resort, always there (the system's or the user's main folder).
    virtual QString systemFolder() const = 0;
};

} // namespace platform
