/*
 * Checks signing in and out, friend lists, requests and challenges between players. Most tests run
 * whole clients against a server, and drop connections, stop the server or skip time to see how
 * both sides recover. The last one calls the services directly, because it has to look at the
 * invitations that a challenge leaves behind. Within a test the steps build on each other, so
 * moving one can change what later ones see.
 */
#include <gmock/gmock.h>

#include "server/players.h"
#include "server/services.h"
#include "server/store/social_store.h"

namespace server {
namespace {

using platform::Document;
using platform::Login;
using platform::Person;
using platform::SocialSession;

// Follows the keys down through nested documents, so {"from", "name"} reads the name inside from.
// An absent key gives "missing", which lets a test assert absence; a value that is found has to be
// text.
std::string TextAt(const Document& document, std::initializer_list<const char*> keys) {
    const Document* at = &document;
    for (const char* key : keys) {
        at = at->Find(key);
        if (at == nullptr) return "missing";
    }
    return *at->AsText();
}

// The player has to be signed in. This is the social id that requests are addressed to, not the
// playerId that challenges use.
std::string UserId(const Player& player) {
    return player.social.Session().value().userId;
}

class SocialTest : public PlayersTest {
protected:
    Result<std::vector<Person>> Send(Player& sender, std::vector<std::string> recipients,
                                     const std::string& data = "CARD") {
        // The picks must be set before asking, as they stand for the player's choice among the
        // friends offered.
        sender.picks = std::move(recipients);
        return Ask<std::vector<Person>>(sender.social, &Social::SendRequest,
                                        platform::RequestDraft{"A gift", data, "Title"});
    }

    std::vector<Document> Inbox(Player& player) {
        const auto result = Ask<Document>(player.social, &Social::FetchRequests);
        // Throws because without a result there is no list to return.
        if (!result.Ok()) throw std::runtime_error("no inbox");
        return *result.value.Find("data")->AsList();
    }

    // Gives player ids, to be compared with playerId and not with UserId.
    std::vector<std::string> Friends(Player& player) {
        std::vector<std::string> ids;
        const auto result =
            Ask<std::vector<platform::Profile>>(player.backend, &Backend::FetchFriends);
        for (const platform::Profile& profile : result.value) ids.push_back(profile.playerId);
        return ids;
    }

    static platform::TextMap ChallengeTo(const Player& target) {
        return {{"TargetId", target.playerId}, {"Message", "M"}, {"Title", "T"}, {"RoomId", "R"}};
    }

