#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ui {

// Pixels in memory: rows from the top down, four bytes each (red, green, blue, straight alpha).
struct Bitmap {
    static constexpr int kChannels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Transparent black.
    static Bitmap Blank(int width, int height);

    std::uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::ptrdiff_t Offset(int x, int y) const {
        return (std::ptrdiff_t{y} * width + x) * kChannels;
    }
};

// The part whose top left corner is (x, y), or nothing when it does not lie wholly inside.
std::optional<Bitmap> Crop(const Bitmap& bitmap, int x, int y, int width, int height);

inline constexpr int kMaxPictureSide = 4096;

// Nothing when the bytes are not a whole PNG or a side is longer than `maxSide`. The size is
// checked before any pixel is stored, so the bytes may come from anywhere.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, int maxSide = kMaxPictureSide);
std::optional<Bitmap> ReadPngFile(const std::string& path);

enum class PngChannels { Rgb, Rgba };

// Eight bits a channel. Empty for a bitmap without pixels.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap, PngChannels channels = PngChannels::Rgb);

}  // namespace ui
