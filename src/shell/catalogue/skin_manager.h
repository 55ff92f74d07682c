#pragma once

#include <string>
#include <string_view>

#include "core/rules/bid_type.h"
#include "core/rules/card.h"
#include "engine/runtime/component.h"
#include "engine/ui/widget_options.h"
#include "shell/catalogue/catalogue.h"

namespace baloot {

// A device's view of the catalogue: its pictures, and its texts in the player's language.
class SkinManager : public engine::Component, public Catalogue {
public:
    SkinManager(engine::SceneObject& object, const Catalogue& catalogue);

    bool IsEnglish() const;

    template <class Index>
    const std::string& Text(Index index) const {
        return Texts(index).In(IsEnglish());
    }

    // With the number in the place of "{0}".
    std::string Text(MessageText index, int number) const;
    template <class Index>
    std::string Text(Index index, std::string_view value) const {
        return FillPlaceholder(Text(index), value);
    }

    // Empty and silent for a bid that has no name.
    std::string GetBidText(BidType bidType, bool sound) const;

    // No sprite for what is not a card.
    ui::Sprite GetCardFromDeck(Card card) const;
    ui::Sprite GetCardThumbFromDeck(Card card) const;
    ui::Sprite GetCardThumbFromDeck(const ui::Sprite& face) const;
    // -1 for a sprite that is no thumbnail.
    int GetCardThumbIndex(const ui::Sprite& thumb) const;
    // No card for an index outside the deck.
    static Card GetCard(int index);
    // The suit's symbol, in white when `bw` is set.
    ui::Sprite GetCardSymble(CardSuit suit, bool bw) const;

    ui::Sprite DECK_BACKGROUND;
    // The face of the deal's revealed card.
    ui::Sprite PUBLIC_CARD;
    ui::ConfettiStyle SCORE_CONFETTI_EXPLOSION;
    ui::ConfettiStyle CHEST_CONFETTI_EXPLOSION;
};

}  // namespace baloot
