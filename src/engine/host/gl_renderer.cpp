#include "engine/host/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Kind = ui::DrawItem::Kind;

constexpr float kTolerance = 1e-4F;

bool IsTurned(const ui::Affine& map) {
    return std::abs(map.xAxis.y) > kTolerance || std::abs(map.yAxis.x) > kTolerance;
}

bool OnlyMoves(const ui::Affine& map) {
    return !IsTurned(map) && Length(ui::Vec2{map.xAxis.x, map.yAxis.y} - ui::kOne) < kTolerance;
}

int Rounded(float value) {
    return static_cast<int>(std::lround(value));
}

ui::Box Grown(const ui::Box& box, ui::Vec2 share) {
    return {box.min - box.Size() * share, box.max + box.Size() * share};
}

}  // namespace

void GlRenderer::Draw(const ui::DrawList& frame) {
    if (!Fit(frame)) return;
    cache.BeginFrame(pixelsPerUnit);
    const std::span<const ui::DrawItem> items =
        std::span(frame.items).subspan(FirstUncovered(frame));
    if (!TryToDraw(items)) TryToDraw(items);
    cache.EndFrame();
}

std::size_t GlRenderer::FirstSeen(const ui::DrawList& frame) {
    if (!Fit(frame)) return frame.items.size();
    // A new scale empties the cache, which has to happen before any picture is looked at.
    if (cache.Scale() != pixelsPerUnit) cache.BeginFrame(pixelsPerUnit);
    return FirstUncovered(frame);
}

bool GlRenderer::Fit(const ui::DrawList& frame) {
    viewport = Letterbox(window.Pixels(), frame.canvasSize);
    if (viewport.width <= 0 || viewport.height <= 0) return false;
    const ui::Vec2 pixels{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
    pixelsPerUnit = pixels.x / frame.canvasSize.x;
    canvasToPixels = {{pixelsPerUnit, 0}, {0, pixels.y / frame.canvasSize.y}, pixels / 2};
    return true;
}

// Fails at most once a frame, when the cache has to make room.
bool GlRenderer::TryToDraw(std::span<const ui::DrawItem> items) {
    batch.Begin(viewport);
    for (const ui::DrawItem& item : items) {
        DrawItem(item);
        if (cache.MakeRoom()) return false;
    }
    batch.End();
    return true;
}

void GlRenderer::DrawItem(const ui::DrawItem& item) {
    switch (item.kind) {
        case Kind::Picture:
            return DrawPicture(item);
        case Kind::Text:
            return DrawText(item);
        case Kind::PushMask:
            return DrawMask(item, QuadBatch::MaskStep::Push);
        case Kind::PopMask:
            return DrawMask(item, QuadBatch::MaskStep::Pop);
    }
}

ui::Bitmap GlRenderer::ReadBack() const {
    ui::Bitmap bitmap = ui::Bitmap::Blank(viewport.width, viewport.height);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.pixels.data());
    // OpenGL gives the bottom row first.
    for (int top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(bitmap.At(0, top), bitmap.At(bitmap.width, top), bitmap.At(0, bottom));
    }
    return bitmap;
}

// Screens that lie under a full background are neither drawn nor loaded.
std::size_t GlRenderer::FirstUncovered(const ui::DrawList& frame) {
    const std::span items(frame.items);
    int maskDepth = 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].kind == Kind::PopMask) ++maskDepth;
        if (items[i].kind == Kind::PushMask) --maskDepth;
        if (maskDepth == 0 && HidesAllBehind(items[i], frame.canvasSize)) return i;
    }
    return 0;
}

bool GlRenderer::HidesAllBehind(const ui::DrawItem& item, ui::Vec2 canvasSize) {
    return item.kind == Kind::Picture && item.toCanvas == ui::Affine{} && item.color.a >= 1 &&
           item.fill >= 1 && item.size.x >= canvasSize.x && item.size.y >= canvasSize.y &&
           PictureFor(item).opaque;
}

// The scale of the item is left out, so that a picture is not made anew at every step of a tween.
const CachedPicture& GlRenderer::PictureFor(const ui::DrawItem& item) {
    if (!item.sprite) return cache.Picture({});
    const bool keepsBorders = item.sliced && item.sprite.Borders() != ui::Insets{};
    const ui::Vec2 pixels = (keepsBorders ? item.sprite.Size() : item.size) * pixelsPerUnit;
    const bool turned = !keepsBorders && item.fill >= 1 && IsTurned(item.toCanvas);
    return cache.Picture({item.sprite, Rounded(pixels.x), Rounded(pixels.y), turned});
}

void GlRenderer::DrawPicture(const ui::DrawItem& item) {
    const CachedPicture& picture = PictureFor(item);
    if (picture.peakAlpha == 0) return;
    const ui::Affine toPixels = canvasToPixels * item.toCanvas;
    CutIntoPatches(item, patches);
    for (ui::Patch patch : patches) {
        if (picture.fringe != ui::kZero) {
            patch = {Grown(patch.area, picture.fringe), Grown(patch.source, picture.fringe)};
        }
        batch.Add(patch, toPixels, picture.region, item.color);
    }
}

// The edge of a mask is where its picture is half as opaque as it gets. So a translucent picture
// masks by its outline too, and one that shows nothing by its rectangle.
void GlRenderer::DrawMask(const ui::DrawItem& item, QuadBatch::MaskStep step) {
    const CachedPicture& picture = PictureFor(item);
    batch.BeginMask(step, picture.peakAlpha / 2);
    CutIntoPatches(item, patches);
    for (const ui::Patch& patch : patches) {
        batch.Add(patch, canvasToPixels * item.toCanvas, picture.region, item.color);
    }
    batch.EndMask();
}

// Upright text at its own scale is put on whole pixels, with glyphs rendered for the fraction of a
// pixel that is left over, so that it is sharp and joined letters still meet.
void GlRenderer::DrawText(const ui::DrawItem& item) {
    constexpr float kSteps = GlyphKey::kSteps;
    const bool snaps = OnlyMoves(item.toCanvas);
    const ui::Affine toPixels = canvasToPixels * item.toCanvas;
    GlyphKey key{.font = item.font, .size = Rounded(item.text->fontSize * pixelsPerUnit * kSteps)};
    for (const PlacedGlyph& placed : item.text->glyphs) {
        ui::Affine pen = item.toCanvas;
        pen.origin = toPixels.Apply({placed.x, placed.y});
        if (snaps) {
            const float x = std::round(pen.origin.x * kSteps) / kSteps;
            pen = {.origin = {std::floor(x), std::round(pen.origin.y)}};
            key.shift = Rounded((x - pen.origin.x) * kSteps);
        }
        key.glyph = placed.glyph;
        const CachedGlyph& glyph = cache.GlyphFor(key);
        if (glyph.area == ui::Box{}) continue;
        batch.Add({glyph.area, {ui::kZero, ui::kOne}}, pen, glyph.region, item.color);
    }
}

}  // namespace engine
