/*
 * One object is registered as speaker, device controls and screen capture alike, and a capture
 * encodes whatever picture the screen callback returns.
 */
#include "engine/ui/headless_device.h"

#include "engine/runtime/runtime.h"

namespace engine {

void HeadlessDevice::ProvideTo(Runtime& runtime) {
    runtime.Provide<Speaker>(*this);
    runtime.Provide<DeviceControls>(*this);
    runtime.Provide<ScreenCapture>(*this);
}

Task<Bytes> HeadlessDevice::CapturePng() {
    const ui::Bitmap picture = screen ? screen() : ui::Bitmap::Blank(1, 1);
    co_return ui::EncodePng(picture);
}

}  // namespace engine
