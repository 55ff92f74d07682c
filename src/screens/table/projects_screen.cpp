/*
 * Lets the user count projects by tapping buttons and turns the counts into a list. Build makes
 * one counter for each button, and SelectProjects resets them, waits through Prompt for a
 * confirming tap or the end of the time, and collects the result. The transparent `base` behind
 * the strip takes the confirming tap and can be clicked only during that wait.
 */
#include "screens/table/projects_screen.h"

#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

struct ProjectButton {
    const char* name;
    ProjectType type;
    UiText label;
    // How many of them eight cards can hold.
    int most;
};

constexpr ProjectButton kButtons[] = {
    {"SIRA", ProjectType::Project_20, UiText::Sira, 2},
    {"50", ProjectType::Project_50, UiText::Fifty, 2},
    {"100", ProjectType::Project_100, UiText::Hundred, 2},
    {"400", ProjectType::Project_400, UiText::FourHundred, 1},
};

}  // namespace

void ProjectsScreen::Build() {
    using enum alignment;
    const float width = Grid().width + W(10);
    CreateRoot(Skin().PIXEL_TRANSPARENT, "projectsScreen");
    base = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "Base", Root(),
                              {.size = {width, Grid().height}});
    base.SetClickEnabled(false);
    OnClick(base, [this] { MarkAnswered(); });
    contents = Gui().CreateImage(Skin().dropDownBase, "Contents", base,
                                 {BottomCenter, {width, H(20)}, {0, -H(8)}});

    // The centres lie at -30, -10, 10 and 30 width steps, which puts the row in the middle of the
    // strip.
    float x = -W(30);
    for (const ProjectButton& project : kButtons) {
        const ui::Widget button = Gui().CreateButton(Skin().dropDownBase, project.name, contents,
                                                     {MiddleCenter, {W(15), W(14)}, {x, W(6)}});
        CreateLabel(project.label, button, {.size = {W(12), W(9)}}, FontSize(2));
        // An image, so that a tap on the badge counts like one on its button.
        const ui::Widget badge = Gui().CreateImage(Skin().notificationBase, "notifBase", button,
                                                   {TopRight, {W(6), W(6)}});
        const ui::Widget info = Gui().CreateText("0", badge, {.size = {W(4), W(4)}}, FontSize(2));
        // The handler keeps an index, not a reference, because the push_back calls that follow may
        // move the counters. The size before the push is the index of this button's own counter.
        OnClick(button, [this, index = counters.size()] { CountUp(counters[index]); });
        counters.push_back({project.type, project.most, info});
        x += W(20);
    }
}

engine::Task<std::vector<ProjectType>> ProjectsScreen::SelectProjects() {
    Root().SetActive(true);
    for (Counter& counter : counters) {
        counter.count = 0;
        counter.info.Parent().SetActive(false);
    }
    // A user who is not active is not asked; the counts are still 0 and the answer is empty.
    if (IsUserActive()) {
        ChoosingProjects(true);
        co_await WaitForAnswer();
        ChoosingProjects(false);
    }
    std::vector<ProjectType> answer;
    // Counts of 1, 0, 2 and 0 give Project_20, Project_100, Project_100.
    for (const Counter& counter : counters)
        answer.insert(answer.end(), counter.count, counter.type);
    SetInactive();
    Close();
    co_return answer;
}

void ProjectsScreen::ChoosingProjects(bool choosing) {
    base.SetClickEnabled(choosing);
    const ui::Vec2 place{contents.LocalPosition().x, choosing ? -H(48) : -H(58)};
    // A slide that is still under way is stopped, so that two of them do not pull the strip to
    // different heights.
    sliding.Stop();
    sliding = Run(
        AnimationManager::TransformAnimation(contents, {.toPosition = place, .duration = 0.5F}));
}

void ProjectsScreen::CountUp(Counter& counter) {
    // Goes round from the highest count to 0: with `most` at 2 the taps give 1, 2, 0, and with 1
    // they switch between 1 and 0.
    counter.count = (counter.count + 1) % (counter.most + 1);
    counter.info.SetText(std::to_string(counter.count));
    counter.info.Parent().SetActive(true);
}

}  // namespace baloot
