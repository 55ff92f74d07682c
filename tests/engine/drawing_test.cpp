#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <string>

#include "engine/host/damage.h"
#include "engine/host/offscreen.h"
#include "engine/ui/frame_watcher.h"
#include "ui_fixture.h"

namespace ui {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

template <class RgbaAt>
Bitmap MakeBitmap(int side, RgbaAt rgbaAt) {
    Bitmap bitmap = Bitmap::Blank(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint32_t rgba = rgbaAt(x, y);
            for (int c = 0; c < Bitmap::kChannels; ++c) {
                bitmap.At(x, y)[c] = static_cast<std::uint8_t>(rgba >> (24 - 8 * c));
            }
        }
    }
    return bitmap;
}

// The strip above a dialog and the one beside it, as the settings over the home change them, and
// a box far off.
TEST(JoinedWhereClose, JoinsBoxesThatLieCloseAndKeepsTheOthersApart) {
    using engine::PixelBox;
    const PixelBox above{348, 838, 516, 880};
    const PixelBox beside{505, 713, 516, 838};
    const PixelBox far{0, 0, 20, 20};
    const std::vector<PixelBox> joined =
        engine::JoinedWhereClose(std::vector{above, far, beside}, 128 * 256);
    EXPECT_EQ(joined, (std::vector{far, Union(above, beside)}));
    EXPECT_EQ(engine::JoinedWhereClose(std::vector{above, beside}, 1000).size(), 2U);
}

// Three buffers shown in turn: each lacks what changed since it was last brought up to date.
TEST(BuffersBehind, EachBufferLacksWhatChangedSinceItWasLastCaughtUp) {
    using engine::PixelBox;
    const PixelBox a{0, 0, 10, 10};
    const PixelBox b{20, 20, 30, 30};
    engine::BuffersBehind behind;
    for (int i = 0; i < 3; ++i) {
        behind.Add();
        EXPECT_FALSE(behind.Lacks(i)) << "a new buffer lacks all";
        behind.CaughtUp(i);
    }
    behind.Changed(std::vector{a});
    behind.CaughtUp(0);
    behind.Changed(std::vector{b});
    EXPECT_EQ(behind.Lacks(0), std::vector{b});
    EXPECT_EQ(behind.Lacks(1), (std::vector{a, b}));

    behind.Remove(0);
    EXPECT_EQ(behind.Lacks(0), (std::vector{a, b})) << "the others keep their places in order";
    behind.Changed({});
    EXPECT_FALSE(behind.Lacks(0)) << "a frame changed all";
    behind.CaughtUp(1);
    for (int i = 0; i < 65; ++i) behind.Changed(std::vector{a});
    EXPECT_FALSE(behind.Lacks(1)) << "too long a list stands for all";
}

TEST(Png, SurvivesARoundTripAndRefusesWhatIsBrokenOrHuge) {
    const Bitmap bitmap = MakeBitmap(20, [](int x, int y) { return x * 0x0A000003U + y * 0x700U; });
    const std::vector<std::uint8_t> png = EncodePng(bitmap, PngChannels::Rgba);
    EXPECT_EQ(DecodePng(png), bitmap);
    EXPECT_EQ(DecodePng(EncodePng(bitmap))->At(1, 0)[3], 255);

    EXPECT_FALSE(DecodePng(png, 19));
    EXPECT_FALSE(DecodePng(std::span(png).first(png.size() / 2)));
    EXPECT_FALSE(DecodePng({}));
    EXPECT_EQ(Crop(bitmap, 3, 4, 17, 2)->At(0, 0)[0], 30);
    EXPECT_FALSE(Crop(bitmap, 3, 4, 18, 2));
}

// A blue picture stands for one that hides the whole canvas.
struct Redrawing : CanvasFixture, Renderer {
    bool Draw(const DrawList& frame) override {
        items = frame.items.size();
        return true;
    }

    std::size_t FirstSeen(const DrawList& frame) override {
        const auto cover =
            std::ranges::find(frame.items | std::views::reverse, kBlue, &DrawItem::color);
        return cover == frame.items.rend() ? 0 : frame.items.rend() - cover - 1;
    }

