#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screens/common/pop_up.h"

namespace baloot {

// The social sign-in, which asks only for a name.
class SignInScreen final : public PopUp {
public:
    using Answer = std::function<void(std::optional<std::string>)>;

    explicit SignInScreen(engine::SceneObject& object) : PopUp(object, Screens::SIGNIN) {}

    // Opens the dialog. However it leaves the stack, it answers once: nothing unless confirmed.
    void Ask(Answer onAnswer);

private:
    void Build() override;
    void OnOpened() override;
    void OnFrame() override;
    bool IsResting() const override { return !IsShown(); }
    void ScreenOutAnimation(bool animation) override;

    void CreateNameField();
    // Without the spaces around it.
    std::string TypedName() const;
    void Give(std::optional<std::string> name);

    ui::Widget nameTxt;
    ui::Widget okBt;
    Answer answer;
};

}  // namespace baloot
