/*
 * Fills the sprite catalogue by matching its entries to picture names in a manifest. ReadManifest
 * turns the manifest into a map from name to sprite, and VisitEntries walks the catalogue and
 * gives the name that each entry expects. LoadSprites uses that walk to assign sprites and
 * ListSprites uses it to collect them, so both cover the same entries in the same order. An
 * expected name that the manifest lacks stops the load, while a listed picture that no entry asks
 * for is ignored.
 */
#include "shell/catalogue/sprite_loader.h"

#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace baloot {
namespace {

using Sprites = SpriteCatalogue;

// Each single sprite and the name of its picture. Several roles may share a picture.
constexpr std::pair<ui::Sprite Sprites::*, std::string_view> kSingles[] = {
    {&Sprites::CARD_SHADE_BIG, "card_shade"},
    {&Sprites::CARD_SHADE_SMALL, "thumb_shade"},
    {&Sprites::LuckyCardBase, "card_slot"},

    {&Sprites::PIXEL_TRANSPARENT, "pixel_transparent"},
    {&Sprites::PIXEL_SEMI_TRANSPARENT, "pixel_semi_transparent"},
    {&Sprites::PIXEL_LESS_TRANSPARENT, "pixel_less_transparent"},
    {&Sprites::PIXEL_WHITE, "pixel_white"},

    {&Sprites::GAME_TITLE, "title"},
    {&Sprites::GAME_MODE_ACTIVE_BASE, "mode_base"},
    {&Sprites::GAME_OFFLINE_MODE, "mode_training"},
    {&Sprites::GAME_CLASSIC_MODE, "mode_online"},
    {&Sprites::windowIcon, "window_icon"},

    {&Sprites::BASE_WITH_BORDER, "panel"},
    {&Sprites::BASE_DIVIDER, "divider"},
    {&Sprites::SCORE_INFO_BASE, "well"},
    {&Sprites::CONTRACT_INFO_BASE, "bid_plate"},
    {&Sprites::IAP_TAB_BASE, "lucky_panel"},
    {&Sprites::popUpInsideBase, "inner_panel"},
    {&Sprites::popUpRibbon, "ribbon"},
    {&Sprites::itemsBase, "row"},
    {&Sprites::settingBase, "well"},
    {&Sprites::dropDownBase, "tray"},
    {&Sprites::coinsBase, "coin_purse"},
    {&Sprites::chatBase, "chat_drawer"},
    {&Sprites::chatBubbleBase, "bubble"},
    {&Sprites::chatBubbleHandle, "bubble_tail"},

    {&Sprites::blueBtnBase, "button_blue"},
    {&Sprites::greenBtnBase, "button_green"},
    {&Sprites::blueBtnBaseWbdr, "button_navy_rimmed"},
    {&Sprites::greenBtnBaseWbdr, "button_green_rimmed"},
    {&Sprites::redBtnBaseWbdr, "button_red_rimmed"},
    {&Sprites::goldBtnBaseWbdr, "button_amber_rimmed"},
    {&Sprites::socialBtnBase, "button_violet"},
    {&Sprites::SETTING_BUTTON_BASE, "button_blue"},
    {&Sprites::CHAT_PRETEXT_BASE, "button_phrase"},
    {&Sprites::tickBox, "tick_box"},
    {&Sprites::tick, "tick"},
    {&Sprites::loadingBase, "slider_base"},
    {&Sprites::loadingFill, "slider_fill"},
    {&Sprites::loadingKnobe, "slider_knob"},
    {&Sprites::progressBarBase, "progress_base"},
    {&Sprites::progressFill, "progress_fill"},
    {&Sprites::progressBdr, "progress_border"},

    {&Sprites::AVATAR_GUEST_1_, "guest_1"},
    {&Sprites::AVATAR_GUEST_2, "guest_2"},
    {&Sprites::AVATAR_GUEST_3, "guest_3"},
    {&Sprites::AVATAR_GUEST_4, "guest_4"},
    {&Sprites::GAMEPLAY_PROFILE_BASE, "seat_base"},
    {&Sprites::GAMEPLAY_PROFILE_BORDER, "seat_frame"},
    {&Sprites::PROFILE_IMAGE_BASE, "round_mask"},
    {&Sprites::PROFILE_IMAGE_BORDER, "round_frame"},
    {&Sprites::photoBase, "round_mask"},
    {&Sprites::profileMask, "square_mask"},
    {&Sprites::profileBorder, "square_frame"},
    {&Sprites::levelBase, "level"},
    {&Sprites::XP_BOOSTERS_ACTIVE, "booster_active"},
    {&Sprites::XP_BOOSTERS_INACTIVE, "booster_inactive"},

    {&Sprites::CONTRACT_BASE, "contract_base"},
    {&Sprites::CONTRACT_DEALER_ICON, "contract_dealer"},
    {&Sprites::CONTRACT_ASHKAL_ICON, "contract_ashkal"},
    {&Sprites::CONTRACT_GAHWA_ICON, "contract_gahwa"},
    {&Sprites::CONTRACT_HOKOM_ICON, "contract_hokom"},
    {&Sprites::CONTRACT_LOCK_ICON, "contract_lock"},
    {&Sprites::CONTRACT_SUN_ICON, "contract_sun"},
    {&Sprites::CONTRACT_X2_ICON, "contract_x2"},
    {&Sprites::CONTRACT_X3_ICON, "contract_x3"},
    {&Sprites::CONTRACT_X4_ICON, "contract_x4"},
    {&Sprites::BID_RESULT_WIN, "bid_won"},
    {&Sprites::BID_RESULT_LOST, "bid_lost"},

    {&Sprites::giftBoxClosed, "chest_closed"},
    {&Sprites::starBurst, "star_burst"},
    {&Sprites::coin, "coin"},
    {&Sprites::REWARD_COINS_ICON, "coin_heap"},
    {&Sprites::starBase, "star_empty"},
    {&Sprites::starFill, "star_full"},

    {&Sprites::BUSY_LOADING, "busy_loading"},
    {&Sprites::BUSY_NONETWORK, "busy_no_network"},
    {&Sprites::BACK_ICON, "icon_back"},
    {&Sprites::INFO_ICON, "icon_info"},
    {&Sprites::CHAT_CLOSE_ICON, "icon_chat_close"},
    {&Sprites::closeX, "icon_close"},
    {&Sprites::chatIcon, "icon_chat"},
    {&Sprites::smilyIcon, "icon_smiley"},
    {&Sprites::homeIcon, "icon_home"},
    {&Sprites::socialIcon, "icon_social"},
    {&Sprites::notificationBase, "counter"},
    {&Sprites::setting, "icon_settings"},
    {&Sprites::leaderboard, "icon_leaderboard"},
    {&Sprites::friends, "icon_friends"},
    {&Sprites::luckyCardIcon, "icon_lucky_cards"},
    {&Sprites::personal, "icon_private_room"},
};

// Calls visit(sprite, picture name) for every entry. The pictures of a list are numbered from 0.
template <class Visitor>
void VisitEntries(Sprites& sprites, Visitor visit) {
    // The spans point into the catalogue passed in, so a visitor that writes to its sprite changes
    // that catalogue. Their lengths come from the arrays: SuitIcon::Count is 16, so the names run
    // from suit_0 to suit_15. A new enumerator before Count therefore makes the loader ask for one
    // more picture, and a changed order of enumerators changes which picture each one gets.
    const std::pair<std::span<ui::Sprite>, std::string> lists[] = {
        {sprites.ActiveDeckOfCards, "card_"},
        {sprites.ActiveThumbOfCards, "thumb_"},
        {sprites.DECK_BACKGROUNDS.entries, "card_back_"},
        {sprites.HOKOM_ICONS.entries, "suit_"},
        {sprites.Backgrounds.entries, "background_"},
        {sprites.ENGLISH_IMAGE_TEXTS.entries, "english_text_"},
        {sprites.ARABIC_IMAGE_TEXTS.entries, "arabic_text_"},
        {sprites.FLAGS.entries, "flag_"},
        {sprites.EMOJI_ICONS, "emoji_"},
        {sprites.Bases.entries, "base_"},
        {sprites.Crowns.entries, "crown_"},
        {sprites.CHEST_FRAMES, "chest_"},
    };
    for (const auto& [list, stem] : lists) {
        // The number is the position in the array, without leading zeros. Background::Lobby is 1
        // and gets background_1; the 35 chest frames run from chest_0 to chest_34.
        for (std::size_t i = 0; i < list.size(); ++i) visit(list[i], stem + std::to_string(i));
    }
    // The pointer to member picks the field in this catalogue. A new single sprite needs its own
    // row in kSingles: without one it is not visited, so it stays empty, LoadSprites reports
    // nothing, and ListSprites leaves it out.
    for (const auto& [member, name] : kSingles) visit(sprites.*member, std::string(name));
}

// Each line gives a picture's name, width, height and four borders, in canvas units.
std::map<std::string, ui::Sprite> ReadManifest(std::istream& manifest, const std::string& folder) {
    std::map<std::string, ui::Sprite> pictures;
    std::string name;
    ui::Vec2 size;
    ui::Insets borders;
    // Extraction treats line breaks like any other space, so seven values make a record and a name
    // can hold no space. The borders come in the order left, right, top, bottom. Reading ends at
    // the end of the file or at the first record that does not parse; that record and those behind
    // it do not reach the map, and LoadSprites then throws for the first entry whose name is
    // absent.
    while (manifest >> name >> size.x >> size.y >> borders.left >> borders.right >> borders.top >>
           borders.bottom) {
        // A record "coin 8 8 0 0 0 0" would give the file coin.png in the folder, a size of 8 by 8
        // and no borders. When a name comes twice, the later record replaces the earlier one.
        pictures[name] = ui::Sprite::FromFile(folder + name + ".png", size, borders);
    }
    return pictures;
}

}  // namespace

