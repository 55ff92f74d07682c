#pragma once

#include <string>
#include <vector>

#include "shell/catalogue/sprite_catalogue.h"

namespace baloot {

// Reads only the manifest of sizes and borders; a picture's file is read when it is first drawn,
// and CheckAssets (asset_check.h) vouches for it before that. Throws std::runtime_error, naming the
// manifest, when that is missing or lacks a picture.
SpriteCatalogue LoadSprites(const std::string& assetFolder);

// Every entry of the catalogue, for tests and tools that walk it.
std::vector<ui::Sprite> ListSprites(SpriteCatalogue catalogue);

}  // namespace baloot
