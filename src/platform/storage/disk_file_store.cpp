/*
 * Keeps named files directly inside one folder through POSIX calls and reports a failed step as
 * engine::FileError. PathOf vets a name before a path is built from it. A write fills and syncs a
 * draft beside the target, renames it into place and then syncs the folder, so a reader finds the
 * old content or the new, never a mixture. Failed calls leave their reason in errno, so Fail must
 * run before another call can change it.
 */
#include "platform/storage/disk_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <system_error>

namespace platform {
namespace {

// A file of exactly 64 MiB is still read; one byte more makes Read throw.
constexpr std::size_t kLargestFile = std::size_t{64} << 20;

// Closes its descriptor on leaving the scope, also when Fail throws. Copying is deleted because
// two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen()) ::close(number);
    }

    bool IsOpen() const { return number >= 0; }
    int Get() const { return number; }

private:
    int number;
};

// Reports the failure that errno describes.
[[noreturn]] void Fail(const char* action, const std::string& path) {
    const std::string reason = std::generic_category().message(errno);
    throw engine::FileError(std::string("Cannot ") + action + " " + path + ": " + reason);
}

// Works from the top down, since mkdir makes only the last part of a path: "/a/b" gives "/a", then
// "/a/b". The search starts at index 1, so a leading slash yields no empty step.
void MakeFolders(const std::string& path) {
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = path.find('/', end + 1);
        const std::string step = path.substr(0, end);
        if (::mkdir(step.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("make the folder", step);
    }
}

bool WriteAll(const Descriptor& file, std::span<const std::uint8_t> content) {
    while (!content.empty()) {
        // The system may take only part: if it accepts 4 of 10 bytes, the loop goes on with the
        // other 6. After EINTR the span is unchanged and is tried again.
        const ssize_t written = ::write(file.Get(), content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content = content.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename last through a power cut. The file is whole either way, so this may fail quietly.
void SyncFolder(const std::string& path) {
    const Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) ::fsync(folder.Get());
}

}  // namespace

std::optional<engine::Bytes> DiskFileStore::Read(const std::string& name) const {
    const std::string path = PathOf(name);
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen() && errno == ENOENT) return std::nullopt;
    if (!file.IsOpen()) Fail("open", path);

    engine::Bytes content;
    std::array<std::uint8_t, BUFSIZ> block{};
    while (content.size() <= kLargestFile) {
        const ssize_t count = ::read(file.Get(), block.data(), block.size());
        if (count == 0) return content;
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) content.insert(content.end(), block.begin(), block.begin() + count);
    }
    throw engine::FileError("Cannot read " + path + ": the file is too large");
}

void DiskFileStore::Write(const std::string& name, std::span<const std::uint8_t> content) {
    const std::string path = PathOf(name);
    const std::string draft = path + ".new";
    if (::access(folder.c_str(), F_OK) != 0) MakeFolders(folder);
    try {
        WriteDraft(draft, content);
        if (!MayRun(WriteStep::Rename) || std::rename(draft.c_str(), path.c_str()) != 0) {
            Fail("replace", path);
        }
    } catch (const engine::FileError&) {
        ::unlink(draft.c_str());
        throw;
    }
    SyncFolder(folder);
}

// A routine that is stopped waits for its thread, so the write never outlives the store.
engine::Routine DiskFileStore::WriteInBackground(std::string name, engine::Bytes content) {
    // The policy must be async, because a deferred task would never become ready in the loop
    // below. The lambda refers to the coroutine's own name and content, which outlive this future,
    // and its destructor waits for the thread.
    std::future<void> written = std::async(std::launch::async, [&] { Write(name, content); });
    while (written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_await engine::NextFrame();
    }
    // Rethrows in the routine whatever Write threw on its thread.
    written.get();
}

void DiskFileStore::Rename(const std::string& name, const std::string& newName) {
    const std::string path = PathOf(name);
    const std::string newPath = PathOf(newName);
    if (std::rename(path.c_str(), newPath.c_str()) != 0) Fail("rename", path);
    SyncFolder(folder);
}

std::string DiskFileStore::PathOf(const std::string& name) const {
    // The system calls stop at a zero byte, so a name containing one would reach a different,
    // shorter name.
    const bool plain = name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
    if (!plain || name.empty() || name == "." || name == "..") {
        throw engine::FileError("Not a file name: " + name);
    }
    return folder + "/" + name;
}

// A draft that a crash left behind is removed first, so the new one has our own permissions.
void DiskFileStore::WriteDraft(const std::string& path,
                               std::span<const std::uint8_t> content) const {
    ::unlink(path.c_str());
    if (!MayRun(WriteStep::Create)) Fail("create", path);
    const Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.IsOpen()) Fail("create", path);
    if (!MayRun(WriteStep::Write) || !WriteAll(file, content)) Fail("write", path);
    // Must come before the rename; otherwise a power cut could leave the final name on content
    // that never reached the disk.
    if (!MayRun(WriteStep::Sync) || ::fsync(file.Get()) != 0) Fail("sync", path);
}

bool DiskFileStore::MayRun(WriteStep step) const {
    if (!failsAt || !failsAt(step)) return true;
    // Set last, so that the caller's Fail reports it like a real error.
    errno = ENOSPC;
    return false;
}

}  // namespace platform
