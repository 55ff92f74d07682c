#include "platform/device/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/runtime/log.h"

namespace platform {
namespace {

constexpr std::string_view kAllowedBeginnings[] = {"http://", "https://", "mailto:", "market://"};

bool IsAllowed(std::string_view url) {
    const auto begins = [url](std::string_view beginning) { return url.starts_with(beginning); };
    const auto isBlankOrControl = [](unsigned char c) { return c <= ' ' || c == '\x7f'; };
    return std::ranges::any_of(kAllowedBeginnings, begins) &&
           std::ranges::none_of(url, isBlankOrControl);
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

bool LinkOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        engine::LogWarning("Refused to open a link that is not http, https, mailto or market");
        return false;
    }
    Launch(url);
    return true;
}

void SystemLinkOpener::Launch(const std::string& url) {
    std::erase_if(runningOpeners, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });

    // A browser outlives the game, and must not keep its sockets or the lock on its folder.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::string argument = url;
    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (error == 0) {
        runningOpeners.push_back(pid);
    } else {
        engine::LogWarning("Cannot start {} to open {}: {}", program, url, std::strerror(error));
    }
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

}  // namespace platform
