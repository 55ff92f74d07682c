/*
 * Starts the server from the command line and an optional TOML file. Serve fills a ListenerOptions
 * with defaults, lets the Describe functions tie each option to a field of it, and parses; the
 * parsed values land in the same object, which then builds the listener. The limits and title
 * settings come from tables, so a new one of a known kind needs just a new row. Errors thrown
 * outside the parsing reach main, which logs them and returns a failure code.
 */
#include <sys/resource.h>

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <variant>

#include "engine/runtime/log.h"
#include "server/net/listener.h"

namespace {

constexpr const char* kDefaultAddress = "127.0.0.1:7420";
// In a settings file that the game shares, the server's own lines stand in this table.
constexpr const char* kSettingsTable = "server";

using server::Config;
using server::Rate;
using Seconds = std::chrono::seconds;
using Milliseconds = std::chrono::milliseconds;

// One row of the limits table. The type of the member that field points to decides how AddLimit
// reads the value: a plain count, whole seconds, or a rate written as a pair.
struct LimitOption {
    const char* flag;
    std::variant<std::size_t Config::*, Seconds Config::*, Milliseconds Config::*, Rate Config::*>
        field;
    const char* help;
    const char* group;
};

constexpr const char* kConnections = "Connections";
constexpr const char* kRequests = "Requests (a plain read costs 1)";
constexpr const char* kSignUps = "Sign-ups (new accounts and new people)";
constexpr const char* kRooms = "Rooms";

// An address is an IPv4 address or an IPv6 /64. A rate is PER_SECOND/BURST.
constexpr LimitOption kLimitOptions[] = {
    {"--max-connections", &Config::maxConnections,
     "WebSocket connections in all; 0 takes what the process can open, less 64", kConnections},
    {"--connections-per-address", &Config::connectionsPerAddress,
     "Sockets open from one address; a player uses up to four, and twice that while it reconnects",
     kConnections},
    {"--connection-rate-per-address", &Config::connectionRatePerAddress,
     "New WebSocket connections from one address; beyond, its sockets are closed at once",
     kConnections},
    {"--connection-rate-overall", &Config::connectionRateOverall,
     "New WebSocket connections from all addresses together; beyond, they are closed at once",
     kConnections},
    {"--sign-in-deadline", &Config::signInDeadline,
     "Seconds that a connection has to sign in before it is closed", kConnections},
    {"--message-rate", &Config::messageRate, "Messages from one connection; beyond, it is closed",
     kConnections},
    {"--byte-rate", &Config::byteRate, "Bytes from one connection; beyond, it is closed",
     kConnections},
    {"--message-rate-per-address", &Config::messageRatePerAddress,
     "Messages and frames, keep-alives included, of one address; beyond, the sender waits",
     kConnections},
    {"--message-rate-overall", &Config::messageRateOverall,
     "Messages and frames of all addresses; beyond, the busy senders wait", kConnections},
    {"--request-cost-per-address", &Config::requestCostPerAddress,
     "The cost of one address's calls; beyond, they wait", kRequests},
    {"--request-cost-overall", &Config::requestCostOverall,
     "The cost of all calls together; beyond, they wait", kRequests},
    {"--sign-ups-per-address", &Config::signUpsPerAddress, "Sign-ups from one address", kSignUps},
    {"--sign-ups-overall", &Config::signUpsOverall, "Sign-ups from all addresses together",
     kSignUps},
    {"--rejoin-window", &Config::rejoinWindow,
     "Seconds that a place, and a room with nobody connected, are kept at most", kRooms},
    {"--player-move-bytes", &Config::playerMoveBytes, "Bytes of kept moves of one player", kRooms},
    {"--room-move-bytes", &Config::roomMoveBytes, "Bytes of kept moves of one room", kRooms},
    {"--total-move-bytes", &Config::totalMoveBytes, "Bytes of kept moves of all rooms", kRooms},
    {"--notice-rate", &Config::noticeRate, "Bytes of notices that one member sends", kRooms},
    {"--opening-deadline", &Config::openingDeadline,
     "Seconds after its countdown that a match-making room's master has to open the game", kRooms},
};

std::string FormatAmount(double amount) {
    // Used for the defaults in the help: 20 shows as 20, and 0.016667 as 0.0167.
    return amount == std::floor(amount) ? fmt::format("{:.0f}", amount)
                                        : fmt::format("{:.3g}", amount);
}

std::string FormatRate(const Rate& rate) {
    return FormatAmount(rate.perSecond) + "/" + FormatAmount(rate.burst);
}

Rate ParseRate(const std::string& flag, const std::string& text) {
    const std::size_t slash = text.find('/');
    Rate rate;
    const char* end = text.data() + text.size();
    const auto perSecond = std::from_chars(text.data(), text.data() + slash, rate.perSecond);
    const auto burst = std::from_chars(text.data() + slash + 1, end, rate.burst);
    // from_chars stops at the first character it cannot use, so each number must also end where
    // its part ends. In 5/20x the burst reads as 20 but stops before the x, and the text is
    // refused.
    const bool parsed = slash != std::string::npos && perSecond.ec == std::errc{} &&
                        perSecond.ptr == text.data() + slash && burst.ec == std::errc{} &&
                        burst.ptr == end;
    // Written as a negated comparison so that NaN, which from_chars accepts, is refused too.
    if (!parsed || !(rate.perSecond > 0) || !(rate.burst > 0)) {
        throw CLI::ValidationError(flag, "expected PER_SECOND/BURST, both above 0, not " + text);
    }
    return rate;
}

// One file may hold the settings of both programs. With a [server] table, the lines outside it
// are the game's, and the server reads only the table.
class SettingsFileReader final : public CLI::ConfigTOML {
public:
    std::vector<CLI::ConfigItem> from_config(std::istream& file) const override {
        std::vector<CLI::ConfigItem> items = CLI::ConfigTOML::from_config(file);
        const auto inTable = [](const CLI::ConfigItem& item) {
            return !item.parents.empty() && item.parents.front() == kSettingsTable;
        };
        // Without a server table the file is taken to be the server's alone, and every line
        // counts.
        if (std::ranges::none_of(items, inTable)) return items;

        std::vector<CLI::ConfigItem> own;
        for (CLI::ConfigItem& item : items) {
            // CLI11 marks the start and end of a table with items named ++ and --. They would
            // stand for a subcommand, which the server does not have.
            if (!inTable(item) || item.name == "++" || item.name == "--") continue;
            // With the table's name gone, the item matches a top-level option, so port settings
            // and the like read the same inside the table as in a file without one.
            item.parents.erase(item.parents.begin());
            own.push_back(std::move(item));
        }
        return own;
    }
};

// One row of the settings kept in titleData under key. The value stays text even where number is
// set; that flag just adds the range check.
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
    // The last colon splits host from port, so the colons within an IPv6 host stay with the host.
    const std::size_t colon = address.rfind(':');
    const char* end = address.data() + address.size();
    // Without a colon, colon + 1 wraps round to 0, so the scan still stays within the text, and
    // the test below refuses it. A port too large for its type fails through ec.
    const auto parsed = std::from_chars(address.data() + (colon + 1), end, options.port);
    if (colon == std::string::npos || colon == 0 || parsed.ec != std::errc{} || parsed.ptr != end) {
        throw CLI::ValidationError("--listen", "expected HOST:PORT, not " + address);
    }
    options.host = address.substr(0, colon);
    // Brackets only set an IPv6 host apart from the port, so they are taken off.
    if (options.host.starts_with('[') && options.host.ends_with(']')) {
        options.host = options.host.substr(1, options.host.size() - 2);
    }
}

