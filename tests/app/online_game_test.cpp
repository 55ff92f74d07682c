/*
 * Plays online games between simulated devices and a simulated server, in simulated time. The
 * parameterised tests hand whole seeded games to PlayOnlineGame, which reports a fault by
 * throwing. The others steer single devices through match-making, dropped connections, restarts
 * and lost saves, and check screens, balances and turns. They share the fixture's world, in which
 * the order of adding devices decides who enters a room first and so is its master.
 */
#include "sim/online/online_game.h"

#include "core/flow/game_manager.h"
#include "core/foundations/constants.h"
#include "online_fixture.h"
#include "services/backend/backend_manager.h"
#include "services/chat/chat_manager.h"
#include "services/saved_game/save_load_manager.h"

namespace baloot {
namespace {

// One whole game to replay. The first option is the number of people, where 0 leaves the choice to
// the seed.
struct SimulatedGame {
    std::uint64_t seed;
    sim::OnlineOptions options;
};

class SimulatedGameTest : public testing::TestWithParam<SimulatedGame> {};

TEST_P(SimulatedGameTest, SatisfiesTheReferees) {
    sim::BatchGame game({.seed = GetParam().seed}, 1);
    EXPECT_NO_THROW(sim::PlayOnlineGame(game, GetParam().options));
}

// Each test is named after its seed, so a failure tells which game to replay. GoogleTest needs
// unique names, so no seed may occur twice within one suite.
INSTANTIATE_TEST_SUITE_P(Online, SimulatedGameTest,
                         testing::Values(SimulatedGame{1, {2, false}}, SimulatedGame{2, {1, true}},
                                         SimulatedGame{3, {2, true}}, SimulatedGame{4, {3, true}},
                                         SimulatedGame{5, {4, true}}),
                         [](const auto& game) { return "Seed" + std::to_string(game.param.seed); });

// Games that long runs found at fault, with as many people as their seeds choose: a retried login
// whose connection dropped before the lobby, devices that all came back in time for the last move
// and caught up with the log through the end of the game in one frame, a player who kept
// choosing stakes beyond the balance until the others' room had closed, match-making masters
// whose app froze or whose connection fell silent before they could open the game, who must not
// be barred as squatters are, and a master that was sent to the background and one that was slow
// to take over on a bad network, who must be back in a game long before a squatter is.
INSTANTIATE_TEST_SUITE_P(
    FoundAtFault, SimulatedGameTest,
    testing::Values(SimulatedGame{722562232, {0, true}}, SimulatedGame{722563812, {0, true}},
                    SimulatedGame{722571230, {0, true}}, SimulatedGame{722566934, {0, true}},
                    SimulatedGame{722575033, {0, true}}, SimulatedGame{722575643, {0, true}},
                    SimulatedGame{1231101264, {0, false}}, SimulatedGame{1240700120, {0, true}},
                    SimulatedGame{1240700253, {0, true}}, SimulatedGame{1240801192, {0, true}},
                    SimulatedGame{1798638332, {0, true}}, SimulatedGame{1798639560, {0, true}},
                    SimulatedGame{1798643190, {0, true}}),
    [](const auto& game) { return "Seed" + std::to_string(game.param.seed); });

class OnlineTest : public OnlineFixture {
protected:
    // Ann is added before a test body adds anyone else, so she is the first device, enters the
    // room first and is its master.
    sim::Device& ann = AddPerson();
};

TEST_F(OnlineTest, TheCountdownDrawsNearerForEachNewcomerAndChargesOnce) {
    AddPerson();
    EnterRoom();
    // With two people in the room the game has to open between 11.5 and 14 seconds after the
    // second one entered: the first check fails if it is early, the wait if it is late.
    world.Advance(11.5);
    EXPECT_TRUE(ann.IsShown(Screens::MATCHMAKER));
    ann.WaitFor(Screens::GAME, 2.5);

    // The stake is taken once, 4000 - 300 = 3700; a second charge would leave 3400.
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins - kLowestStake);
    EXPECT_EQ(ann.Shell().playMode, PlayMode::TWOPLAYER);
    const Seats& seats = ann.Shell().players;
    EXPECT_EQ(seats[PlayerPosition::EAST]->Name(), world.Devices().back().Record().GetUserName());
    EXPECT_TRUE(seats[PlayerPosition::NORTH]->IsBot());
    EXPECT_EQ(seats[PlayerPosition::WEST]->AvatarUrl(), "/baloot/avatars/guest/2.png");
}

TEST_F(OnlineTest, WhoeverDropsOrRestartsInMatchMakingIsRefundedAndNotSeated) {
    sim::Device& bob = AddPerson();
    sim::Device& cat = AddPerson();
    EnterRoom();
    // Ann loses her connection and Bob his whole app, which are two different ways out of the same
    // room. Only Cat stays, so her game must count one player.
    ann.Port().Drop();
    bob.Restart();

    WaitForMessage(ann, ann.Text(MessageText::ServerTimeOut));
    // Bob's app has started afresh, so he signs in again before his balance is read.
    bob.SignIn();
    cat.WaitFor(Screens::GAME);
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins);
    EXPECT_EQ(bob.Record().GetBalance(), kStartCoins);
    EXPECT_EQ(cat.Shell().playMode, PlayMode::ONEPLAYER);
}

