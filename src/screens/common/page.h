#pragma once

#include "shell/screen.h"

namespace baloot {

// A screen that covers all behind it, and bounces as a whole when it comes to the front.
class Page : public Screen {
public:
    using Screen::Screen;

protected:
    void ScreenInAnimation(bool animation) override;

private:
    // While the bounce shrinks the page below its full size, the screen behind shows at the edges.
    // An unseen margin around the page takes the taps there.
    void GuardTheEdges();

    ui::Widget edgeGuard;
};

}  // namespace baloot
