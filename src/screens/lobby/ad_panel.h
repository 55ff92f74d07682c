#pragma once

#include "engine/runtime/component.h"
#include "platform/ads/ad.h"

namespace baloot {

// Shows an ad as a plain panel over every screen, until the player closes it. It stands beside the
// widget factory and makes itself the device's platform::AdDisplay.
class AdPanel final : public engine::Component, public platform::AdDisplay {
public:
    using Component::Component;

    void ShowAd(const std::string& unit, std::function<void()> closed) override;

private:
    void OnCreated() override { GetRuntime().Provide<platform::AdDisplay>(*this); }
    void OnDestroyed() override { GetRuntime().Withdraw<platform::AdDisplay>(); }
};

}  // namespace baloot
