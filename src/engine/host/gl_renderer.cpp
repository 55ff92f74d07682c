#include "engine/host/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/host/frame_match.h"

namespace engine {
namespace {

using Kind = ui::DrawItem::Kind;

constexpr float kTolerance = 1e-4F;

// Back buffers older than this are drawn whole. Drivers keep two or three.
constexpr std::size_t kOldestBufferAge = 4;

// How near the centre of a pixel the end of a bar may come before the rasterizer's rounding
// could tip it either way.
constexpr float kPixelCentreMargin = 1.0F / 64;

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

ui::Vec2 ToVec2(PixelSize size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// Of each item, that of the masks around it. A mask's own is that of what lies around it.
template <class Items, class KindOf>
std::vector<int> MaskDepths(const Items& items, KindOf kindOf) {
    std::vector<int> depths;
    depths.reserve(items.size());
    int depth = 0;
    for (const auto& each : items) {
        if (kindOf(each) == Kind::PopMask) --depth;
        depths.push_back(depth);
        if (kindOf(each) == Kind::PushMask) ++depth;
    }
    return depths;
}

// Whether a rasterizer fills the same columns left of both edges, which it does for the pixels
// whose centres lie left of them.
bool FillSameColumns(float edge, float other) {
    const float fromCentre = edge - 0.5F;
    const float otherFromCentre = other - 0.5F;
    const auto clearOfCentres = [](float x) {
        const float share = x - std::floor(x);
        return share >= kPixelCentreMargin && share <= 1 - kPixelCentreMargin;
    };
    return std::floor(fromCentre) == std::floor(otherFromCentre) && clearOfCentres(fromCentre) &&
           clearOfCentres(otherFromCentre);
}

}  // namespace

bool GlRenderer::Draw(const ui::DrawList& frame) {
    if (!Fit(frame)) return false;
    if (!window.BeginFrame()) current = false;
    cache.BeginFrame(pixelsPerUnit);
    const PixelSize size{viewport.width, viewport.height};
    const bool comparable = hasShown && size == shownSize && canvasToPixels == shownCanvasToPixels;
    if (!comparable || (!current && !copies)) keeps = false;
    if (copies && !kept.Fit(size)) keeps = false;
    shownSize = size;
    const std::vector<PixelBox> behind = CatchUp();
    const std::span<const ui::DrawItem> items =
        std::span(frame.items).subspan(FirstUncovered(frame));
    const Damage changes = Compare(items, comparable);
    NoteChanges(changes);
    Damage damage = changes;
    if (!keeps) damage.AddAll();
    for (const PixelBox& box : behind) damage.Add(box);
    drawnArea = 0;
    if (!damage.IsEmpty()) {
        if (copies && !kept.DrawInto()) {
            copies = false;
            damage.AddAll();
        }
        if (!TryToDraw(damage)) {
            damage.AddAll();
            TryToDraw(damage);
        }
        if (copies) KeptPicture::DrawIntoSurface();
        NoteUnpresented(damage);
        for (const PixelBox& box : damage.Boxes()) drawnArea += box.Area();
        current = unshown = true;
    }
    std::swap(shown, next);
    shownCanvasToPixels = canvasToPixels;
    keeps = hasShown = true;
    cache.EndFrame();
    return unshown;
}

// What the frames showed anew, however they were drawn, for a back buffer that missed them.
void GlRenderer::NoteChanges(const Damage& changes) {
    wholeSincePresent = wholeSincePresent || changes.IsWhole();
    changedSincePresent.insert(changedSincePresent.end(), changes.Boxes().begin(),
                               changes.Boxes().end());
}

std::size_t GlRenderer::FirstSeen(const ui::DrawList& frame) {
    if (!Fit(frame)) return frame.items.size();
    // A new scale empties the cache, which has to happen before any picture is looked at.
    if (cache.Scale() != pixelsPerUnit) cache.BeginFrame(pixelsPerUnit);
    return FirstUncovered(frame);
}

void GlRenderer::Present() {
    // Nothing drawn since the last means that the window lost what it showed.
    if (unpresented.empty()) presentsWhole = true;
    const auto changed = presentsWhole ? std::span<const PixelBox>() : std::span(unpresented);
    if (!copies) {
        window.Present(changed);
    } else if (!window.PresentKept(kept, viewport, changed)) {
        ShowKept();
        window.Present();
    }
    unpresented.clear();
    presentsWhole = false;
    current = !copies;
    unshown = false;
    presentedChanges.insert(presentedChanges.begin(), std::nullopt);
    if (!wholeSincePresent) presentedChanges.front() = changedSincePresent;
    if (presentedChanges.size() > kOldestBufferAge) presentedChanges.pop_back();
    changedSincePresent.clear();
    wholeSincePresent = false;
    presentedSinceDraw = true;
}

// A back buffer that is n presents old lacks what the last n - 1 presents showed anew.
std::vector<PixelBox> GlRenderer::CatchUp() {
    if (!std::exchange(presentedSinceDraw, false) || copies || !keeps) return {};
    const int age = window.BufferAge();
    const auto behind = static_cast<std::size_t>(std::max(age - 1, 0));
    if (age <= 0 || behind > presentedChanges.size()) {
        keeps = false;
        return {};
    }
    std::vector<PixelBox> boxes;
    for (std::size_t i = 0; i < behind; ++i) {
        if (!presentedChanges[i]) {
            keeps = false;
            return {};
        }
        boxes.insert(boxes.end(), presentedChanges[i]->begin(), presentedChanges[i]->end());
    }
    return boxes;
}

void GlRenderer::TakeAsShown() {
    unpresented.clear();
    presentsWhole = false;
    unshown = false;
    changedSincePresent.clear();
    wholeSincePresent = false;
}

// A frame drawn whole also cleared the bars.
void GlRenderer::NoteUnpresented(const Damage& damage) {
    presentsWhole = presentsWhole || damage.IsWhole();
    for (const PixelBox& box : damage.Boxes()) {
        unpresented.push_back({box.left + viewport.x, box.bottom + viewport.y,
                               box.right + viewport.x, box.top + viewport.y});
    }
}

ui::Bitmap GlRenderer::ReadBack() {
    const bool fromKept = copies && kept.DrawInto();
    const Viewport from = fromKept ? Target() : viewport;
    ui::Bitmap bitmap = ui::Bitmap::Blank(viewport.width, viewport.height);
    glReadPixels(from.x, from.y, from.width, from.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.pixels.data());
    if (fromKept) KeptPicture::DrawIntoSurface();
    // OpenGL gives the bottom row first, unless the picture was kept upside down.
    if (from.upsideDown) return bitmap;
    for (int top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(bitmap.At(0, top), bitmap.At(bitmap.width, top), bitmap.At(0, bottom));
    }
    return bitmap;
}

// The whole window, bars and all, so that it shows nothing that a swap left behind: one copy of
// the frame, however little of it changed.
void GlRenderer::ShowKept() {
    if (kept.Size() != PixelSize{viewport.width, viewport.height}) return;
    QuadBatch::ClearBars(viewport, window.Pixels());
    if (kept.CopyToSurface(viewport.x, viewport.y)) return;
    batch.BeginCopy(viewport);
    batch.Add({{ui::kZero, ToVec2(kept.Size())}, {ui::kZero, ui::kOne}}, ui::Affine{},
              kept.Picture(), ui::kWhite);
    batch.End();
}

Viewport GlRenderer::Target() const {
    return copies ? kept.Target() : viewport;
}

bool GlRenderer::Fit(const ui::DrawList& frame) {
    viewport = Letterbox(window.Pixels(), frame.canvasSize);
    if (viewport.width <= 0 || viewport.height <= 0) return false;
    const ui::Vec2 pixels{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
    pixelsPerUnit = pixels.x / frame.canvasSize.x;
    canvasToPixels = {{pixelsPerUnit, 0}, {0, pixels.y / frame.canvasSize.y}, pixels / 2};
    return true;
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

// A pixel outside the damage is covered by the same items, in the same order and under the same
// masks, in both frames, so it keeps its colour.
Damage GlRenderer::Compare(std::span<const ui::DrawItem> items, bool comparable) {
    Damage damage({viewport.width, viewport.height},
                  [this](const PixelBox& box) { return CostOf(box); });
    next.clear();
    next.reserve(items.size());
    if (comparable) {
        MatchShown(items, damage);
    } else {
        damage.AddAll();
        for (const ui::DrawItem& item : items) next.push_back({item, BoundsOf(item)});
    }
    LinkMasks();
    return damage;
}

void GlRenderer::MatchShown(std::span<const ui::DrawItem> items, Damage& damage) {
    const auto kindOf = [](const auto& each) { return each.kind; };
    const std::vector<int> lastDepths =
        MaskDepths(shown, [](const Shown& each) { return each.item.kind; });
    const std::vector<int> nextDepths = MaskDepths(items, kindOf);
    const std::vector<std::size_t> matches =
        MatchItems(shown.size(), items.size(), [&](std::size_t last, std::size_t item) {
            return lastDepths[last] == nextDepths[item] &&
                   LooksAlike(shown[last].item, items[item]);
        });

    std::vector<bool> stays(shown.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (matches[i] == kNoMatch) {
            next.push_back({items[i], BoundsOf(items[i])});
            continue;
        }
        stays[matches[i]] = true;
        // What the picture holds goes on; a mask whose fill differs too little to see stays.
        next.push_back(shown[matches[i]]);
        // Its picture is still in use.
        if (items[i].kind != Kind::Text) PictureFor(items[i]);
    }

    std::vector<PixelBox> changed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (matches[i] == kNoMatch) changed.push_back(next[i].bounds);
    }
    for (std::size_t last = 0; last < shown.size(); ++last) {
        if (!stays[last]) changed.push_back(shown[last].bounds);
    }
    if (changed.empty()) return;
    // The damage weighs what it draws by all the items of the frame, so they come first.
    const std::vector<Cover> covers = CoversIn(matches, nextDepths, changed);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (matches[i] == kNoMatch) AddUncovered(damage, next[i].bounds, covers, &Cover::next, i);
    }
    for (std::size_t last = 0; last < shown.size(); ++last) {
        if (!stays[last]) AddUncovered(damage, shown[last].bounds, covers, &Cover::last, last);
    }
}

// Drawing a box draws every item that reaches into it, clipped to it.
std::int64_t GlRenderer::CostOf(const PixelBox& box) const {
    std::int64_t cost = 0;
    for (const Shown& each : next) cost += Intersection(each.bounds, box).Area();
    return cost;
}

// The items of the next frame outside every mask that stay and lie over some of what changed,
// largest first, which leave the fewest pieces.
std::vector<GlRenderer::Cover> GlRenderer::CoversIn(std::span<const std::size_t> matches,
                                                    std::span<const int> depths,
                                                    std::span<const PixelBox> changed) {
    std::vector<Cover> covers;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (matches[i] == kNoMatch || depths[i] != 0) continue;
        const auto under = [&](const PixelBox& box) { return box.Overlaps(next[i].bounds); };
        if (std::ranges::none_of(changed, under)) continue;
        if (const std::optional<PixelBox> pixels = CoverOf(next[i].item)) {
            covers.push_back({matches[i], i, *pixels});
        }
    }
    std::ranges::sort(covers, std::greater<>(),
                      [](const Cover& each) { return each.pixels.Area(); });
    return covers;
}

// An item that changed changes no pixel that an opaque item after it hides in both frames, such as
// what moves beneath a dialog. Cutting stops at a few pieces, each of which costs a pass.
void GlRenderer::AddUncovered(Damage& damage, const PixelBox& bounds, std::span<const Cover> covers,
                              std::size_t Cover::*place, std::size_t after) {
    constexpr std::size_t kMostPieces = 8;
    std::vector<PixelBox> pieces{bounds};
    for (const Cover& cover : covers) {
        if (cover.*place <= after) continue;
        CutOut(pieces, cover.pixels);
        if (pieces.empty() || pieces.size() > kMostPieces) break;
    }
    for (const PixelBox& piece : pieces) damage.Add(piece);
}

// The whole pixels that an upright opaque picture paints with its opaque core alone. Each is
// painted at its centre with colour whose alpha is one, which hides what lies behind it.
std::optional<PixelBox> GlRenderer::CoverOf(const ui::DrawItem& item) {
    if (item.kind != Kind::Picture || item.color.a < 1) return std::nullopt;
    const ui::Affine toPixels = canvasToPixels * item.toCanvas;
    if (IsTurned(toPixels)) return std::nullopt;
    const CachedPicture& picture = PictureFor(item);
    if (picture.peakAlpha == 0) return std::nullopt;
    const ui::Box area = ui::AreaShowing(item, picture.opaqueCore);
    if (area.Size().x <= 0 || area.Size().y <= 0) return std::nullopt;
    const ui::Vec2 one = toPixels.Apply(area.min);
    const ui::Vec2 other = toPixels.Apply(area.max);
    const PixelBox pixels =
        PixelBox::Inside({{std::min(one.x, other.x), std::min(one.y, other.y)},
                          {std::max(one.x, other.x), std::max(one.y, other.y)}});
    if (pixels.IsEmpty()) return std::nullopt;
    return pixels;
}

bool GlRenderer::LooksAlike(const ui::DrawItem& last, const ui::DrawItem& item) {
    return last == item || MaskFillsAlike(last, item);
}

// The end of a mask that fills slowly, such as a draining bar, moves on the screen only when it
// passes the centre of a pixel. Its shape does not depend on where it samples its picture when
// that is opaque all over.
bool GlRenderer::MaskFillsAlike(const ui::DrawItem& last, const ui::DrawItem& item) {
    if (item.kind != Kind::PushMask && item.kind != Kind::PopMask) return false;
    if (item.fill <= 0 || item.fill > 1 || last.fill <= 0 || last.fill > 1) return false;
    ui::DrawItem refilled = item;
    refilled.fill = last.fill;
    if (refilled != last || (item.sliced && item.sprite.Borders() != ui::Insets{})) return false;

    const ui::Affine toPixels = canvasToPixels * item.toCanvas;
    if (IsTurned(toPixels) || toPixels.xAxis.x <= 0 || !PictureFor(item).opaque) return false;
    const auto end = [&](float fill) { return toPixels.Apply({item.size.x * (fill - 0.5F), 0}).x; };
    return FillSameColumns(end(last.fill), end(item.fill));
}

PixelBox GlRenderer::BoundsOf(const ui::DrawItem& item) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    ui::Box box{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
    ForEachQuad(item, [&box](const ui::Patch& patch, const ui::Affine& toPixels, const Region&) {
        for (const ui::Vec2 corner :
             {patch.area.min, patch.area.max, ui::Vec2{patch.area.min.x, patch.area.max.y},
              ui::Vec2{patch.area.max.x, patch.area.min.y}}) {
            const ui::Vec2 pixel = toPixels.Apply(corner);
            box.min = {std::min(box.min.x, pixel.x), std::min(box.min.y, pixel.y)};
            box.max = {std::max(box.max.x, pixel.x), std::max(box.max.y, pixel.y)};
        }
    });
    if (box.min.x > box.max.x) return {};
    // A turned picture with clear corners, such as a round glow, sweeps only a disc.
    if (const std::optional<float> reach = ReachOf(item)) {
        const ui::Affine toPixels = canvasToPixels * item.toCanvas;
        const ui::Vec2 x = toPixels.xAxis * (item.size.x / 2);
        const ui::Vec2 y = toPixels.yAxis * (item.size.y / 2);
        const ui::Vec2 extent = ui::Vec2{std::hypot(x.x, y.x), std::hypot(x.y, y.y)} * *reach;
        box = {{std::max(box.min.x, toPixels.origin.x - extent.x),
                std::max(box.min.y, toPixels.origin.y - extent.y)},
               {std::min(box.max.x, toPixels.origin.x + extent.x),
                std::min(box.max.y, toPixels.origin.y + extent.y)}};
    }
    return PixelBox::Around(box);
}

std::optional<float> GlRenderer::ReachOf(const ui::DrawItem& item) {
    if (item.kind != Kind::Picture || !IsTurned(item.toCanvas)) return std::nullopt;
    return PictureFor(item).reach;
}

void GlRenderer::LinkMasks() {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < next.size(); ++i) {
        next[i].end = i + 1;
        if (next[i].item.kind == Kind::PushMask) open.push_back(i);
        if (next[i].item.kind == Kind::PopMask && !open.empty()) {
            next[open.back()].end = i + 1;
            open.pop_back();
        }
    }
}

