#pragma once

#include <map>
#include <string>

#include "shell/screen.h"

namespace baloot {

// The banner that slides in from the top when a friend challenges the player. Between challenges
// its root waits above the top edge.
class NotificationScreen final : public Screen {
public:
    explicit NotificationScreen(engine::SceneObject& object)
        : Screen(object, Screens::NOTIFICATION) {}

    // Shows a challenge as soon as the player is logged in. It replaces an earlier one.
    void RecordNotification(const std::map<std::string, std::string>& data);

private:
    void Build() override;
    void OnFrame() override;
    // A notification that waits for the login is shown in the frame that the login answer brings.
    bool IsResting() const override;

    ui::Widget CreateAnswerButton(const ui::Widget& body, const ui::Sprite& face, const char* name,
                                  UiText label, float y) const;
    void ShowPendingNotification();
    void HideNotification();
    void SlideTo(float y);
    bool CanAccept() const;
    void Accept();

    ui::Widget msgGO;
    ui::Widget acceptBtn;
    std::string msg;
    std::string roomId;
    bool notificationPending = false;
    // Judged once for each showing.
    bool isAffordable = false;
    engine::RoutineHandle timeOut;
    engine::RoutineHandle slide;
};

}  // namespace baloot
