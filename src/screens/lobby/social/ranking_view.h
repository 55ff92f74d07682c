#pragma once

#include <vector>

#include "protocol/backend.h"
#include "screens/lobby/social/portraits.h"

namespace baloot {

// One ranking: the first three on a podium, and the others in a list.
class RankingView : ScreenPart {
public:
    // It fills both panels.
    RankingView(Screen& screen, const ui::Widget& podiumPanel, const ui::Widget& listPanel);

    // Replaces what it showed. The place of a player without a name or a picture stays empty.
    void Populate(const std::vector<protocol::LeaderboardEntry>& entries);
    bool HasRows() const { return list.ChildCount() > 0; }
    void SetActive(bool active) const;

private:
    void CreatePodiumPlace(std::size_t index, const protocol::LeaderboardEntry& entry);
    void CreateListRow(std::size_t index, const protocol::LeaderboardEntry& entry);

    ui::Widget podium;
    ui::Widget list;
    Portraits portraits;
};

}  // namespace baloot