void DescribeTitleData(CLI::App& app, protocol::TextMap& titleData) {
    for (const TitleOption& title : kTitleOptions) {
        // The callback runs during parsing, after this function has returned. It refers to
        // titleData and to a row of the constant table, so the map must outlive the parsing.
        CLI::Option* option = app.add_option_function<std::string>(
            title.flag, [&](const std::string& value) { titleData[title.key] = value; },
            title.help);
        option->group("Sent to every app");
        if (title.number) option->check(CLI::Range(0, INT32_MAX).description(""))->type_name("INT");
        // This only shows the default in the help; the value itself is already in the map.
        if (titleData.contains(title.key)) option->default_str(titleData[title.key]);
    }
}

CLI::Option* AddLimit(CLI::App& app, Config& config, const LimitOption& limit) {
    const std::string flag = limit.flag;
    // The visitor is compiled once for each kind of member pointer, and the branch for that kind
    // makes the option.
    return std::visit(
        [&]<typename Field>(Field Config::*field) -> CLI::Option* {
            // The callbacks keep this reference and write through it while parsing, so config must
            // stay in place until then.
            Field& value = config.*field;
            if constexpr (std::is_same_v<Field, Rate>) {
                return app
                    .add_option_function<std::string>(
                        flag,
                        [&value, flag](const std::string& text) { value = ParseRate(flag, text); },
                        limit.help)
                    ->type_name("PER_SECOND/BURST")
                    ->default_str(FormatRate(value));
            } else if constexpr (std::is_same_v<Field, std::size_t>) {
                CLI::Option* option =
                    app.add_option(flag, value, limit.help)->capture_default_str();
                // Zero has a meaning for this one limit, which lets the process decide; every
                // other count must be above 0.
                if (field != &Config::maxConnections)
                    option->check(CLI::PositiveNumber.description(""));
                return option;
            } else {
                // Fields in seconds and in milliseconds both appear here as whole seconds. An
                // entry of 5 becomes 5000 in a millisecond field, and a default of 1500
                // milliseconds would show as 1.
                const auto seconds = std::chrono::duration_cast<Seconds>(value).count();
                return app
                    .add_option_function<std::int64_t>(
                        flag, [&value](std::int64_t time) { value = Seconds(time); }, limit.help)
                    ->check(CLI::PositiveNumber.description(""))
                    ->type_name("SECONDS")
                    ->default_str(std::to_string(seconds));
            }
        },
        limit.field);
}

