#pragma once

#include <functional>
#include <string>

#include "engine/runtime/file_store.h"

namespace platform {

// A data folder on disk that only the user can read. A write makes a new file, syncs it and renames
// it over the old one. The folder is made by the first write; names cannot lead out of it.
class DiskFileStore final : public engine::FileStore {
public:
    enum class WriteStep { Create, Write, Sync, Rename };

    explicit DiskFileStore(std::string folder) : folder(std::move(folder)) {}

    std::optional<engine::Bytes> Read(const std::string& name) const override;
    void Write(const std::string& name, std::span<const std::uint8_t> content) override;
    engine::Routine WriteInBackground(std::string name, engine::Bytes content) override;
    void Rename(const std::string& name, const std::string& newName) override;

    // For tests: the steps for which this answers true fail like a full disk.
    std::function<bool(WriteStep)> failsAt;

private:
    std::string PathOf(const std::string& name) const;
    void WriteDraft(const std::string& path, std::span<const std::uint8_t> content) const;
    bool MayRun(WriteStep step) const;

    std::string folder;
};

}  // namespace platform
