/*
 * Converts between PNG data and RGBA bitmaps with libpng's simplified API, and cuts rectangles out
 * of bitmaps. Both ways of reading first let libpng fill in the size from the header, then share
 * one function that checks the size, allocates and decodes. Failures come back as an empty result,
 * and the job object releases libpng's state on each way out.
 */
#include "engine/ui/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace ui {
namespace {

// One reading or writing of a PNG.
struct PngJob {
    png_image image{};

    PngJob() { image.version = PNG_IMAGE_VERSION; }
    PngJob(const PngJob&) = delete;
    PngJob& operator=(const PngJob&) = delete;
    // Needed when reading stops between its begin and finish calls, as for a picture that is too
    // large.
    ~PngJob() { png_image_free(&image); }
};

std::optional<Bitmap> FinishReading(png_image& image, int maxSide) {
    if (std::max(image.width, image.height) > static_cast<png_uint_32>(maxSide)) return {};
    // Set before the pixels are read, so that grey, palette and 16-bit files are converted to four
    // 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap = Bitmap::Blank(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) return {};
    return bitmap;
}

// Drops alpha without blending, so a transparent pixel keeps its stored colour.
std::vector<std::uint8_t> WithoutAlpha(const Bitmap& bitmap) {
    constexpr std::size_t kColours = 3;
    const std::size_t count = bitmap.pixels.size() / Bitmap::kChannels;
    std::vector<std::uint8_t> rgb(count * kColours);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&rgb[i * kColours], &bitmap.pixels[i * Bitmap::kChannels], kColours);
    }
    return rgb;
}

std::vector<std::uint8_t> Write(png_image& image, const std::vector<std::uint8_t>& samples) {
    // An upper bound at first; the write call replaces it with the true length.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, nullptr) ==
        0) {
        return {};
    }
    bytes.resize(size);
    bytes.shrink_to_fit();
    return bytes;
}

}  // namespace

Bitmap Bitmap::Blank(int width, int height) {
    // Widened before multiplying: 32768 by 32768 pixels at four bytes each do not fit an int.
    const auto size = static_cast<std::size_t>(std::ptrdiff_t{width} * height * kChannels);
    return {width, height, std::vector<std::uint8_t>(size)};
}

std::optional<Bitmap> Crop(const Bitmap& bitmap, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0) return {};
    // Subtracting avoids the overflow that `x + width` could have. At x 90 in a bitmap 100 wide, a
    // width of 11 is refused.
    if (width > bitmap.width - x || height > bitmap.height - y) return {};
    Bitmap part = Bitmap::Blank(width, height);
    for (int row = 0; row < height; ++row) {
        std::copy_n(bitmap.At(x, y + row), width * Bitmap::kChannels, part.At(0, row));
    }
    return part;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    PngJob job;
    if (png_image_begin_read_from_memory(&job.image, bytes.data(), bytes.size()) == 0) return {};
    return FinishReading(job.image, maxSide);
}

std::optional<Bitmap> ReadPngFile(const std::string& path) {
    PngJob job;
    if (png_image_begin_read_from_file(&job.image, path.c_str()) == 0) return {};
    return FinishReading(job.image, kMaxPictureSide);
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap, PngChannels channels) {
    if (bitmap.pixels.empty()) return {};
    PngJob job;
    job.image.width = static_cast<png_uint_32>(bitmap.width);
    job.image.height = static_cast<png_uint_32>(bitmap.height);
    if (channels == PngChannels::Rgba) {
        job.image.format = PNG_FORMAT_RGBA;
        return Write(job.image, bitmap.pixels);
    }
    job.image.format = PNG_FORMAT_RGB;
    return Write(job.image, WithoutAlpha(bitmap));
}

}  // namespace ui
