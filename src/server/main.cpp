#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>

#include "engine/runtime/log.h"
#include "server/net/listener.h"

namespace {

constexpr const char* kDefaultAddress = "127.0.0.1:7420";

struct TitleOption {
    const char* flag;
    const char* key;
    const char* help;
    bool number = true;
};

constexpr TitleOption kTitleOptions[] = {
    {"--starting-coins", "initialVirtualCurrency", "The balance of a new account"},
    {"--reward-interval", "dailyRewardInterval", "Seconds between two daily gifts"},
    {"--rewarded-video-limit", "dailyRewardedVideoLimit", "Rewarded videos a day"},
    {"--local-wait-limit", "localWaitTimeLimit", "Seconds that a player has for a move"},
    {"--server-wait-limit", "serverWaitTimeLimit", "Seconds that others wait for that move"},
    {"--feedback-email", "feedbackEmail", "Where players send their feedback", false},
};

void SetAddress(server::ListenerOptions& options, const std::string& address) {
    const std::size_t colon = address.rfind(':');
    const char* end = address.data() + address.size();
    const auto parsed = std::from_chars(address.data() + (colon + 1), end, options.port);
    if (colon == std::string::npos || colon == 0 || parsed.ec != std::errc{} || parsed.ptr != end) {
        throw CLI::ValidationError("--listen", "expected HOST:PORT, not " + address);
    }
    options.host = address.substr(0, colon);
    if (options.host.starts_with('[') && options.host.ends_with(']')) {
        options.host = options.host.substr(1, options.host.size() - 2);
    }
}

void DescribeTitleData(CLI::App& app, protocol::TextMap& titleData) {
    for (const TitleOption& title : kTitleOptions) {
        CLI::Option* option = app.add_option_function<std::string>(
            title.flag, [&](const std::string& value) { titleData[title.key] = value; },
            title.help);
        option->group("Sent to every app");
        if (title.number) option->check(CLI::Range(0, INT32_MAX).description(""))->type_name("INT");
        if (titleData.contains(title.key)) option->default_str(titleData[title.key]);
    }
}

void DescribeOptions(CLI::App& app, server::ListenerOptions& options) {
    server::Config& config = options.config;
    app.set_version_flag("--version", BALOOT_VERSION);
    app.set_config("--config", "", "A TOML file with any of these options");
    app.allow_config_extras(CLI::config_extras_mode::error);
    app.add_option_function<std::string>(
           "--listen", [&](const std::string& address) { SetAddress(options, address); },
           "HOST:PORT; port 0 takes any free one")
        ->default_str(kDefaultAddress);
    app.add_option("--data-dir", options.dataDirectory, "Where the accounts are kept")->required();
    CLI::Option* certificate =
        app.add_option("--tls-cert", options.certificateFile, "The certificate chain (PEM)");
    CLI::Option* key = app.add_option("--tls-key", options.keyFile, "Its private key (PEM)");
    certificate->needs(key)->check(CLI::ExistingFile);
    key->needs(certificate)->check(CLI::ExistingFile);
    app.add_option("--share-dir", config.shareDirectory, "The folder with avatars/ and pages/");
    app.add_option("--max-connections", config.maxConnections, "A player uses up to four")
        ->check(CLI::PositiveNumber.description(""))
        ->capture_default_str();
    app.add_option_function<int>(
           "--token-lifetime", [&](int time) { config.tokenLifetime = std::chrono::seconds(time); },
           "Seconds until a token expires")
        ->check(CLI::PositiveNumber.description(""))
        ->default_str(std::to_string(config.tokenLifetime.count()));
    DescribeTitleData(app, config.titleData);
}

std::string InstalledShareDirectory() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return program.parent_path().parent_path() / "share" / "baloot";
}

// Every connection takes a descriptor, and the usual soft limit is about a thousand.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

int Serve(int argc, char** argv) {
    server::ListenerOptions options;
    SetAddress(options, kDefaultAddress);
    options.config.shareDirectory = InstalledShareDirectory();
    CLI::App app("The Baloot server: accounts, friends, rooms and chat behind one port.");
    DescribeOptions(app, options);
    CLI11_PARSE(app, argc, argv);

    RaiseDescriptorLimit();
    server::Listener listener(options);
    listener.StopOnSignals();
    engine::LogInfo("Listening on {}", listener.Url());
    listener.Run();
    engine::LogInfo("Stopped");
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetLogLevel(engine::LogLevel::Info);
    try {
        return Serve(argc, argv);
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return EXIT_FAILURE;
    }
}
