#pragma once

#include <vector>

#include "core/rules/project.h"
#include "screens/table/prompt.h"

namespace baloot {

// The strip on which the user counts the projects to declare. A tap anywhere else confirms. Which
// of them the hand really holds is for the game to judge.
class ProjectsScreen final : public Prompt {
public:
    explicit ProjectsScreen(engine::SceneObject& object) : Prompt(object, Screens::PROJECTS) {}

    // Answers each type as often as it was counted, confirmed or not, from the lowest up.
    engine::Task<std::vector<ProjectType>> SelectProjects();

private:
    struct Counter {
        ProjectType type;
        int most;
        ui::Widget info;
        int count = 0;
    };

    void Build() override;
    void ChoosingProjects(bool choosing);
    static void CountUp(Counter& counter);

    ui::Widget base;
    ui::Widget contents;
    std::vector<Counter> counters;
    engine::RoutineHandle sliding;
};

}  // namespace baloot
