#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/host/damage.h"
#include "engine/host/gl_window.h"
#include "engine/host/texture.h"
#include "engine/ui/color.h"
#include "engine/ui/draw_list.h"

namespace engine {

// Collects textured rectangles and draws as many at once as share a texture and a mask. It needs a
// current context for as long as it lives.
class QuadBatch {
public:
    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // Clears the whole surface to black, and drops a frame that was not ended.
    void Begin(const Viewport& viewport);
    // The same, for only that box of the viewport, outside which nothing is drawn till the next.
    // A box that the first picture drawn hides whole need not be cleared.
    void Begin(const Viewport& viewport, const PixelBox& only, bool clears = true);
    void End() { Flush(); }
    // Draws into that viewport pictures that cover all of it, as they are: not blended, nor
    // tinted, over what was there.
    void BeginCopy(const Viewport& viewport);
    // Clears what lies outside the viewport on a surface of that size.
    static void ClearBars(const Viewport& viewport, PixelSize surface);

    // `toPixels` leads into the viewport, counted from its bottom left corner.
    void Add(const ui::Patch& patch, const ui::Affine& toPixels, const Region& region,
             ui::Color color);

    // What is added between these two is not shown. Instead it narrows, or widens again, where
    // later rectangles show. Its shape is where the texture's alpha is at least `cutoff`.
    enum class MaskStep { Push, Pop };
    void BeginMask(MaskStep step, float cutoff);
    void EndMask();

    int DrawCalls() const { return drawCalls; }

private:
    struct Vertex {
        ui::Vec2 position;
        ui::Vec2 source;
        std::array<std::uint8_t, 4> color;
    };

    void Start(const Viewport& viewport, bool clears = true);
    void Reset(const Viewport& viewport);
    void Flush();
    void ShowColours() const;

    unsigned colourProgram = 0;
    unsigned maskProgram = 0;  // Made when the first mask is drawn.
    unsigned copyProgram = 0;  // Made when the first copy is drawn.
    unsigned buffer = 0;
    unsigned texture = 0;
    std::vector<Vertex> vertices;
    // From the viewport's pixels: clip space is toClipSpace times them less fromClipOrigin.
    ui::Vec2 toClipSpace;
    ui::Vec2 fromClipOrigin;
    int maskDepth = 0;
    bool stencilCleared = false;  // In the pass begun last.
    int drawCalls = 0;
};

}  // namespace engine