    bool Draws() {
        device.Step();
        return watcher.DrawIfChanged(canvas, *this);
    }

    FrameWatcher watcher;
    std::size_t items = 0;
};

TEST_F(Redrawing, HappensOnlyForChangesThatCanBeSeen) {
    const Widget button = AddButton(root, "button", {100, 100});
    const Widget text = button.AddChild("text");
    text.AddText("a", {});
    const Widget hidden = AddImage(root, {100, 100});
    hidden.SetActive(false);
    EXPECT_TRUE(Draws());

    hidden.SetLocalPosition({1, 2});
    text.SetText("a");
    EXPECT_FALSE(Draws());

    text.SetText("b");
    EXPECT_TRUE(Draws());
    canvas.Press(kZero);
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(Draws());
    watcher.Invalidate();
    EXPECT_TRUE(Draws());
}

TEST_F(Redrawing, IgnoresWhatMovesBehindACover) {
    const Widget behind = AddImage(root, {100, 100});
    const Widget cover = AddImage(root, {100, 100});
    EXPECT_TRUE(Draws());
    cover.SetColor(kBlue);
    EXPECT_TRUE(Draws());

    behind.Rotate(1);
    EXPECT_FALSE(Draws());
    cover.SetColor(kRed);
    EXPECT_TRUE(Draws());
    behind.Rotate(1);
    EXPECT_TRUE(Draws());
}

TEST_F(Redrawing, EndsWithTheConfetti) {
    root.AddConfetti({.pieces = 30, .seconds = 1});
    root.PlayConfetti();
    EXPECT_TRUE(Draws());
    EXPECT_TRUE(Draws());
    EXPECT_EQ(items, 30U);

    device.Advance(1);
    EXPECT_TRUE(Draws());
    EXPECT_EQ(items, 0U);
    EXPECT_FALSE(Draws());
}

// Five canvas units to the pixel.
struct Pixels : CanvasFixture {
    std::uint32_t RgbAt(Vec2 point) {
        const Bitmap picture = screen.Render(canvas);
        const std::uint8_t* pixel =
            picture.At(static_cast<int>(100 + point.x / 5), static_cast<int>(100 - point.y / 5));
        return static_cast<std::uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
    }

    engine::Offscreen screen{{200, 200}};
};

TEST_F(Pixels, NestedMasksFollowTheirShapeAndFill) {
    const Widget disc = AddImage(root, {800, 800}, kZero, kBlue);
    disc.SetSprite(Sprite::FromBitmap(MakeBitmap(64, [](int x, int y) {
        return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 32 * 32 ? 0xFFFFFFFFU : 0U;
    })));
    disc.AddMask(MaskPicture::Shown);
    const Widget bar = AddImage(disc, {1000, 400}, {0, 200});
    bar.SetImageMode(ImageMode::Filled);
    bar.SetFill(0.5F);
    bar.AddMask(MaskPicture::Hidden);
    AddImage(bar, {1000, 1000}, kZero, kRed);
    AddImage(root, {50, 50}, {450, 450});

    EXPECT_EQ(RgbAt({-100, 100}), 0xFF0000U);
    EXPECT_EQ(RgbAt({100, 100}), 0x0000FFU);
    EXPECT_EQ(RgbAt({-100, -100}), 0x0000FFU);
    EXPECT_EQ(RgbAt({-370, 370}), 0U);
    EXPECT_EQ(RgbAt({450, 450}), 0xFFFFFFU);
}

// A background keeps its shape on a screen of another shape, and spills past its box.
TEST_F(Pixels, ACoveringPictureKeepsItsShape) {
    const Widget wide = AddImage(root, {1000, 400});
    wide.SetSprite(Sprite::FromBitmap(MakeBitmap(64, [](int x, int y) {
        return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 32 * 32 ? 0xFFFFFFFFU : 0U;
    })));
    wide.SetImageMode(ImageMode::Covered);
    EXPECT_EQ(RgbAt({400, 150}), 0xFFFFFFU) << "inside the round disc, outside a squeezed one";
    EXPECT_EQ(RgbAt({0, 450}), 0xFFFFFFU);
    EXPECT_EQ(RgbAt({480, 190}), 0U);
}

