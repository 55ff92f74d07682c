#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/screen.h"

namespace baloot {

// The social sign-in, which asks only for a name.
class SignInScreen final : public Screen {
public:
    using Answer = std::function<void(std::optional<std::string>)>;

    explicit SignInScreen(engine::SceneObject& object) : Screen(object, Screens::SIGNIN) {}

    // Opens the dialog. However it leaves the stack, it answers once: nothing unless confirmed.
    void Ask(Answer onAnswer);

private:
    void Build() override;
    void OnOpened() override;
    void OnFrame() override;
    void ScreenOutAnimation(bool animation) override;

    void CreateNameField();
    // Without the spaces around it.
    std::string TypedName() const;
    void Give(std::optional<std::string> name);

    ui::Widget base;
    ui::Widget nameTxt;
    ui::Widget okBt;
    Answer answer;
};

}  // namespace baloot
