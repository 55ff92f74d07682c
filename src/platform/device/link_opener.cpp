/*
 * Checks links and passes the allowed ones to another program. Open makes the shared LinkOpening
 * that the caller can watch, and Launch has to see that it is settled. In SystemLinkOpener that
 * happens at once if the program cannot start, and otherwise on a thread that waits for it to end.
 */
#include "platform/device/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/runtime/log.h"

namespace platform {
namespace {

constexpr std::string_view kAllowedBeginnings[] = {"http://", "https://", "mailto:", "market://"};

bool IsAllowed(std::string_view url) {
    const auto begins = [url](std::string_view beginning) { return url.starts_with(beginning); };
    // Taking the character as unsigned keeps UTF-8 bytes above 127 from being negative and so
    // counting as control characters.
    const auto isBlankOrControl = [](unsigned char c) { return c <= ' ' || c == '\x7f'; };
    return std::ranges::any_of(kAllowedBeginnings, begins) &&
           std::ranges::none_of(url, isBlankOrControl);
}

// Waits for the child to end, and so reaps it.
bool EndedWell(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which then has to start again.
    while (waitpid(pid, &status, 0) == -1) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

std::shared_ptr<const LinkOpening> LinkOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        engine::LogWarning("Refused to open a link that is not http, https, mailto or market");
        return nullptr;
    }
    auto opening = std::make_shared<LinkOpening>();
    Launch(url, opening);
    return opening;
}

void SystemLinkOpener::Launch(const std::string& url, std::shared_ptr<LinkOpening> opening) {
    // A browser outlives the game, and must not keep its sockets or the lock on its folder.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // The argument list takes pointers to mutable characters, so the link is copied.
    std::string argument = url;
    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (error != 0) {
        engine::LogWarning("Cannot start {} to open {}: {}", program, url, std::strerror(error));
        opening->Settle(false);
        return;
    }
    // Detached, since the game must be able to end while a browser that the opener runs is open.
    std::thread([pid, opening = std::move(opening)] { opening->Settle(EndedWell(pid)); }).detach();
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else {
            // The cast keeps bytes above 127 positive, so é in UTF-8 becomes %C3%A9. A percent
            // sign becomes %25, so text must be encoded only once.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

}  // namespace platform
