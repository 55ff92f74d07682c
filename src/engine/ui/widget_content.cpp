/*
 * Stores what a widget shows on its element: image, label, colour, mask and confetti. Readers look
 * the element up with Element::Of and answer a default when it or the part is absent; writers go
 * through Element::Change and then do nothing. A label is not edited in place: a new text or style
 * builds a new label through AddText.
 */
#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/widget.h"

namespace ui {
namespace {

Picture* ImageOf(Element* element) {
    return element != nullptr && element->image ? &*element->image : nullptr;
}

const Label* LabelOf(const Widget& widget) {
    const Element* element = Element::Of(widget);
    return element != nullptr ? element->label.get() : nullptr;
}

}  // namespace

void Widget::AddImage(Sprite sprite, ImageMode mode) const {
    // Replaces the whole picture, so a fill amount set earlier is not carried over.
    if (Element* element = Element::Change(*this)) element->image = {std::move(sprite), mode};
}

bool Widget::HasImage() const {
    return ImageOf(Element::Of(*this)) != nullptr;
}

Sprite Widget::GetSprite() const {
    const Picture* image = ImageOf(Element::Of(*this));
    return image != nullptr ? image->sprite : Sprite();
}

void Widget::SetSprite(Sprite sprite) const {
    if (Picture* image = ImageOf(Element::Change(*this))) image->sprite = std::move(sprite);
}

void Widget::SetImageMode(ImageMode mode) const {
    if (Picture* image = ImageOf(Element::Change(*this))) image->mode = mode;
}

float Widget::Fill() const {
    const Picture* image = ImageOf(Element::Of(*this));
    return image != nullptr ? image->fill : 0;
}

void Widget::SetFill(float amount) const {
    Picture* image = ImageOf(Element::Change(*this));
    // Negative amounts and NaN fail the comparison and become 0, while 1.5 becomes 1.
    if (image != nullptr) image->fill = amount > 0 ? std::min(amount, 1.0F) : 0;
}

void Widget::AddText(std::string text, TextStyle style) const {
    Element* element = Element::Change(*this);
    if (element == nullptr) return;
    element->label = std::make_unique<Label>(std::move(text), std::move(style));
}

bool Widget::HasText() const {
    return LabelOf(*this) != nullptr;
}

std::string Widget::Text() const {
    const Label* label = LabelOf(*this);
    return label != nullptr ? label->Text() : std::string();
}

void Widget::SetText(std::string text) const {
    const Label* label = LabelOf(*this);
    // Setting an equal text again builds no new label. AddText takes the style by value, so its
    // copy outlasts the old label that it replaces.
    if (label != nullptr && label->Text() != text) AddText(std::move(text), label->Style());
}

TextStyle Widget::GetTextStyle() const {
    const Label* label = LabelOf(*this);
    return label != nullptr ? label->Style() : TextStyle{};
}

void Widget::SetTextStyle(TextStyle style) const {
    // Without the check, a widget that has no text would be given an empty one.
    if (HasText()) AddText(Text(), std::move(style));
}

Color Widget::GetColor() const {
    const Element* element = Element::Of(*this);
    return element != nullptr ? element->color : Color{};
}

void Widget::SetColor(Color color) const {
    // The colour sits on the element and not in its image or label, so replacing either keeps it.
    if (Element* element = Element::Change(*this)) element->color = color;
}

void Widget::AddMask(MaskPicture picture) const {
    if (Element* element = Element::Change(*this)) element->mask = picture;
}

void Widget::AddConfetti(ConfettiStyle style) const {
    Element* element = Element::Change(*this);
    if (element != nullptr) element->confetti = std::make_unique<Confetti>(std::move(style));
}

void Widget::PlayConfetti() const {
    const Element* element = Element::Change(*this);
    if (element == nullptr || !element->confetti) return;
    element->confetti->Play();
    // Playing only starts the burst; the widget is also handed to the canvas to be animated.
    object->GetRuntime().Use<Canvas>().Animate(*this);
}

bool Widget::IsConfettiPlaying() const {
    const Element* element = Element::Of(*this);
    return element != nullptr && element->confetti && element->confetti->IsPlaying();
}

}  // namespace ui
