/*
 * Gives widgets their behaviour: buttons, pointer handlers, scroll views, sliders and input
 * fields, each held by the element. Adding one again replaces the old object together with its
 * settings and handlers. Later calls on a button, scroller or slider find it through ButtonOf,
 * ScrollerOf or SliderOf, which give null for a missing element or part; setters then do nothing
 * and readers answer a default.
 */
#include "engine/ui/element.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace ui {
namespace {

constexpr float kScrollBarKnobShare = 0.2F;

Clickable* ButtonOf(Element* element) {
    return element != nullptr && element->button ? &*element->button : nullptr;
}

Scroller* ScrollerOf(const Element* element) {
    return element != nullptr ? element->scroller.get() : nullptr;
}

Slider* SliderOf(const Widget& widget) {
    const Element* element = Element::Of(widget);
    return element != nullptr ? element->slider.get() : nullptr;
}

Widget AddSliderPart(const Widget& slider, std::string name, const Sprite& sprite) {
    Widget part = slider.AddChild(std::move(name));
    part.AddImage(sprite);
    // A new child is 100 x 100, and on a stretched axis that would be added to the anchors' span,
    // making the track 100 longer than the slider.
    part.SetSize(kZero);
    return part;
}

}  // namespace

void Widget::AddButton(std::function<void()> onClick) const {
    // Assigns a whole new button, so the interactable, enabled and tinted flags go back to their
    // defaults as well.
    if (Element* element = Element::Change(*this)) element->button = {std::move(onClick)};
}

bool Widget::HasButton() const {
    return ButtonOf(Element::Of(*this)) != nullptr;
}

bool Widget::IsInteractable() const {
    const Clickable* button = ButtonOf(Element::Of(*this));
    return button != nullptr && button->interactable;
}

void Widget::SetInteractable(bool interactable) const {
    if (Clickable* button = ButtonOf(Element::Change(*this))) button->interactable = interactable;
}

bool Widget::IsClickEnabled() const {
    const Clickable* button = ButtonOf(Element::Of(*this));
    return button != nullptr && button->enabled;
}

void Widget::SetClickEnabled(bool enabled) const {
    if (Clickable* button = ButtonOf(Element::Change(*this))) button->enabled = enabled;
}

void Widget::SetButtonTinted(bool tinted) const {
    if (Clickable* button = ButtonOf(Element::Change(*this))) button->tinted = tinted;
}

void Widget::SetPointerHandlers(PointerHandlers handlers) const {
    Element* element = Element::Of(*this);
    if (element == nullptr) return;
    element->pointerHandlers = std::make_unique<PointerHandlers>(std::move(handlers));
}

void Widget::AddScrollView(const Widget& content, const ScrollOptions& options) const {
    Element* element = Element::Change(*this);
    if (element == nullptr) return;
    // The scroller keeps a reference to the element that owns it. A second call drops the old
    // scroller with its onScrolled handler, which has to be set again.
    element->scroller = std::make_unique<Scroller>(*element, content, options);
}

ScrollOptions Widget::GetScrollOptions() const {
    const Scroller* scroller = ScrollerOf(Element::Of(*this));
    // The defaults have both axes switched on, so this answer does not tell whether there is a
    // scroll view.
    return scroller != nullptr ? scroller->options : ScrollOptions{};
}

void Widget::SetScrollOptions(const ScrollOptions& options) const {
    if (Scroller* scroller = ScrollerOf(Element::Change(*this))) scroller->options = options;
}

bool Widget::TakesDrags() const {
    const Element* element = Element::Of(*this);
    return element != nullptr && element->TakesDrags();
}

Vec2 Widget::ScrollShare() const {
    Element* element = Element::Of(*this);
    if (ScrollerOf(element) == nullptr) return kZero;
    // The scroller does not run the layout itself, so its share would otherwise rest on outdated
    // sizes.
    Settle(*element);
    return element->scroller->Share();
}

void Widget::OnScrolled(std::function<void(Vec2)> handler) const {
    Scroller* scroller = ScrollerOf(Element::Of(*this));
    if (scroller != nullptr) scroller->onScrolled = std::move(handler);
}

void Widget::AddSlider(const SliderOptions& options) const {
    Element* element = Element::Of(*this);
    if (element == nullptr) return;
    // The track is thin, so an unseen image lets the whole slider take presses.
    if (!HasImage()) {
        AddImage({});
        SetColor(kWhite.WithAlpha(0));
    }
    const bool upright = options.direction == SlideDirection::BottomToTop;
    // Track, fill and knob are added in drawing order, which puts the knob on top. The track is
    // anchored here because the slider is handed only the other two; on a slider 40 thick it
    // covers the middle 20.
    AddSliderPart(*this, "Track", options.track)
        .SetAnchors(upright ? Anchors{{kTrackStart, 0}, {kTrackEnd, 1}}
                            : Anchors{{0, kTrackStart}, {1, kTrackEnd}});
    const Widget fill = AddSliderPart(*this, "Fill", options.fill);
    const Widget knob = AddSliderPart(*this, "Knob", options.knob);
    // The constructor places the knob and the fill at once, so both must exist by now.
    element->slider = std::make_unique<Slider>(knob, fill, options);
}

void Widget::AddScrollBar(const Widget& knob) const {
    Element* element = Element::Of(*this);
    if (element == nullptr) return;
    // The knob's length is measured once, here: a lane 300 high gives a knob of 60, which stays 60
    // if the lane is resized later.
    const SliderOptions options{.knobLength = knob.Parent().Size().y * kScrollBarKnobShare,
                                .direction = SlideDirection::BottomToTop};
    // The empty widget stands for the fill, since calls on it do nothing. The maximum keeps its
    // default of 1.
    element->slider = std::make_unique<Slider>(knob, Widget(), options);
}

void Widget::SetSliderMax(float max) const {
    // May call the onChanged handler, as a lower maximum can pull the value down with it.
    if (Slider* slider = SliderOf(*this)) slider->SetMax(max);
}

float Widget::SliderValue() const {
    const Slider* slider = SliderOf(*this);
    return slider != nullptr ? slider->Value() : 0;
}

void Widget::SetSliderValue(float value) const {
    if (Slider* slider = SliderOf(*this)) slider->SetValue(value);
}

void Widget::OnSliderChanged(std::function<void(float)> handler) const {
    if (Slider* slider = SliderOf(*this)) slider->onChanged = std::move(handler);
}

void Widget::AddInputField(const Widget& label, const Widget& placeholder) const {
    Element* element = Element::Of(*this);
    if (element == nullptr) return;
    element->entry = std::make_unique<TextEntry>(TextEntry{label, placeholder});
    // Sets the placeholder's first state: a label that already has text hides it, and one without
    // any text part counts as empty.
    placeholder.SetActive(label.Text().empty());
}

}  // namespace ui
