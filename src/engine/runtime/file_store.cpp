/*
 * Keeps a simulated device's files in a map by name, and gives stores a default background write
 * that does its work in one go.
 */
#include "engine/runtime/file_store.h"

namespace engine {

Routine FileStore::WriteInBackground(std::string name, Bytes content) {
    Write(name, content);
    co_return;
}

std::optional<Bytes> MemoryFileStore::Read(const std::string& name) const {
    const auto file = files.find(name);
    if (file == files.end()) return std::nullopt;
    return file->second;
}

void MemoryFileStore::Write(const std::string& name, std::span<const std::uint8_t> content) {
    if (full) throw FileError(name + ": no space left on the device");
    files[name].assign(content.begin(), content.end());
}

void MemoryFileStore::Rename(const std::string& name, const std::string& newName) {
    // Taking the entry out first lets a file be renamed to its own name without losing its
    // content.
    auto file = files.extract(name);
    if (file.empty()) throw FileError(name + ": no such file");
    files[newName] = std::move(file.mapped());
}

}  // namespace engine
