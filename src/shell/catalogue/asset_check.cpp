/*
 * Compares the CRC-32 of the files listed in checksums.txt with the recorded values, and throws at
 * the first that is missing or differs. Files are read in chunks through one shared buffer, so a
 * large asset needs no more memory than a small one.
 */
#include "shell/catalogue/asset_check.h"

#include <zlib.h>

#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace baloot {
namespace {

constexpr std::streamsize kChunkBytes = 1 << 16;

std::ifstream Open(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Missing asset: " + path);
    return file;
}

std::runtime_error Damaged(const std::string& path) {
    return std::runtime_error("Damaged asset: " + path);
}

uLong Checksum(const std::string& path, std::vector<char>& chunk) {
    std::ifstream file = Open(path);
    uLong checksum = 0;
    // The last read usually comes up short and ends the loop. gcount() keeps stale bytes behind it
    // out of the checksum.
    while (file) {
        file.read(chunk.data(), std::ssize(chunk));
        checksum = crc32(checksum, reinterpret_cast<const Bytef*>(chunk.data()),
                         static_cast<uInt>(file.gcount()));
    }
    return checksum;
}

}  // namespace

void CheckAssets(const std::string& assetFolder) {
    const std::string prefix = assetFolder + "/";
    const std::string listPath = prefix + "checksums.txt";
    std::ifstream list = Open(listPath);

    // The list starts with its own length, so one that was cut short does not pass.
    std::size_t count = 0;
    if (!(list >> count)) throw Damaged(listPath);

    std::vector<char> chunk(kChunkBytes);
    for (; count > 0; --count) {
        uLong expected = 0;
        std::string name;
        // The count was read as decimal; the checksums are hexadecimal. Reaching the end of the
        // file right after a name means that its line break is absent and the name itself may be
        // cut, so that is refused too.
        if (!(list >> std::hex >> expected >> name) || list.eof()) throw Damaged(listPath);
        if (Checksum(prefix + name, chunk) != expected) throw Damaged(prefix + name);
    }
}

}  // namespace baloot