TEST_F(OnlineTest, AChallengeThatNobodyAnswersIsRefunded) {
    ann.Shell().SetPlayMode(2);
    ann.Shell().SetGameMode(GameMode::CHALLENGE);
    ann.Shell().GetMatchMakerScreen("duel");
    // The challenge is still open after 15 seconds, with the stake held at 3700. It has to give up
    // within the next 2 seconds and bring the balance back to 4000.
    world.Advance(15);
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins - kLowestStake);

    ann.WaitFor(Screens::HOME, 2);
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins);
    EXPECT_FALSE(Network(ann).IsInRoom());
}

TEST_F(OnlineTest, ASearchWithoutAServerEndsAtHomeAndTheNextOneWorks) {
    world.GetNetwork().StopServer();
    ann.Get<NetworkManager>().JoinPrivateRoom("mine");
    WaitForMessage(ann, ann.Text(MessageText::ServerTimeOut));
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins);

    world.GetNetwork().StartServer();
    // The message from the failed search is still open and has to be dismissed before the home
    // screen's buttons can be used for the next one.
    ann.TapText(ann.Text(UiText::Ok));
    StartGame();
}

TEST_F(OnlineTest, ALoginNeverLeadsOutOfATrainingGame) {
    ann.Tap("offlineBtnGO");
    ann.WaitFor(Screens::GAME);
    ann.Port().Drop();
    world.Advance(1);
    // Starts the login by hand while the training game is on screen. The extra second after the
    // lobby is reached gives a wrong change of screen time to show itself.
    ann.Get<BackendManager>().GetRealtimeToken();
    world.WaitUntil("the lobby", [this] { return Network(ann).IsInLobby(); });
    world.Advance(1);
    EXPECT_TRUE(ann.IsShown(Screens::GAME));
    EXPECT_FALSE(ann.IsShown(Screens::BUSY));
}

TEST_F(OnlineTest, ChatReachesTheSendersSeatAlsoAfterARestart) {
    sim::Device& bob = AddPerson();
    StartGame();
    bob.Restart();
    PlayUntil([&] { return bob.IsShown(Screens::GAME); });
    world.Advance(1);

    std::vector<std::string> heard;
    const auto listening = ann.Get<ChatManager>().onMsgRecievedListener.Subscribe(
        [&](const std::string& sender, const std::string& msg) {
            heard = {sender, msg};
        });
    bob.Get<ChatManager>().SendChatMessage("1:7");
    world.Advance(1);
    // The sender is compared with the id that Ann's own table holds for the east seat, so the
    // message must lead to the seat at which Bob sits for her.
    EXPECT_EQ(heard,
              (std::vector<std::string>{ann.Shell().players[PlayerPosition::EAST]->Id(), "1:7"}));
}

TEST_F(OnlineTest, ADamagedSavedGameMattersOnlyWhenNobodyCanHandOverTheGame) {
    sim::Device& bob = AddPerson();
    StartGame();
    PlayUntilTurn(ann, 12);
    // The file is cut to 100 bytes between Kill and Start, when no running app can write it anew
    // and before the next start reads it.
    const auto restartDamaged = [](sim::Device& device) {
        device.Kill();
        device.Files().files[SaveLoadManager::kSavedGame].resize(100);
        device.Start();
    };

    // Bob is still playing and can hand over the game, so Ann gets on from turn 12 to 16 despite
    // the damage. Once he is killed too, her damaged file is all that is left and the game is
    // lost.
    restartDamaged(ann);
    PlayUntilTurn(ann, 16);

    bob.Kill();
    restartDamaged(ann);
    WaitForMessage(ann, ann.Text(MessageText::GameLost));
}

