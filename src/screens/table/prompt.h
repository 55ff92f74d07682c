#pragma once

#include "shell/screen.h"

namespace baloot {

// Ends once `answered` is set, or when the turn time has run out. The flag must outlive the wait.
engine::Routine CoroutineInterrupter(const Screen& screen, const bool& answered);

// A screen that asks the user one thing and does not wait for ever. While it waits, the back key
// asks the table's leave question, since closing the prompt would leave the question unanswerable.
class Prompt : public Screen {
public:
    using Screen::Screen;

    bool AsksOnBack() const override { return IsShown() && !answered; }
    void BackButtonConfirm() override;

protected:
    bool IsUserActive() const;
    engine::Routine WaitForAnswer();
    void MarkAnswered() { answered = true; }

private:
    bool answered = false;
};

}  // namespace baloot
