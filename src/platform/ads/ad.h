#pragma once

#include <functional>
#include <string>
#include <utility>

namespace platform {

// Where ads appear.
class AdDisplay {
public:
    virtual ~AdDisplay() = default;

    // Covers the game until the player closes the ad, and then calls `closed`, which may be empty.
    virtual void ShowAd(const std::string& unit, std::function<void()> closed) = 0;
};

// One showing of an ad unit. Without a unit it never loads.
class Ad {
public:
    Ad() = default;
    explicit Ad(std::string unit) : unit(std::move(unit)) {}

    bool IsLoaded() const { return !unit.empty(); }

    // Uses a loaded ad up.
    void Show(AdDisplay& display, std::function<void()> closed = {}) {
        display.ShowAd(std::exchange(unit, {}), std::move(closed));
    }

private:
    std::string unit;
};

}  // namespace platform