// Each box is cleared, unless its first item hides it, and drawn with the items that reach into
// it. A mask that does not is left out with all that it masks, which cannot show outside it. Fails
// when the cache had to make room, at most once a frame.
bool GlRenderer::TryToDraw(const Damage& damage) {
    drawCalls = 0;
    for (const PixelBox& area : damage.Boxes()) {
        if (damage.IsWhole()) {
            batch.Begin(Target());
        } else {
            batch.Begin(Target(), area, !FirstDrawnHides(area));
        }
        for (std::size_t i = 0; i < next.size();) {
            const Shown& each = next[i];
            // A mask's end is reached only when its start was drawn, and must be drawn too. A frame
            // drawn whole loads even what shows nothing, so that the atlas is laid out as always.
            if (!damage.IsWhole() && each.item.kind != Kind::PopMask &&
                !each.bounds.Overlaps(area)) {
                i = each.end;
                continue;
            }
            DrawItem(each.item);
            if (cache.MakeRoom()) return false;
            ++i;
        }
        batch.End();
        drawCalls += batch.DrawCalls();
    }
    return true;
}

// Whether the first item drawn into the box paints every pixel of it opaque, so that nothing
// that lay there before shows.
// It is found as TryToDraw finds it: a mask that lies outside is passed with all that it masks.
bool GlRenderer::FirstDrawnHides(const PixelBox& area) {
    for (std::size_t i = 0; i < next.size(); i = next[i].end) {
        if (!next[i].bounds.Overlaps(area)) continue;
        const std::optional<PixelBox> cover = CoverOf(next[i].item);
        return cover && Intersection(*cover, area) == area;
    }
    return false;
}

