#pragma once

union SDL_Event;

namespace ui {
class Canvas;
}

namespace engine {

class DeviceControls;
class GlWindow;

// Hands a mouse, wheel, key or text event to the canvas or to the back key. SDL reports a finger as
// the left mouse button. False for an event that means nothing to the app.
bool DeliverInput(const SDL_Event& event, const GlWindow& window, ui::Canvas& canvas,
                  DeviceControls& controls);

// Has the system send text, and show its keyboard, only while an input field wants it.
void FollowTyping(const ui::Canvas& canvas);

}  // namespace engine
