#pragma once

#include <gmock/gmock.h>

#include <algorithm>

#include "screens/table/game_play_screen.h"
#include "shell/catalogue/audio.h"
#include "shell/ui_manager.h"
#include "sim/table_reader.h"
#include "sim/table_stage.h"
#include "sim/world.h"

namespace baloot {

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "is at " << arg.x << ", " << arg.y;
    return ui::Length(arg - ui::Vec2{static_cast<float>(x), static_cast<float>(y)}) < 0.5F;
}

// An open table with no game behind it. One step of the grid is 12 units.
class TableTest : public testing::Test {
protected:
    // Whatever the server's title data says.
    void SetUp() override {
        screen.Grid().localWaitTimeLimit = 15;
        screen.Grid().serverWaitTimeLimit = 20;
    }
    void TearDown() override { EXPECT_THAT(world.Failures(), testing::IsEmpty()); }

    long TimesPlayed(Audio sound) const {
        return std::ranges::count(device.Hardware().played, static_cast<int>(sound));
    }

    // Empty while the seat's bubble shows no text.
    std::string Said(PlayerPosition seat) const {
        const ui::Widget bubble = table.Named(seat, "ChatBubble");
        return bubble.IsShown() ? bubble.Child(0).Text() : "";
    }

    std::size_t CountObjects() const { return screen.Root().Object()->CountTree(); }

    sim::World world;
    sim::Device& device = AtEmptyTable(world.AddDevice());
    UIManager& shell = device.Shell();
    GamePlayScreen& screen = device.Get<GamePlayScreen>();
    const SkinManager& skin = device.Get<SkinManager>();
    const sim::TableReader table{device};

private:
    static sim::Device& AtEmptyTable(sim::Device& newDevice) {
        sim::OpenEmptyTable(newDevice);
        return newDevice;
    }
};

}  // namespace baloot
