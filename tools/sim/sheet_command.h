#pragma once

#include <string>

namespace sim {

struct SheetOptions {
    std::string out;
};

// Draws every picture of the catalogue, each at the largest size at which the scenes of
// `baloot-sim screens` show it in a 540 x 960 window, with its name and that size under it, on as
// many pages as it takes. A picture that no scene shows takes the size of its kin (the other cards,
// the other frames of the chest) or of the picture in whose place it stands, or else keeps its own
// size, which its label then says.
// Answers whether every page was written.
bool WriteSheet(const SheetOptions& options);

}  // namespace sim
