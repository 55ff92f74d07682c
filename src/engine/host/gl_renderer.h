#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/host/damage.h"
#include "engine/host/gl_window.h"
#include "engine/host/kept_picture.h"
#include "engine/host/quad_batch.h"
#include "engine/host/texture_cache.h"
#include "engine/ui/draw_list.h"

namespace engine {

// Draws into the back buffer of a window, which must outlive it, with bars where the window's shape
// is not the canvas's. A frame draws only where it differs from the last: where items came, went or
// changed, less what an opaque item that stays hides in both frames, such as a dialog over what
// moves. Each such place is drawn afresh with every item that reaches into it, and so looks
// exactly as it would in a frame drawn whole. The rest is what the back buffer still holds: the
// last frame, or an older one whose age the window tells, which then also gets what the frames
// since changed. Where the window cannot tell, the frames are drawn into a picture of the
// renderer's own, which each present shows in the window: by buffers of the window's own that take
// only what changed where it has them, else by a copy of all of it.
class GlRenderer final : public ui::Renderer {
public:
    // What holds the rest of the last frame when the next draws only what changed. Where the
    // driver cannot draw into a picture of the renderer's own, frames are drawn whole.
    enum class Keeping { BackBuffer, Copy };

    // The window's back buffer where it tells its age.
    explicit GlRenderer(GlWindow& window)
        : GlRenderer(window, window.TellsBufferAge() ? Keeping::BackBuffer : Keeping::Copy) {}
    GlRenderer(GlWindow& window, Keeping keeping)
        : window(window), copies(keeping == Keeping::Copy) {}

    bool Draw(const ui::DrawList& frame) override;
    std::size_t FirstSeen(const ui::DrawList& frame) override;

    // Shows the last frame in the window.
    void Present();
    // The window already shows the last frame drawn, which was drawn again only to be read: the
    // next present shows only what changes after it.
    void TakeAsShown();

    // The next frame is drawn whole.
    void Forget() { keeps = false; }
    // The window lost what it showed, as when it was covered: the next present shows all of the
    // frame, though it draws only what changed.
    void ShowWhole() { presentsWhole = true; }

    // For the next frame; see TextureCache::Preload.
    void Preload(std::vector<ReadyPicture> ready) { cache.Preload(std::move(ready)); }

    // The last frame without its bars.
    ui::Bitmap ReadBack();
    // Of the last frame that drew.
    int DrawCalls() const { return drawCalls; }
    // The pixels that the last frame drew afresh, none when it looked like the one before.
    std::int64_t DrawnArea() const { return drawnArea; }

private:
    // An item as the picture holds it.
    struct Shown {
        ui::DrawItem item;
        PixelBox bounds;      // Where it can touch the picture.
        std::size_t end = 0;  // Past it; for a mask, past all that it masks and its end.
    };

    // An opaque item that both frames draw alike, and the pixels that it paints over all behind it.
    struct Cover {
        std::size_t last;  // Its place among the last frame's items,
        std::size_t next;  // and among the next's.
        PixelBox pixels;
    };

    // False when the window has no room for the canvas.
    bool Fit(const ui::DrawList& frame);
    std::size_t FirstUncovered(const ui::DrawList& frame);
    bool HidesAllBehind(const ui::DrawItem& item, ui::Vec2 canvasSize);
    const CachedPicture& PictureFor(const ui::DrawItem& item);

    // Fills `next` and answers where it differs from `shown`: everywhere when the two are not
    // comparable.
    Damage Compare(std::span<const ui::DrawItem> items, bool comparable);
    void NoteChanges(const Damage& changes);
    void MatchShown(std::span<const ui::DrawItem> items, Damage& damage);
    std::int64_t CostOf(const PixelBox& box) const;
    std::vector<Cover> CoversIn(std::span<const std::size_t> matches, std::span<const int> depths,
                                std::span<const PixelBox> changed);
    void AddUncovered(Damage& damage, const PixelBox& bounds, std::span<const Cover> covers,
                      std::size_t Cover::*place, std::size_t after);
    std::optional<PixelBox> CoverOf(const ui::DrawItem& item);
    bool LooksAlike(const ui::DrawItem& last, const ui::DrawItem& item);
    bool MaskFillsAlike(const ui::DrawItem& last, const ui::DrawItem& item);
    PixelBox BoundsOf(const ui::DrawItem& item);
    std::optional<float> ReachOf(const ui::DrawItem& item);
    void LinkMasks();

    // What a back buffer that holds an older frame lacks of the last one; all of it when the
    // frames since are not known.
    std::vector<PixelBox> CatchUp();
    void ShowKept();
    // Where frames are drawn: the window's viewport, or all of the kept picture.
    Viewport Target() const;
    void NoteUnpresented(const Damage& damage);
    bool TryToDraw(const Damage& damage);
    bool FirstDrawnHides(const PixelBox& area);
    void DrawItem(const ui::DrawItem& item);
    void DrawMask(const ui::DrawItem& item, QuadBatch::MaskStep step);
    void AddQuads(const ui::DrawItem& item);

    // Calls visit(patch, toPixels, region) for each rectangle that the item draws.
    template <class Visit>
    void ForEachQuad(const ui::DrawItem& item, Visit visit);
    template <class Visit>
    void ForEachGlyph(const ui::DrawItem& item, Visit visit);

    GlWindow& window;
    TextureCache cache;
    QuadBatch batch;
    KeptPicture kept{KeptPicture::Use::DrawnInto};
    Viewport viewport;  // Of the canvas in the window.
    float pixelsPerUnit = 1;
    ui::Affine canvasToPixels;
    PixelSize shownSize;
    ui::Affine shownCanvasToPixels;
    std::vector<ui::Patch> patches;
    std::vector<Shown> shown;
    std::vector<Shown> next;
    bool copies;            // Whether it draws into `kept`.
    bool hasShown = false;  // Whether `shown` holds a frame drawn.
    bool keeps = false;     // Whether the back buffer or the copy holds what `shown` draws.
    bool current = false;   // Whether the back buffer holds the last frame.
    bool unshown = false;   // Whether there is a frame that the window has not shown.
    std::vector<PixelBox> unpresented;  // Of the window, drawn since it last presented.
    bool presentedSinceDraw = false;
    // Of the canvas: what each of the last few presents showed anew, the latest first; none for one
    // that showed a frame drawn whole.
    std::vector<std::optional<std::vector<PixelBox>>> presentedChanges;
    std::vector<PixelBox> changedSincePresent;
    bool wholeSincePresent = false;
    bool presentsWhole = false;
    int drawCalls = 0;
    std::int64_t drawnArea = 0;
};

}  // namespace engine