TEST_F(OnlineTest, APlayerWithoutASavedGameAsksUntilALiveMasterAnswers) {
    AddPerson();
    sim::Device& cat = AddPerson();
    StartGame();
    PlayUntilTurn(cat, 4);
    cat.Kill();
    cat.Files().files.erase(SaveLoadManager::kSavedGame);
    // Ann entered first and is the master whom Cat would ask, but she no longer answers. Cat has
    // no file either, so she can reach turn 4 again only with help from Bob.
    ann.Port().SetOffline(true);
    cat.Start();
    PlayUntil([&] { return Network(cat).GetTurn() >= 4; }, 20);
}

TEST_F(OnlineTest, APlayerWhoComesBackAloneCatchesUpWithTheMovesMadeMeanwhile) {
    sim::Device& bob = AddPerson();
    StartGame();
    ann.Kill();
    PlayUntilTurn(bob, 30);
    // Bob played on to turn 30 without Ann. With him gone as well, no other player can hand her
    // the game, and she has to replay the moves that she missed.
    bob.Kill();

    healthySince = world.Now();
    ann.Start();
    PlayUntil([this] { return static_cast<bool>(ann.FindText(ann.Text(UiText::FetchingData))); });
    // The interface is not updated while the missed moves are replayed, so this flag has to be
    // back on when the replay ends, even if a drop cuts it short.
    EXPECT_FALSE(ann.Shell().updateUI);
    PlayUntil([this] { return Network(ann).GetTurn() >= 30; }, 10);

    // A drop in the middle of the replay must not leave it switched on.
    ann.Port().Drop();
    PlayUntil([this] { return ann.Shell().updateUI && !ann.IsShown(Screens::BUSY); }, 15);
    EXPECT_FALSE(GameManager::Instance(ann.GetRuntime()).isTimeMachineActive);
    // The goal is relative because the drop may have come at any turn; eight more turns show that
    // the game really goes on.
    PlayUntilTurn(ann, Network(ann).GetTurn() + 8);
}

// The idle notice is still in the stack, in which there is no home screen yet.
TEST_F(OnlineTest, ASeatLostAfterARestartEndsOnTheHomeScreen) {
    StartGame();
    ann.Restart();
    PlayUntil([this] { return ann.IsShown(Screens::GAME); });
    ann.Shell().SetPlayerStatus(PlayerStatus::IDLE);
    ann.Port().SetOffline(true);
    // Ann stays away long enough for her seat to be given up, so that coming back online finds no
    // game to return to.
    world.Advance(320);
    ann.Port().SetOffline(false);

    WaitForMessage(ann, ann.Text(MessageText::GameLost));
    ann.TapText(ann.Text(UiText::Ok));
    world.Advance(1);
    EXPECT_EQ(ann.Describe(), "HomeScreen");
    EnterRoom();
    ann.WaitFor(Screens::GAME);
    // The stake of the lost game is not returned and the new game takes another: 4000 - 2 * 300 =
    // 3400.
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins - 2 * kLowestStake);
}

TEST_F(OnlineTest, AGameThatEndsWithoutAConnectionIsSettledOnceDespiteARestart) {
    sim::Device& bob = AddPerson();
    StartGame();
    PlayUntil([this] { return GameManager::Instance(ann.GetRuntime()).IsGameOver(); }, 4000);
    world.Advance(1);
    // Both connections are cut before either device shows the result, so each app has to settle
    // the game later, after its restart.
    for (sim::Device* device : {&ann, &bob}) {
        device->Port().Drop();
        device->Port().SetOffline(true);
    }
    ann.WaitFor(Screens::GAMEOVER);
    bob.WaitFor(Screens::GAMEOVER);

    for (sim::Device* device : {&ann, &bob}) {
        device->Port().SetOffline(false);
        device->Restart();
        device->SignIn();
        EXPECT_EQ(device->Record().GetMatches(), 1);
    }
    // Either player may have won, so only the sum is fixed: 2 * (4000 - 300) = 7400 plus one first
    // reward. Settling twice would add to it or to the count of matches.
    EXPECT_EQ(ann.Record().GetBalance() + bob.Record().GetBalance(),
              2 * (kStartCoins - kLowestStake) + Constants::rewards.front());
}

