#pragma once

#include <string>

#include "shell/screen.h"

namespace baloot {

// The popup that shows one message, with OK or with YES and NO. A new message replaces the one that
// is showing, whose source then gets no answer.
class MessageScreen final : public Screen {
public:
    using Answer = engine::Event<const engine::ObjectRef&>;

    explicit MessageScreen(engine::SceneObject& object) : Screen(object, Screens::MESSAGE) {}

    // Raised once, with the message's source, for OK or YES and for NO. A message without a source
    // and one that is closed in any other way raise neither.
    Answer onPositive;
    Answer onNegative;

    void SetMessage(engine::ObjectRef source, const std::string& msg, bool confirmation);
    // Each closes the popup and gives its answer.
    void Positive() { Give(onPositive); }
    void Negative() { Give(onNegative); }

private:
    void Build() override;
    void ScreenInAnimation(bool animation) override;
    void ScreenOutAnimation(bool animation) override;
    ui::Widget CreateAnswerButton(UiText text, float x, void (MessageScreen::*answer)());
    void Give(const Answer& answer);

    ui::Widget base;
    ui::Widget msgText;
    ui::Widget okBt;
    ui::Widget yesBtn;
    ui::Widget noBtn;
    // Empty from the moment the popup begins to close.
    engine::ObjectRef sourceGO;
};

}  // namespace baloot
