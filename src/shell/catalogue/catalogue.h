#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "shell/catalogue/sprite_catalogue.h"
#include "shell/catalogue/text_catalogue.h"

namespace baloot {

// All the content that the build supplies. It is loaded once and may serve many devices.
struct Catalogue : SpriteCatalogue, TextCatalogue {
    // Throws std::runtime_error, naming the file, when an asset is missing or damaged.
    static Catalogue Load(const std::string& assetFolder);

    // The text font, then the font of titles.
    std::array<engine::Font, 2> fonts;
    std::string soundFolder;
};

// What a returning player's first frame shows: the splash screen and the busy screen over it. A
// start reads them while its window opens.
std::vector<ui::Sprite> FirstScreenPictures(const SpriteCatalogue& sprites);

}  // namespace baloot
