/*
 * Shows a message with either one OK button or a yes and no pair. Build creates all three buttons,
 * and SetMessage then chooses which are seen and keeps the object that asked. Give closes the
 * screen before it raises the answer with that object.
 */
#include "shell/message_screen.h"
#include "shell/screen_pieces.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kClosingSeconds = 0.5F;

}  // namespace

void MessageScreen::SetMessage(engine::ObjectRef source, const std::string& msg,
                               bool confirmation) {
    // These widgets come from Build, so it has to run first.
    okBt.SetActive(!confirmation);
    yesBtn.SetActive(confirmation);
    noBtn.SetActive(confirmation);
    msgText.SetText(msg);
    sourceGO = std::move(source);
}

void MessageScreen::Build() {
    CreateRoot(Skin().PIXEL_LESS_TRANSPARENT, "MessageScreen");
    base = Gui().CreateImage(Skin().BASE_WITH_BORDER, "Base", Root(), {.size = {W(75), W(50)}});

    Localize(CreateHeader(*this, base), UiText::Message);
    CreateCloseButton(*this, base);

    msgText = Gui().CreateText("", base, {MiddleCenter, {W(50), W(10)}, {0, W(5)}}, FontSize(2));
    okBt = CreateAnswerButton(UiText::Ok, 0, &MessageScreen::Positive);
    // Yes and No stand W(18) to either side of the middle, where OK stands alone.
    yesBtn = CreateAnswerButton(UiText::Yes, -W(18), &MessageScreen::Positive);
    noBtn = CreateAnswerButton(UiText::No, W(18), &MessageScreen::Negative);
}

ui::Widget MessageScreen::CreateAnswerButton(UiText text, float x,
                                             void (MessageScreen::*answer)()) {
    ui::Widget button = Gui().CreateButton(Skin().popUpInsideBase, "okBt", base,
                                           {BottomCenter, {W(30), W(10)}, {x, W(8)}});
    CreateLabel(text, button, {.size = {W(25), W(5)}}, FontSize(2));
    // The handler keeps a bare `this`, so the screen must live as long as its buttons can be
    // clicked.
    OnClick(button, std::bind_front(answer, this));
    return button;
}

void MessageScreen::Give(const Answer& answer) {
    // Copied before Close, because ScreenOutAnimation empties the member. Without a source the
    // screen just closes.
    const engine::ObjectRef source = sourceGO;
    Close();
    if (source) answer.Raise(source);
}

void MessageScreen::ScreenInAnimation(bool /*animation*/) {
    Root().SetActive(true);
    PopIn(base, 0);
}

void MessageScreen::ScreenOutAnimation(bool animation) {
    // Cleared on both paths, so the closed screen holds on to no source.
    sourceGO = {};
    if (animation) {
        PopOut(base);
        HideAfter(kClosingSeconds);
    } else {
        SetInactive();
    }
}

}  // namespace baloot
