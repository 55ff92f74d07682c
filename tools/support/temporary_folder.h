/*
 * Makes a uniquely named folder on construction and removes it with all its contents on
 * destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

// A new, empty folder that goes with this object.
class TemporaryFolder {
public:
    TemporaryFolder() : path(std::filesystem::temp_directory_path() / "baloot-test-XXXXXX") {
        // mkdtemp replaces the six X's in place, so path then holds the real name.
        if (::mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make " + path);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        // A failed removal is ignored, as a destructor must not throw.
        std::filesystem::remove_all(path, ignored);
    }

    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace support
