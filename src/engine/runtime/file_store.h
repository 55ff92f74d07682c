#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/task.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The files of a device's data folder, by name. Every failure is a FileError.
class FileStore {
public:
    virtual ~FileStore() = default;

    // Nothing when there is no such file.
    virtual std::optional<Bytes> Read(const std::string& name) const = 0;
    // All or nothing: after a failure or a crash the file still has its earlier content.
    virtual void Write(const std::string& name, std::span<const std::uint8_t> content) = 0;
    // Like Write, but frames go on meanwhile where writing takes time. For a large file that
    // nothing else touches.
    virtual Routine WriteInBackground(std::string name, Bytes content);
    // Replaces a file that has the new name.
    virtual void Rename(const std::string& name, const std::string& newName) = 0;
};

// A data folder in memory, for simulated devices.
class MemoryFileStore : public FileStore {
public:
    std::optional<Bytes> Read(const std::string& name) const override;
    void Write(const std::string& name, std::span<const std::uint8_t> content) override;
    void Rename(const std::string& name, const std::string& newName) override;

    std::map<std::string, Bytes> files;
    // While this is set, every write fails.
    bool full = false;
};

}  // namespace engine
