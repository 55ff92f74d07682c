#pragma once

#include <string>

#include "screens/common/screen_part.h"

namespace baloot {

// The framed pictures of the people in one list, and their downloads.
class Portraits : ScreenPart {
public:
    explicit Portraits(Screen& screen) : ScreenPart(screen) {}

    // Shows the placeholder until the picture has been fetched. Answers the frame.
    ui::Widget Create(const ui::Widget& parent, const Placement& placement, const std::string& url,
                      const ui::Sprite& placeholder);
    void StopDownloads() { routines.StopAll(); }
};

}  // namespace baloot
