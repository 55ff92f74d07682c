/*
 * Runs baloot-server as a child process and follows it through a pipe on its error stream.
 * WaitUntilListening and Wait both read through ReadLog, which blocks and adds to the log; the end
 * of the pipe is how they notice that the server has gone.
 */
#include "sim/loopback/server_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace sim {
namespace {

constexpr std::string_view kListening = "Listening on ";
constexpr int kKilledBySignal = 128;

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> arguments) {
    std::string program =
        std::filesystem::read_symlink("/proc/self/exe").replace_filename("baloot-server");
    std::vector<char*> argv = {program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::array<int, 2> ends{};
    // Both ends close on exec, but the copy that dup2 puts on the error stream stays open.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const auto [readEnd, writeEnd] = ends;
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(writeEnd, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        // Reached only if exec fails; _exit skips the exit handlers copied from the parent.
        _exit(EXIT_FAILURE);
    }
    // While the parent held this end, ReadLog would never see the pipe end.
    close(writeEnd);
    logPipe = readEnd;
    if (pid < 0) throw std::runtime_error("cannot start " + program);
}

ServerProcess::~ServerProcess() {
    if (pid > 0) Stop(SIGKILL);
    close(logPipe);
}

platform::ServerAddress ServerProcess::WaitUntilListening() {
    do {
        const std::size_t start = log.find(kListening);
        const std::size_t end = log.find('\n', start);
        // Also true when the marker is missing, as a search from npos finds nothing. Here continue
        // goes on to ReadLog, so half a line waits for its rest.
        if (end == std::string::npos) continue;
        const std::size_t url = start + kListening.size();
        if (auto address = platform::ServerAddress::Parse(log.substr(url, end - url)))
            return *address;
    } while (ReadLog());
    throw std::runtime_error("baloot-server did not start: " + log);
}

int ServerProcess::Wait() {
    if (pid <= 0) throw std::logic_error("baloot-server has already ended");
    // Emptied first, since a server blocked on a full pipe could not end.
    while (ReadLog()) {
    }
    int status = 0;
    // Clearing pid keeps Signal and the destructor from using a number that the system may give
    // away again.
    waitpid(std::exchange(pid, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBySignal + WTERMSIG(status);
}

void ServerProcess::Signal(int signal) const {
    if (pid > 0) kill(pid, signal);
}

int ServerProcess::Stop(int signal) {
    Signal(signal);
    return Wait();
}

std::size_t ServerProcess::ResidentBytes() const {
    std::size_t virtualPages = 0;
    std::size_t residentPages = 0;
    std::ifstream("/proc/" + std::to_string(pid) + "/statm") >> virtualPages >> residentPages;
    // The count is in pages: 1000 pages of 4096 bytes are 4096000. An unreadable file gives 0.
    return residentPages * static_cast<std::size_t>(getpagesize());
}

bool ServerProcess::ReadLog() {
    std::array<char, 1024> buffer{};
    const ssize_t count = read(logPipe, buffer.data(), buffer.size());
    if (count > 0) log.append(buffer.data(), static_cast<std::size_t>(count));
    return count > 0;
}

}  // namespace sim
