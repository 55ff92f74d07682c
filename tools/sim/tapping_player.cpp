/*
 * Plays by looking at the screen at random intervals and tapping at what it finds there. Step
 * chooses what to do by the screen that is shown: a message goes ahead of a prompt, and a prompt
 * ahead of the cards. Between looks it remembers just the card it chose last and the time of its
 * next look, so a missed tap is made up for at a later one.
 */
#include "sim/tapping_player.h"

#include "core/flow/deal_manager.h"
#include "core/foundations/constants.h"
#include "core/foundations/lists.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace sim {
namespace {

using baloot::ProjectType;
using baloot::Screens;

constexpr float kQuickestLook = 0.15F;
constexpr float kSlowestLook = 0.6F;
constexpr float kChangeOfMindChance = 0.2F;
constexpr float kLongestDaydreamInTurns = 3;

constexpr const char* kProjectButtons[] = {"SIRA", "50", "100", "400"};

std::string ButtonName(ProjectType type) {
    return type == ProjectType::Project_20 ? "SIRA" : std::to_string(static_cast<int>(type));
}

}  // namespace

TappingPlayer::TappingPlayer(Device& device, std::uint64_t seed, Habits habits)
    : device(device), random(seed), habits(habits) {}

void TappingPlayer::Step() {
    const double now = device.GetWorld().Now();
    if (now < nextLook) return;
    nextLook = now + random.Between(kQuickestLook, kSlowestLook);

    if (!device.IsShown(Screens::GAME)) return;
    if (device.IsShown(Screens::MESSAGE)) {
        AnswerNotice();
    } else if (device.IsShown(Screens::BIDSELECTION)) {
        Bid();
    } else if (device.IsShown(Screens::PROJECTS)) {
        DeclareProjects();
    } else {
        PlayCard();
    }
}

void TappingPlayer::AnswerNotice() {
    if (!device.FindText(device.Text(baloot::MessageText::Idle))) return;
    if (random.Chance(habits.ignoreNoticeChance)) {
        device.PressBack();
    } else {
        device.TryTap(device.FindText(device.Text(baloot::UiText::Ok)));
    }
}

void TappingPlayer::Bid() {
    const auto buttons = TappableUnder(device.Shell().RootOf(Screens::BIDSELECTION));
    if (buttons.empty() || Daydreams()) return;
    const auto pass = std::ranges::find(buttons, "passGO", &ui::Widget::Name);
    // Without the deliberate pass any button may be drawn, pass among them: with four buttons and
    // a passChance of 0.5 it passes in 0.5 + 0.5 / 4 = 0.625 of its bids.
    const bool passes = pass != buttons.end() && random.Chance(habits.passChance);
    device.TryTap(passes ? *pass : baloot::RandomElement(buttons, random));
}

void TappingPlayer::DeclareProjects() {
    const ui::Widget prompt = device.Shell().RootOf(Screens::PROJECTS);
    // The first project button stands for the whole prompt: while it cannot be tapped, nothing is
    // ticked or confirmed.
    if (!device.CanTap(prompt.FindShown(kProjectButtons[0])) || Daydreams()) return;

    const auto& deal = baloot::DealManager::Instance(device.GetRuntime());
    for (const baloot::Project& project : deal.Play().AvailableProjects()) {
        device.TryTap(prompt.FindShown(ButtonName(project.ProjectType)));
    }
    if (random.Chance(habits.falseProjectChance)) {
        device.TryTap(prompt.FindShown(baloot::RandomElement(kProjectButtons, random)));
    }
    device.TryTap(prompt.FindShown("Base"));
}

void TappingPlayer::PlayCard() {
    // Mostly the card chosen last is tapped again; a new one is chosen after a change of mind or
    // when that tap fails.
    if (!random.Chance(kChangeOfMindChance) && device.TryTap(lifted)) return;
    const auto cards =
        TappableUnder(device.Shell().RootOf(Screens::GAME).FindShown("SouthPlayerDeck"));
    if (cards.empty() || Daydreams()) return;
    lifted = baloot::RandomElement(cards, random);
    device.TryTap(lifted);
}

bool TappingPlayer::Daydreams() {
    if (!random.Chance(habits.daydreamChance)) return false;
    const float turn = device.GetRuntime().Shared<baloot::Constants>().localWaitTimeLimit;
    // Added to the look that Step has already planned: with a limit of 10 s the next one comes 10
    // to 30 s later than it would have.
    nextLook += random.Between(turn, kLongestDaydreamInTurns * turn);
    return true;
}

std::vector<ui::Widget> TappingPlayer::TappableUnder(const ui::Widget& parent) const {
    std::vector<ui::Widget> buttons;
    parent.FindShown([&](const ui::Widget& widget) {
        if (widget.HasButton() && device.CanTap(widget)) buttons.push_back(widget);
        // Refusing every widget keeps the search going, so the callback sees the whole shown
        // subtree.
        return false;
    });
    return buttons;
}

}  // namespace sim
