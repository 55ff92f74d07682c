/*
 * Spares the renderer frames that would look the same. An unchanged scene revision settles it
 * cheaply; otherwise a new draw list is built and compared with the last one shown.
 */
#include "engine/ui/frame_watcher.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/ui/canvas.h"

namespace ui {

bool FrameWatcher::DrawIfChanged(const Canvas& canvas, Renderer& renderer) {
    const std::uint64_t now = canvas.GetRuntime().SceneRevision();
    if (std::exchange(revision, now) == now && valid) return false;
    canvas.BuildDrawList(next);
    const std::size_t nextSeen = renderer.FirstSeen(next);
    if (valid && LookAlike(next, nextSeen)) return false;
    // Swapping keeps the storage of both lists for later frames.
    std::swap(shown, next);
    shownSeen = nextSeen;
    const bool lost = !std::exchange(valid, true);
    // A lost picture has to be shown again even where the renderer kept it.
    return renderer.Draw(shown) || lost;
}

bool FrameWatcher::LookAlike(const DrawList& frame, std::size_t seen) const {
    // Items hidden at the back are left out on both sides, so a change there causes no drawing.
    return frame.canvasSize == shown.canvasSize &&
           std::ranges::equal(std::span(frame.items).subspan(seen),
                              std::span(shown.items).subspan(shownSeen));
}

}  // namespace ui