void DescribeLimits(CLI::App& app, Config& config) {
    // The group is the heading that the option stands under in the help.
    for (const LimitOption& limit : kLimitOptions) AddLimit(app, config, limit)->group(limit.group);
}

void DescribeOptions(CLI::App& app, server::ListenerOptions& options) {
    server::Config& config = options.config;
    app.set_version_flag("--version", BALOOT_VERSION);
    // The empty default name means that no settings file is read unless one is given.
    app.set_config("--config", "",
                   "A TOML file with any of these options, maybe in a [server] table");
    app.config_formatter(std::make_shared<SettingsFileReader>());
    // A misspelt setting stops the start instead of being ignored. The game's lines do not trip
    // this, because SettingsFileReader has dropped them before CLI11 looks for unknown names.
    app.allow_config_extras(CLI::config_extras_mode::error);
    // default_str is for the help alone; Serve has already put the default address into options.
    app.add_option_function<std::string>(
           "--listen", [&](const std::string& address) { SetAddress(options, address); },
           "HOST:PORT; port 0 takes any free one")
        ->default_str(kDefaultAddress);
    app.add_option("--data-dir", options.dataDirectory, "Where the accounts are kept")->required();
    CLI::Option* certificate =
        app.add_option("--tls-cert", options.certificateFile, "The certificate chain (PEM)");
    CLI::Option* key = app.add_option("--tls-key", options.keyFile, "Its private key (PEM)");
    // Each of the two needs the other, so giving a certificate without its key, or a key without
    // its certificate, is refused while parsing. Leaving out both is allowed.
    certificate->needs(key)->check(CLI::ExistingFile);
    key->needs(certificate)->check(CLI::ExistingFile);
    app.add_option("--share-dir", config.shareDirectory, "The folder with avatars/ and pages/");
    app.add_option_function<int>(
           "--token-lifetime", [&](int time) { config.tokenLifetime = std::chrono::seconds(time); },
           "Seconds until a token expires")
        ->check(CLI::PositiveNumber.description(""))
        ->default_str(std::to_string(config.tokenLifetime.count()));
    DescribeTitleData(app, config.titleData);
    DescribeLimits(app, config);
}

std::string InstalledShareDirectory() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // Goes up from the program's folder to the one around it: a program in PREFIX/bin finds
    // PREFIX/share/baloot. If the link cannot be read, read_symlink throws and the start fails in
    // main.
    return program.parent_path().parent_path() / "share" / "baloot";
}

// Every connection takes a descriptor, and the usual soft limit is about a thousand.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // A process may raise its soft limit as far as the hard one without special rights. If either
    // call fails, the server goes on with the limit it had.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

int Serve(int argc, char** argv) {
    server::ListenerOptions options;
    // The defaults go in before the options are described, because the help text is made from the
    // values found then, and before parsing, which overwrites them.
    SetAddress(options, kDefaultAddress);
    options.config.shareDirectory = InstalledShareDirectory();
    CLI::App app("The Baloot server: accounts, friends, rooms and chat behind one port.");
    DescribeOptions(app, options);
    // The macro returns from Serve with CLI11's exit code on a parse error, and also after --help
    // or --version, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    // Raised before the listener is built, since --max-connections 0 goes by what the process can
    // open.
    RaiseDescriptorLimit();
    server::Listener listener(options);
    listener.StopOnSignals();
    engine::LogInfo("Taking up to {} connections", listener.MaxConnections());
    engine::LogInfo("Listening on {}", listener.Url());
    // Serves until it is stopped; the line after it is logged once Run has returned.
    listener.Run();
    engine::LogInfo("Stopped");
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    // Set first so that the messages of the start are logged at this level too.
    engine::SetLogLevel(engine::LogLevel::Info);
    try {
        return Serve(argc, argv);
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return EXIT_FAILURE;
    }
}
