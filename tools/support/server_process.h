#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/server_address.h"
#include "support/child_process.h"

namespace support {

// The baloot-server that was built beside the running program.
class ServerProcess : public ChildProcess {
public:
    explicit ServerProcess(std::vector<std::string> arguments)
        : ChildProcess(Command(std::move(arguments))) {}

    // Waits until it says where it listens.
    platform::ServerAddress AwaitAddress() const {
        return platform::ServerAddress::Parse(AwaitLine("Listening on ")).value();
    }

private:
    static std::vector<std::string> Command(std::vector<std::string> arguments) {
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        arguments.insert(arguments.begin(), self.parent_path() / "baloot-server");
        return arguments;
    }
};

}  // namespace support