TEST_F(OnlineTest, APrivateRoomThatIsNotTheUsersSendsItHome) {
    const sim::Device& bob = AddPerson();
    // The name is made from Bob's user id, so Ann asks for a private room that belongs to him.
    Network(ann).JoinPrivateRoom(Network(bob).GetUserId() + NetworkManager::kPrivateRoomSuffix);
    WaitForMessage(ann, ann.Text(MessageText::ServerTimeOut));
    EXPECT_EQ(ann.Record().GetBalance(), kStartCoins);
}

// The rooms take only display names, which an older server's stored names need not be.
TEST_F(OnlineTest, ANameThatIsNoDisplayNameIsCutToOneAtTheTable) {
    sim::Device& bob = AddPerson();
    std::string shown;
    for (int letters = 0; letters < 25; ++letters) shown += "ب";
    // The name has 29 characters: a control character that reverses the text direction, 25 letters
    // and 3 more. Only the 25 letters may reach the table, without the control character in front
    // or the rest behind.
    bob.GetRuntime().Use<platform::RealtimeClient>().SetNickName("\u202E" + shown + "لوت");
    StartGame();
    EXPECT_EQ(ann.Shell().players[PlayerPosition::EAST]->Name(), shown);
}

// Match-making ends a room whose master does not open the game soon after the countdown.
// The server's budgets per address leave room for a household behind one home router.
class HouseholdTest : public OnlineFixture {
protected:
    static constexpr const char* kRouter = "198.51.100.7";

    HouseholdTest() {
        for (int person = 0; person < 4; ++person) AddPerson(kRouter);
    }
};

TEST_F(HouseholdTest, FourFriendsBehindOneAddressPlayComeBackAndChat) {
    StartGame();
    sim::Device& ann = world.Devices().front();
    sim::Device& dan = world.Devices().back();
    for (const sim::Device& device : world.Devices()) {
        EXPECT_EQ(Network(device).GetRoomPlayerCount(), 4);
    }

    dan.Restart();
    // The game screen alone is not enough, as it can be shown before the connection is back; Dan
    // must also be in the room for his message to reach the others.
    PlayUntil([&] { return dan.IsShown(Screens::GAME) && Network(dan).IsInRoom(); });
    PlayFor(5);
    std::vector<std::string> heard;
    const auto listening = ann.Get<ChatManager>().onMsgRecievedListener.Subscribe(
        [&](const std::string& /*sender*/, const std::string& msg) { heard.push_back(msg); });
    dan.Get<ChatManager>().SendChatMessage("0:3");
    world.Advance(1);
    // Messages are collected rather than overwritten, so one that arrived twice would fail here.
    EXPECT_EQ(heard, std::vector<std::string>{"0:3"});
    PlayUntilTurn(dan, Network(dan).GetTurn() + 8);
}

class SquatterTest : public OnlineFixture {
protected:
    explicit SquatterTest(server::Config config = {}) : OnlineFixture(std::move(config)) {}

    // Ann's device only holds the room that it made, as a changed client could.
    platform::RealtimeClient& Squat() {
        // Works on the realtime client directly, past the app's own match-making, so Ann's app
        // never opens the game as a master should.
        auto& client = ann.GetRuntime().Use<platform::RealtimeClient>();
        client.JoinRoom("", kLongStay);
        world.WaitUntil("the squatted room", [&] { return client.Room() != nullptr; });
        return client;
    }

    // Returns without waiting for a room, for tests in which the player may be sent home again.
    // PressStart is for those in which a room must follow.
    static void TapStart(sim::Device& device) {
        device.GetCanvas().Drag({}, {-300, 0});
        device.Tap("classicBtnGO");
        device.Tap("startGO");
    }

    void PressStart(sim::Device& device) {
        TapStart(device);
        world.WaitUntil("a room", [&] { return Network(device).IsInRoom(); });
    }

