/*
 * Asks the player for a name and passes it to the one callback kept in answer. Ask stores the
 * callback and opens the dialog; while it shows, OnFrame limits the length of the name and enables
 * the confirm button only if the name is not blank. Confirming and leaving both end in Give, which
 * empties answer, so the first of them decides the result.
 */
#include "screens/lobby/social/sign_in_screen.h"

#include <utility>

#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "protocol/backend.h"
#include "screens/lobby/lobby_widgets.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

using enum alignment;

constexpr ui::Color kHintColor{1, 1, 1, 0.4F};

}  // namespace

void SignInScreen::Ask(Answer onAnswer) {
    answer = std::move(onAnswer);
    Shell().Open(Id());
}

void SignInScreen::Build() {
    CreatePopUp("SignInScreen", {MiddleCenter, {W(75), W(60)}, {0, H(10)}});
    Localize(CreateHeader(*this, base), UiText::Login);
    CreateCloseButton(*this, base);
    CreateLabel(UiText::NamePrompt, base, {MiddleCenter, {W(65), W(10)}, {0, W(9)}}, FontSize(2));
    CreateNameField();
    okBt = CreateConfirmButton(*this, base, UiText::Ok);
    OnClick(okBt, [this] {
        // The name goes out before Close, since leaving the screen gives nothing and would use up
        // the answer first.
        Give(TypedName());
        Close();
    });
}

void SignInScreen::CreateNameField() {
    const ui::Widget field = Gui().CreateImage(Skin().popUpInsideBase, "nameField", base,
                                               {MiddleCenter, {W(65), W(11)}, {0, -W(5)}});
    const ui::Vec2 line{W(60), W(7)};
    const ui::Widget hint =
        Gui().CreateText("hint", field, {.size = line, .color = kHintColor}, FontSize(3));
    Localize(hint, UiText::YourName);
    nameTxt = Gui().CreateText("", field, {.size = line}, FontSize(3));
    field.AddInputField(nameTxt, hint);
}

void SignInScreen::OnOpened() {
    okBt.SetInteractable(!TypedName().empty());
    Use<ui::Canvas>().BeginTyping(nameTxt.Parent());
}

void SignInScreen::OnFrame() {
    if (!IsShown()) return;
    nameTxt.SetText(engine::FirstCharacters(nameTxt.Text(), protocol::kMaxDisplayNameCharacters));
    okBt.SetInteractable(!TypedName().empty());
}

void SignInScreen::ScreenOutAnimation(bool animation) {
    Screen::ScreenOutAnimation(animation);
    Give(std::nullopt);
}

std::string SignInScreen::TypedName() const {
    std::string name = nameTxt.Text();
    // A name of spaces alone ends up empty here, as npos erases everything. On the next line npos
    // + 1 then wraps to 0, which removes nothing more.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

void SignInScreen::Give(std::optional<std::string> name) {
    // The callback is taken out before it runs, so it may call Ask again without its new answer
    // being lost.
    if (const Answer waiting = std::exchange(answer, {})) waiting(std::move(name));
}

}  // namespace baloot
