#pragma once

#include <array>
#include <cstddef>

#include "engine/ui/sprite.h"

namespace baloot {

// A fixed list of sprites whose entries go by the names of one enumeration, which ends in `Count`.
template <typename Index>
struct SpriteList {
    std::array<ui::Sprite, static_cast<std::size_t>(Index::Count)> entries;

    const ui::Sprite& operator[](Index index) const {
        return entries[static_cast<std::size_t>(index)];
    }
};

enum class Background { Plain, Lobby, Table, LuckyCards, Leaderboard, Count };

// `Front` is the leaderboard's panel and its chosen tab, `Back` the other tabs.
enum class BasePicture { Plain, Front, Back, Count };

// The four suits in four styles: coloured, white, and a place at match-making, vacant and taken.
enum class SuitIcon {
    Clubs,
    Diamonds,
    Hearts,
    Spades,
    MonoClubs,
    MonoDiamonds,
    MonoHearts,
    MonoSpades,
    VacantClubs,
    VacantDiamonds,
    VacantHearts,
    VacantSpades,
    TakenClubs,
    TakenDiamonds,
    TakenHearts,
    TakenSpades,
    Count
};

enum class Crown { Gold, Count };

enum class CardBack { Star, Count };

enum class ImageText { Winner, Training, Classic, Count };

enum class Flag { EnglishSelected, EnglishUnselected, ArabicSelected, ArabicUnselected, Count };

// Every picture of the game. sprite_loader.h fills it; an entry that is never filled is the empty
// sprite, which is enough for a test that draws nothing.
struct SpriteCatalogue {
    static constexpr std::size_t kCardCount = 32;
    static constexpr std::size_t kEmojiCount = 20;
    static constexpr std::size_t kChestFrameCount = 35;

    // Cards. Faces and thumbnails are in card-index order.
    std::array<ui::Sprite, kCardCount> ActiveDeckOfCards;
    std::array<ui::Sprite, kCardCount> ActiveThumbOfCards;
    SpriteList<CardBack> DECK_BACKGROUNDS;
    SpriteList<SuitIcon> HOKOM_ICONS;
    ui::Sprite CARD_SHADE_BIG;
    ui::Sprite CARD_SHADE_SMALL;
    ui::Sprite LuckyCardBase;

    // Whole-screen pictures and veils.
    SpriteList<Background> Backgrounds;
    ui::Sprite PIXEL_TRANSPARENT;
    ui::Sprite PIXEL_SEMI_TRANSPARENT;
    ui::Sprite PIXEL_LESS_TRANSPARENT;
    ui::Sprite PIXEL_WHITE;

    // Lettering and illustrations.
    SpriteList<ImageText> ENGLISH_IMAGE_TEXTS;
    SpriteList<ImageText> ARABIC_IMAGE_TEXTS;
    SpriteList<Flag> FLAGS;
    std::array<ui::Sprite, kEmojiCount> EMOJI_ICONS;
    ui::Sprite GAME_TITLE;
    ui::Sprite GAME_MODE_ACTIVE_BASE;
    ui::Sprite GAME_OFFLINE_MODE;
    ui::Sprite GAME_CLASSIC_MODE;
    ui::Sprite windowIcon;

    // Panels.
    SpriteList<BasePicture> Bases;
    ui::Sprite BASE_WITH_BORDER;
    ui::Sprite BASE_DIVIDER;
    ui::Sprite SCORE_INFO_BASE;
    ui::Sprite CONTRACT_INFO_BASE;
    ui::Sprite IAP_TAB_BASE;
    ui::Sprite popUpInsideBase;
    ui::Sprite popUpRibbon;
    ui::Sprite itemsBase;
    ui::Sprite settingBase;
    ui::Sprite dropDownBase;
    ui::Sprite coinsBase;
    ui::Sprite chatBase;
    ui::Sprite chatBubbleBase;
    ui::Sprite chatBubbleHandle;

    // Buttons and controls.
    ui::Sprite blueBtnBase;
    ui::Sprite greenBtnBase;
    ui::Sprite blueBtnBaseWbdr;
    ui::Sprite greenBtnBaseWbdr;
    ui::Sprite redBtnBaseWbdr;
    ui::Sprite goldBtnBaseWbdr;
    ui::Sprite socialBtnBase;
    ui::Sprite SETTING_BUTTON_BASE;
    ui::Sprite CHAT_PRETEXT_BASE;
    ui::Sprite tickBox;
    ui::Sprite tick;
    ui::Sprite loadingBase;
    ui::Sprite loadingFill;
    ui::Sprite loadingKnobe;
    ui::Sprite progressBarBase;
    ui::Sprite progressFill;
    ui::Sprite progressBdr;

    // Players: portraits, their frames and their badges.
    ui::Sprite AVATAR_GUEST_1_;
    ui::Sprite AVATAR_GUEST_2;
    ui::Sprite AVATAR_GUEST_3;
    ui::Sprite AVATAR_GUEST_4;
    ui::Sprite GAMEPLAY_PROFILE_BASE;
    ui::Sprite GAMEPLAY_PROFILE_BORDER;
    ui::Sprite PROFILE_IMAGE_BASE;
    ui::Sprite PROFILE_IMAGE_BORDER;
    ui::Sprite photoBase;
    ui::Sprite profileMask;
    ui::Sprite profileBorder;
    ui::Sprite levelBase;
    SpriteList<Crown> Crowns;
    ui::Sprite XP_BOOSTERS_ACTIVE;
    ui::Sprite XP_BOOSTERS_INACTIVE;

    // Contract badges.
    ui::Sprite CONTRACT_BASE;
    ui::Sprite CONTRACT_DEALER_ICON;
    ui::Sprite CONTRACT_ASHKAL_ICON;
    ui::Sprite CONTRACT_GAHWA_ICON;
    ui::Sprite CONTRACT_HOKOM_ICON;
    ui::Sprite CONTRACT_LOCK_ICON;
    ui::Sprite CONTRACT_SUN_ICON;
    ui::Sprite CONTRACT_X2_ICON;
    ui::Sprite CONTRACT_X3_ICON;
    ui::Sprite CONTRACT_X4_ICON;
    ui::Sprite BID_RESULT_WIN;
    ui::Sprite BID_RESULT_LOST;

    // Rewards.
    std::array<ui::Sprite, kChestFrameCount> CHEST_FRAMES;
    ui::Sprite giftBoxClosed;
    ui::Sprite starBurst;
    ui::Sprite coin;
    ui::Sprite REWARD_COINS_ICON;
    ui::Sprite starBase;
    ui::Sprite starFill;

    // Icons.
    ui::Sprite BUSY_LOADING;
    ui::Sprite BUSY_NONETWORK;
    ui::Sprite BACK_ICON;
    ui::Sprite INFO_ICON;
    ui::Sprite CHAT_CLOSE_ICON;
    ui::Sprite closeX;
    ui::Sprite chatIcon;
    ui::Sprite smilyIcon;
    ui::Sprite homeIcon;
    ui::Sprite socialIcon;
    ui::Sprite notificationBase;

    // The icons of the home screen's bottom row; `personal` stands for the private room.
    ui::Sprite setting;
    ui::Sprite leaderboard;
    ui::Sprite friends;
    ui::Sprite luckyCardIcon;
    ui::Sprite personal;
};

}  // namespace baloot
