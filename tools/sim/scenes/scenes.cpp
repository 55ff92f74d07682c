/*
 * Joins the scene lists into one by calling the listed functions in turn, so the shell scenes come
 * first.
 */
#include "sim/scenes/scenes.h"

namespace sim {
namespace {

constexpr std::vector<Scene> (*kSceneLists[])() = {
    ShellScenes,
    TableScenes,
    LobbyScenes,
    SocialScenes,
};

}  // namespace

std::vector<Scene> AllScenes() {
    std::vector<Scene> all;
    for (const auto list : kSceneLists) {
        for (const Scene& scene : list()) all.push_back(scene);
    }
    return all;
}

}  // namespace sim
