#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/server_address.h"

namespace sim {

// The baloot-server that was built beside the running program, as a child process. It is killed
// with this object, or when the thread that started it ends.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Waits until it says where it listens. Throws std::runtime_error when it ends instead.
    platform::ServerAddress WaitUntilListening();

    void Signal(int signal) const;
    // Each answers the exit code, or 128 plus the signal that ended it.
    int Wait();
    int Stop(int signal);

    // What it has logged, up to the last wait.
    const std::string& Log() const { return log; }
    std::size_t ResidentBytes() const;

private:
    bool ReadLog();

    pid_t pid = 0;
    int logPipe = -1;
    std::string log;
};

}  // namespace sim
