/*
 * Loads the device identifier from its file, or makes a random one and stores it when the file is
 * missing or holds anything else.
 */
#include "platform/device/device_identity.h"

#include "engine/runtime/file_store.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "platform/crypto/crypto.h"

namespace platform {
namespace {

constexpr std::size_t kIdentifierBytes = 16;

bool IsIdentifier(const std::string& text) {
    return text.size() == 2 * kIdentifierBytes &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

DeviceIdentity::DeviceIdentity(engine::Runtime& runtime) {
    engine::FileStore& files = runtime.Files();
    if (const auto stored = files.Read(kFile)) {
        identifier.assign(stored->begin(), stored->end());
        // One line break at the end is accepted; anything else around the digits counts as damage.
        if (identifier.ends_with('\n')) identifier.pop_back();
        if (IsIdentifier(identifier)) return;
        // Moved aside first, because the new identifier is written under the same name.
        files.Rename(kFile, kDamagedFile);
        engine::LogWarning("The device identifier was damaged and is kept as {}", kDamagedFile);
    }
    identifier = HexEncode(SecureRandomBytes(kIdentifierBytes));
    files.Write(kFile, engine::Bytes(identifier.begin(), identifier.end()));
}

}  // namespace platform
