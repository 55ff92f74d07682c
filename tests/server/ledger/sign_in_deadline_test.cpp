#include "platform/social/document.h"
#include "server/players.h"

namespace server {
namespace {

using platform::Document;

class SignInDeadlineTest : public PlayersTest {};

// The server closes a connection that has not signed in by the deadline. The clients hold none
// open while idle, so a player who never signs in to the social service sees the same answers
// as before, however long the game has been left alone.
TEST_F(SignInDeadlineTest, AGuestWhoNeverSignsInToTheSocialServiceMeetsNoNewError) {
    Player& guest = Guest("guest-device");
    guest.social.Initialise({});
    Pass(1);
    EXPECT_TRUE(guest.social.IsInitialised());

    for (int round = 0; round < 3; ++round) {
        Pass(40);
        EXPECT_EQ(Ask<Document>(guest.social, &Social::FetchRequests).status, Status::NotSignedIn);
        EXPECT_TRUE(Ask<std::int64_t>(guest.backend, &Backend::FetchServerTime).Ok());
    }
    guest.name = "Guest";
    EXPECT_TRUE(Ask<platform::SocialSession>(guest.social, &Social::SignIn).Ok());
    Pass(40);
    EXPECT_TRUE(Ask<Document>(guest.social, &Social::FetchRequests).Ok());
}

}  // namespace
}  // namespace server
