#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace platform {

// The device's identifier, reached with Shared<DeviceIdentity>(). It is the guest's credential, so
// it is never shown or logged. It has a file of its own: a player whose preferences are lost still
// reaches the account that restores them.
class DeviceIdentity {
public:
    static constexpr const char* kFile = "device-id";
    static constexpr const char* kDamagedFile = "device-id.damaged";

    // Makes and stores the identifier on the first run. Throws engine::FileError when it cannot be
    // stored, because an account made with it would be lost at the next start.
    explicit DeviceIdentity(engine::Runtime& runtime);

    // 128 random bits as 32 hexadecimal digits.
    const std::string& Identifier() const { return identifier; }

private:
    std::string identifier;
};

}  // namespace platform
