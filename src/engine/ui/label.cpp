/*
 * Only the layout for the last size is kept, so asking for two sizes in turn builds a new one each
 * time, from a single measurement.
 */
#include "engine/ui/label.h"

namespace ui {

const std::shared_ptr<const engine::TextLayout>& Label::LayoutIn(Vec2 size) {
    if (!layout || layoutSize != size) {
        layoutSize = size;
        layout = std::make_shared<engine::TextLayout>(
            Measured().Fit({size.x, size.y, style.size, style.align, style.shrinkToFit}));
    }
    return layout;
}

const engine::MeasuredText& Label::Measured() {
    if (!measured) measured.emplace(text, style.font);
    return *measured;
}

}  // namespace ui
