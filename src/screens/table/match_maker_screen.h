#pragma once

#include <string>
#include <vector>

#include "screens/common/page.h"

namespace baloot {

// Shown while an online room fills. The online match closes it, one way or the other.
class MatchMakerScreen final : public Page {
public:
    explicit MatchMakerScreen(engine::SceneObject& object) : Page(object, Screens::MATCHMAKER) {}

    // Joins the named room, or any room when the name is empty.
    void Join(const std::string& roomId);

private:
    void Build() override;
    void Subscribe() override;
    void OnOpened() override;
    void OnFrame() override;
    bool IsResting() const override { return !IsShown(); }

    void TotalPlayers(int players);

    ui::Widget busyIcon;
    // One suit for each player in the room.
    std::vector<ui::Widget> symbols;
};

}  // namespace baloot