TEST_F(Pixels, SlicesKeepTheirBordersTheRightWayUp) {
    const Bitmap redTop =
        MakeBitmap(150, [](int, int y) { return y < 50 ? 0xFF0000FFU : 0xFFFFU; });
    AddImage(root, {900, 900}).SetSprite(Sprite::FromBitmap(redTop, {.top = 50}));
    EXPECT_EQ(RgbAt({0, 430}), 0xFF0000U);
    EXPECT_EQ(RgbAt({0, 350}), 0x0000FFU);
}

TEST_F(Pixels, AFinePatternShrinksToItsMeanAndAMissingFileShowsNothing) {
    const Bitmap stripes = MakeBitmap(1200, [](int x, int) { return x % 4 == 0 ? ~0U : 0xFFU; });
    AddImage(root, {500, 500}).SetSprite(Sprite::FromBitmap(stripes));
    AddImage(root, {1000, 1000}).SetSprite(Sprite::FromFile("missing.png", {10, 10}));
    EXPECT_EQ(RgbAt({-100, 0}), 0x404040U);
    EXPECT_EQ(RgbAt({35, 0}), 0x404040U);
}

TEST_F(Pixels, PicturesAndTextShareOneDrawCall) {
    for (std::uint32_t i = 0; i < 30; ++i) {
        const Widget image = AddImage(root, {400, 400});
        image.SetSprite(Sprite::FromBitmap(MakeBitmap(50, [i](int, int) { return i << 8 | 255; })));
        const Widget text = image.AddChild("text");
        text.SetSize({400, 400});
        text.AddText("I", {GameFont(), 300});
    }
    EXPECT_EQ(RgbAt(kZero), 0xFFFFFFU);
    EXPECT_EQ(RgbAt({150, 0}), 29U);
    EXPECT_EQ(screen.DrawCalls(), 1);
}

// First more than the small atlas page holds and then more than a full one, all in view at once. A
// full page holds four of them, so the last frame fills eight pages and starts a ninth.
TEST_F(Pixels, MorePicturesThanTheAtlasHoldsStayRight) {
    std::uint32_t blue = 0;
    for (const int count : {1, 4, 30}) {
        for (int i = 0; i < count; ++i) {
            ++blue;
            const Bitmap plain = MakeBitmap(370, [blue](int, int) { return blue << 8 | 255; });
            const Vec2 position{static_cast<float>(blue) * 20 + 200, 0};
            AddImage(root, {1300, 1300}, position).SetSprite(Sprite::FromBitmap(plain));
        }
        const Bitmap picture = screen.Render(canvas);
        for (std::uint32_t strip = 1; strip <= blue; ++strip) {
            ASSERT_EQ(picture.At(static_cast<int>(strip) * 4 + 12, 100)[2], strip);
        }
    }
    EXPECT_EQ(screen.DrawCalls(), 9);
}

// Twenty pictures of as many heights take up half a full page, which they share.
TEST_F(Pixels, PicturesOfManyHeightsShareAPage) {
    constexpr float kUnitsToAPixel = 1 / 0.3F;  // At their own size, oversampled.
    constexpr int kWidth = 250;
    for (std::uint8_t blue = 1; blue <= 20; ++blue) {
        Bitmap picture = Bitmap::Blank(kWidth, 10 + 10 * blue);
        for (std::size_t pixel = 0; pixel < picture.pixels.size(); pixel += Bitmap::kChannels) {
            picture.pixels[pixel + 2] = blue;
            picture.pixels[pixel + 3] = 255;
        }
        const Vec2 size = Vec2{kWidth, static_cast<float>(picture.height)} * kUnitsToAPixel;
        AddImage(root, size).SetSprite(Sprite::FromBitmap(picture));
    }
    EXPECT_EQ(RgbAt(kZero), 20U);
    EXPECT_EQ(screen.DrawCalls(), 1);
}

Sprite Disc(std::uint32_t rgba) {
    return Sprite::FromBitmap(MakeBitmap(64, [rgba](int x, int y) {
        return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30 ? rgba : 0U;
    }));
}

Sprite Gradient() {
    return Sprite::FromBitmap(MakeBitmap(128, [](int x, int y) {
        return std::uint32_t(x * 2) << 24 | std::uint32_t(y) << 16 | 0xC0FFU;
    }));
}

