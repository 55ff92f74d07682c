#pragma once

#include "engine/runtime/component.h"
#include "platform/ads/ad.h"

namespace baloot {

// Shows an interstitial ad, or now and then the store page, for every ten minutes of running time,
// and a rewarded video when asked. Ads grant nothing. It needs a platform::AdDisplay only when the
// settings name an ad unit.
class AdsManager : public engine::Component {
public:
    using Component::Component;

    void ShowInterstitial();
    // Does nothing unless a video has loaded.
    void ShowRewarded();

private:
    static constexpr int kTurnsPerRating = 5;

    void OnFirstFrame() override;
    engine::Routine TakeTurns();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void HandleRewardedAdClosed() { CreateAndLoadRewardedAd(); }
    void Rate();

    // Counts the interstitial turns, starting with one that asks for a rating.
    int rate = kTurnsPerRating;
    platform::Ad interstitial;
    platform::Ad rewardedAd;
};

}  // namespace baloot
