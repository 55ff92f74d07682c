/*
 * Starts a program with its output sent to a file in a temporary folder, and follows it by reading
 * that file afresh. Waiting, for a line or for the end, rests on the one polling loop in
 * Eventually. Once Wait has stored the exit code, the process has been reaped, and Ended, Wait and
 * Stop answer without touching its id again.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace support {

using namespace std::chrono_literals;

// The clock is read only after the condition has failed, so it runs at least once, and a slow one
// can overrun the 60 s.
bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> words;
    words.reserve(command.size() + 1);
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    // Sharing one open file gives both streams one offset, so neither writes over the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&id, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command.front());
}

ChildProcess::~ChildProcess() {
    Stop(SIGTERM);
}

std::string ChildProcess::Output() const {
    std::ifstream file(outputPath);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string ChildProcess::AwaitLine(const std::string& lead) const {
    std::string output;
    const bool printed = Eventually([&] {
        output = Output();
        // Until the lead is printed the inner find gives npos, and a search from there finds
        // nothing either.
        return output.find('\n', output.find(lead)) != std::string::npos;
    });
    if (!printed) throw std::runtime_error("no line with \"" + lead + "\" in: " + output);
    const std::size_t start = output.find(lead) + lead.size();
    return output.substr(start, output.find('\n', start) - start);
}

bool ChildProcess::Ended() const {
    if (exitCode) return true;
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string word;
    // The third word is the state, S in "1234 (weston) S". With no such file the word stays empty,
    // which counts as ended.
    for (int i = 0; i < 3 && stat >> word; ++i) {
    }
    // A process that ended stays a zombie till it is waited for.
    return word.empty() || word == "Z";
}

int ChildProcess::Wait() {
    constexpr int kSignalBase = 128;
    if (!exitCode) {
        int status = 0;
        if (!Eventually([&] { return ::waitpid(id, &status, WNOHANG) == id; })) {
            ::kill(id, SIGKILL);
            ::waitpid(id, &status, 0);
        }
        // Ended by SIGTERM, which is 15, it answers 143.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalBase + WTERMSIG(status);
    }
    return *exitCode;
}

int ChildProcess::Stop(int signal) {
    if (!exitCode) ::kill(id, signal);
    return Wait();
}

}  // namespace support
