/*
 * Builds the whole catalogue from one asset folder. Load runs CheckAssets first, then opens the
 * fonts, and then fills the sprites and the texts. The texts come from one file per language, and
 * both files write into the same table entries, so both are read before either is checked. A
 * std::runtime_error from either pass goes up again with the file's path in front.
 */
#include "shell/catalogue/catalogue.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "shell/catalogue/asset_check.h"
#include "shell/catalogue/sprite_loader.h"

namespace baloot {
namespace {

using Language = TextCatalogue::Language;

struct TextFile {
    Language language;
    const char* name;
};

constexpr TextFile kTextFiles[] = {{Language::English, "/texts/english.txt"},
                                   {Language::Arabic, "/texts/arabic.txt"}};

std::string ReadText(const std::string& path) {
    const std::ifstream file(path);
    if (!file) throw std::runtime_error("it cannot be read");
    std::ostringstream content;
    // An empty file puts no characters in, so the result is an empty string. CheckComplete rejects
    // that later.
    content << file.rdbuf();
    return content.str();
}

// Puts the file's name in front of whatever goes wrong with it.
template <class Step>
void ForEachTextFile(const std::string& assetFolder, Step step) {
    for (const auto& [language, name] : kTextFiles) {
        try {
            step(language, assetFolder + name);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(assetFolder + name + ": " + error.what());
        }
    }
}

TextCatalogue LoadTexts(const std::string& assetFolder) {
    TextCatalogue texts;
    ForEachTextFile(assetFolder, [&](Language language, const std::string& path) {
        texts.Read(language, ReadText(path));
    });
    // A second pass is needed: an index that only the Arabic file has makes a pair whose English
    // text is empty, and a check straight after the English file would miss it.
    ForEachTextFile(assetFolder,
                    [&](Language language, const std::string&) { texts.CheckComplete(language); });
    return texts;
}

}  // namespace

std::vector<ui::Sprite> FirstScreenPictures(const SpriteCatalogue& sprites) {
    return {sprites.Backgrounds[Background::Lobby], sprites.GAME_TITLE,
            sprites.PIXEL_SEMI_TRANSPARENT, sprites.BUSY_LOADING};
}

Catalogue Catalogue::Load(const std::string& assetFolder) {
    CheckAssets(assetFolder);
    const engine::Font font = engine::Font::FromFiles(
        {assetFolder + "/fonts/NotoSans-Bold.ttf", assetFolder + "/fonts/NotoSansArabic-Bold.ttf",
         assetFolder + "/fonts/NotoSansSymbols2-Regular.ttf"});
    // The values follow the order of bases and members: sprites, texts, fonts, sound folder. One
    // font fills both places.
    return {
        LoadSprites(assetFolder), LoadTexts(assetFolder), {font, font}, assetFolder + "/sounds"};
}

}  // namespace baloot
