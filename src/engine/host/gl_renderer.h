#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/host/gl_window.h"
#include "engine/host/quad_batch.h"
#include "engine/host/texture_cache.h"
#include "engine/ui/draw_list.h"

namespace engine {

// Draws into the back buffer of a window, which must outlive it, with bars where the window's shape
// is not the canvas's.
class GlRenderer final : public ui::Renderer {
public:
    explicit GlRenderer(const GlWindow& window) : window(window) {}

    void Draw(const ui::DrawList& frame) override;
    std::size_t FirstSeen(const ui::DrawList& frame) override;

    // For the next frame; see TextureCache::Preload.
    void Preload(std::vector<ReadyPicture> ready) { cache.Preload(std::move(ready)); }

    // The last frame without its bars. Call it before the window presents.
    ui::Bitmap ReadBack() const;
    int DrawCalls() const { return batch.DrawCalls(); }

private:
    // False when the window has no room for the canvas.
    bool Fit(const ui::DrawList& frame);
    std::size_t FirstUncovered(const ui::DrawList& frame);
    bool HidesAllBehind(const ui::DrawItem& item, ui::Vec2 canvasSize);
    const CachedPicture& PictureFor(const ui::DrawItem& item);
    bool TryToDraw(std::span<const ui::DrawItem> items);
    void DrawItem(const ui::DrawItem& item);
    void DrawPicture(const ui::DrawItem& item);
    void DrawMask(const ui::DrawItem& item, QuadBatch::MaskStep step);
    void DrawText(const ui::DrawItem& item);

    const GlWindow& window;
    TextureCache cache;
    QuadBatch batch;
    Viewport viewport;
    float pixelsPerUnit = 1;
    ui::Affine canvasToPixels;
    std::vector<ui::Patch> patches;
};

}  // namespace engine