    Status Challenge(Player& challenger, const Player& target) {
        const auto result = Ask<Done>(challenger.backend, &Backend::RunScript,
                                      protocol::kChallengeScript, ChallengeTo(target));
        // Leaves time for the push to reach the target, so that callers can look at pushes
        // straight away.
        Pass(1);
        return result.status;
    }
};

TEST_F(SocialTest, AGuestWhoSignsInKeepsTheAccountAndStaysSignedIn) {
    Player& player = Member("سلمى");
    Store(player, {{"BALANCE", 123}});
    const Document profile = Ask<Document>(player.social, &Social::FetchProfile).value;
    EXPECT_EQ(TextAt(profile, {"name"}), "سلمى");
    EXPECT_THAT(TextAt(profile, {"picture", "data", "url"}),
                testing::StartsWith("/baloot/avatars/"));

    // A second client under the same name stands for the restarted game. It is signed in after
    // Initialise alone, and namesAsked staying 0 shows that the player was not prompted again.
    Player& restarted = Launch("سلمى");
    restarted.social.Initialise({});
    Pass(1);
    ASSERT_TRUE(restarted.social.IsSignedIn());
    const auto login = Ask<Login>(restarted.backend, &Backend::LogInWithSocialToken,
                                  restarted.social.Session()->token, restarted.deviceId);
    EXPECT_EQ(login.value.playerId, player.playerId);
    EXPECT_EQ(Stored(restarted), (Statistics{{"BALANCE", 123}}));
    EXPECT_EQ(restarted.namesAsked, 0);

    // Once the whole token lifetime has gone by and the connection is dropped, the client has to
    // get back in by itself for both services to answer.
    network.SkipDate(Config().tokenLifetime.count());
    restarted.port.Drop();
    EXPECT_EQ(Store(restarted, {{"BALANCE", 1}}), Status::Ok);
    EXPECT_TRUE(Ask<Document>(restarted.social, &Social::FetchRequests).Ok());
}

TEST_F(SocialTest, ASignInThatCannotWorkSaysWhy) {
    Player& player = Launch("device");
    const auto signIn = [&] { return Ask<SocialSession>(player.social, &Social::SignIn).status; };
    EXPECT_EQ(signIn(), Status::Cancelled);
    player.name = "two\nlines";
    EXPECT_EQ(signIn(), Status::Invalid);
    network.StopServer();
    EXPECT_EQ(signIn(), Status::Unreachable);
    // Three attempts put the question only twice, so one of them has to fail before the player is
    // asked.
    EXPECT_EQ(player.namesAsked, 2);
    EXPECT_FALSE(player.social.IsSignedIn());
}

TEST_F(SocialTest, SigningOutEndsTheTokenAndTheFriendships) {
    Player& ali = Member("ali");
    Player& badr = Member("badr");
    Player& guest = Guest("guest");
    // Signing in is all it takes here to become friends, while a guest has none.
    EXPECT_EQ(Friends(ali), std::vector{badr.playerId});
    EXPECT_TRUE(Friends(guest).empty());

    // Copied before signing out, since the session is gone afterwards.
    const std::string token = badr.social.Session().value().token;
    badr.social.SignOut();
    Pass(1);
    EXPECT_FALSE(badr.social.IsSignedIn());
    EXPECT_TRUE(Friends(ali).empty());
    // Another client presents the old token, which shows that the server has ended it and not
    // merely that badr's client forgot it.
    EXPECT_EQ(Ask<Login>(guest.backend, &Backend::LogInWithSocialToken, token, "guest").status,
              Status::Denied);
    EXPECT_EQ(Ask<Document>(badr.social, &Social::FetchRequests).status, Status::NotSignedIn);
}

TEST_F(SocialTest, OnlyItsRecipientReadsOrDeletesARequest) {
    Player& ali = Member("ali");
    Player& badr = Member("badr");
    Player& dana = Member("dana");
    EXPECT_EQ(Send(ali, {UserId(badr)}).value.at(0).name, "badr");
    // The two offered are badr and dana; ali is not offered himself.
    EXPECT_EQ(ali.offered.size(), 2U);
    // Empty data leaves the field out of the request, hence "missing" below.
    Send(dana, {UserId(badr)}, "");
    EXPECT_TRUE(Inbox(ali).empty());

    const std::vector<Document> inbox = Inbox(badr);
    ASSERT_EQ(inbox.size(), 2U);
    EXPECT_EQ(TextAt(inbox.front(), {"data"}), "CARD");
    EXPECT_EQ(TextAt(inbox.front(), {"from", "name"}), "ali");
    EXPECT_EQ(TextAt(inbox.front(), {"from", "id"}), UserId(ali));
    EXPECT_EQ(TextAt(inbox.back(), {"data"}), "missing");

    const std::string id = TextAt(inbox.front(), {"id"});
    // The sender tries first, while the request still exists, so NotFound comes from it not being
    // his. Were badr to delete it first, this check would prove nothing.
    EXPECT_EQ(Ask<Done>(ali.social, &Social::DeleteRequest, id).status, Status::NotFound);
    EXPECT_EQ(Ask<Done>(badr.social, &Social::DeleteRequest, id).status, Status::Ok);
    EXPECT_EQ(Inbox(badr), std::vector{inbox.back()});
}

TEST_F(SocialTest, RequestsGoToFriendsOnlyAndCannotCrowdOthersOut) {
    Player& ali = Member("ali");
    Player& badr = Member("badr");
    EXPECT_EQ(Send(ali, {}).status, Status::Cancelled);
    EXPECT_EQ(Send(ali, {UserId(badr), UserId(ali)}).status, Status::Denied);
    // One bad recipient refuses the whole send: badr is a valid choice in these lists, yet his
    // inbox stays empty.
    EXPECT_EQ(Send(ali, {UserId(badr), "nobody"}).status, Status::Denied);
    EXPECT_EQ(Send(ali, {UserId(badr), UserId(badr)}).status, Status::Invalid);
    EXPECT_TRUE(Inbox(badr).empty());

    // Dana sends first, so hers is the oldest request and the one most exposed to being pushed
    // out.
    Send(Member("dana"), {UserId(badr)});
    // The count has to stay above kRequestsPerSender, or the cap is not put to the test. The inbox
    // then holds dana's one request plus ali's capped share.
    for (int count = 0; count < 15; ++count) Send(ali, {UserId(badr)});
    const std::vector<Document> inbox = Inbox(badr);
    EXPECT_EQ(std::ssize(inbox), 1 + SocialStore::kRequestsPerSender);
    EXPECT_EQ(TextAt(inbox.front(), {"from", "name"}), "dana");
}

TEST_F(SocialTest, AChallengeReachesTheFriendAlone) {
    Player& ali = Member("ali");
    Player& badr = Member("badr");
    Player& guest = Guest("guest");
    EXPECT_EQ(Challenge(guest, badr), Status::Denied);
    EXPECT_EQ(Challenge(ali, guest), Status::Denied);
    EXPECT_EQ(Challenge(ali, ali), Status::Denied);

    // The friend's idle client has to find out about the drop, and come back, by itself.
    badr.port.SetOffline(true);
    // Long enough for the server to stop counting badr as reachable, which turns the next
    // challenge into NotFound.
    Pass(20);
    EXPECT_EQ(Challenge(ali, badr), Status::NotFound);
    badr.port.SetOffline(false);
    Pass(5);
    EXPECT_EQ(Challenge(ali, badr), Status::Ok);

    // Exactly one push also shows that the challenge answered with NotFound was not kept and
    // delivered on his return.
    ASSERT_EQ(badr.pushes.size(), 1U);
    EXPECT_EQ(badr.pushes.front().at("default"), "M");
    EXPECT_EQ(badr.pushes.front().at("roomid"), "R");
    // The challenger is not among the parameters ali sent, so it is filled in on the way.
    EXPECT_EQ(badr.pushes.front().at("challenger"), ali.playerId);
    EXPECT_TRUE(ali.pushes.empty() && guest.pushes.empty());
}

TEST_F(SocialTest, AChallengeWhoseAnswerWasLostIsNotSentTwice) {
    Player& ali = Member("ali");
    const Player& badr = Member("badr");
    ali.port.SetDelay(1);
    Outcome<Done> outcome;
    // Called without Ask, which would wait for the answer and leave no moment to cut the
    // connection. The reference wrapper makes the callback fill this outcome and not a copy.
    ali.backend.RunScript(protocol::kChallengeScript, ChallengeTo(badr), std::ref(outcome));
    // With a delay of 1 the request arrives at about 1 and its answer is due at about 2, so a drop
    // at 1.5 falls between: the challenge is carried out, but ali never hears of it.
    Pass(1.5);
    ali.port.Drop();
    EXPECT_EQ(Await(outcome).status, Status::Unreachable);
    // Gives a repeated challenge time to show up before the pushes are counted.
    Pass(10);
    EXPECT_EQ(badr.pushes.size(), 1U);
}

// The rooms admit whom a challenge invites, to the challenger's own rooms only.
TEST_F(ServicesTest, ASuccessfulChallengeInvitesItsTargetToTheChallengersRoom) {
    const Device ali = Open("ali", "Ali");
    Device badr = Open("badr", "Badr");
    const Device guest = Open("guest");
    const Device carl = Open("carl", "Carl");
    const auto challenge = [&](const Device& target, const std::string& room,
                               const std::string& title = "T") {
        const protocol::TextMap parameters = {
            {"TargetId", target.playerId}, {"Message", "M"}, {"Title", title}, {"RoomId", room}};
        return Call(*backend, ali.backend,
                    protocol::RunScript{std::string(protocol::kChallengeScript), parameters})
            .status;
    };
    const auto admits = [&](const std::string& room, const Device& guest) {
        return invitations.Admits(room, guest.playerId, host.Now());
    };

    // A room's name starts with its owner's player id, followed by the invited player's id and a
    // number, or by PRIVATE.
    const std::string ownRoom = ali.playerId + "_" + badr.playerId + "_1";
    const std::string privateRoom = ali.playerId + "_PRIVATE";
    const std::string othersRoom = carl.playerId + "_PRIVATE";
    EXPECT_EQ(challenge(guest, ali.playerId + "_" + guest.playerId + "_1"), Status::Denied);
    EXPECT_EQ(challenge(badr, ownRoom, std::string(201, 'T')), Status::Invalid);
    // These three challenges succeed, yet must invite nobody: two rooms belong to carl, and the
    // third is ali's but names carl as the guest.
    EXPECT_EQ(challenge(badr, othersRoom), Status::Ok);
    EXPECT_EQ(challenge(badr, carl.playerId + "_" + badr.playerId + "_1"), Status::Ok);
    EXPECT_EQ(challenge(badr, ali.playerId + "_" + carl.playerId + "_1"), Status::Ok);
    // Tells the backend that badr has gone, so the challenge finds nobody to deliver to.
    backend->OnClose(badr.backend);
    EXPECT_EQ(challenge(badr, privateRoom), Status::NotFound);
    // Checked before badr returns, because the challenges further down do open ownRoom and
    // privateRoom to him.
    EXPECT_FALSE(admits(ali.playerId + "_" + guest.playerId + "_1", guest));
    EXPECT_FALSE(admits(ownRoom, badr));
    EXPECT_FALSE(admits(privateRoom, badr));
    EXPECT_FALSE(admits(othersRoom, badr));
    EXPECT_FALSE(admits(carl.playerId + "_" + badr.playerId + "_1", badr));
    EXPECT_FALSE(admits(ali.playerId + "_" + carl.playerId + "_1", badr));

    badr.backend = host.Connect(kAddress);
    // The same device logs in to the same account, so the room names built from badr's earlier id
    // still fit.
    Answer(*backend, badr.backend, protocol::DeviceLogin{"badr"});
    EXPECT_EQ(challenge(badr, ownRoom), Status::Ok);
    EXPECT_EQ(challenge(badr, privateRoom), Status::Ok);
    EXPECT_TRUE(admits(ownRoom, badr));
    EXPECT_TRUE(admits(privateRoom, badr));
    // An invitation admits the challenged player alone, not whoever knows the room's name.
    EXPECT_FALSE(admits(ownRoom, carl));
}

}  // namespace
}  // namespace server
