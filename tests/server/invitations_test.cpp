/*
 * Tests which invitations survive when a limit is reached or time runs out. Grant takes a room, a
 * guest, an inviter with account and address, and a time; Admits then tells whether that guest may
 * still enter that room. The caller passes the time as a duration, so expiry is tested without
 * waiting. The limits come from the class's own constants, so the loops follow when those change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/rooms/invitations.h"

namespace server {
namespace {

using namespace std::chrono_literals;

constexpr Invitations::Inviter kFriend{"friend", "10.0.0.1"};

std::string Room(const std::string& inviter, std::size_t number) {
    return inviter + "_" + std::to_string(number);
}

TEST(InvitationsTest, AnInviterAndAGuestKeepOnlyTheirLatestFew) {
    Invitations invitations;
    // One grant more than an inviter may keep, each to another guest so that no guest's box fills
    // up; the oldest goes.
    for (std::size_t n = 0; n <= Invitations::kPerInviter; ++n) {
        invitations.Grant(Room("friend", n), "guest" + std::to_string(n), kFriend, 0s);
    }
    EXPECT_FALSE(invitations.Admits(Room("friend", 0), "guest0", 0s));
    EXPECT_TRUE(invitations.Admits(Room("friend", 1), "guest1", 0s));

    // A stranger who fills the guest's box loses its own newest, not the friend's.
    for (std::size_t n = 0; n < Invitations::kPerGuest; ++n) {
        // The guest already holds the friend's invitation, so the last of these kPerGuest grants
        // is one too many.
        invitations.Grant(Room("stranger", n), "guest1", {"stranger", "10.0.0.9"}, 1s);
    }
    EXPECT_TRUE(invitations.Admits(Room("stranger", 0), "guest1", 1s));
    EXPECT_FALSE(invitations.Admits(Room("stranger", Invitations::kPerGuest - 1), "guest1", 1s));
    EXPECT_TRUE(invitations.Admits(Room("friend", 1), "guest1", 1s));
}

// Throwaway accounts from a few networks challenge the friend after the host has invited it.
TEST(InvitationsTest, AnInvitationGivenSurvivesStrangersFromAFewNetworks) {
    struct Crowd {
        std::size_t accounts;
        std::vector<std::string> addresses;
    };
    // These four differ only in the fourth group, so they share their first 48 bits.
    const std::vector<std::string> oneSlash48 = {"2001:db8:0:1::/64", "2001:db8:0:2::/64",
                                                 "2001:db8:0:103::/64", "2001:db8:0:ff04::/64"};
    for (const Crowd& crowd : {Crowd{8, {"10.0.0.8", "10.0.0.9"}},
                               Crowd{40, {"10.0.0.8", "10.0.0.9"}}, Crowd{40, oneSlash48}}) {
        Invitations invitations;
        invitations.Grant(Room("host", 0), "friend", {"host", "10.0.0.1"}, 0s);
        for (std::size_t n = 0; n < crowd.accounts; ++n) {
            const std::string stranger = "throwaway" + std::to_string(n);
            // The accounts take the addresses in turn: 40 accounts over two addresses make 20
            // each, and over four 10 each.
            invitations.Grant(Room(stranger, 0), "friend",
                              {stranger, crowd.addresses[n % crowd.addresses.size()]}, 1s);
        }
        EXPECT_TRUE(invitations.Admits(Room("host", 0), "friend", 1s)) << crowd.accounts;
        // The earliest stranger keeps its place too; later ones don't push it out.
        EXPECT_TRUE(invitations.Admits(Room("throwaway0", 0), "friend", 1s));
    }
}

// The one inviter who holds two loses its newest to a newcomer; then each holds one, and a holder's
// only invitation never goes to make room for another's only one.
TEST(InvitationsTest, AFullBoxGivesWayOnlyFromAHolderOfMoreThanOne) {
    Invitations invitations;
    std::vector<std::string> names;
    for (std::size_t n = 0; n <= Invitations::kPerGuest; ++n) names.push_back(Room("inviter", n));
    const auto grant = [&](const std::string& room, const std::string& account,
                           const std::string& address) {
        invitations.Grant(room, "guest", {account, address}, 0s);
    };
    grant("first", "twice", "10.0.1.1");
    grant("second", "twice", "10.0.1.1");
    // With the two above, these kPerGuest - 2 single invitations fill the box exactly. Each has
    // its own account and address.
    for (std::size_t n = 2; n < Invitations::kPerGuest; ++n) {
        grant(names[n], names[n], "10.0.1." + std::to_string(n));
    }
    grant("late", "late", "10.0.2.1");
    EXPECT_TRUE(invitations.Admits("late", "guest", 0s));
    EXPECT_TRUE(invitations.Admits("first", "guest", 0s));
    EXPECT_FALSE(invitations.Admits("second", "guest", 0s));

    // Nobody holds two any more, so this time the newcomer itself is turned away.
    grant("later", "later", "10.0.2.2");
    EXPECT_FALSE(invitations.Admits("later", "guest", 0s));
    for (const std::string room : {"first", "late"})
        EXPECT_TRUE(invitations.Admits(room, "guest", 0s));
    for (std::size_t n = 2; n < Invitations::kPerGuest; ++n) {
        EXPECT_TRUE(invitations.Admits(names[n], "guest", 0s)) << names[n];
    }
}

TEST(InvitationsTest, WhenAllAreTakenTheAddressThatHoldsMostLosesItsOldest) {
    Invitations invitations;
    // Each grant has its own account and guest, so only the overall limit and the shared address
    // come into play.
    for (std::size_t n = 0; n < Invitations::kMaxInvitations; ++n) {
        const std::string stranger = "stranger" + std::to_string(n);
        invitations.Grant(Room(stranger, 0), "victim" + std::to_string(n), {stranger, "10.0.0.9"},
                          0s);
    }
    invitations.Grant(Room("friend", 0), "guest", kFriend, 1s);
    EXPECT_EQ(invitations.Count(), Invitations::kMaxInvitations);
    EXPECT_TRUE(invitations.Admits(Room("friend", 0), "guest", 1s));
    EXPECT_FALSE(invitations.Admits(Room("stranger0", 0), "victim0", 1s));
    EXPECT_TRUE(invitations.Admits(Room("stranger1", 0), "victim1", 1s));
}

TEST(InvitationsTest, AnInvitationExpiresAndIsThenForgotten) {
    Invitations invitations;
    invitations.Grant("room", "guest", kFriend, 0s);
    // The same room and guest again renew the entry instead of adding one. It now runs out at
    // kLifetime + 10min, and is already refused at that very moment.
    invitations.Grant("room", "guest", kFriend, 10min);
    EXPECT_EQ(invitations.Count(), 1U);
    EXPECT_TRUE(invitations.Admits("room", "guest", Invitations::kLifetime + 9min));
    EXPECT_FALSE(invitations.Admits("room", "guest", Invitations::kLifetime + 10min));
    invitations.ForgetExpired(Invitations::kLifetime + 10min);
    EXPECT_EQ(invitations.Count(), 0U);
}

}  // namespace
}  // namespace server
