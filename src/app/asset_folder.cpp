/*
 * Climbs two levels from the program's real path: /usr/bin/baloot gives /usr/share/baloot.
 */
#include "app/asset_folder.h"

#include <filesystem>

namespace baloot {

std::string AssetFolder() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return program.parent_path().parent_path() / "share" / "baloot";
}

}  // namespace baloot
