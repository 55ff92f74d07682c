/*
 * Holds the written documents to the defaults that the server itself prints. A fixture runs the
 * server with --help and parses the output into a map from option to text; the tests compare that
 * map with baloot.example.toml, with table rows in README.md and with phrases in docs/protocol.md.
 * README figures are parsed into numbers, while for the protocol the defaults are formatted into
 * the wording expected there.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/server_process.h"

namespace server {
namespace {

using testing::HasSubstr;

// A file that can't be opened reads as empty text, so it shows up as failed expectations in the
// calling test.
std::string ReadSource(const std::string& name) {
    std::ifstream file(std::string(BALOOT_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Prose wraps anywhere, so every run of blanks counts as one space.
std::string Flowing(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// Every default that --help shows, by option: what the code sets.
std::map<std::string, std::string> HelpDefaults() {
    support::ServerProcess help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    const std::string output = help.Output();
    // An option counts only when an upper-case placeholder and = follow it: --some-option NAME=5
    // gives 5, and a bare flag is left out.
    const std::regex option(R"((--[a-z-]+) [A-Z_/]+=(\S+))");
    std::map<std::string, std::string> defaults;
    for (std::sregex_iterator match(output.begin(), output.end(), option), end; match != end;
         ++match) {
        defaults[(*match)[1]] = (*match)[2];
    }
    return defaults;
}

// The lines of the [server] table, without quotes, by option.
std::map<std::string, std::string> ExampleSettings() {
    std::istringstream lines(ReadSource("baloot.example.toml"));
    const std::regex setting(R"re(^([a-z-]+) = "?([^"]*)"?$)re");
    std::map<std::string, std::string> settings;
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        // Keys above the header are passed over; from there to the end of the file, every matching
        // line counts.
        inTable = inTable || line == "[server]";
        std::smatch match;
        if (inTable && std::regex_match(line, match, setting))
            settings["--" + match[1].str()] = match[2];
    }
    return settings;
}

// The first number of a default: a rate's amount a second.
double Amount(const std::string& value) {
    return std::stod(value.substr(0, value.find('/')));
}

// The number after the slash: 100/200 gives 200. Without a slash, npos + 1 wraps to 0 and the
// whole text is read, so a plain 30 has both an amount and a burst of 30.
double Burst(const std::string& value) {
    return std::stod(value.substr(value.find('/') + 1));
}

// A figure as the documents write it: 1,000; 256 KiB; 20 an hour; 5 minutes.
std::optional<double> ReadFigure(const std::string& text) {
    static const std::regex figure(R"(^([\d,]+) ?(KiB|MiB)?(/s| s| an hour| minutes)?$)");
    std::smatch match;
    if (!std::regex_match(text, match, figure)) return std::nullopt;
    double value = std::stod(std::regex_replace(match[1].str(), std::regex(","), ""));
    // The suffixes for seconds have no entry and leave the number as it is. So 256 KiB/s gives
    // 262,144, and 20 an hour gives about 0.0056 a second.
    const std::map<std::string, double> units = {
        {"KiB", 1024}, {"MiB", 1024 * 1024}, {" an hour", 1.0 / 3600}, {" minutes", 60}};
    for (const int part : {2, 3}) {
        if (const auto unit = units.find(match[part]); unit != units.end()) value *= unit->second;
    }
    return value;
}

std::string Count(double value) {
    std::string digits = std::to_string(std::llround(value));
    // Commas go in from the right, so positions still to come don't shift: 1234567 becomes
    // 1234,567, then 1,234,567. The index is signed because it starts below zero for one or two
    // digits.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

// Picks the largest unit that divides exactly, MiB first since its multiples are also multiples of
// KiB: 262,144 gives 256 KiB, and 1,572,864 gives 1,536 KiB.
std::string Bytes(double value) {
    const auto bytes = std::llround(value);
    if (bytes % (1024 * 1024) == 0) return Count(bytes / (1024 * 1024)) + " MiB";
    if (bytes % 1024 == 0) return Count(bytes / 1024) + " KiB";
    return Count(value);
}

// GoogleTest builds a new fixture for each test, so each one starts its own server process. An
// unknown option makes at() throw, which fails the test.
class DocumentsTest : public testing::Test {
protected:
    std::map<std::string, std::string> defaults = HelpDefaults();

    double AmountOf(const std::string& option) { return Amount(defaults.at(option)); }
    double BurstOf(const std::string& option) { return Burst(defaults.at(option)); }
};

TEST_F(DocumentsTest, TheExampleSettingsAreTheDefaultsOfEveryOption) {
    // Two empty maps would compare equal, so first make sure that parsing the help found
    // something.
    ASSERT_TRUE(defaults.contains("--request-cost-overall"));
    EXPECT_EQ(ExampleSettings(), defaults);
}

TEST_F(DocumentsTest, TheReadmesLimitsAreTheDefaults) {
    const std::regex row(R"(^\| [^|]+ \| ([^|]+) \| (`--[^|]+`) \|$)");
    std::istringstream lines(ReadSource("README.md"));
    std::size_t figures = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        // Figures are parted by a comma and a space; a thousands comma has no space after it.
        const std::string valueList = match[1];
        const std::regex comma(", ");
        const std::vector<std::string> values(
            std::sregex_token_iterator(valueList.begin(), valueList.end(), comma, -1), {});
        std::vector<std::string> options;
        const std::string optionList = match[2];
        const std::regex option(R"(`(--[a-z-]+)`)");
        for (std::sregex_iterator found(optionList.begin(), optionList.end(), option), end;
             found != end; ++found) {
            options.push_back((*found)[1]);
        }
        if (values.size() != options.size()) continue;
        for (std::size_t index = 0; index < options.size(); ++index) {
            const std::optional<double> figure = ReadFigure(values[index]);
            if (!figure) continue;
            ++figures;
            // One per cent leaves room for rounding: 20 an hour is 0.005556 a second, and a
            // default of 0.0056 is 0.8% off.
            EXPECT_NEAR(*figure, AmountOf(options[index]), *figure * 0.01) << line;
        }
    }
    // Rows and figures that don't parse are skipped silently, so this minimum keeps the test from
    // passing with little or nothing compared.
    EXPECT_GE(figures, 15U);
}

TEST_F(DocumentsTest, TheProtocolGivesTheDefaults) {
    const std::string protocol = Flowing(ReadSource("docs/protocol.md"));
    const auto rateOf = [this](const std::string& option, auto format) {
        return format(AmountOf(option)) + " a second beyond a burst of " + format(BurstOf(option));
    };
    // Defaults that aren't rates go in just as the help prints them. Sign-ups per address are a
    // rate per second, hence the 3600: 0.0056 gives 20.16, which Count rounds to 20.
    const std::string phrases[] = {
        "within " + defaults.at("--sign-in-deadline") + " s",
        "more than " + Count(AmountOf("--message-rate")) + " messages a second beyond a burst of " +
            Count(BurstOf("--message-rate")) + ", or " + Bytes(AmountOf("--byte-rate")) +
            " a second beyond " + Bytes(BurstOf("--byte-rate")),
        "may keep " + defaults.at("--connections-per-address") + " sockets open",
        "together send more than " + Count(AmountOf("--message-rate-per-address")) +
            " messages and frames a second beyond a burst of " +
            Count(BurstOf("--message-rate-per-address")),
        "or all addresses together more than " + Count(AmountOf("--message-rate-overall")) +
            " a second beyond " + Count(BurstOf("--message-rate-overall")),
        "open " + Count(AmountOf("--connection-rate-per-address")) +
            " new WebSocket connections a second beyond a burst of " +
            Count(BurstOf("--connection-rate-per-address")) + ", and all addresses together " +
            Count(AmountOf("--connection-rate-overall")) + " a second beyond " +
            Count(BurstOf("--connection-rate-overall")),
        "grow by " + rateOf("--request-cost-per-address", Count) + ", and what all calls cost by " +
            Count(AmountOf("--request-cost-overall")) + " a second beyond " +
            Count(BurstOf("--request-cost-overall")),
        "by default " + Count(BurstOf("--sign-ups-per-address")) + " for an address and " +
            Count(AmountOf("--sign-ups-per-address") * 3600) + " an hour after that; " +
            Count(BurstOf("--sign-ups-overall")) + " overall and " +
            Count(AmountOf("--sign-ups-overall")) + " a second",
        "may take " + rateOf("--notice-rate", Bytes),
        "within " + defaults.at("--opening-deadline") + " s after that end",
    };
    for (const std::string& phrase : phrases) EXPECT_THAT(protocol, HasSubstr(phrase));
}

}  // namespace
}  // namespace server
