#pragma once

#include "shell/screen.h"

namespace baloot {

// A screen that covers all behind it, and bounces as a whole when it comes to the front.
class Page : public Screen {
public:
    using Screen::Screen;

protected:
    void ScreenInAnimation(bool animation) override {
        Screen::ScreenInAnimation(animation);
        PopIn(Root());
    }
};

}  // namespace baloot
