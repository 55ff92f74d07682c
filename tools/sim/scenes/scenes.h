#pragma once

#include <string_view>
#include <vector>

#include "services/player/player_data.h"
#include "sim/world.h"

namespace sim {

// One picture of `baloot-sim screens`, taken in both languages.
struct Scene {
    // The picture's file is NAME-ar.png or NAME-en.png.
    std::string_view name;
    // Brings a new device, which has its language but has had no frame yet, to what is to be seen.
    // The picture is taken the moment this returns.
    void (*stage)(Device& device);
};

// A language in which every scene is taken, and the suffix of its pictures.
struct SceneLanguage {
    const char* suffix;
    const char* stored;
};

inline constexpr SceneLanguage kSceneLanguages[] = {
    {"ar", baloot::PlayerData::kArabic},
    {"en", baloot::PlayerData::kEnglish},
};

std::vector<Scene> ShellScenes();
std::vector<Scene> TableScenes();
std::vector<Scene> LobbyScenes();
std::vector<Scene> SocialScenes();

// The scenes of all the lists above.
std::vector<Scene> AllScenes();

}  // namespace sim
