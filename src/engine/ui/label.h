#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/widget_options.h"

namespace ui {

// A widget's text. It is measured when that is first needed, and again only after a change.
class Label {
public:
    Label(std::string text, TextStyle style) : text(std::move(text)), style(std::move(style)) {}

    const std::string& Text() const { return text; }
    const TextStyle& Style() const { return style; }

    float PreferredWidth() { return Measured().NaturalWidth(style.size); }
    float PreferredHeight(float width) { return Measured().HeightAt(width, style.size); }

    // The same object for as long as the size is the same.
    const std::shared_ptr<const engine::TextLayout>& LayoutIn(Vec2 size);

private:
    const engine::MeasuredText& Measured();

    std::string text;
    TextStyle style;
    std::optional<engine::MeasuredText> measured;
    std::shared_ptr<const engine::TextLayout> layout;
    Vec2 layoutSize;
};

}  // namespace ui
