/*
 * Takes the pictures of the scenes that pass the filter, in every scene language. WriteScreens
 * checks the options before it creates the folder, then has one Studio photograph scene after
 * scene. The offscreen target is shared, while each picture gets a world of its own, so no scene
 * can affect the next.
 */
#include "sim/screens_command.h"

#include <fmt/core.h>

#include <filesystem>

#include "app/options.h"
#include "engine/host/offscreen.h"
#include "sim/scenes/scenes.h"

namespace sim {
namespace {

class Studio {
public:
    Studio(baloot::WindowSize size, std::filesystem::path folder)
        : aspectRatio(static_cast<float>(size.width) / static_cast<float>(size.height)),
          screen({size.width, size.height}),
          folder(std::move(folder)) {}

    bool Photograph(const Scene& scene, const SceneLanguage& language) {
        const std::string path = folder / fmt::format("{}-{}.png", scene.name, language.suffix);
        try {
            World world({.aspectRatio = aspectRatio});
            Device& device = world.AddDevice();
            device.Record().SetLanguage(language.stored);
            scene.stage(device);
            device.Screenshot(screen, path);
            // The picture is already written by now, but a failure that the world has noted still
            // counts the scene as failed.
            if (!world.Failures().empty()) throw Failure(world.Failures().front());
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", path, error.what());
            return false;
        }
        fmt::print("{}\n", path);
        return true;
    }

private:
    float aspectRatio;
    engine::Offscreen screen;
    std::filesystem::path folder;
};

}  // namespace

bool WriteScreens(const ScreensOptions& options) {
    const auto size = baloot::ParseWindowSize(options.size);
    if (!size)
        throw std::runtime_error("--size: expected a size like 540x960, not " + options.size);
    std::vector<Scene> scenes = AllScenes();
    std::erase_if(scenes, [&options](const Scene& scene) {
        // An empty filter is found at position 0 of every name and so keeps all the scenes.
        return scene.name.find(options.filter) == std::string_view::npos;
    });
    if (scenes.empty()) throw std::runtime_error("--filter: no scene is named " + options.filter);

    std::filesystem::create_directories(options.out);
    Studio studio(*size, options.out);
    bool allWritten = true;
    // The &= does not short-circuit, so one failed picture does not keep the rest from being
    // taken.
    for (const Scene& scene : scenes) {
        for (const SceneLanguage& language : kSceneLanguages)
            allWritten &= studio.Photograph(scene, language);
    }
    return allWritten;
}

}  // namespace sim
