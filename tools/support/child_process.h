#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace support {

// Polls in real time, for what happens in another process. False when the condition never held.
bool Eventually(const std::function<bool()>& condition);

// A running program, which is ended with this object at the latest.
class ChildProcess {
public:
    // The first word is looked up in PATH. Start with "env" to set variables.
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // All that it has printed so far, errors included.
    std::string Output() const;
    // Waits for a whole line that contains `lead`, and answers the rest of that line.
    std::string AwaitLine(const std::string& lead = "") const;

    // Once it has ended, whether or not it has been waited for.
    bool Ended() const;

    // Both answer its exit code, or 128 plus the signal that ended it.
    int Wait();
    int Stop(int signal);

    pid_t Id() const { return id; }

private:
    TemporaryFolder folder;
    std::string outputPath = folder.Path() + "/output";
    pid_t id = 0;
    std::optional<int> exitCode;
};

}  // namespace support
