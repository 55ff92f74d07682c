/*
 * Drives the table's chat both ways: taps in the popup must come out as short coded messages such
 * as "0:3", and messages published to the shell must appear as bubbles at the sender's seat. The
 * popup tests open the chat through OfferChat, while `sent` records what the screen emits. Layout
 * tests measure the buttons in both languages and on two screen shapes.
 */
#include "shell/table_chat.h"

#include "services/player/player_data.h"
#include "shell/widgets/language_manager.h"
#include "table_fixture.h"

namespace baloot {
namespace {

using enum PlayerPosition;

class TableChatTest : public TableTest {
protected:
    // The chat comes back after the projects prompt.
    void OfferChat(GameMode mode) {
        // The mode is set first because the offer depends on it: TUTORIAL gets no chat button,
        // CLASSIC does.
        shell.gameMode = mode;
        screen.ChoosingProjects(false);
    }

    // Declared before the subscription that fills it, so it is destroyed after it.
    std::vector<std::string> sent;
    engine::Subscription sending =
        screen.onMsgSendListener.Subscribe([this](const std::string& msg) { sent.push_back(msg); });
};

TEST(FormatMessage, BreaksOnlyLongPhrases) {
    EXPECT_EQ(FormatMessage("a b c"), "a b c");
    // Seven words break after the second and again after three more. In the next case the doubled
    // space acts as an empty word, so the break already follows "a".
    EXPECT_EQ(FormatMessage("a b c d e f g"), "a b \nc d e \nf g ");
    EXPECT_EQ(FormatMessage("a  b c"), "a  \nb c ");
}

TEST_F(TableChatTest, ATapSendsOneMessageAndClosesThePopup) {
    OfferChat(GameMode::TUTORIAL);
    EXPECT_FALSE(device.Find("chatGO"));
    OfferChat(GameMode::CLASSIC);
    device.Tap("chatGO");
    device.Tap("chatTextBtn_3");
    // A second tap while the popup is closing must not send again; ElementsAre below would show
    // the extra message.
    device.TryTap(device.Find("chatTextBtn_3"));
    world.Advance(1);
    EXPECT_FALSE(device.CanTap(device.Find("chatTextBtn_3")));
    EXPECT_TRUE(device.CanTap(device.Find("homeBtnGO")));
    EXPECT_EQ(Said(SOUTH), "");

    device.Tap("chatGO");
    device.Tap("emojiGO");
    device.Tap("emojiBtn_17");
    EXPECT_THAT(sent, testing::ElementsAre("0:3", "1:17"));
}

TEST_F(TableChatTest, AnOpenPopupStaysAwayWhenTheDealEnds) {
    OfferChat(GameMode::CLASSIC);
    device.Tap("chatGO");
    screen.DealOver();
    world.Advance(1);
    EXPECT_FALSE(device.Find("chatBoxGO"));
    OfferChat(GameMode::CLASSIC);
    EXPECT_FALSE(device.CanTap(device.Find("chatTextBtn_0")));
}

TEST_F(TableChatTest, ThePhrasesFillTheirRowsInEitherLanguage) {
    const ui::Widget page = table.Named("chatBoxInsideGO");
    for (const bool english : {true, false}) {
        device.Record().SetLanguage(english ? "english" : "arabic");
        LanguageManager::Instance(device.GetRuntime()).ChangeLanguage(english);
        shell.GetGamePlayScreen();

        std::map<float, float> rowEnds;
        for (const ui::Widget& button : page.Children()) {
            const ui::Vec2 middle = button.LocalPosition();
            // A row is known by its height and starts at the page's left edge. `end` refers into
            // the map, so the assignment below moves the row's end on for the next button.
            float& end = rowEnds.try_emplace(middle.y, -page.Size().x / 2).first->second;
            EXPECT_GE(middle.x - button.Size().x / 2, end) << button.Name();
            end = middle.x + button.Size().x / 2;
        }
        // Allows a gap of 0 to 30 units at the right: on a page 600 wide, rows end between 270 and
        // 300.
        for (const auto& [y, end] : rowEnds) EXPECT_NEAR(end, page.Size().x / 2 - 15, 15);
    }
}

TEST(TableChatShape, ThePhrasesStartAtTheTopOfThePageOnEitherShape) {
    for (const float aspectRatio : {9.0F / 16, 9.0F / 19.5F}) {
        sim::World world{{.aspectRatio = aspectRatio}};
        sim::Device& device = world.AddDevice();
        sim::OpenEmptyTable(device);
        const sim::TableReader table{device};
        EXPECT_FLOAT_EQ(table.Named("chatTextBtn_0").LocalPosition().y,
                        table.Named("emojiBtn_0").LocalPosition().y)
            << aspectRatio;
    }
}

TEST_F(TableChatTest, AMessageShowsAtItsSendersSeatForThreeSeconds) {
    shell.PublishMsg("EAST", "0:3");
    shell.PublishMsg("NORTH", "1:7");
    world.Advance(2.9);
    EXPECT_EQ(Said(EAST), device.Text(ChatText{3}));
    EXPECT_TRUE(table.Named(NORTH, "Emoji").IsShown());
    EXPECT_EQ(table.Named(NORTH, "Emoji").GetSprite(), skin.EMOJI_ICONS[7]);
    world.Advance(0.2);
    for (const PlayerPosition seat : kSeats) {
        EXPECT_FALSE(table.Named(seat, "ChatBubbleBase").IsShown());
    }
}

TEST_F(TableChatTest, WhatCannotBeShownIsDropped) {
    shell.PublishMsg("a stranger", "0:3");
    for (const char* msg : {"", "3", "2:0", "-1:0", "0:-1", "0:999", "1:20", "1:-1"}) {
        shell.PublishMsg("EAST", msg);
    }
    for (const PlayerPosition seat : kSeats) {
        EXPECT_FALSE(table.Named(seat, "ChatBubbleBase").IsShown());
    }
    // Parts that are no numbers count as 0 and a third part is ignored, so this shows phrase 0.
    shell.PublishMsg("EAST", "x:y:z");
    EXPECT_EQ(Said(EAST), device.Text(ChatText{0}));
}

}  // namespace
}  // namespace baloot
