#include <gtest/gtest.h>

#include "server/services.h"
#include "server/store/account_store.h"
#include "server/store/social_store.h"

namespace server {
namespace {

using protocol::Status;

class StoredSharesTest : public ServicesTest {
protected:
    StoredSharesTest() {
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

    void Request(const Device& sender, const std::string& recipient, const std::string& data) {
        Answer(*social, sender.social, protocol::SendRequest{{recipient}, "A gift", data});
    }
};

TEST_F(StoredSharesTest, AReporterKeepsItsLatestFewReportsAndTheyExpire) {
    const Device reporter = Open("reporter");
    const std::int64_t start = environment.UnixTime();
    for (int n = 0; n < AccountStore::kReportsPerReporter + 2; ++n) {
        Report(reporter, Open("reported " + std::to_string(n)));
        environment.SkipDate(1);
    }
    EXPECT_EQ(Reports(), AccountStore::kReportsPerReporter);
    EXPECT_EQ(Count("SELECT min(filed) AS count FROM reports"), start + 2);

    environment.SkipDate(std::chrono::seconds(AccountStore::kReportLifetime).count() - 15);
    // The sweep comes ten seconds on.
    Report(Open("other"), reporter);
    Sweep();
    EXPECT_EQ(Reports(), 1 + 5);
}

TEST_F(StoredSharesTest, BeyondTheBoundOnAllReportsTheOldestGo) {
    database->Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO reports SELECT 'r' || i, 'x', 'Rude', ? + i FROM n",
        AccountStore::kMaxReports, environment.UnixTime());
    environment.SkipDate(AccountStore::kMaxReports + 1);
    Report(Open("reporter"), Open("reported"));
    Sweep();
    EXPECT_EQ(Reports(), AccountStore::kMaxReports);
    EXPECT_EQ(Count("SELECT count(*) AS count FROM reports WHERE reporter = 'r1'"), 0);
}

TEST_F(StoredSharesTest, AFullInboxLosesTheOldestOfTheSenderThatHoldsMostOfIt) {
    const auto [recipient, recipientId] = Person("recipient");
    const Device friendly = Person("friend").first;
    Request(friendly, recipientId, "FRIEND");
    std::vector<Device> strangers;
    for (int n = 0; n < 4; ++n) strangers.push_back(Person("stranger " + std::to_string(n)).first);
    for (const Device& stranger : strangers) {
        for (int n = 0; n < SocialStore::kRequestsPerSender; ++n) {
            Request(stranger, recipientId, "S" + std::to_string(n));
        }
    }

    const auto inbox = Answer(*social, recipient.social, protocol::ListRequests{});
    EXPECT_EQ(std::ssize(inbox), SocialStore::kRequestsPerRecipient);
    EXPECT_EQ(inbox.front().data, "FRIEND");
    EXPECT_EQ(
        Count("SELECT count(*) AS count FROM requests GROUP BY sender ORDER BY count LIMIT 1"), 1);
}

TEST_F(StoredSharesTest, ASenderKeepsOneRequestForEachFriendAtMost) {
    const Device sender = Person("sender").first;
    std::vector<std::string> recipients;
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
