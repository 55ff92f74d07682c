/*
 * Checks how the command line and a configuration file become Options, and how mistakes in either
 * are reported. Most tests go through Parse, which writes a file and passes its path along with
 * the arguments. Two tests read the example file itself, so that file, the defaults and the help
 * text have to change together.
 */
#include "app/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/temporary_folder.h"

namespace baloot {
namespace {

using testing::HasSubstr;

struct OptionsTest : testing::Test {
    // The file's own line comes first, so each case has a data folder without naming one. The text
    // of the case follows it, and each call overwrites the file of the call before.
    Options Parse(std::vector<std::string> arguments, const std::string& file = "") const {
        const std::string path = folder.Path() + "/baloot.toml";
        std::ofstream(path) << "data-dir = \"from-file\"\n" << file;
        arguments.insert(arguments.begin(), {"--config", path});
        return ParseOptions(arguments, "1.2.3");
    }

    support::TemporaryFolder folder;
};

TEST_F(OptionsTest, TheExampleFileStatesTheDefaults) {
    const Options options =
        ParseOptions({"--data-dir", "d", "--config", BALOOT_SOURCE_DIR "/baloot.example.toml"}, "");
    EXPECT_TRUE(options.settings == Settings{});
    // Size and server have no default: they stay unset, which callers can tell apart from a chosen
    // value.
    EXPECT_FALSE(options.size);
    EXPECT_FALSE(options.server);
}

TEST_F(OptionsTest, TheCommandLineWinsOverTheFile) {
    const Options options = Parse({"--size", "400x800"},
                                  "size = \"540x960\"\n"
                                  "server = \"wss://example.org:7000\"\n"
                                  "room-ttl = 1000  # a second\n"
                                  "north-name = \"أبو سالم\"\n"
                                  "pass-phrase = \"a, b #c\"  # not part of it\n"
                                  "bot-name = \"\"\n");
    EXPECT_EQ(options.dataDir, "from-file");
    EXPECT_EQ(options.size, (WindowSize{400, 800}));
    EXPECT_EQ(options.server, (platform::ServerAddress{true, "example.org", 7000}));
    EXPECT_EQ(options.settings.roomTtl, 1000);
    EXPECT_EQ(options.settings.northName, "أبو سالم");
    // A # within quotes belongs to the value, while one after them starts a comment.
    EXPECT_EQ(options.settings.passPhrase, "a, b #c");
    EXPECT_EQ(options.settings.botName, "");
}

TEST_F(OptionsTest, HelpAndVersionAreAnswered) {
    EXPECT_EQ(Parse({"--version"}).reply, "baloot 1.2.3\n");
    EXPECT_THAT(Parse({"--help"}).reply, HasSubstr("--data-dir DIR"));
}

TEST_F(OptionsTest, HelpSaysInALineWhatEachSettingOfTheExampleFileDoes) {
    const std::string help = Parse({"--help"}).reply;
    std::ifstream example(BALOOT_SOURCE_DIR "/baloot.example.toml");
    const std::regex setting("^([a-z-]+) = .*");
    int settings = 0;
    // The [server] table belongs to baloot-server.
    for (std::string line; std::getline(example, line) && line != "[server]";) {
        std::smatch name;
        if (!std::regex_match(line, name, setting)) continue;
        ++settings;
        // The option must stand at the start of a line, indented by two spaces, followed by a
        // placeholder in capitals and, on the same line, a description that begins with a capital
        // or a digit.
        const std::regex described("(^|\n)  --" + name[1].str() + " [A-Z]+ +[A-Z0-9][^\n]+\n");
        EXPECT_TRUE(std::regex_search(help, described)) << name[1];
    }
    // Without this count the loop would also pass if it matched no line. A setting added to the
    // example file has to be counted here.
    EXPECT_EQ(settings, 21);
}

TEST_F(OptionsTest, WhatIsWrongIsNamedInOneLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string file;
        std::string named;
    } cases[] = {
        {{"--fullscreen"}, "", "--fullscreen"},
        {{"--size", "540"}, "", "--size"},
        {{"--size", "0x960"}, "", "--size"},
        {{"--server", "http://example.org"}, "", "--server"},
        {{"--log-level", "loud"}, "", "loud"},
        {{}, "colour = \"red\"", "colour"},
        {{}, "room-ttl = \"long\"", "room-ttl"},
        {{}, "player-ttl = -1", "player-ttl"},
        {{}, "salt = \"pepper\"", "salt"},
    };
    // Each message must name the culprit, such as the option, key or value, and hold no line
    // break.
    for (const auto& each : cases) {
        EXPECT_THAT([&] { Parse(each.arguments, each.file); },
                    testing::ThrowsMessage<OptionError>(
                        testing::AllOf(HasSubstr(each.named), testing::Not(HasSubstr("\n")))));
    }
    EXPECT_THAT(
        [] {
            ParseOptions({"--config", "/no/such.toml"}, "");
        },
        testing::ThrowsMessage<OptionError>(HasSubstr("/no/such.toml")));
}

}  // namespace
}  // namespace baloot
