#pragma once

#include <string>

#include "shell/screen.h"

namespace baloot {

// A framed body over a darkened screen. It grows from nothing when it comes to the front.
class PopUp : public Screen {
public:
    using Screen::Screen;

protected:
    // Takes the place of CreateRoot, and makes `base`.
    void CreatePopUp(const std::string& name, const Placement& placement) {
        CreateRoot(Skin().PIXEL_LESS_TRANSPARENT, name);
        base = Gui().CreateImage(Skin().BASE_WITH_BORDER, "Base", Root(), placement);
    }

    void ScreenInAnimation(bool animation) override {
        Screen::ScreenInAnimation(animation);
        PopIn(base, 0, kScaleSeconds);
    }

    static constexpr float kScaleSeconds = 0.25F;

    ui::Widget base;
};

}  // namespace baloot
