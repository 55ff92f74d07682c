/*
 * Runs a timed cycle of turns that open the store page or show an interstitial, and keeps a
 * rewarded video ready for when it is asked for. An ad object serves one showing, so each is
 * replaced after use.
 */
#include "services/ads/ads_manager.h"

#include "core/foundations/settings.h"
#include "engine/runtime/log.h"
#include "services/utilities.h"

namespace baloot {
namespace {

constexpr float kSecondsPerTurn = 600;

}  // namespace

void AdsManager::OnFirstFrame() {
    RequestInterstitial();
    CreateAndLoadRewardedAd();
    Run(TakeTurns());
}

// A routine, so that a device on which nothing else happens can sleep until the turn.
engine::Routine AdsManager::TakeTurns() {
    // The wait comes first, so nothing appears until ten minutes after the first frame.
    for (;;) {
        co_await engine::Seconds(kSecondsPerTurn);
        ShowInterstitial();
    }
}

void AdsManager::ShowInterstitial() {
    // With rate starting at 5, the first turn opens the store page, turns 6 to 9 are for ads, and
    // 10 opens the page again. A turn whose ad has not loaded still counts.
    if (rate % kTurnsPerRating == 0) {
        Rate();
    } else if (interstitial.IsLoaded()) {
        interstitial.Show(Use<platform::AdDisplay>());
        RequestInterstitial();
    }
    ++rate;
}

void AdsManager::ShowRewarded() {
    if (!rewardedAd.IsLoaded()) return;
    // The next video is requested when this one closes, not while it plays.
    rewardedAd.Show(Use<platform::AdDisplay>(), [this] { HandleRewardedAdClosed(); });
}

void AdsManager::RequestInterstitial() {
    interstitial = platform::Ad(Shared<Settings>().interstitialAdUnit);
}

void AdsManager::CreateAndLoadRewardedAd() {
    rewardedAd = platform::Ad(Shared<Settings>().rewardedAdUnit);
}

void AdsManager::Rate() {
    engine::LogDebug("rate");
    Utilities::Instance(GetRuntime()).OpenStorePage();
}

}  // namespace baloot
