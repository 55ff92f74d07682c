/*
 * Claims a data folder by creating it if needed and taking an exclusive lock on a file inside it,
 * which the object holds through its open descriptor.
 */
#include "platform/device/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

[[noreturn]] void Refuse(const std::string& folder, const std::string& reason) {
    throw std::runtime_error("cannot use the data folder " + folder + ": " + reason);
}

void CreatePrivateFolder(const std::string& folder) {
    std::error_code error;
    // True only when a folder was made, so the permissions of an existing one are left alone.
    // Either call reports its failure in error.
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    if (error) {
        Refuse(folder, error.message());
    }
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    CreatePrivateFolder(folder);
    // Close-on-exec keeps a browser that the app opened from holding the lock after the app ends.
    descriptor =
        ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        Refuse(folder, std::generic_category().message(errno));
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // A constructor that throws never reaches the destructor, so the descriptor is closed
        // here. The error is saved first, since close may change errno.
        const int error = errno;
        ::close(descriptor);
        Refuse(folder, error == EWOULDBLOCK ? "another copy of the app is running on it"
                                            : std::generic_category().message(error));
    }
}

FolderLock::~FolderLock() {
    ::close(descriptor);
}

}  // namespace platform
