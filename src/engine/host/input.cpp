/*
 * Turns one SDL event at a time into calls on the canvas or on the back key's event. DeliverInput
 * maps mouse positions from the window to the canvas, hands each kind of event to its handler and
 * answers whether it counts as input. FollowTyping works apart from that: it brings SDL's text
 * input in line with what the canvas wants.
 */
#include "engine/host/input.h"

#include <SDL.h>

#include "engine/host/gl_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device.h"

namespace engine {
namespace {

void DeliverButton(const SDL_MouseButtonEvent& event, ui::Vec2 point, ui::Canvas& canvas,
                   DeviceControls& controls) {
    const bool pressed = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_X1 && pressed) controls.onBackKey.Raise();
    if (event.button != SDL_BUTTON_LEFT) return;
    if (pressed) {
        canvas.Press(point);
    } else {
        canvas.Release(point);
    }
}

void DeliverKey(const SDL_KeyboardEvent& event, ui::Canvas& canvas, DeviceControls& controls) {
    const SDL_Keycode key = event.keysym.sym;
    // A held key repeats, and only its first press counts as back. Backspace below acts on repeats
    // too, so holding it keeps erasing.
    const bool back = (key == SDLK_ESCAPE || key == SDLK_AC_BACK) && event.repeat == 0;
    if (!canvas.IsTyping()) {
        if (back) controls.onBackKey.Raise();
    } else if (back || key == SDLK_RETURN) {
        canvas.EndTyping();
    } else if (key == SDLK_BACKSPACE) {
        canvas.EraseCharacter();
    }
}

}  // namespace

bool DeliverInput(const SDL_Event& event, const GlWindow& window, ui::Canvas& canvas,
                  DeviceControls& controls) {
    const auto at = [&](int x, int y) { return window.ToCanvas(x, y, canvas.Size()); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            DeliverButton(event.button, at(event.button.x, event.button.y), canvas, controls);
            return true;
        case SDL_MOUSEMOTION:
            canvas.Move(at(event.motion.x, event.motion.y));
            // The canvas gets every motion, but only one with the left button held counts as
            // input.
            return (event.motion.state & SDL_BUTTON_LMASK) != 0;
        case SDL_MOUSEWHEEL:
            // Both axes make one turn: a preciseX of 1 alone gives -1, the same as a preciseY of
            // -1.
            canvas.TurnWheel(at(event.wheel.mouseX, event.wheel.mouseY),
                             event.wheel.preciseY - event.wheel.preciseX);
            return true;
        case SDL_KEYDOWN:
            DeliverKey(event.key, canvas, controls);
            return true;
        case SDL_TEXTINPUT:
            canvas.Type(event.text.text);
            return true;
        default:
            return false;
    }
}

void FollowTyping(const ui::Canvas& canvas) {
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    // Acts only on a difference, so repeated calls start or stop nothing twice.
    if (canvas.IsTyping() != active) (active ? SDL_StopTextInput : SDL_StartTextInput)();
}

}  // namespace engine
