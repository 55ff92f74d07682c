/*
 * Gives a device its own copy of the catalogue and answers lookups from it. The language is asked
 * of PlayerData at each text lookup, so a change of language shows at the next call and nothing is
 * reloaded. Cards and pictures meet through the card index: a face leads to its index, the index
 * to a Card, and the Card to its thumbnail.
 */
#include "shell/catalogue/skin_manager.h"

#include "core/foundations/lists.h"
#include "services/player/player_data.h"
#include "shell/catalogue/audio_manager.h"

namespace baloot {
namespace {

struct Call {
    BidType bid;
    BidText text;
    Audio sound;
};

// Ties each bid to its text and its sound. The search starts at the top, so if a bid stood here
// twice, the first row would count.
constexpr Call kCalls[] = {
    {BidType::PASS, BidText::Pass, Audio::Pass},
    {BidType::NONE, BidText::SecondPass, Audio::Neither},
    {BidType::ASHKAL, BidText::Ashkal, Audio::Ashkal},
    {BidType::SUN, BidText::Sun, Audio::Sun},
    {BidType::HOKOM, BidText::Hokom, Audio::Hokom},
    {BidType::SHOKOM, BidText::SecondHokom, Audio::SHokom},
    {BidType::CONFIRM, BidText::Confirm, Audio::Confirm},
    {BidType::CHOOSE, BidText::Choose, Audio::Choose},
    {BidType::CLUBS, BidText::Clubs, Audio::Clubs},
    {BidType::DIAMONDS, BidText::Diamonds, Audio::Diamonds},
    {BidType::HEARTS, BidText::Hearts, Audio::Hearts},
    {BidType::SPADES, BidText::Spades, Audio::Spades},
    {BidType::DOUBLE, BidText::Double, Audio::Double},
    {BidType::THREE, BidText::Three, Audio::Triple},
    {BidType::FOUR, BidText::Four, Audio::Four},
    {BidType::GAHWA, BidText::Gahwa, Audio::Gahwa},
    {BidType::OPEN, BidText::Open, Audio::Open},
    {BidType::LOCKED, BidText::Locked, Audio::Close},
};

ui::ConfettiStyle GoldConfetti() {
    return {.colors = {ui::Color::FromRgb(0xf6dc94), ui::Color::FromRgb(0xe3b655),
                       ui::Color::FromRgb(0xb9852f), ui::kWhite}};
}

}  // namespace

// Bases are initialised before members, so DECK_BACKGROUNDS is already copied when DECK_BACKGROUND
// reads it. Shaping changes this copy alone; the catalogue passed in is const and keeps its texts
// as they were.
SkinManager::SkinManager(engine::SceneObject& object, const Catalogue& catalogue)
    : Component(object),
      Catalogue(catalogue),
      DECK_BACKGROUND(DECK_BACKGROUNDS[CardBack::Star]),
      CHEST_CONFETTI_EXPLOSION(GoldConfetti()) {
    FixArabic();
}

bool SkinManager::IsEnglish() const {
    return PlayerData::Instance(GetRuntime()).GetLanguage();
}

std::string SkinManager::Text(MessageText index, int number) const {
    return FillPlaceholder(Text(index), number);
}

std::string SkinManager::GetBidText(BidType bidType, bool sound) const {
    const auto* call = std::ranges::find(kCalls, bidType, &Call::bid);
    if (call == std::end(kCalls)) return {};
    // The sibling is looked up only when sound is wanted, so a silent call does not touch the
    // AudioManager.
    if (sound) Sibling<AudioManager>().PlaySound(call->sound);
    return Text(call->text);
}

ui::Sprite SkinManager::GetCardFromDeck(Card card) const {
    // The validity test comes first because the index goes into the array unchecked.
    return card.IsValid() ? ActiveDeckOfCards[card.Index()] : ui::Sprite();
}

ui::Sprite SkinManager::GetCardThumbFromDeck(Card card) const {
    return card.IsValid() ? ActiveThumbOfCards[card.Index()] : ui::Sprite();
}

// For a sprite that is no face the index is outside the deck, GetCard answers with an empty Card,
// and the overload above turns that into an empty sprite.
ui::Sprite SkinManager::GetCardThumbFromDeck(const ui::Sprite& face) const {
    return GetCardThumbFromDeck(GetCard(IndexOf(ActiveDeckOfCards, face)));
}

int SkinManager::GetCardThumbIndex(const ui::Sprite& thumb) const {
    return IndexOf(ActiveThumbOfCards, thumb);
}

Card SkinManager::GetCard(int index) {
    return index >= 0 && index < kDeckSize ? Card::FromIndex(index) : Card{};
}

ui::Sprite SkinManager::GetCardSymble(CardSuit suit, bool bw) const {
    const int place = IndexOf(kSuits, suit);
    if (place < 0) return HOKOM_ICONS[SuitIcon::Clubs];
    const SuitIcon first = bw ? SuitIcon::MonoClubs : SuitIcon::Clubs;
    // The suits stand in the same order in each style, and kSuits has to keep that order too. A
    // suit at place 2 gives 0 + 2, Hearts, or with `bw` 4 + 2, MonoHearts. A suit that is not in
    // kSuits gets the coloured clubs, whatever `bw` says.
    return HOKOM_ICONS[static_cast<SuitIcon>(static_cast<int>(first) + place)];
}

}  // namespace baloot
