#pragma once

#include <string>

namespace platform {

// Keeps a data folder to one process for as long as the object lives. The system drops the lock
// when its process dies, so a crash never leaves a folder locked.
class FolderLock {
public:
    // Creates the folder, for the user alone, when it is missing. Throws std::runtime_error with a
    // line for the user when the folder cannot be used or is already locked.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor = -1;
};

}  // namespace platform
