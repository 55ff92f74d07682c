/*
 * Pairs the sound slots with the names of their recordings. A slot's number is its position in
 * kAudioNames, so both lists must keep the same order, and a new slot goes into both at the same
 * place.
 */
#pragma once

#include <array>
#include <string_view>

namespace baloot {

// The sound slots.
enum class Audio {
    Pass,
    First,
    Sira,
    Ace,
    Hokom,
    Open,
    Close,
    Sun,
    Ashkal,
    Fifty,
    Hundred,
    FHundred,
    Second,
    Sawa,
    Neither,
    Baloot,
    Triple,
    Four,
    Confirm,
    Choose,
    SHokom,
    Gahwa,
    Hearts,
    Diamonds,
    Spades,
    Clubs,
    Double,
    Card_Throw,
    Card_Distribute,
    Card_Fold,
    TrickOver,
    TimeOver,
    click,
    gift,
    winner,
};

// A slot's recording is sounds/NAME.wav.
inline constexpr auto kAudioNames = std::to_array<std::string_view>({
    "Pass",      "First",    "Sira",    "Ace",        "Hokom",           "Open",
    "Close",     "Sun",      "Ashkal",  "Fifty",      "Hundred",         "FHundred",
    "Second",    "Sawa",     "Neither", "Baloot",     "Triple",          "Four",
    "Confirm",   "Choose",   "SHokom",  "Gahwa",      "Hearts",          "Diamonds",
    "Spades",    "Clubs",    "Double",  "Card_Throw", "Card_Distribute", "Card_Fold",
    "TrickOver", "TimeOver", "click",   "gift",       "winner",
});
// Catches a name too few or too many, but not two that are swapped. It counts up to `winner`, 34 +
// 1 = 35 names, so that slot has to stay the last.
static_assert(kAudioNames.size() == static_cast<std::size_t>(Audio::winner) + 1);

}  // namespace baloot
