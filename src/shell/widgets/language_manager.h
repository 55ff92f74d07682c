#pragma once

#include <unordered_map>

#include "core/foundations/persistent.h"
#include "engine/ui/widget.h"
#include "shell/catalogue/text_catalogue.h"

namespace baloot {

// Remembers both forms of every translated text and picture, for as long as its widget lives.
class LanguageManager : public Persistent<LanguageManager> {
public:
    using Persistent::Persistent;

    // Shows the form of the stored language at once. A widget that is registered again shows the
    // new form, but keeps its first pair for later changes of language.
    void AddLanguageSupport(const ui::Widget& go, const TextPair& texts);
    void AddLanguageSupport(const ui::Widget& go, const ui::Sprite& spEng, const ui::Sprite& spArb);

    // Does not store the language. A widget that has no form in it stays as it is.
    void ChangeLanguage(bool english);

private:
    struct SpritePair {
        ui::Sprite english;
        ui::Sprite arabic;
    };

    bool IsEnglish() const;
    void ForgetGoneWidgets();

    std::unordered_map<ui::Widget, TextPair> textGO;
    std::unordered_map<ui::Widget, SpritePair> imgGO;
};

}  // namespace baloot
