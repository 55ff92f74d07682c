#include "engine/ui/frame_watcher.h"

#include <utility>

#include "engine/ui/canvas.h"

namespace ui {

bool FrameWatcher::DrawIfChanged(const Canvas& canvas, Renderer& renderer) {
    const std::uint64_t now = canvas.GetRuntime().SceneRevision();
    if (std::exchange(revision, now) == now && valid) return false;
    canvas.BuildDrawList(next);
    if (valid && next == shown) return false;
    std::swap(shown, next);
    valid = true;
    renderer.Draw(shown);
    return true;
}

}  // namespace ui
