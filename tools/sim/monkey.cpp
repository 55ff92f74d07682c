/*
 * Turns a seeded stream of random numbers into the acts of a restless user. Each step either
 * carries a drag one frame further or, once the drawn pause is over, may start a new act whose
 * kind depends on the current mood; a patient mood also lets the tapping player play at the table.
 * Taps and finished drags record whether they confirmed quitting, so that the owner can tell a
 * wanted exit from an unasked one. Acts leave a short note for failure messages.
 */
#include "sim/monkey.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>

#include "core/foundations/lists.h"
#include "engine/ui/canvas.h"
#include "services/message_text.h"
#include "shell/catalogue/text_indexes.h"
#include "sim/world.h"

namespace sim {
namespace {

constexpr float kQuickestAct = 0.1F;
constexpr float kSlowestAct = 1.2F;

// The rest of the acts are taps on buttons that a finger can reach. A patient monkey stays where
// it is long enough to see a game through.
struct Mood {
    float backChance;
    float blindTapChance;
    float dragChance;
};
// The three chances share one draw in Act, so their sum must stay below 1. Restless leaves 1 -
// 0.37 = 0.63 for taps on buttons, patient 0.928.
constexpr Mood kRestless{.backChance = 0.12F, .blindTapChance = 0.1F, .dragChance = 0.15F};
constexpr Mood kPatient{.backChance = 0.002F, .blindTapChance = 0.02F, .dragChance = 0.05F};
constexpr float kPatienceChance = 0.5F;
// Of tapping the last button again, as a card is lifted and then played.
constexpr float kSecondTapChance = 0.4F;
// In seconds of the world's clock. Fidget uses the shortest as its fixed length.
constexpr float kShortestMood = 20;
constexpr float kLongestMood = 480;
// Of any other act while it plays at the table.
constexpr float kMischiefAtTheTable = 0.01F;
constexpr float kTypeChance = 0.5F;

constexpr float kShortestDrag = 40;
constexpr float kLongestDrag = 700;
// Few frames make a flick: 700 units in 2 frames is 350 a frame.
constexpr int kFewestDragFrames = 2;
constexpr int kMostDragFrames = 20;

constexpr std::size_t kActsRemembered = 6;

// They cover digits, right-to-left text, a character of four bytes in UTF-8, blanks, a line break
// and an overlong line.
constexpr const char* kTypings[] = {
    "a", "Baloot 1", "0000", "مرحبا بك",
    "😀", " ",        "\n",   "a very long line that goes on far past the end of the field"};

bool Says(const ui::Widget& widget, const std::string& text) {
    return static_cast<bool>(widget.FindShown(
        [&text](const ui::Widget& each) { return each.HasText() && each.Text() == text; }));
}

}  // namespace

void Monkey::Step() {
    // A new app has no canvas before its first frame.
    if (!device.IsRunning() || device.GetRuntime().Find<ui::Canvas>() == nullptr) {
        // A drag begun in an app that has quit must not go on in the next one, whose canvas never
        // saw the press.
        drag.reset();
        return;
    }
    if (drag) {
        GoOnDragging();
        return;
    }
    // Taken before the mood can change below, so a monkey that turns patient in this step still
    // acts once before it starts to play.
    const bool plays = patient && device.IsShown(baloot::Screens::GAME);
    if (plays) player.Step();
    const double now = device.GetWorld().Now();
    if (now < nextAct) return;
    nextAct = now + random.Between(kQuickestAct, kSlowestAct);
    if (now >= moodEnds) {
        patient = random.Chance(kPatienceChance);
        moodEnds = now + random.Between(kShortestMood, kLongestMood);
    }
    if (!plays || random.Chance(kMischiefAtTheTable)) Act();
}

// Back becomes sixty times as likely for each act, 0.12 instead of 0.002. Repeated calls push the
// end of the mood further away.
void Monkey::Fidget() {
    patient = false;
    moodEnds = device.GetWorld().Now() + kShortestMood;
}

void Monkey::Act() {
    // Cleared first, so that an old yes cannot excuse a quit that follows some later act.
    confirmedQuitting = false;
    if (device.GetCanvas().IsTyping() && random.Chance(kTypeChance)) {
        Type();
        return;
    }
    const Mood& mood = patient ? kPatient : kRestless;
    // One draw is cut into bands. For a restless monkey 0.05 presses back, 0.2 taps blindly, 0.3
    // drags and 0.5 taps a button.
    const float choice = random.Between(0, 1);
    if (choice < mood.backChance) {
        Note("back");
        ++backPresses;
        device.PressBack();
    } else if (choice < mood.backChance + mood.blindTapChance) {
        TapAnywhere();
    } else if (choice < mood.backChance + mood.blindTapChance + mood.dragChance) {
        DragSomething();
    } else {
        TapSomething();
    }
}

// A tap on yes quits only while the question is whether to quit.
void Monkey::Tap(ui::Vec2 point) {
    ui::Canvas& canvas = device.GetCanvas();
    const ui::Widget button = canvas.ButtonAt(point);
    // The question and the note both need the button as it is now; the tap itself may change the
    // screen or quit the app.
    confirmedQuitting = SaysYesToQuitting(button);
    Note(fmt::format("a tap at ({:.0f}, {:.0f}) on {}", point.x, point.y,
                     button ? button.Name() : "no button"));
    canvas.Tap(point);
}

void Monkey::TapSomething() {
    // CanTap is asked afresh because the button may have been hidden or destroyed since it was
    // last tapped.
    if (random.Chance(kSecondTapChance) && device.CanTap(lastTapped)) {
        Tap(*device.GetCanvas().VisiblePoint(lastTapped));
        return;
    }
    std::vector<ui::Widget> buttons;
    std::vector<ui::Widget> draggables;
    Survey(buttons, draggables);
    // After the shuffle the first button that can be tapped is a random one among them, and the
    // rest need no test.
    baloot::Shuffle(buttons, random);
    for (const ui::Widget& button : buttons) {
        if (!device.CanTap(button)) continue;
        lastTapped = button;
        Tap(*device.GetCanvas().VisiblePoint(button));
        return;
    }
    TapAnywhere();
}

void Monkey::DragSomething() {
    std::vector<ui::Widget> buttons;
    std::vector<ui::Widget> draggables;
    Survey(buttons, draggables);
    baloot::Shuffle(draggables, random);

    const ui::Canvas& canvas = device.GetCanvas();
    // Stays the start when no draggable can be grabbed, which makes the drag a swipe over whatever
    // is there.
    ui::Vec2 from = AnyPoint();
    for (const ui::Widget& draggable : draggables) {
        const auto point = canvas.VisiblePoint(draggable);
        // Another widget may lie on top at this point, and the press would then take hold of that
        // one instead.
        if (point && canvas.DraggableAt(*point) == draggable) {
            from = *point;
            break;
        }
    }
    const float length = random.Between(kShortestDrag, kLongestDrag);
    const float angle = random.Between(0, 2 * std::numbers::pi_v<float>);
    // Nothing clamps the end, so a drag may leave the canvas.
    const ui::Vec2 to = from + ui::Vec2{std::cos(angle), std::sin(angle)} * length;
    Note(fmt::format("a drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) of {}", from.x, from.y, to.x,
                     to.y, canvas.DraggableAt(from) ? canvas.DraggableAt(from).Name() : "nothing"));
    drag =
        Drag{from, to, random.Next(kFewestDragFrames, kMostDragFrames + 1), canvas.ButtonAt(from)};
    device.GetCanvas().Press(from);
}

void Monkey::GoOnDragging() {
    ui::Canvas& canvas = device.GetCanvas();
    // Counting up before dividing makes the last share exactly 1: with 4 frames the moves go to
    // 1/4, 2/4, 3/4 and the end, and the release follows in the same step.
    const float share = static_cast<float>(++drag->done) / static_cast<float>(drag->frames);
    canvas.Move(drag->from + (drag->to - drag->from) * share);
    if (drag->done < drag->frames) return;
    // A drag that moves nothing and ends on the button where it began is a tap.
    confirmedQuitting = SaysYesToQuitting(drag->pressed) &&
                        canvas.ButtonAt(drag->to) == drag->pressed &&
                        !canvas.DraggableAt(drag->from);
    // Comes after the check above, because letting go may press the button and take the question
    // away.
    canvas.Release(drag->to);
    drag.reset();
}

void Monkey::TapAnywhere() {
    Tap(AnyPoint());
}

void Monkey::Type() {
    ui::Canvas& canvas = device.GetCanvas();
    // Of the four values 2 and 3 both type, so half of these acts add text.
    switch (random.Next(0, 4)) {
        case 0:
            Note("an erased character");
            canvas.EraseCharacter();
            break;
        case 1:
            Note("the end of typing");
            canvas.EndTyping();
            break;
        default:
            const std::string text = baloot::RandomElement(kTypings, random);
            Note("typing of \"" + text + "\"");
            canvas.Type(text);
    }
}

void Monkey::Survey(std::vector<ui::Widget>& buttons, std::vector<ui::Widget>& draggables) const {
    // Answering false keeps the search going over every shown widget; its result is of no use
    // here. One widget may land in both lists.
    device.GetCanvas().Root().FindShown([&](const ui::Widget& widget) {
        if (widget.HasButton()) buttons.push_back(widget);
        if (widget.TakesDrags()) draggables.push_back(widget);
        return false;
    });
}

bool Monkey::SaysYesToQuitting(const ui::Widget& button) const {
    // A yes alone is not enough, as other prompts may offer one too. An empty widget answers
    // false.
    return button && Says(button, device.Text(baloot::UiText::Yes)) &&
           device.FindText(device.Text(baloot::MessageText::Quit));
}

std::string Monkey::Recent() const {
    std::string acts;
    for (const std::string& act : recent) acts += (acts.empty() ? "" : ", ") + act;
    return acts.empty() ? "nothing" : acts;
}

void Monkey::Note(std::string act) {
    recent.push_back(fmt::format("{} at {:.1f} s", act, device.GetWorld().Now()));
    if (recent.size() > kActsRemembered) recent.pop_front();
}

ui::Vec2 Monkey::AnyPoint() {
    // The canvas has its origin in the middle: a width of 800 gives x from -400 to 400.
    const ui::Vec2 half = device.GetCanvas().Size() / 2;
    return {random.Between(-half.x, half.x), random.Between(-half.y, half.y)};
}

}  // namespace sim
