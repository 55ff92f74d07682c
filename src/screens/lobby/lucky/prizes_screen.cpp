/*
 * Fills a pop-up with one row for each entry of a fixed table, from the three aces down to any
 * three cards. Build makes the pop-up, the well and the list, and hands the list to CreatePrizeRow
 * once for each entry. That writes the name and the coins on the right, then lets CreateExamples
 * draw one or two sample hands on the left. The coins come from GetReward, so the list and the
 * prize rules cannot drift apart.
 */
#include "screens/lobby/lucky/prizes_screen.h"

#include <optional>

#include "screens/common/pieces.h"
#include "screens/lobby/lobby_widgets.h"
#include "screens/lobby/lucky/lucky_hand.h"
#include "shell/screen_pieces.h"

namespace baloot {
namespace {

using enum alignment;
using CardSuit::Clubs, CardSuit::Diamonds, CardSuit::Hearts, CardSuit::Spades;
using enum CardType;
using enum LuckyCardsType;

struct PrizeRow {
    const char* name;
    LuckyCardsType type;
    UiText label;
    LuckyTriple example;
    // Empty for the aces alone, whose single hand then stands in the middle.
    std::optional<LuckyTriple> otherExample;
};

// Runs are shown rising, the only order in which they win.
constexpr PrizeRow kRows[] = {
    {"acesBase", ACES, UiText::ThreeAces, {{{Ace, Hearts}, {Ace, Spades}, {Ace, Diamonds}}}, {}},
    {"trailBase",
     TRAIL,
     UiText::Trail,
     {{{King, Hearts}, {King, Clubs}, {King, Diamonds}}},
     LuckyTriple{{{Seven, Clubs}, {Seven, Hearts}, {Seven, Spades}}}},
    {"straightBase",
     STRAIGHT,
     UiText::Straight,
     {{{Queen, Clubs}, {King, Clubs}, {Ace, Clubs}}},
     LuckyTriple{{{Seven, Diamonds}, {Eight, Diamonds}, {Nine, Diamonds}}}},
    {"sequenceBase",
     SEQUENCE,
     UiText::Sequence,
     {{{Queen, Diamonds}, {King, Clubs}, {Ace, Hearts}}},
     LuckyTriple{{{Seven, Clubs}, {Eight, Diamonds}, {Nine, Spades}}}},
    {"sameSuitBase",
     FLUSH,
     UiText::SameSuit,
     {{{King, Spades}, {Ten, Spades}, {Seven, Spades}}},
     LuckyTriple{{{Jack, Diamonds}, {Nine, Diamonds}, {Seven, Diamonds}}}},
    {"pairBase",
     PAIR,
     UiText::Pair,
     {{{Ace, Spades}, {Ace, Diamonds}, {Nine, Hearts}}},
     LuckyTriple{{{Seven, Hearts}, {Seven, Spades}, {Jack, Spades}}}},
    {"anyBase",
     ANYCARD,
     UiText::AnyCard,
     {{{Ace, Spades}, {Jack, Diamonds}, {Seven, Hearts}}},
     LuckyTriple{{{Jack, Spades}, {Nine, Hearts}, {Seven, Spades}}}},
};

// Lays the cards out around `centre`: one step to its left, on it, and one step to its right. This
// fits exactly three cards; another count would stand off centre.
void CreateHand(const Screen& screen, const ui::Widget& parent, const LuckyTriple& cards,
                float centre) {
    const ui::Vec2 size{screen.W(22) / 4, screen.W(28) / 4};
    // Slightly less than a card's width, so neighbours overlap by a twentieth.
    const float step = size.x * 0.95F;
    float x = centre - step;
    for (const Card card : cards) {
        screen.Gui().CreateImage(screen.Skin().GetCardThumbFromDeck(card), card.ToString(), parent,
                                 {MiddleCenter, size, {x, 0}});
        x += step;
    }
}

void CreateExamples(const Screen& screen, const ui::Widget& row, const PrizeRow& prize) {
    const auto& w = screen.Grid().widths;
    const ui::Widget examples = screen.Gui().CreateImage(
        screen.Skin().PIXEL_TRANSPARENT, "examples", row, {MiddleLeft, {w[38], w[8]}, {w[21], 0}});
    if (!prize.otherExample) return CreateHand(screen, examples, prize.example, 0);
    // A card is about 5.5 grid steps wide, so a hand takes about 16. Centred 11 steps to each
    // side, the two hands leave about 6 steps between them for the dots and reach about 19 steps
    // out, half the width of the box.
    CreateHand(screen, examples, prize.example, -w[11]);
    screen.Gui().CreateText("...", examples, {MiddleCenter, {w[5], w[4]}, {0, w[1]}},
                            screen.FontSize(2));
    CreateHand(screen, examples, *prize.otherExample, w[11]);
}

void CreatePrizeRow(const Screen& screen, const ui::Widget& list, const PrizeRow& prize) {
    const auto& w = screen.Grid().widths;
    const ui::Widget row = CreateRow(screen, prize.name, list);
    const ui::Color color = prize.type == ACES ? kHighlight : ui::kWhite;
    // Both texts share one place across the row and one colour; only height and font size differ.
    const auto line = [&](const std::string& text, float y, int fontSize) {
        return screen.Gui().CreateText(text, row, {MiddleRight, {w[28], w[5]}, {-w[17], y}, color},
                                       fontSize, textalign::Right);
    };
    screen.Localize(line("name", w[5] / 2, screen.FontSize(1)), prize.label);
    // ACES is the last of seven types and gives 16500; PAIR, the second, gives 1000.
    const std::string coins = std::to_string(GetReward(prize.type));
    screen.Localize(line("coins", -w[2], screen.FontSize(2)),
                    screen.Skin().Texts(UiText::Coins).Filled(coins));
    CreateExamples(screen, row, prize);
}

}  // namespace

void PrizesScreen::Build() {
    CreatePopUp("PrizesScreen", {.size = {W(88), 2 * W(55)}});
    const ui::Widget well = Gui().CreateImage(Skin().popUpInsideBase, "maskGO", base,
                                              {MiddleCenter, {W(80), W(89)}, {0, -W(6)}});
    const ui::Widget list = CreateRowList(*this, well);
    well.SetScrollOptions({.horizontal = false, .vertical = false});
    Localize(CreateRibbon(*this, base, {TopCenter, Skin().popUpRibbon.Size(), {0, -W(6)}}, "title"),
             UiText::PrizesTitle);
    for (const PrizeRow& prize : kRows) CreatePrizeRow(*this, list, prize);
    CreateCloseButton(*this, base, {-W(1), -W(1)});
}

}  // namespace baloot