SpriteCatalogue LoadSprites(const std::string& assetFolder) {
    // The slash at the end is needed, because ReadManifest puts the picture's name straight behind
    // the folder.
    const std::string folder = assetFolder + "/pictures/";
    const std::string path = folder + "manifest.txt";
    std::ifstream manifest(path);
    if (!manifest) throw std::runtime_error("Missing asset: " + path);
    const auto pictures = ReadManifest(manifest, folder);

    SpriteCatalogue sprites;
    // The walk stops at the first name that is not listed, so an error names one picture even if
    // several are absent. The partly filled catalogue is local and is dropped with the exception.
    VisitEntries(sprites, [&](ui::Sprite& sprite, const std::string& name) {
        const auto found = pictures.find(name);
        if (found == pictures.end()) {
            throw std::runtime_error("Damaged asset: " + path + " does not list " + name);
        }
        // The sprite is copied and stays in the map, since another entry may ask for it too:
        // "button_blue" serves both blueBtnBase and SETTING_BUTTON_BASE.
        sprite = found->second;
    });
    return sprites;
}

// VisitEntries takes a catalogue that it may change, so this works on a copy and callers can pass
// a const one. The numbered lists come first and the single sprites after them. Nothing is
// filtered: a picture with two roles appears twice, and an entry that was not filled appears as an
// empty sprite.
std::vector<ui::Sprite> ListSprites(SpriteCatalogue catalogue) {
    std::vector<ui::Sprite> all;
    VisitEntries(catalogue,
                 [&](const ui::Sprite& sprite, const std::string&) { all.push_back(sprite); });
    return all;
}

}  // namespace baloot
