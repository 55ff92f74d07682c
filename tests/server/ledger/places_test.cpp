#include <gtest/gtest.h>

#include <map>
#include <string>

#include "server/ledger/places.h"
#include "server/ledger/rate_shares.h"

namespace server {
namespace {

using std::chrono::milliseconds;

// Takes a place as a caller does: the holding that gives way leaves first.
struct Ledger {
    Places places;
    Places::Holding last = 0;

    std::optional<Places::Holding> Take(const std::string& source) {
        const Places::Verdict verdict = places.Ask(source);
        if (!verdict.admitted) return std::nullopt;
        if (verdict.givesWay) places.Release(*verdict.givesWay);
        places.Take(++last, source);
        return last;
    }
};

TEST(PlacesTest, AnAddressKeepsToItsShareAndAWiderNetworkOnlyWhileScarce) {
    Ledger ledger{Places(2, 20)};
    for (const char* source :
         {"2001:db8:0:100::/64", "2001:db8:0:101::/64", "2001:db8:0:102::/64"}) {
        EXPECT_TRUE(ledger.Take(source));
        EXPECT_TRUE(ledger.Take(source));
        EXPECT_FALSE(ledger.Take(source)) << "the address's share binds at once";
    }
    EXPECT_EQ(ledger.places.Of("2001:db8:0:100::/56"), 6U) << "beyond its share of 4: room is left";
    for (int address = 0; address < 6; ++address) {
        EXPECT_TRUE(ledger.Take("192.0.2." + std::to_string(address)));
    }
    // Half the places are taken now: the /56 is beyond its share, and its /48 not.
    EXPECT_FALSE(ledger.Take("2001:db8:0:103::/64"));
    EXPECT_TRUE(ledger.Take("2001:db8:0:200::/64"));
    ledger.places.Release(1);
    ledger.places.Release(2);
    EXPECT_FALSE(ledger.Take("2001:db8:0:103::/64")) << "the /56 still holds 4";
    ledger.places.Release(3);
    EXPECT_TRUE(ledger.Take("2001:db8:0:103::/64"));
}

TEST(PlacesTest, WhenFullTheNewestHoldingOfTheBiggestHolderGivesWay) {
    Ledger ledger{Places(10, 6)};
    for (int count = 0; count < 3; ++count) ledger.Take("198.51.100.1");  // 1, 2, 3
    ledger.Take("198.51.100.2");                                          // 4
    ledger.Take("198.51.100.2");                                          // 5
    ledger.Take("192.0.2.1");                                             // 6

    const Places::Verdict stranger = ledger.places.Ask("203.0.113.1");
    EXPECT_TRUE(stranger.admitted);
    EXPECT_EQ(stranger.givesWay, 3U) << "the newest of the one that holds 3";
    EXPECT_FALSE(ledger.places.Ask("198.51.100.1").admitted) << "it would hold as much again";
    EXPECT_FALSE(ledger.places.Ask("198.51.100.2").admitted) << "it would then hold as much";
    EXPECT_TRUE(ledger.places.Ask("192.0.2.1").admitted);

    // Two that hold as much: the one whose newest holding is newer gives way, whatever its name.
    ledger.Take("203.0.113.1");
    EXPECT_EQ(ledger.places.Ask("203.0.113.2").givesWay, 5U);
    ledger.Take("203.0.113.2");
    ledger.Take("203.0.113.3");
    // Everybody holds one now: nobody's only holding gives way to a newcomer's.
    EXPECT_EQ(ledger.places.Of("198.51.100.1"), 1U);
    EXPECT_FALSE(ledger.places.Ask("203.0.113.4").admitted);
}

TEST(PlacesTest, AWiderNetworkCountsForItsShare) {
    // Three /64s of one /56 hold 2 each, so the /56 holds 6 of its 8, more for its share than an
    // address that holds 2 of its 4.
    Ledger ledger{Places(4, 8)};
    for (const char* source :
         {"2001:db8:0:100::/64", "2001:db8:0:101::/64", "2001:db8:0:102::/64"}) {
        ledger.Take(source);
        ledger.Take(source);
    }
    ledger.Take("192.0.2.1");
    ledger.Take("192.0.2.1");
    EXPECT_EQ(ledger.places.Ask("203.0.113.1").givesWay, 6U);
    EXPECT_FALSE(ledger.places.Ask("2001:db8:0:103::/64").admitted);
}

TEST(RateSharesTest, AnAddressAndItsNetworksSpendTheirOwnAndOnlyTheBusyGiveWayWhenAllIsSpent) {
    const Rate address{.perSecond = 10, .burst = 10};
    const Rate overall{.perSecond = 100, .burst = 16};
    RateShares hard(address, overall);
    RateShares spares(address, overall, Sparing{.least = {.perSecond = 1, .burst = 3}});
    const milliseconds now{1000};
    for (RateShares* shares : {&hard, &spares}) {
        EXPECT_TRUE(shares->Spend("192.0.2.1", 10, now));
        EXPECT_FALSE(shares->Spend("192.0.2.1", 1, now)) << "its own burst binds";
        EXPECT_TRUE(shares->Spend("192.0.2.2", 6, now));
    }
    // All is spent: a newcomer waits under the hard rule and passes under the other, as long as
    // it spends no more than is spared.
    EXPECT_FALSE(hard.Spend("192.0.2.3", 1, now));
    EXPECT_TRUE(spares.Spend("192.0.2.3", 3, now));
    EXPECT_FALSE(spares.Spend("192.0.2.3", 1, now));
    EXPECT_FALSE(spares.Spend("192.0.2.2", 1, now)) << "it has spent more than is spared";
    EXPECT_TRUE(spares.Spend("192.0.2.3", 1, now + milliseconds(1000)));
    EXPECT_TRUE(spares.Spend("192.0.2.1", 1, now + milliseconds(1000)));

    // A /56 of five /64s may spend twice an address's burst while all is scarce.
    RateShares networks(address, {.perSecond = 1, .burst = 100});
    for (int half = 0; half < 5; ++half) {
        EXPECT_TRUE(networks.Spend("2001:db8:0:10" + std::to_string(half) + "::/64", 10, now));
    }
    EXPECT_TRUE(networks.Spend("192.0.2.1", 10, now));
    EXPECT_FALSE(networks.Spend("2001:db8:0:105::/64", 1, now)) << "scarce, its /56 spent 50 of 20";
    EXPECT_TRUE(networks.Spend("2001:db8:1:100::/64", 1, now));
}

// Three addresses that want 100 a second each and one that wants 20, against 100 in all: the
// light one waits only where nothing but a household's part is spared.
TEST(RateSharesTest, EvenPartsHoldTheBusiestAndNotOneThatSendsLessThanItsPart) {
    const Rate address{.perSecond = 1000, .burst = 1000};
    const Rate overall{.perSecond = 100, .burst = 16};
    const Rate household{.perSecond = 1, .burst = 3};
    for (const bool evenParts : {false, true}) {
        RateShares shares(address, overall, Sparing{.least = household, .evenParts = evenParts});
        std::map<std::string, int> refused;
        for (milliseconds now{0}; now < milliseconds(10'000); now += milliseconds(100)) {
            for (const char* busy : {"192.0.2.1", "192.0.2.2", "192.0.2.3"}) {
                if (!shares.Spend(busy, 10, now)) ++refused[busy];
            }
            if (!shares.Spend("192.0.2.9", 2, now)) ++refused["192.0.2.9"];
        }
        EXPECT_EQ(refused["192.0.2.9"] == 0, evenParts) << evenParts;
        // Each busy address gets about its part, a quarter of the hundred a second.
        if (evenParts) {
            EXPECT_GT(refused["192.0.2.1"], 50);
        }
    }
}

}  // namespace
}  // namespace server
