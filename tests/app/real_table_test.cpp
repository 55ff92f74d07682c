#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/storage/disk_file_store.h"
#include "screens/table/game_play_screen.h"
#include "services/online/seating.h"
#include "services/player/player_data.h"
#include "services/saved_game/save_load_manager.h"
#include "shell/ui_manager.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/world.h"
#include "support/child_process.h"
#include "support/server_process.h"
#include "support/virtual_display.h"

namespace baloot {
namespace {

using support::ChildProcess;
using support::Eventually;
using namespace std::chrono_literals;

constexpr ui::Vec2 kWindow{360, 640};
constexpr float kPixelsPerUnit = kWindow.x / GUIBaseClass::width;
// A long phrase, whose bubble is wider than that of a bid or of most other phrases.
constexpr int kPhrase = 6;

std::string Program(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::string PhraseButton() {
    return "chatTextBtn_" + std::to_string(kPhrase);
}

struct Box {
    ui::Vec2 centre;
    ui::Vec2 size;
};

ui::Vec2 PixelAt(ui::Vec2 canvasPoint) {
    const ui::Vec2 point = canvasPoint * kPixelsPerUnit;
    return {kWindow.x / 2 + point.x, kWindow.y / 2 - point.y};
}

Box PixelsOf(const ui::Widget& widget) {
    return {PixelAt(widget.CanvasPosition()), widget.Size() * kPixelsPerUnit};
}

// Where the test clicks and looks, found by a simulated device of the window's shape that takes
// the same way to an online table.
struct Layout {
    ui::Vec2 english, guest, classic, start, chatTab, stillHere;
    Box phrase;
    PerSeat<Box> bubbles;
};

constexpr std::pair<PlayerPosition, const char*> kSeatNames[] = {
    {PlayerPosition::SOUTH, "SouthPlayer"},
    {PlayerPosition::EAST, "EastPlayer"},
    {PlayerPosition::NORTH, "NorthPlayer"},
    {PlayerPosition::WEST, "WestPlayer"},
};

Layout Measure() {
    sim::World world({.frameTime = 0.1F});
    sim::Device& device = world.AddDevice();
    world.Advance(1);
    Layout layout;
    // Where the widget is once what moves it, such as a slide or a pop-in, has ended.
    const auto at = [&](const std::string& name) {
        world.Advance(1);
        return PixelsOf(device.Find(name));
    };
    layout.english = at("englishBtn").centre;
    layout.guest = at("guestLogin").centre;
    device.Tap("englishBtn");
    device.SignIn();
    layout.classic = at("classicBtnGO").centre;
    device.Tap("classicBtnGO");
    device.WaitFor(Screens::BET);
    layout.start = at("startGO").centre;
    device.Tap("startGO");
    world.WaitUntil(
        "the chat", [&] { return device.CanTap(device.Find("chatGO")); }, 300);
    layout.chatTab = at("chatGO").centre;
    device.Tap("chatGO");
    layout.phrase = at(PhraseButton());

    // A player who lets two cards go is asked whether they are still there, over the chat.
    device.Shell().SetPlayerStatus(PlayerStatus::IDLE);
    layout.stillHere = at("okBt").centre;
    device.Tap("okBt");

    // Every seat's bubble shows the phrase at once, where a message from that seat would show it.
    auto& table = device.Get<GamePlayScreen>();
    for (const PlayerPosition seat : kSeats) {
        table.Announcements(seat, device.Text(ChatText{kPhrase}));
    }
    world.Advance(1);
    for (const auto& [seat, name] : kSeatNames) {
        layout.bubbles[seat] = PixelsOf(device.Find(std::string(name) + "ChatBubble"));
    }
    return layout;
}

// How far a game has come, from what a device saved before the turn that it waits for.
using Progress = std::tuple<int, int, int>;

Progress ProgressOf(const GameState& state) {
    return {state.DealNumber, state.CurrentTrickNumber, -state.CurrentTurnNumber};
}

// What a window's files say, read as the next start of the app would read them.
struct Reading {
    bool english = false;
    bool signedIn = false;
    int balance = 0;
    std::optional<std::string> room;
    std::optional<int> place;
    std::optional<Seating> seating;
    std::optional<GameState> savedGame;

    const std::string& User() const { return seating->chairs[PlayerPosition::SOUTH]; }
};

// A game window of its own on a display of its own, on loopback to the test's server.
class Window {
public:
    explicit Window(std::string server) : server(std::move(server)) {}

    void Start() {
        game.emplace(std::vector<std::string>{
            "env", screen.Variable(), "LSAN_OPTIONS=detect_leaks=0", BALOOT_PROGRAM, "--data-dir",
            folder.Path(), "--size", "360x640", "--server", server, "--milestones"});
    }

    // Whether the window shows that milestone of its start before long.
    bool AwaitDrawn(const std::string& milestone) const {
        return Eventually(
            [&] { return Output().find(milestone + " drawn at") != std::string::npos; });
    }
    void Kill() { game->Stop(SIGKILL); }
    std::string Output() const { return game ? game->Output() : ""; }

    void Click(ui::Vec2 pixel) const {
        ChildProcess({"env", screen.Variable(), "xdotool", "mousemove",
                      std::to_string(std::lround(pixel.x)), std::to_string(std::lround(pixel.y)),
                      "click", "1"})
            .Wait();
    }

    std::optional<ui::Bitmap> Picture() const {
        const std::string path = pictures.Path() + "/window.png";
        ChildProcess grab({"env", screen.Variable(), Program("baloot-screenshot"), path});
        if (grab.Wait() != 0) return std::nullopt;
        return ui::ReadPngFile(path);
    }

    // Waits a few seconds at most for what the box shows to come to rest, as a sliding panel does.
    void WaitUntilStill(const Box& box) const {
        const auto part = [&] {
            const std::optional<ui::Bitmap> picture = Picture();
            const ui::Vec2 corner = box.centre - box.size / 2;
            return picture
                       ? ui::Crop(*picture, static_cast<int>(corner.x), static_cast<int>(corner.y),
                                  static_cast<int>(box.size.x), static_cast<int>(box.size.y))
                       : std::nullopt;
        };
        std::optional<ui::Bitmap> before = part();
        for (int look = 0; look < 20; ++look) {
            std::this_thread::sleep_for(250ms);
            std::optional<ui::Bitmap> now = part();
            if (now && now == before) return;
            before = std::move(now);
        }
    }

    Reading Read() const {
        const platform::DiskFileStore disk(folder.Path());
        engine::MemoryFileStore copy;
        for (const char* name : {platform::PreferenceStore::kFile, SaveLoadManager::kSavedGame}) {
            if (const auto content = disk.Read(name)) copy.Write(name, *content);
        }
        const engine::ManualClock clock;
        engine::Runtime runtime(clock, copy, 1);
        const PlayerData& record = PlayerData::Instance(runtime);
        Reading reading{.english = record.GetLanguage(),
                        .signedIn = record.IsLoggedInAsGuest(),
                        .balance = record.GetBalance(),
                        .room = record.GetRoomId(),
                        .place = record.GetPlayerIndex(),
                        .seating = Seating::Load(record)};
        try {
            reading.savedGame = SaveLoadManager::Load(copy);
        } catch (const std::runtime_error&) {
        }
        return reading;
    }

    // Once its screen takes taps, and only once: a click that came again could land on the screen
    // that the first opened.
    bool ClickOnce(ui::Vec2 pixel, const std::function<bool(const Reading&)>& condition) const {
        Click(pixel);
        return Eventually([&] { return condition(Read()); });
    }

private:
    std::string server;
    support::TemporaryFolder folder;
    support::TemporaryFolder pictures;
    support::VirtualDisplay screen{static_cast<int>(kWindow.x), static_cast<int>(kWindow.y)};
    std::optional<ChildProcess> game;
};

// The share of the pixels between two corners that are light and colourless, as the bubbles' paper
// is, and neither the felt nor the backs of the cards.
float PaperShare(const ui::Bitmap& picture, ui::Vec2 from, ui::Vec2 to) {
    constexpr int kLightest = 190;
    constexpr int kGreyest = 45;
    int paper = 0;
    int all = 0;
    for (long y = std::lround(from.y); y <= std::lround(to.y); ++y) {
        for (long x = std::lround(from.x); x <= std::lround(to.x); ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
            const std::uint8_t* pixel = picture.At(static_cast<int>(x), static_cast<int>(y));
            const auto [least, most] = std::minmax({pixel[0], pixel[1], pixel[2]});
            paper += least > kLightest && most - least < kGreyest ? 1 : 0;
            ++all;
        }
    }
    return static_cast<float>(paper) / static_cast<float>(all);
}

// Whether a bubble as wide as that box shows there. Both its ends must be paper, beyond the
// letters, so that neither a shorter phrase nor a bid can pass for it.
bool ShowsBubble(const ui::Bitmap& picture, const Box& box) {
    const auto strip = [&](float from, float to) {
        const ui::Vec2 corner{from, -0.2F};
        return PaperShare(picture, box.centre + box.size * corner,
                          box.centre + box.size * ui::Vec2{to, 0.2F});
    };
    return strip(-0.47F, -0.45F) > 0.9F && strip(0.45F, 0.47F) > 0.9F && strip(-0.3F, 0.3F) > 0.5F;
}

// For what takes longer than one Eventually, such as the deal and the bidding before a card.
bool EventuallyWithin(int minutes, const std::function<bool()>& condition) {
    for (int minute = 0; minute < minutes; ++minute) {
        if (Eventually(condition)) return true;
    }
    return false;
}

// The real server and two real game windows, which meet at a random table of the lowest stake.
struct RealTableTest : testing::Test {
    static constexpr int kStartingCoins = 4000;
    static constexpr int kLowestStake = 300;

    void SignIn(Window& window) const {
        window.Start();
        ASSERT_TRUE(window.AwaitDrawn("sign-in screen")) << window.Output();
        ASSERT_TRUE(window.ClickOnce(layout.english, &Reading::english)) << window.Output();
        const auto atHome = [](const Reading& now) {
            return now.signedIn && now.balance == kStartingCoins;
        };
        ASSERT_TRUE(window.ClickOnce(layout.guest, atHome)) << window.Output();
        ASSERT_TRUE(window.AwaitDrawn("home screen")) << window.Output();
    }

    // The first to ask waits in match-making, where the second finds the first.
    void AskForAGame(const Window& window) const {
        const bool entered = Eventually([&] {
            window.Click(layout.classic);
            window.Click(layout.start);
            return window.Read().room.has_value();
        });
        ASSERT_TRUE(entered) << window.Output();
    }

    // The phrase is sent again until the other window shows it in the speaker's bubble, which
    // lasts for a few seconds. The chat opens at the speaker's first card of a deal. Players who
    // let their cards go are asked whether they are still there, over the chat and the bubbles,
    // so both answer first; where nothing asks, that click falls on the table or passes a bid.
    bool ChatReaches(const Window& from, const Window& to, const Box& bubble) const {
        return EventuallyWithin(3, [&] {
            from.Click(layout.stillHere);
            to.Click(layout.stillHere);
            from.Click(layout.chatTab);
            from.WaitUntilStill(layout.phrase);
            from.Click(layout.phrase.centre);
            const auto deadline = std::chrono::steady_clock::now() + 3s;
            while (std::chrono::steady_clock::now() < deadline) {
                const std::optional<ui::Bitmap> picture = to.Picture();
                if (picture && ShowsBubble(*picture, bubble)) return true;
            }
            return false;
        });
    }

    support::TemporaryFolder serverFolder;
    // Short turns keep the test short: the players here mostly let their time run out.
    support::ServerProcess serverProcess{
        std::vector<std::string>{"--listen", "127.0.0.1:0", "--data-dir", serverFolder.Path(),
                                 "--local-wait-limit", "6", "--server-wait-limit", "8"}};
    std::string server = "ws://" + serverProcess.AwaitAddress().Authority();
    Layout layout = Measure();
};

TEST_F(RealTableTest, TwoWindowsShareATableAndChatAndOneThatIsKilledComesBackToItsSeat) {
    Window first(server);
    Window second(server);
    ASSERT_NO_FATAL_FAILURE(SignIn(first));
    ASSERT_NO_FATAL_FAILURE(SignIn(second));
    ASSERT_NO_FATAL_FAILURE(AskForAGame(first));
    ASSERT_NO_FATAL_FAILURE(AskForAGame(second));

    const auto seated = [](const Window& window) { return window.Read().seating.has_value(); };
    ASSERT_TRUE(EventuallyWithin(2, [&] { return seated(first) && seated(second); }))
        << first.Output() << second.Output();
    const Reading one = first.Read();
    const Reading other = second.Read();
    EXPECT_EQ(one.room, other.room);
    EXPECT_EQ(one.balance, kStartingCoins - kLowestStake);
    ASSERT_NE(one.seating->SeatOf(other.User()), PlayerPosition::NONE);
    const PlayerPosition speaker = other.seating->SeatOf(one.User());
    ASSERT_NE(speaker, PlayerPosition::NONE);

    const std::optional<ui::Bitmap> beforeChat = second.Picture();
    ASSERT_TRUE(beforeChat);
    EXPECT_FALSE(ShowsBubble(*beforeChat, layout.bubbles[speaker]));
    EXPECT_TRUE(ChatReaches(first, second, layout.bubbles[speaker]))
        << first.Output() << second.Output();

    second.Kill();
    const Reading killed = second.Read();
    const std::optional<GameState> firstAtRestart = first.Read().savedGame;
    ASSERT_TRUE(killed.savedGame && firstAtRestart);
    second.Start();
    // Only the app writes its saved game, at each turn of a game that it plays.
    const auto playsOn = [&] {
        const Reading back = second.Read();
        const Reading still = first.Read();
        return back.savedGame && still.savedGame &&
               ProgressOf(*back.savedGame) > ProgressOf(*killed.savedGame) &&
               ProgressOf(*still.savedGame) > ProgressOf(*firstAtRestart);
    };
    ASSERT_TRUE(EventuallyWithin(3, playsOn)) << first.Output() << second.Output();
    const Reading back = second.Read();
    EXPECT_EQ(back.room, killed.room);
    EXPECT_EQ(back.place, killed.place);
    EXPECT_EQ(back.seating->chairs, killed.seating->chairs);
}

}  // namespace
}  // namespace baloot
