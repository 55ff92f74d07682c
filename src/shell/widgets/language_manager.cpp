/*
 * Registering a widget files its two forms in a map and shows the one for the stored language; a
 * change of language then walks both maps. Each of these calls first drops the entries whose
 * widget is gone, so neither walk touches a dead one.
 */
#include "shell/widgets/language_manager.h"

#include "services/player/player_data.h"

namespace baloot {

void LanguageManager::AddLanguageSupport(const ui::Widget& go, const TextPair& texts) {
    ForgetGoneWidgets();
    textGO.try_emplace(go, texts);
    go.SetText(texts.In(IsEnglish()));
}

void LanguageManager::AddLanguageSupport(const ui::Widget& go, const ui::Sprite& spEng,
                                         const ui::Sprite& spArb) {
    ForgetGoneWidgets();
    imgGO.try_emplace(go, SpritePair{spEng, spArb});
    go.SetSprite(IsEnglish() ? spEng : spArb);
}

void LanguageManager::ChangeLanguage(bool english) {
    ForgetGoneWidgets();
    // With english false, an empty Arabic text is skipped here, though registering would have set
    // it.
    for (const auto& [go, texts] : textGO) {
        if (!texts.In(english).empty()) go.SetText(texts.In(english));
    }
    for (const auto& [go, sprites] : imgGO) {
        if (const ui::Sprite& sprite = english ? sprites.english : sprites.arabic) {
            go.SetSprite(sprite);
        }
    }
}

bool LanguageManager::IsEnglish() const {
    return PlayerData::Instance(GetRuntime()).GetLanguage();
}

void LanguageManager::ForgetGoneWidgets() {
    const auto isGone = [](const auto& entry) { return !entry.first; };
    std::erase_if(textGO, isGone);
    std::erase_if(imgGO, isGone);
}

}  // namespace baloot
