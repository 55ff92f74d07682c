/*
 * Turns the command line and an optional TOML file into one Options value, or throws an
 * OptionError with a line for the user. ParseOptions describes the options to a CLI11 parser,
 * whose callbacks and bound fields write straight into the Options being built; the file passes
 * through SettingsFileReader on the way. After a successful parse the settings are checked and the
 * data folder gets its default. A request for help or the version skips both steps and fills in
 * the reply.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <variant>

#include "services/player/numbers.h"

namespace baloot {
namespace {

// Bounds in pixels, both still allowed: this one applies to the shorter side of a window, the next
// to the longer.
constexpr int kSmallestSide = 120;
constexpr int kLargestSide = 8192;
constexpr std::size_t kSaltDigits = 16;
// Where --help starts the descriptions, with room for the longest option before them.
constexpr std::size_t kHelpColumn = 32;

// One row per setting. The member pointer says which field of Settings to fill, and its type
// decides whether the text is read as a string, an int or a float.
struct SettingOption {
    const char* name;
    std::variant<std::string Settings::*, int Settings::*, float Settings::*> field;
    const char* help;
};

// baloot.example.toml explains each of them at more length.
constexpr SettingOption kSettingOptions[] = {
    {"--support-email", &Settings::supportEmail,
     "Where the rate pop-up's feedback goes, unless the server names another"},
    {"--application-id", &Settings::applicationId, "Names the game's page in the store"},
    {"--probe-url", &Settings::probeUrl, "Fetched to learn whether the server can be reached"},
    {"--policy-url", &Settings::policyUrl, "The uses and privacy policy"},
    {"--rules-url", &Settings::rulesUrl, "The rules of the game"},
    {"--avatar-server", &Settings::avatarServer,
     "One more http(s) server from which players' pictures may be fetched"},
    {"--default-avatar-url", &Settings::defaultAvatarUrl,
     "The picture of a player who has none of their own"},
    {"--share-url", &Settings::shareUrl, "What a player shares with friends"},
    {"--game-request-title", &Settings::gameRequestTitle, "The title of an invitation to a game"},
    {"--interstitial-ad-unit", &Settings::interstitialAdUnit,
     "The ad shown every ten minutes; without one, none is"},
    {"--rewarded-ad-unit", &Settings::rewardedAdUnit,
     "The ad shown with the daily gift; without one, none is"},
    {"--reload-player-time", &Settings::reloadPlayerTime,
     "Seconds a remote seat may stay silent before it is asked to reload"},
    {"--player-ttl", &Settings::playerTtl,
     "Milliseconds for which a dropped player keeps the seat"},
    {"--room-ttl", &Settings::roomTtl, "Milliseconds for which an empty room survives"},
    {"--pass-phrase", &Settings::passPhrase,
     "Guards the player's record; one kept under another is unreadable"},
    {"--salt", &Settings::salt, "16 hexadecimal digits that go with the pass phrase"},
    {"--file-pass-phrase", &Settings::filePassPhrase, "The pass phrase for encrypting whole files"},
    {"--north-name", &Settings::northName,
     "The partner seat's name; empty means a label in the game's language"},
    {"--east-name", &Settings::eastName, "The right-hand seat's name; empty likewise"},
    {"--west-name", &Settings::westName, "The left-hand seat's name; empty likewise"},
    {"--bot-name", &Settings::botName, "The training bots' name, after the tag [BOT]"},
};

const std::map<std::string, engine::LogLevel> kLogLevels = {
    {"debug", engine::LogLevel::Debug},     {"info", engine::LogLevel::Info},
    {"warning", engine::LogLevel::Warning}, {"error", engine::LogLevel::Error},
    {"off", engine::LogLevel::Off},
};

// Cuts a line at the first # outside quotes: north-name = "A#1" # partner loses only what starts
// at the second #.
std::string WithoutComment(const std::string& line) {
    // Zero outside quotes, otherwise the character that opened them. Only the same one closes
    // them, so the apostrophe in "it's" does not end the text.
    char openQuote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (openQuote != 0) {
            if (line[i] == openQuote) openQuote = 0;
        } else if (line[i] == '"' || line[i] == '\'') {
            openQuote = line[i];
        } else if (line[i] == '#') {
            return line.substr(0, i);
        }
    }
    return line;
}

// The library's own reader takes a "#" inside quotes for a comment, and would silently cut an
// address or a pass phrase short. The [server] table holds the settings of baloot-server, which
// may share the file.
class SettingsFileReader final : public CLI::ConfigTOML {
public:
    // Turns off the base reader's own comment handling by naming a character that a text file does
    // not hold. from_config removes the comments before that reader sees the lines.
    SettingsFileReader() { comment('\0'); }

    std::vector<CLI::ConfigItem> from_config(std::istream& file) const override {
        std::stringstream bare;
        for (std::string line; std::getline(file, line);) bare << WithoutComment(line) << '\n';
        std::vector<CLI::ConfigItem> items = CLI::ConfigTOML::from_config(bare);
        // Parents are the tables around an item. Without this step the keys of [server] would
        // reach the parser, which rejects those it does not know. A key named server outside any
        // table has no parents and stays, as the value of --server.
        std::erase_if(items, [](const CLI::ConfigItem& item) {
            return !item.parents.empty() && item.parents.front() == "server";
        });
        return items;
    }
};

// Also called inside the parser's callbacks. OptionError is not one of the library's errors, so it
// passes the handlers in ParseOptions with its message unchanged.
void Require(bool holds, const std::string& problem) {
    if (!holds) throw OptionError(problem);
}

// XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives way to
// HOME.
std::string DefaultDataDir() {
    // NOLINTBEGIN(concurrency-mt-unsafe): no other thread has started yet.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // NOLINTEND(concurrency-mt-unsafe)
    if (dataHome != nullptr && *dataHome == '/') return std::string(dataHome) + "/baloot";
    Require(home != nullptr && *home != '\0', "--data-dir is needed when HOME is not set");
    return std::string(home) + "/.local/share/baloot";
}

void AddAppOptions(CLI::App& parser, Options& options) {
    const auto add = [&parser](const char* name, const char* value, const char* help,
                               const std::function<void(const std::string&)>& take) {
        parser.add_option_function<std::string>(name, take, help)->type_name(value);
    };
    add("--data-dir", "DIR", "Where the player's record is kept (default: ~/.local/share/baloot)",
        [&options](const std::string& text) { options.dataDir = text; });
    add("--size", "WxH", "The window's size in pixels (default: 9:16, as large as fits)",
        [&options](const std::string& text) {
            options.size = ParseWindowSize(text);
            Require(options.size.has_value(), "--size: expected a size like 540x960, not " + text);
        });
    add("--server", "URL", "ws://HOST:PORT or wss://HOST:PORT (default: a server of the app's own)",
        [&options](const std::string& text) {
            options.server = platform::ServerAddress::Parse(text);
            Require(options.server.has_value(),
                    "--server: expected ws://HOST:PORT or wss://HOST:PORT, not " + text);
        });
    // The parse fails for a path that is no existing file. The check's own description is blanked
    // so that help shows just FILE.
    parser
        .add_option("--server-authority", options.serverAuthority,
                    "A PEM certificate to trust for a wss:// server")
        ->check(CLI::ExistingFile.description(""))
        ->type_name("FILE");
    add("--log-level", "LEVEL", "debug, info, warning (default), error or off",
        [&options](const std::string& text) {
            // Names must match exactly, so Info is refused. Without this test, at() would throw an
            // error that does not name the option.
            Require(kLogLevels.contains(text), "--log-level: there is no level " + text);
            options.logLevel = kLogLevels.at(text);
        });
    parser.add_flag("--milestones", options.milestones,
                    "Print the time at which the first frame and the home, leaderboard and table "
                    "screens are first drawn");
}

// Binds each setting to its field by reference, so one that is given nowhere keeps its default.
// The settings must stay in place until the parser has run.
void AddSettings(CLI::App& parser, Settings& settings) {
    for (const SettingOption& setting : kSettingOptions) {
        const auto add = [&](auto field) {
            return parser.add_option(setting.name, settings.*field, setting.help);
        };
        // The visit picks the string, int or float form of add_option. All three return the same
        // pointer type, as std::visit demands.
        std::visit(add, setting.field)->group("Settings (see baloot.example.toml)");
    }
}

// Judges the final values, whether they come from the command line, the file or the defaults. Zero
// is allowed for both ttl settings but not for reload-player-time.
void CheckSettings(const Settings& settings) {
    Require(!settings.passPhrase.empty(), "pass-phrase must not be empty");
    Require(settings.salt.size() == kSaltDigits &&
                settings.salt.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos,
            "salt must be 16 hexadecimal digits");
    Require(settings.reloadPlayerTime > 0, "reload-player-time must be more than 0");
    Require(settings.playerTtl >= 0, "player-ttl must not be negative");
    Require(settings.roomTtl >= 0, "room-ttl must not be negative");
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    // A part that ParseInt cannot read becomes 0, which the lower bound then refuses.
    const WindowSize size{ParseInt(text.substr(0, cross)).value_or(0),
                          ParseInt(text.substr(cross + 1)).value_or(0)};
    // Sorting the sides makes two comparisons enough: 100x900 fails because 100 is under 120,
    // while 960x540 passes just as 540x960 does.
    const auto [shorter, longer] = std::minmax(size.width, size.height);
    if (shorter < kSmallestSide || longer > kLargestSide) return std::nullopt;
    return size;
}

Options ParseOptions(std::vector<std::string> arguments, const std::string& version) {
    Options options;
    CLI::App parser("Baloot, the card game for four.", "baloot");
    parser.footer("\nAn address that starts with \"/\" is on the game's own server.");
    parser.get_formatter()->column_width(kHelpColumn);
    parser.set_version_flag("--version", "baloot " + version);
    parser.set_config("--config", "", "A TOML file of settings; see baloot.example.toml")
        ->type_name("FILE");
    parser.config_formatter(std::make_shared<SettingsFileReader>());
    // A misspelt key in the file is an error instead of being passed over.
    parser.allow_config_extras(CLI::config_extras_mode::error);
    AddAppOptions(parser, options);
    AddSettings(parser, options.settings);

    std::ranges::reverse(arguments);  // The parser takes them from the back.
    try {
        parser.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        options.reply = parser.help();
        return options;
    } catch (const CLI::CallForVersion& request) {
        options.reply = std::string(request.what()) + '\n';
        return options;
    } catch (const CLI::ConfigError& error) {
        throw OptionError(std::string("the settings file has a line that is no setting: ") +
                          error.what());
    } catch (const CLI::ParseError& error) {
        // Must stay the last handler: the help and version requests and ConfigError derive from
        // ParseError as well.
        throw OptionError(error.what());
    }
    CheckSettings(options.settings);
    // HOME can matter only here, when no data folder was given.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return options;
}

}  // namespace baloot
