#pragma once

#include <memory>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/color.h"
#include "engine/ui/geometry.h"
#include "engine/ui/sprite.h"

namespace ui {

// One step of drawing a frame. It owns what it shows, so it outlives the widget it came from.
struct DrawItem {
    enum class Kind {
        Picture,
        Text,
        PushMask,  // What follows shows only inside this picture's shape, until its PopMask.
        PopMask,   // Repeats the picture of its PushMask.
    };

    Kind kind = Kind::Picture;
    Affine toCanvas;  // From the item's own plane, in which it is centred on the origin.
    Color color;

    Sprite sprite;
    Vec2 size;
    bool sliced = false;
    float fill = 1;  // The share of the width that shows, from the left.

    engine::Font font;
    std::shared_ptr<const engine::TextLayout> text;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// A frame from back to front. The origin is the centre of the canvas. Equal lists look the same.
struct DrawList {
    Vec2 canvasSize;
    std::vector<DrawItem> items;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// All that the toolkit asks of whatever shows it.
class Renderer {
public:
    virtual ~Renderer() = default;

    // False when the frame looks just as the one drawn before it, and nothing needs to be shown.
    virtual bool Draw(const DrawList& frame) = 0;

    // The first item that would show: those before it lie behind what hides the whole canvas.
    virtual std::size_t FirstSeen(const DrawList& /*frame*/) { return 0; }
};

// A rectangle of an item's plane and the part of the sprite that covers it, in shares of the sprite
// with (0, 0) at its bottom left.
struct Patch {
    Box area;
    Box source;
};

// Replaces `patches` with the one to nine that make up a picture or a mask.
void CutIntoPatches(const DrawItem& item, std::vector<Patch>& patches);

// The rectangle of the item's plane that its patches draw from the part `source` of its sprite, in
// the same shares as Patch::source. An empty box when they draw none of it, or when the sprite's
// borders overlap so that its patches do not read it in order.
Box AreaShowing(const DrawItem& item, const Box& source);

}  // namespace ui
