#include <gtest/gtest.h>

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
    for (std::size_t n = 0; n <= Invitations::kPerInviter; ++n) {
        invitations.Grant(Room("friend", n), "guest" + std::to_string(n), kFriend, 0s);
    }
    EXPECT_FALSE(invitations.Admits(Room("friend", 0), "guest0", 0s));
    EXPECT_TRUE(invitations.Admits(Room("friend", 1), "guest1", 0s));

    // A stranger who fills the guest's share loses its own oldest to the friend, not the friend.
    for (std::size_t n = 0; n < Invitations::kPerGuest; ++n) {
        invitations.Grant(Room("stranger", n), "guest1", {"stranger", "10.0.0.9"}, 1s);
    }
    EXPECT_FALSE(invitations.Admits(Room("stranger", 0), "guest1", 1s));
    EXPECT_TRUE(invitations.Admits(Room("stranger", 1), "guest1", 1s));
    EXPECT_TRUE(invitations.Admits(Room("friend", 1), "guest1", 1s));
}

TEST(InvitationsTest, WhenAllAreTakenTheAddressThatHoldsMostLosesItsOldest) {
    Invitations invitations;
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
    invitations.Grant("room", "guest", kFriend, 10min);
    EXPECT_EQ(invitations.Count(), 1U);
    EXPECT_TRUE(invitations.Admits("room", "guest", Invitations::kLifetime + 9min));
    EXPECT_FALSE(invitations.Admits("room", "guest", Invitations::kLifetime + 10min));
    invitations.ForgetExpired(Invitations::kLifetime + 10min);
    EXPECT_EQ(invitations.Count(), 0U);
}

}  // namespace
}  // namespace server
