#include "sim/sheet_command.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/asset_folder.h"
#include "engine/host/offscreen.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/file_store.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "protocol/pages.h"
#include "shell/catalogue/sprite_loader.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/scenes/scenes.h"

namespace sim {
namespace {

// The window whose sizes the sheet shows, and the pages, which keep its pixels to the unit.
constexpr float kWindowWidth = 540;
constexpr float kWindowHeight = 960;
constexpr float kPixelsPerUnit = kWindowWidth / baloot::GUIBaseClass::width;
constexpr engine::PixelSize kPagePixels{900, 1200};
constexpr ui::Vec2 kPage{kPagePixels.width / kPixelsPerUnit, kPagePixels.height / kPixelsPerUnit};

// In canvas units.
constexpr float kMargin = 40;
constexpr float kGap = 40;
constexpr float kLabelHeight = 64;
constexpr float kLabelTextSize = 40;
constexpr float kNarrowestCell = 360;
// A picture this small is a plain fill, stretched over what it veils; a swatch of it will do.
constexpr float kLargestFill = 8;
constexpr ui::Vec2 kSwatch{240, 240};

// A mid grey, on which both the dark panels and the light paper stand out.
constexpr ui::Color kPaper = ui::Color::FromRgb(0x767676);

// The largest size at which each sprite is drawn. Every picture is drawn untinted somewhere, so the
// sheet shows none tinted.
using Sizes = std::unordered_map<ui::Sprite, ui::Vec2>;

// Pictures that no scene happens to show, and the picture in whose place they would be.
constexpr std::pair<std::string_view, std::string_view> kStandIns[] = {
    {"contract_sun", "contract_hokom"},
    {"contract_gahwa", "contract_hokom"},
    {"contract_x2", "contract_hokom"},
    {"contract_x3", "contract_hokom"},
    {"bid_won", "bid_lost"},
    {"booster_active", "booster_inactive"},
};

struct Entry {
    ui::Sprite sprite;
    std::string name;
    ui::Vec2 size;
    bool shown = false;
};

struct Placed {
    const Entry* entry;
    ui::Vec2 topLeft;  // From the page's top left, y down.
    ui::Vec2 size;
};

using Page = std::vector<Placed>;

float Area(ui::Vec2 size) {
    return size.x * size.y;
}

template <class Map>
void KeepLarger(Map& largest, const typename Map::key_type& key, ui::Vec2 size) {
    const auto [place, isNew] = largest.try_emplace(key, size);
    if (!isNew && Area(size) > Area(place->second)) place->second = size;
}

// What the canvas draws now, which leaves out hidden widgets and the pictures of masks.
void NoteDrawnPictures(const ui::Canvas& canvas, Sizes& sizes) {
    ui::DrawList frame;
    canvas.BuildDrawList(frame);
    for (const ui::DrawItem& item : frame.items) {
        if (item.kind != ui::DrawItem::Kind::Picture || !item.sprite || item.color.a <= 0) continue;
        const ui::Affine& map = item.toCanvas;
        const ui::Vec2 size{item.size.x * ui::Length(map.xAxis),
                            item.size.y * ui::Length(map.yAxis)};
        KeepLarger(sizes, item.sprite, size);
    }
}

// What every scene of `baloot-sim screens` shows, in both languages. False when a scene failed.
bool MeasureScenes(Sizes& sizes) {
    bool allStaged = true;
    for (const Scene& scene : AllScenes()) {
        for (const SceneLanguage& language : kSceneLanguages) {
            try {
                World world({.aspectRatio = kWindowWidth / kWindowHeight});
                Device& device = world.AddDevice();
                device.Record().SetLanguage(language.stored);
                scene.stage(device);
                NoteDrawnPictures(device.GetCanvas(), sizes);
            } catch (const std::exception& error) {
                fmt::print(stderr, "{}-{}: {}\n", scene.name, language.suffix, error.what());
                allStaged = false;
            }
        }
    }
    return allStaged;
}

std::string PictureName(const ui::Sprite& sprite) {
    return std::filesystem::path(sprite.Path()).stem().string();
}

// Pictures that differ only by their number and have one size, such as the cards, the chest's
// frames or the portraits, stand in the same places. A nine-sliced one takes the size of its use.
std::string FamilyOf(const Entry& entry) {
    const ui::Insets borders = entry.sprite.Borders();
    if (borders.left + borders.right + borders.top + borders.bottom > 0) return entry.name;
    const std::size_t stem = entry.name.find_last_not_of("0123456789") + 1;
    const ui::Vec2 size = entry.sprite.Size();
    return fmt::format("{} {}x{}", entry.name.substr(0, stem), size.x, size.y);
}

void GiveFamiliesTheirLargest(std::vector<Entry>& entries) {
    std::map<std::string, ui::Vec2> largest;
    for (const Entry& entry : entries) {
        if (entry.shown) KeepLarger(largest, FamilyOf(entry), entry.size);
    }
    for (Entry& entry : entries) {
        const auto family = largest.find(FamilyOf(entry));
        if (family == largest.end()) continue;
        entry.size = family->second;
        entry.shown = true;
    }
}

void StandIn(std::vector<Entry>& entries, std::string_view name, std::string_view place) {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    const auto standIn = std::ranges::find(entries, place, &Entry::name);
    if (entry == entries.end() || standIn == entries.end() || entry->shown) return;
    entry->size = standIn->size;
    entry->shown = standIn->shown;
}

// The portraits that the server hands out fill the square frames of the lists and the podium.
void AddServedPortraits(std::vector<Entry>& entries) {
    constexpr ui::Vec2 kServedSize{200, 200};
    for (int number = 0; number < protocol::kAvatarCount; ++number) {
        const std::string path = fmt::format("{}/avatars/{}.png", baloot::AssetFolder(), number);
        const ui::Sprite sprite = ui::Sprite::FromFile(path, kServedSize);
        entries.push_back({sprite, fmt::format("avatars/{}", number), kServedSize});
        StandIn(entries, entries.back().name, "square_frame");
    }
}

// Every picture of the catalogue once, in the catalogue's order.
std::vector<Entry> CatalogueEntries(const Sizes& sizes) {
    std::vector<Entry> entries;
    for (const ui::Sprite& sprite : baloot::ListSprites(GameCatalogue())) {
        if (!sprite || std::ranges::find(entries, sprite, &Entry::sprite) != entries.end())
            continue;
        Entry entry{sprite, PictureName(sprite), sprite.Size()};
        if (const auto size = sizes.find(sprite); size != sizes.end()) {
            entry.size = size->second;
            entry.shown = true;
        }
        entries.push_back(std::move(entry));
    }
    GiveFamiliesTheirLargest(entries);
    for (const auto& [name, place] : kStandIns) StandIn(entries, name, place);
    AddServedPortraits(entries);
    return entries;
}

bool IsFill(const Entry& entry) {
    const ui::Vec2 size = entry.sprite.Size();
    return size.x <= kLargestFill && size.y <= kLargestFill;
}

// Shrinks what is larger than a page.
ui::Vec2 SizeOnPage(const Entry& entry) {
    if (IsFill(entry)) return kSwatch;
    const ui::Vec2 size = entry.size;
    const ui::Vec2 room = kPage - ui::Vec2{2 * kMargin, 2 * kMargin + kLabelHeight};
    const float scale =
        std::min({1.0F, room.x / std::max(size.x, 1.0F), room.y / std::max(size.y, 1.0F)});
    return size * scale;
}

// Rows from the top left, and a new page where a row would run off the bottom.
std::vector<Page> LayOut(const std::vector<Entry>& entries) {
    std::vector<Page> pages(1);
    ui::Vec2 cursor{kMargin, kMargin};
    float rowHeight = 0;
    for (const Entry& entry : entries) {
        const ui::Vec2 size = SizeOnPage(entry);
        const ui::Vec2 cell{std::max(size.x, kNarrowestCell), size.y + kLabelHeight};
        if (cursor.x + cell.x > kPage.x - kMargin) {
            cursor = {kMargin, cursor.y + rowHeight + kGap};
            rowHeight = 0;
        }
        if (cursor.y + cell.y > kPage.y - kMargin) {
            pages.emplace_back();
            cursor = {kMargin, kMargin};
        }
        pages.back().push_back({&entry, cursor + ui::Vec2{(cell.x - size.x) / 2, 0}, size});
        cursor.x += cell.x + kGap;
        rowHeight = std::max(rowHeight, cell.y);
    }
    return pages;
}

// In the window's pixels; says when the picture is drawn smaller than that, or at its own size.
std::string LabelOf(const Placed& placed) {
    const Entry& entry = *placed.entry;
    std::string label = fmt::format("{} {:.0f}x{:.0f}", entry.name, entry.size.x * kPixelsPerUnit,
                                    entry.size.y * kPixelsPerUnit);
    if (IsFill(entry)) {
        label += " fill";
    } else if (placed.size.x < entry.size.x) {
        label += fmt::format(" at {:.0f}%", 100 * placed.size.x / entry.size.x);
    }
    if (!entry.shown) label += " own size";
    return label;
}

// From the page's top left, y down, to the canvas's centre, y up.
ui::Vec2 CanvasCentre(ui::Vec2 topLeft, ui::Vec2 size) {
    const ui::Vec2 centre = topLeft + size * 0.5F;
    return {centre.x - kPage.x / 2, kPage.y / 2 - centre.y};
}

void DrawPage(const Page& page, const ui::Widget& root, const engine::Font& font) {
    const ui::Widget paper = root.AddChild("Paper");
    paper.AddImage({});
    paper.SetAnchors(ui::kWholeParent);
    paper.SetSize(ui::kZero);
    paper.SetColor(kPaper);
    for (const Placed& placed : page) {
        const ui::Widget image = root.AddChild(placed.entry->name);
        image.AddImage(placed.entry->sprite);
        image.SetSize(placed.size);
        image.SetCanvasPosition(CanvasCentre(placed.topLeft, placed.size));

        const ui::Vec2 labelSize{std::max(placed.size.x, kNarrowestCell), kLabelHeight};
        const ui::Vec2 labelTopLeft{placed.topLeft.x + (placed.size.x - labelSize.x) / 2,
                                    placed.topLeft.y + placed.size.y};
        const ui::Widget label = root.AddChild("Label");
        label.AddText(LabelOf(placed), {font, kLabelTextSize, ui::TextAlign::Centre, true});
        label.SetSize(labelSize);
        label.SetCanvasPosition(CanvasCentre(labelTopLeft, labelSize));
    }
}

bool WritePage(engine::Offscreen& screen, const Page& page, const std::string& path) {
    engine::ManualClock clock;
    engine::MemoryFileStore files;
    engine::Runtime runtime(clock, files, 1);
    const ui::Canvas& canvas = runtime.Scene().CreateChild("Sheet").Add<ui::Canvas>(kPage);
    DrawPage(page, canvas.Root(), GameCatalogue().fonts[0]);
    try {
        screen.WritePng(canvas, path);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", path, error.what());
        return false;
    }
    fmt::print("{}\n", path);
    return true;
}

}  // namespace

bool WriteSheet(const SheetOptions& options) {
    Sizes sizes;
    bool allWritten = MeasureScenes(sizes);
    const std::vector<Entry> entries = CatalogueEntries(sizes);
    const std::vector<Page> pages = LayOut(entries);

    std::filesystem::create_directories(options.out);
    engine::Offscreen screen(kPagePixels);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string path =
            std::filesystem::path(options.out) / fmt::format("sheet-{:02}.png", i + 1);
        allWritten &= WritePage(screen, pages[i], path);
    }
    return allWritten;
}

}  // namespace sim
