#pragma once

#include "shell/screen.h"

namespace baloot {

// A screen that asks the user one thing and does not wait for ever.
class Prompt : public Screen {
public:
    using Screen::Screen;

protected:
    bool IsUserActive() const;
    // Ends with the user's answer, or when the turn time has run out.
    engine::Routine CoroutineInterrupter();
    void MarkAnswered() { answered = true; }

private:
    bool answered = false;
};

}  // namespace baloot
