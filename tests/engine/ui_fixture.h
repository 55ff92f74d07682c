/*
 * Gives the interface tests a canvas on a test runtime, short ways to add images and buttons, and
 * a matcher and printers for readable failures. Widgets are handles, so a helper returns one by
 * value and the caller goes on changing the same widget.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "support/test_runtime.h"

namespace ui {

// The test library finds the printers by argument type, so they must stay in the namespace of the
// types they print.
inline void PrintTo(Vec2 v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ')';
}

inline void PrintTo(const Widget& widget, std::ostream* out) {
    *out << '"' << widget.Name() << '"';
}

// Compares by distance, with a tolerance of 0.1 for rounding in the layout.
MATCHER_P2(IsAbout, x, y, "") {
    return Length(arg - Vec2{static_cast<float>(x), static_cast<float>(y)}) < 0.1F;
}

inline Font GameFont() {
    // The order is the fallback order and also sets the face numbers. The folder macro must be a
    // string literal for the pieces to join.
    return Font::FromFiles({BALOOT_FONT_FOLDER "/NotoSansArabic-Bold.ttf",
                            BALOOT_FONT_FOLDER "/NotoSans-Bold.ttf",
                            BALOOT_FONT_FOLDER "/NotoSansSymbols2-Regular.ttf"});
}

inline Widget AddImage(const Widget& parent, Vec2 size, Vec2 position = {}, Color color = {}) {
    Widget image = parent.AddChild("image");
    image.AddImage({});
    image.SetSize(size);
    image.SetAnchoredPosition(position);
    image.SetColor(color);
    return image;
}

// A canvas of 1000 x 1000 whose buttons record their clicks.
struct CanvasFixture : testing::Test {
    Widget AddButton(const Widget& parent, const std::string& name, Vec2 size, Vec2 position = {}) {
        Widget button = AddImage(parent, size, position);
        button.SetName(name);
        button.AddButton([this, name] { clicks.push_back(name); });
        return button;
    }

    // Members are built from top to bottom: the canvas needs the runtime, and the root needs the
    // canvas.
    support::TestRuntime device;
    Canvas& canvas = device.Add<Canvas>(Vec2{1000, 1000});
    Widget root = canvas.Root();
    std::vector<std::string> clicks;
};

}  // namespace ui
