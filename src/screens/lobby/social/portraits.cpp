/*
 * Stacks a masked picture under a border and starts the download that replaces the placeholder.
 */
#include "screens/lobby/social/portraits.h"

#include "services/utilities.h"

namespace baloot {

ui::Widget Portraits::Create(const ui::Widget& parent, const Placement& placement,
                             const std::string& url, const ui::Sprite& placeholder) {
    const ui::Widget mask = gui.CreateImage(skin.profileMask, "profileMask", parent, placement);
    mask.AddMask(ui::MaskPicture::Hidden);
    const ui::Widget picture =
        gui.CreateImage(placeholder, "profileImage", mask, {.size = placement.size});
    // The download holds on to the picture, so call StopDownloads before destroying the widgets.
    // Running it through routines is what lets that call reach it.
    routines.Run(Utilities::Instance(screen.GetRuntime()).DownloadPicture(url, picture));
    return gui.CreateImage(skin.profileBorder, "profileBorder", parent, placement);
}

}  // namespace baloot
