/*
 * Checks that a waiting roster gives way to a newer one in a socket's queue, and that the bytes
 * booked per socket, per address and in all decide which socket is dropped. The fixture's callback
 * lists the dropped sockets in order.
 */
#include <gmock/gmock.h>

#include "server/net/outboxes.h"

namespace server {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(OutboxTest, ARosterThatIsReplacedBeforeItsWriteBeganIsNotSent) {
    Outbox outbox;
    EXPECT_EQ(outbox.PushReplacing("roster 1"), 0U);
    outbox.Push("move");
    EXPECT_EQ(outbox.PushReplacing("roster 2"), 0U) << "the first is being written";
    outbox.Push("notice");
    // The result is the 8 bytes of "roster 2", which left the queue unsent.
    EXPECT_EQ(outbox.PushReplacing("roster 3"), 8U);

    std::vector<std::string> written;
    for (; !outbox.Empty(); outbox.PopFront()) written.push_back(outbox.Front());
    EXPECT_THAT(written, ElementsAre("roster 1", "move", "notice", "roster 3"));
}

class OutboxesTest : public testing::Test {
protected:
    Outboxes outboxes{{.perSocket = 100, .perAddress = 250, .total = 400},
                      [this](Outboxes::Socket socket) { dropped.push_back(socket); }};
    std::vector<Outboxes::Socket> dropped;
};

TEST_F(OutboxesTest, ASocketBeyondItsShareIsDropped) {
    outboxes.Add(1, "10.0.0.1", 60);
    outboxes.Remove(1, 60);
    outboxes.Add(1, "10.0.0.1", 100);
    EXPECT_THAT(dropped, IsEmpty());
    outboxes.Add(1, "10.0.0.1", 1);
    EXPECT_THAT(dropped, ElementsAre(1));
    EXPECT_EQ(outboxes.Total(), 0U);
}

TEST_F(OutboxesTest, AnAddressOrAllBeyondTheirShareLoseTheSocketThatHoldsMostNotTheNewcomer) {
    outboxes.Add(1, "10.0.0.9", 90);
    outboxes.Add(2, "10.0.0.9", 95);
    outboxes.Add(3, "10.0.0.1", 10);
    // 90 + 95 + 80 = 265 passes the address's 250, so its largest, socket 2, goes.
    outboxes.Add(4, "10.0.0.9", 80);
    EXPECT_THAT(dropped, ElementsAre(2));

    outboxes.Add(5, "10.0.0.2", 90);
    outboxes.Add(6, "10.0.0.2", 95);
    outboxes.Add(7, "10.0.0.3", 50);
    EXPECT_THAT(dropped, ElementsAre(2, 6));
    EXPECT_EQ(outboxes.Total(), 90U + 10 + 80 + 90 + 50);

    outboxes.Forget(3);
    // 310 + 95 = 405 passes 400. Socket 8 holds 95, yet 1 goes with 90, since its address holds
    // most: 90 + 80 = 170.
    outboxes.Add(8, "10.0.0.4", 95);
    EXPECT_THAT(dropped, ElementsAre(2, 6, 1));
}

}  // namespace
}  // namespace server
