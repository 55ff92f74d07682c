/*
 * Fills the server's tables of reports and social requests past their bounds and checks which rows
 * remain. The tests act through the services, over a device's or a bare connection, and then count
 * rows in the database or list an inbox. Those on the age and the total number of reports move the
 * date with SkipDate and call Sweep before they count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "server/services.h"
#include "server/store/account_store.h"
#include "server/store/social_store.h"

namespace server {
namespace {

using protocol::Status;

class StoredSharesTest : public ServicesTest {
protected:
    StoredSharesTest() {
        // The tests sign up dozens of people, many of them from one address, so the sign-up limits
        // are set far above that.
        Configure({.signUpsPerAddress = {1e6, 1e6}, .signUpsOverall = {1e6, 1e6}});
    }

    std::int64_t Reports() { return Count("SELECT count(*) AS count FROM reports"); }

    void Report(const Device& reporter, const Device& reported) {
        Answer(*backend, reporter.backend, protocol::FileReport{reported.playerId, "Rude"});
    }

    // A person signed in to the social service, and its id there.
    std::pair<Device, std::string> Person(const std::string& name) {
        const Device device = Open(name);
        return {device, Answer(*social, device.social, protocol::SignIn{name, name}).userId};
    }

    // Somebody signed in to the social service alone, from the address, and its id there.
    std::pair<ConnectionId, std::string> PersonAt(const std::string& name,
                                                  const std::string& address) {
        const ConnectionId connection = host.Connect(address);
        return {connection, Answer(*social, connection, protocol::SignIn{name, name}).userId};
    }

    void Request(ConnectionId sender, const std::string& recipient, const std::string& data) {
        Answer(*social, sender, protocol::SendRequest{{recipient}, "A gift", data});
    }

    void Request(const Device& sender, const std::string& recipient, const std::string& data) {
        Request(sender.social, recipient, data);
    }
};

TEST_F(StoredSharesTest, AReporterKeepsItsLatestFewReportsAndTheyExpire) {
    const Device reporter = Open("reporter");
    const std::int64_t start = environment.UnixTime();
    for (int n = 0; n < AccountStore::kReportsPerReporter + 2; ++n) {
        Report(reporter, Open("reported " + std::to_string(n)));
        // A second between reports gives them distinct dates, so it is certain which are the
        // oldest.
        environment.SkipDate(1);
    }
    EXPECT_EQ(Reports(), AccountStore::kReportsPerReporter);
    // Reports were filed at start, start + 1 and so on. Two are too many, so the oldest left is
    // from start + 2.
    EXPECT_EQ(Count("SELECT min(filed) AS count FROM reports"), start + 2);

    environment.SkipDate(std::chrono::seconds(AccountStore::kReportLifetime).count() - 15);
    // The sweep comes ten seconds on.
    Report(Open("other"), reporter);
    Sweep();
    // At the sweep the reporter's last five reports are 4, 3, 2, 1 and 0 seconds short of the
    // lifetime. One of exactly that age still stays, which makes 5, and the one just filed makes
    // 6.
    EXPECT_EQ(Reports(), 1 + 5);
}

TEST_F(StoredSharesTest, BeyondTheBoundOnAllReportsTheOldestGo) {
    // Rows go straight into the table, each from another reporter, so the bound per reporter plays
    // no part. Row i is dated i seconds ahead, which makes r1 the oldest.
    database->Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO reports SELECT 'r' || i, 'x', 'Rude', ? + i FROM n",
        AccountStore::kMaxReports, environment.UnixTime());
    // Passes the date of the last inserted row, so that the report filed next is the newest.
    environment.SkipDate(AccountStore::kMaxReports + 1);
    Report(Open("reporter"), Open("reported"));
    Sweep();
    EXPECT_EQ(Reports(), AccountStore::kMaxReports);
    EXPECT_EQ(Count("SELECT count(*) AS count FROM reports WHERE reporter = 'r1'"), 0);
}

// Strangers fill the recipient's inbox after a friend's gift: from a few addresses, a few /64s of
// one /48, or each once from an address of its own.
TEST_F(StoredSharesTest, AFriendsGiftSurvivesAFullInboxOfStrangersRequests) {
    struct Crowd {
        int strangers;
        int requestsEach;
        std::function<std::string(int)> address;
    };
    const std::vector<Crowd> crowds = {
        {4, SocialStore::kRequestsPerSender, [](int n) { return "10.0.1." + std::to_string(n); }},
        {40, 1, [](int n) { return "10.0.2." + std::to_string(n % 2); }},
        {40, 1, [](int n) { return "2001:db8:0:" + std::to_string(n % 8) + "::/64"; }},
        {SocialStore::kRequestsPerRecipient, 1,
         [](int n) { return "10.0.3." + std::to_string(n); }},
    };
    for (std::size_t index = 0; index < crowds.size(); ++index) {
        const Crowd& crowd = crowds[index];
        // The prefix gives each crowd its own recipient, friend and strangers, so no inbox carries
        // over.
        const std::string round = std::to_string(index) + " ";
        const auto [recipient, recipientId] = PersonAt(round + "recipient", "10.0.0.2");
        Request(PersonAt(round + "friend", "10.0.0.3").first, recipientId, "FRIEND");
        for (int n = 0; n < crowd.strangers; ++n) {
            const ConnectionId stranger =
                PersonAt(round + "stranger " + std::to_string(n), crowd.address(n)).first;
            for (int each = 0; each < crowd.requestsEach; ++each) {
                Request(stranger, recipientId, "S" + std::to_string(each));
            }
        }

        const auto inbox = Answer(*social, recipient, protocol::ListRequests{});
        EXPECT_EQ(std::ssize(inbox), SocialStore::kRequestsPerRecipient) << index;
        // The list starts with the oldest request. The gift came first and must still lead, with
        // the first stranger's request right behind it.
        EXPECT_EQ(inbox.front().data, "FRIEND") << index;
        EXPECT_EQ(inbox.at(1).from.name, round + "stranger 0") << index;
    }
}

TEST_F(StoredSharesTest, ASenderKeepsOneRequestForEachFriendAtMost) {
    const Device sender = Person("sender").first;
    std::vector<std::string> recipients;
    // The <= makes kMaxFriends + 1 recipients, enough for the last request to push out the one to
    // friend 0.
    for (std::uint32_t n = 0; n <= protocol::kMaxFriends; ++n) {
        recipients.push_back(Person("friend " + std::to_string(n)).second);
    }
    for (const std::string& recipient : recipients) Request(sender, recipient, "GIFT");
    EXPECT_EQ(Count("SELECT count(*) AS count FROM requests"), SocialStore::kRequestsOfSender);
    EXPECT_EQ(Count("SELECT count(*) AS count FROM requests WHERE recipient = (SELECT user_id "
                    "FROM people WHERE name = 'friend 0')"),
              0);
}

}  // namespace
}  // namespace server
