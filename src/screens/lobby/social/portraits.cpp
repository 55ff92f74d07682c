#include "screens/lobby/social/portraits.h"

#include "services/utilities.h"

namespace baloot {

Portraits::Portraits(const Screen& screen)
    : screen(screen), downloads(screen.GetRuntime().GetScheduler()) {}

ui::Widget Portraits::Create(const ui::Widget& parent, const Placement& placement,
                             const std::string& url, const ui::Sprite& placeholder) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const ui::Widget mask = gui.CreateImage(skin.profileMask, "profileMask", parent, placement);
    mask.AddMask(ui::MaskPicture::Hidden);
    const ui::Widget picture =
        gui.CreateImage(placeholder, "profileImage", mask, {.size = placement.size});
    downloads.Run(Utilities::Instance(screen.GetRuntime()).DownloadPicture(url, picture));
    return gui.CreateImage(skin.profileBorder, "profileBorder", parent, placement);
}

}  // namespace baloot