void GlRenderer::DrawItem(const ui::DrawItem& item) {
    switch (item.kind) {
        case Kind::Picture:
        case Kind::Text:
            return AddQuads(item);
        case Kind::PushMask:
            return DrawMask(item, QuadBatch::MaskStep::Push);
        case Kind::PopMask:
            return DrawMask(item, QuadBatch::MaskStep::Pop);
    }
}

// The edge of a mask is where its picture is half as opaque as it gets. So a translucent picture
// masks by its outline too, and one that shows nothing by its rectangle.
void GlRenderer::DrawMask(const ui::DrawItem& item, QuadBatch::MaskStep step) {
    batch.BeginMask(step, PictureFor(item).peakAlpha / 2);
    AddQuads(item);
    batch.EndMask();
}

void GlRenderer::AddQuads(const ui::DrawItem& item) {
    ForEachQuad(item, [this, &item](const ui::Patch& patch, const ui::Affine& toPixels,
                                    const Region& region) {
        batch.Add(patch, toPixels, region, item.color);
    });
}

template <class Visit>
void GlRenderer::ForEachQuad(const ui::DrawItem& item, Visit visit) {
    if (item.kind == Kind::Text) return ForEachGlyph(item, visit);
    const CachedPicture& picture = PictureFor(item);
    const bool isPicture = item.kind == Kind::Picture;
    if (isPicture && picture.peakAlpha == 0) return;
    const ui::Affine toPixels = canvasToPixels * item.toCanvas;
    CutIntoPatches(item, patches);
    for (ui::Patch patch : patches) {
        if (isPicture && picture.fringe != ui::kZero) {
            patch = {Grown(patch.area, picture.fringe), Grown(patch.source, picture.fringe)};
        }
        visit(patch, toPixels, picture.region);
    }
}

// Upright text at its own scale is put on whole pixels, with glyphs rendered for the fraction of a
// pixel that is left over, so that it is sharp and joined letters still meet.
template <class Visit>
void GlRenderer::ForEachGlyph(const ui::DrawItem& item, Visit visit) {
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
        visit(ui::Patch{glyph.area, {ui::kZero, ui::kOne}}, pen, glyph.region);
    }
}

}  // namespace engine
