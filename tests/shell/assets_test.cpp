#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/asset_folder.h"
#include "shell/catalogue/asset_check.h"
#include "shell/catalogue/audio.h"
#include "shell/catalogue/sprite_loader.h"
#include "support/temporary_folder.h"

namespace baloot {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string ReadFile(const fs::path& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

bool HasInk(const ui::Bitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y)[ui::Bitmap::kChannels - 1] > 0) return true;
        }
    }
    return false;
}

// The samples of a 16-bit WAV file.
std::vector<std::int16_t> Samples(const std::string& wav) {
    constexpr std::size_t kChunkHeaderBytes = 8;
    const std::size_t chunk = wav.find("data");
    if (!wav.starts_with("RIFF") || chunk == std::string::npos) return {};
    const std::string data = wav.substr(chunk + kChunkHeaderBytes);
    std::vector<std::int16_t> samples(data.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), data.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

TEST(Assets, EveryEntryIsAPictureOfItsDeclaredShape) {
    const SpriteCatalogue catalogue = LoadSprites(AssetFolder());
    const std::vector<ui::Sprite> sprites = ListSprites(catalogue);
    ASSERT_EQ(sprites.size(), sizeof(SpriteCatalogue) / sizeof(ui::Sprite))
        << "a member of the catalogue is missing from the loader";

    for (const ui::Sprite& sprite : sprites) {
        SCOPED_TRACE(sprite.Path());
        const auto bitmap = sprite.LoadPixels();
        ASSERT_TRUE(bitmap);
        const ui::Vec2 size = sprite.Size();
        EXPECT_NEAR(static_cast<float>(bitmap->width) / static_cast<float>(bitmap->height),
                    size.x / size.y, 0.03F * size.x / size.y);
        EXPECT_LT(sprite.Borders().Total().x, size.x);
        EXPECT_LT(sprite.Borders().Total().y, size.y);
        EXPECT_EQ(HasInk(*bitmap), sprite != catalogue.PIXEL_TRANSPARENT);
    }
}

TEST(Assets, NoTwoCardsOrEmojisLookAlike) {
    const SpriteCatalogue catalogue = LoadSprites(AssetFolder());
    std::set<std::string> seen;
    const auto expectAllNew = [&](const auto& sprites) {
        for (const ui::Sprite& sprite : sprites) {
            EXPECT_TRUE(seen.insert(ReadFile(sprite.Path())).second) << sprite.Path();
        }
    };
    expectAllNew(catalogue.ActiveDeckOfCards);
    expectAllNew(catalogue.ActiveThumbOfCards);
    expectAllNew(catalogue.HOKOM_ICONS.entries);
    expectAllNew(catalogue.EMOJI_ICONS);
}

TEST(Assets, EverySlotHasASoundOfItsOwnThatNeitherClipsNorClicks) {
    constexpr int kFullScale = INT16_MAX;
    std::set<std::vector<std::int16_t>> seen;
    for (const std::string_view name : kAudioNames) {
        SCOPED_TRACE(name);
        const auto samples =
            Samples(ReadFile(AssetFolder() + "/sounds/" + std::string(name) + ".wav"));
        ASSERT_FALSE(samples.empty());
        const auto [lowest, highest] = std::ranges::minmax(samples);
        const int peak = std::max(-lowest, +highest);
        EXPECT_GT(peak, kFullScale / 10);
        EXPECT_LT(peak, kFullScale / 2);
        EXPECT_LT(std::abs(samples.front()), kFullScale / 200);
        EXPECT_LT(std::abs(samples.back()), kFullScale / 200);
        EXPECT_TRUE(seen.insert(samples).second);
    }
}

class DamagedAssets : public testing::Test {
protected:
    void SetUp() override { fs::copy(AssetFolder(), folder, fs::copy_options::recursive); }

    static void WriteFile(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }

    void ExpectNamed(const std::string& file) const {
        EXPECT_THAT([&] { CheckAssets(folder); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(file)));
    }

    const support::TemporaryFolder copy;
    const fs::path folder = copy.Path();
};

TEST_F(DamagedAssets, AMissingShortenedOrAlteredFileIsNamed) {
    for (const char* file : {"pictures/chest_34.png", "pictures/manifest.txt", "sounds/winner.wav",
                             "fonts/NotoSansArabic-Bold.ttf"}) {
        const std::string intact = ReadFile(folder / file);
        std::string altered = intact;
        altered[altered.size() / 2] ^= 1;

        fs::remove(folder / file);
        ExpectNamed(file);
        WriteFile(folder / file, intact.substr(0, intact.size() - 1));
        ExpectNamed(file);
        WriteFile(folder / file, altered);
        ExpectNamed(file);
        WriteFile(folder / file, intact);
        EXPECT_NO_THROW(CheckAssets(folder));
    }
}

TEST_F(DamagedAssets, AListThatIsCutShortIsNamed) {
    fs::resize_file(folder / "checksums.txt", fs::file_size(folder / "checksums.txt") / 2);
    ExpectNamed("checksums.txt");

    fs::resize_file(folder / "pictures/manifest.txt", 100);
    EXPECT_THAT([&] { LoadSprites(folder); },
                ThrowsMessage<std::runtime_error>(HasSubstr("manifest.txt")));
}

}  // namespace
}  // namespace baloot