// A panel whose top eighth is translucent and whose corners are round and clear.
Sprite Panel() {
    constexpr int kSide = 64;
    constexpr int kRadius = 12;
    return Sprite::FromBitmap(
        MakeBitmap(kSide,
                   [](int x, int y) {
                       const int across = std::max({kRadius - x, x - (kSide - 1 - kRadius), 0});
                       const int down = std::max({kRadius - y, y - (kSide - 1 - kRadius), 0});
                       if (across * across + down * down > kRadius * kRadius) return 0U;
                       return y < kSide / 8 ? 0x40A0FF80U : 0x2050A0FFU;
                   }),
        {.left = 16, .right = 16, .top = 20, .bottom = 16});
}

// A screen on which several things can move, drawn again each frame only where it changed, on a
// surface that keeps its pictures, on one that loses them when they are shown, or on three buffers
// taken in turn.
struct PartialRedraw : CanvasFixture, testing::WithParamInterface<engine::Offscreen::Surface> {
    PartialRedraw() {
        background.SetSprite(Gradient());
        spinner.SetSprite(Disc(0xFFE080C0U));
        bar.SetImageMode(ImageMode::Filled);
        bar.AddMask(MaskPicture::Hidden);
        AddImage(bar, {400, 60}, kZero, kRed).SetSprite(Gradient());
        label.SetSize({300, 100});
        label.AddText("0", {GameFont(), 60});
        window.SetSprite(Disc(~0U));
        window.AddMask(MaskPicture::Shown);
        AddImage(window, {300, 300}, kZero, kBlue).SetSprite(Gradient());
        glider.SetSprite(Disc(0xFF0000FFU));
    }

    // After a first frame drawn whole, each frame that `step` changes draws only what changed,
    // over the last, and finds the pixels of a frame drawn whole. A small change draws a small
    // part.
    void ExpectEveryFrameWhole(const std::function<void(int)>& step, bool small,
                               std::int64_t mostArea = 200 * 200 / 4) {
        screen.RenderWhole(canvas);
        // Every back buffer has held a frame before anything moves.
        for (int buffer = 0; buffer < 3; ++buffer) {
            screen.Show();
            screen.Render(canvas);
        }
        int framesThatDrew = 0;
        for (int frame = 1; frame <= 24; ++frame) {
            step(frame);
            const Bitmap partial = screen.Render(canvas);
            if (screen.DrawnArea() > 0) ++framesThatDrew;
            if (small) {
                EXPECT_LT(screen.DrawnArea(), mostArea) << "frame " << frame;
            }
            ASSERT_EQ(partial, screen.RenderWhole(canvas)) << "frame " << frame;
            screen.Show();
        }
        EXPECT_GT(framesThatDrew, 12) << "what moves must show";
    }

    engine::Offscreen screen{{200, 200}, GetParam()};
    Widget background = AddImage(root, {1000, 1000});
    Widget spinner = AddImage(root, {240, 240}, {-250, 250});
    Widget bar = AddImage(root, {400, 60}, {150, 300});
    Widget label = root.AddChild("label");
    Widget blinker = AddImage(root, {120, 80}, {-300, -300}, kBlue);
    Widget window = AddImage(root, {300, 300}, {100, -150});
    Widget pane = AddImage(window, {120, 120}, kZero, kRed);
    Widget glider = AddImage(root, {80, 80}, {-450, 0});
};