    // Both times are in milliseconds, 300,000 being five minutes, so the squatted room does not
    // run out by itself during the 90 seconds that the players are given.
    static constexpr protocol::RoomTerms kLongStay{
        .maxPlayers = kSeatCount, .playerTtl = 300'000, .roomTtl = 300'000};

    sim::Device& ann = AddPerson();
    sim::Device& bob = AddPerson();
};

// A second account of the squatter's comes and goes, by the room's name and by match-making, while
// the players press START again whenever they are sent home, as people do.
TEST_F(SquatterTest, PlayersWhoKeepPressingStartAreDealtWithinNinetySeconds) {
    sim::Device& cat = AddPerson();
    sim::Device& sam = AddPerson();
    const std::string squatted = Squat().Room()->name;
    auto& accomplice = sam.GetRuntime().Use<platform::RealtimeClient>();
    TapStart(bob);
    TapStart(cat);

    int visits = 0;
    double nextVisit = world.Now();
    // Acts every 5 seconds, leaving a room if the accomplice is in one and joining otherwise. Odd
    // visits use match-making and even ones the room's name: in by match-making at 0, out at 5, in
    // by name at 10, out at 15, if each join succeeds.
    const auto comeOrGo = [&] {
        if (world.Now() < nextVisit) return;
        nextVisit += 5;
        if (accomplice.Room() != nullptr) return accomplice.LeaveRoom();
        accomplice.JoinRoom(++visits % 2 == 0 ? squatted : "", kLongStay);
    };
    // Called at every step, so it does one thing at a time: a message is dismissed first, and
    // START is tapped at a later step. A player who is already in a match is left alone, or the
    // search would be started twice.
    const auto pressStartAgain = [&](sim::Device& device) {
        if (!device.IsShown(Screens::HOME)) return;
        if (device.FindText(device.Text(MessageText::ServerTimeOut))) {
            device.TapText(device.Text(UiText::Ok));
        } else if (!Network(device).IsInMatch()) {
            TapStart(device);
        }
    };
    world.WaitUntil(
        "both players dealt",
        [&] {
            comeOrGo();
            pressStartAgain(bob);
            pressStartAgain(cat);
            return bob.IsShown(Screens::GAME) && cat.IsShown(Screens::GAME);
        },
        90);
}

class SquattedRoomTest : public SquatterTest {
protected:
    static constexpr std::chrono::seconds kOpeningDeadline{5};

    SquattedRoomTest() : SquatterTest({.openingDeadline = kOpeningDeadline}) {}
};

TEST_F(SquattedRoomTest, ItsPlayerTakesOverAndIsDealtAndItsMasterMakesNoOtherForAWhile) {
    platform::RealtimeClient& squatter = Squat();
    PressStart(bob);
    // Twelve seconds of countdown for two players, then 5 for the deadline that the idle master
    // misses and 3 to spare: Bob has 20 seconds to be dealt.
    const double twoPlayers = 12;
    world.WaitUntil(
        "Bob dealt", [&] { return bob.IsShown(Screens::GAME); },
        twoPlayers + kOpeningDeadline.count() + 3);
    EXPECT_TRUE(Network(bob).IsMasterClient());
    EXPECT_EQ(bob.Record().GetBalance(), kStartCoins - kLowestStake);
    EXPECT_EQ(squatter.Room(), nullptr);

    bool refused = false;
    const auto listening = squatter.onJoinRefused.Subscribe([&] { refused = true; });
    // An empty name asks for match-making instead of a certain room; this is what the former
    // master is denied for now.
    squatter.JoinRoom("", {.maxPlayers = kSeatCount});
    world.WaitUntil("the refusal", [&] { return refused; });
}

class ShortLivedTokenTest : public OnlineFixture {
protected:
    ShortLivedTokenTest() : OnlineFixture({.tokenLifetime = std::chrono::seconds(20)}) {}
};

TEST_F(ShortLivedTokenTest, AnExpiredTokenIsReplacedOnTheWayBack) {
    sim::Device& ann = AddPerson();
    StartGame();
    // Plays for as long as a token lives, 20 seconds, so the one from the sign-in has expired by
    // the time the connection drops. Coming back needs a new one.
    PlayFor(20);
    const platform::Turn turn = Network(ann).GetTurn();
    ann.Port().Drop();
    PlayUntilTurn(ann, turn + 4);
}

}  // namespace
}  // namespace baloot
