#include "shell/message_screen.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kClosingSeconds = 0.5F;

}  // namespace

void MessageScreen::SetMessage(engine::ObjectRef source, const std::string& msg,
                               bool confirmation) {
    okBt.SetActive(!confirmation);
    yesBtn.SetActive(confirmation);
    noBtn.SetActive(confirmation);
    msgText.SetText(msg);
    sourceGO = std::move(source);
}

void MessageScreen::Build() {
    GUIBaseClass& gui = Gui();
    const SkinManager& skin = Skin();
    CreateRoot(skin.PIXEL_LESS_TRANSPARENT, "MessageScreen");
    base = gui.CreateImage(skin.BASE_WITH_BORDER, "Base", Root(), {MiddleCenter, {W(75), W(50)}});

    const ui::Widget header =
        gui.CreateImage(skin.itemsBase, "Header", base, {TopCenter, {W(70), W(10)}, {0, -W(6)}});
    Localize(gui.CreateText("MESSAGE", header, {MiddleCenter, {W(25), W(5)}}, FontSize(2)),
             UiText::Message);

    const ui::Widget close =
        gui.CreateButton(skin.redBtnBaseWbdr, "close", base, {TopRight, {W(10), W(10)}});
    gui.CreateImage(skin.closeX, "icon", close, {MiddleCenter, {W(4), W(4)}});
    OnClick(close, [this] { Close(); });

    msgText = gui.CreateText("", base, {MiddleCenter, {W(50), W(10)}, {0, W(5)}}, FontSize(2));
    okBt = CreateAnswerButton("OK", UiText::Ok, 0, &MessageScreen::Positive);
    yesBtn = CreateAnswerButton("YES", UiText::Yes, -W(18), &MessageScreen::Positive);
    noBtn = CreateAnswerButton("NO", UiText::No, W(18), &MessageScreen::Negative);
}

ui::Widget MessageScreen::CreateAnswerButton(const char* caption, UiText text, float x,
                                             void (MessageScreen::*answer)()) {
    ui::Widget button = Gui().CreateButton(Skin().popUpInsideBase, "okBt", base,
                                           {BottomCenter, {W(30), W(10)}, {x, W(8)}});
    Localize(Gui().CreateText(caption, button, {MiddleCenter, {W(25), W(5)}}, FontSize(2)), text);
    OnClick(button, std::bind_front(answer, this));
    return button;
}

void MessageScreen::Give(const Answer& answer) {
    const engine::ObjectRef source = sourceGO;
    Close();
    if (source) answer.Raise(source);
}

void MessageScreen::ScreenInAnimation(bool /*animation*/) {
    Root().SetActive(true);
    PopIn(base, 0);
}

void MessageScreen::ScreenOutAnimation(bool animation) {
    sourceGO = {};
    if (animation) {
        PopOut(base);
        HideAfter(kClosingSeconds);
    } else {
        SetInactive();
    }
}

}  // namespace baloot