TEST_P(PartialRedraw, LooksAsAWholeFrameWhateverMoves) {
    const std::vector<std::pair<std::string, std::function<void(int)>>> motions{
        {"a tween",
         [&](int f) {
             glider.SetLocalPosition({-450.0F + 37 * f, 11.0F * f});
         }},
        {"a turn", [&](int) { spinner.Rotate(7); }},
        {"a draining bar", [&](int f) { bar.SetFill(1 - 0.013F * f); }},
        {"a label", [&](int f) { label.SetText(std::to_string(f * 7)); }},
        {"a widget shown and hidden", [&](int f) { blinker.SetActive(f % 2 == 0); }},
        {"a colour",
         [&](int f) {
             blinker.SetColor({1, 0.1F * f, 0, 0.5F});
         }},
        {"what a mask clips",
         [&](int f) {
             pane.SetLocalPosition({13.0F * f - 150, 0});
         }},
        {"a mask",
         [&](int f) {
             window.SetLocalScale({1 - 0.01F * f, 1});
         }},
    };
    for (const auto& [name, step] : motions) {
        SCOPED_TRACE(name);
        ExpectEveryFrameWhole(step, true);
    }
    SCOPED_TRACE("all at once");
    ExpectEveryFrameWhole(
        [&](int frame) {
            for (const auto& motion : motions) motion.second(frame + 24);
        },
        false);
    // Where no opaque picture comes first, what moved has to be cleared away.
    SCOPED_TRACE("over no background");
    background.SetActive(false);
    ExpectEveryFrameWhole(motions.front().second, true);
}

// Over the spinner, which turns, a darkened screen and a dialog: a panel that holds a picture
// inside a mask. Only what shows of the spinner is drawn, also through the panel's clear corners
// and its translucent part, and wherever the panel lies on the screen or whichever way it is
// turned.
TEST_P(PartialRedraw, WhatMovesUnderADialogDrawsOnlyWhereItShows) {
    struct Dialog {
        const char* name;
        Vec2 position;
        Vec2 size;
        Vec2 scale;
        ImageMode mode;
        float fill;
        std::int64_t mostArea;
    };
    // The spinner's disc, 48 pixels wide, would draw all of its box. Where what shows of it is not
    // one strip, the pieces cost less drawn as one.
    constexpr std::int64_t kSpinnerBox = 50 * 50;
    constexpr std::int64_t kAnyArea = 200 * 200 / 4;
    const Dialog dialogs[] = {
        {"sliced, its translucent top over the spinner",
         {-250, 120},
         {600, 400},
         kOne,
         ImageMode::Sliced,
         1,
         kSpinnerBox / 2},
        {"stretched, upside down",
         {-250, 360},
         {500, 560},
         {1, -1},
         ImageMode::Stretched,
         1,
         kSpinnerBox / 2},
        {"filled, mirrored",
         {-180, 31},
         {500, 1000},
         {-1, 1},
         ImageMode::Filled,
         0.8F,
         kSpinnerBox / 2},
        {"sliced, its clear corner over the spinner",
         {-40, 50},
         {600, 500},
         kOne,
         ImageMode::Sliced,
         1,
         kAnyArea},
    };
    for (const Dialog& each : dialogs) {
        SCOPED_TRACE(each.name);
        const Widget dim = AddImage(root, {1000, 1000}, kZero, {0, 0, 0, 0.6F});
        const Widget panel = AddImage(dim, each.size, each.position);
        panel.SetSprite(Panel());
        panel.SetImageMode(each.mode);
        panel.SetFill(each.fill);
        panel.SetLocalScale(each.scale);
        const Widget well = AddImage(panel, each.size * 0.5F, kZero, kRed);
        well.AddMask(MaskPicture::Shown);
        AddImage(well, each.size, {30, 0}).SetSprite(Gradient());
        ExpectEveryFrameWhole([&](int) { spinner.Rotate(7); }, true, each.mostArea);
        dim.Destroy();
    }
}

TEST_P(PartialRedraw, DrawsNothingForAStillFrameOrABarThatMovesUnderAPixel) {
    bar.SetFill(0.5F);
    const Bitmap before = screen.Render(canvas);
    EXPECT_EQ(screen.Render(canvas), before);
    EXPECT_EQ(screen.DrawnArea(), 0);

    // Five canvas units to the pixel.
    bar.SetFill(0.502F);
    EXPECT_EQ(screen.Render(canvas), before);
    EXPECT_EQ(screen.DrawnArea(), 0);
    bar.SetFill(0.52F);
    EXPECT_NE(screen.Render(canvas), before);
    EXPECT_GT(screen.DrawnArea(), 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PartialRedraw,
                         testing::Values(engine::Offscreen::Surface::Kept,
                                         engine::Offscreen::Surface::LostWhenShown,
                                         engine::Offscreen::Surface::ThreeAged));

}  // namespace
}  // namespace ui
