#pragma once

#include "shell/screen.h"

namespace baloot {

// Ends once `answered` is set, or when the turn time has run out. The flag must outlive the wait.
engine::Routine CoroutineInterrupter(const Screen& screen, const bool& answered);

// A screen that asks the user one thing and does not wait for ever.
class Prompt : public Screen {
public:
    using Screen::Screen;

protected:
    bool IsUserActive() const;
    engine::Routine WaitForAnswer();
    void MarkAnswered() { answered = true; }

private:
    bool answered = false;
};

}  // namespace baloot
