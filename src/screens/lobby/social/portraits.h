#pragma once

#include <string>

#include "shell/screen.h"

namespace baloot {

// The framed pictures of the people in one list, and their downloads. Its screen must outlive it.
class Portraits {
public:
    explicit Portraits(const Screen& screen);

    // Shows the placeholder until the picture has been fetched. Answers the frame.
    ui::Widget Create(const ui::Widget& parent, const Placement& placement, const std::string& url,
                      const ui::Sprite& placeholder);
    void StopDownloads() { downloads.StopAll(); }

private:
    const Screen& screen;
    engine::RoutineGroup downloads;
};

}  // namespace baloot
