/*
 * Runs the SDL host without a display and the speaker without an audio device. The Hosting tests
 * queue SDL events or start a routine first and then enter host.Run, which returns once a quit
 * event or Quit arrives; what was clicked or captured is checked after that.
 */
#include "engine/host/host.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/host/mixer_speaker.h"
#include "engine/ui/device.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// SDL_PushEvent copies the event, so one local serves for both the press and the release at the
// same point.
void PushClick(Uint8 button, int x, int y) {
    SDL_Event event;
    event.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .state = SDL_PRESSED};
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    event.button.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushEscape(Uint8 repeat) {
    SDL_Event event;
    event.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = SDLK_ESCAPE}};
    SDL_PushEvent(&event);
}

// Quit comes after the awaited picture, because it ends the loop that delivers it. The caller
// keeps png alive until host.Run returns.
Routine CaptureAndQuit(Runtime* runtime, Bytes* png) {
    auto capture = runtime->Use<ScreenCapture>().CapturePng();
    *png = co_await capture;
    runtime->Use<DeviceControls>().Quit();
}

// Shows the picture a frame late, when it can no longer come from what was read ahead.
Routine ShowLateAndCapture(Runtime* runtime, ui::Widget late, ui::Sprite sprite, Bytes* png) {
    co_await NextFrame();
    co_await NextFrame();
    late.SetSprite(sprite);
    auto capture = runtime->Use<ScreenCapture>().CapturePng();
    *png = co_await capture;
    runtime->Use<DeviceControls>().Quit();
}

// A window that is twice as wide as the square canvas, and on no display. It comes before the
// runtime, which it must outlive.
struct WideWindow {
    // Members are built in this order, so the driver is chosen before the host opens its window.
    // Swapped, the host would start on the default driver.
    SDL_bool hidden = SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    Host host{{.size = PixelSize{400, 200}}};
};

// WideWindow is the first base, so it is built before the fixture's runtime and destroyed after
// it.
struct Hosting : WideWindow, ui::CanvasFixture {
    Hosting() { host.ProvideTo(device.runtime); }
};

TEST_F(Hosting, DeliversClicksBetweenTheBarsAndBackKeysUntilTheWindowCloses) {
    AddButton(root, "all", {5000, 5000});
    AddButton(root, "corner", {100, 100}, {450, 450});
    int backKeys = 0;
    const Subscription counting =
        device.runtime.Use<DeviceControls>().onBackKey.Subscribe([&] { ++backKeys; });

    // The canvas fills x from 100 to 300 of the window, at five units to the pixel. So 290, 10
    // lands at 450, 450, the middle of the corner button, while 310 lies in the bar and hits
    // nothing, although the large button would reach that far.
    PushClick(SDL_BUTTON_LEFT, 290, 10);
    PushClick(SDL_BUTTON_LEFT, 310, 10);
    PushClick(SDL_BUTTON_X1, 200, 100);
    PushEscape(0);
    PushEscape(1);
    // Queued last, so that the clicks and keys before it are handled before the loop ends.
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    host.Run(device.runtime);

    EXPECT_THAT(clicks, testing::ElementsAre("corner"));
    EXPECT_EQ(backKeys, 2);
}

TEST_F(Hosting, CapturesTheCanvasAsItStoodWithoutTheBars) {
    const ui::Widget topHalf = AddImage(root, {1000, 500}, {0, 250});
    Bytes png;
    canvas.Run(CaptureAndQuit(&device.runtime, &png));
    // The routine has already asked for its picture, which must still show this half.
    topHalf.Destroy();
    host.Run(device.runtime);

    const std::optional<ui::Bitmap> picture = ui::DecodePng(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->At(0, 0)[0], 255);
    EXPECT_EQ(picture->At(0, 199)[0], 0);
}

TEST_F(Hosting, DrawsPicturesReadAheadInTheFirstFrameOnly) {
    const ui::Sprite early = ui::Sprite::FromFile("early.png", {10, 10});
    const ui::Sprite late = ui::Sprite::FromFile("late.png", {10, 10});
    ui::Bitmap blue = ui::Bitmap::Blank(2, 2);
    for (std::size_t pixel = 0; pixel < blue.pixels.size(); pixel += 4) {
        blue.pixels[pixel + 2] = blue.pixels[pixel + 3] = 255;
    }
    AddImage(root, {500, 1000}, {-250, 0}).SetSprite(early);
    const ui::Widget lateImage = AddImage(root, {500, 1000}, {250, 0});
    host.Preload({{early, blue}, {late, blue}});
    Bytes png;
    canvas.Run(ShowLateAndCapture(&device.runtime, lateImage, late, &png));
    host.Run(device.runtime);

    const std::optional<ui::Bitmap> picture = ui::DecodePng(png);
    ASSERT_TRUE(picture);
    // Both sprites were read ahead, but the right half changed too late to use that. Its plain
    // image was white, so a blue of 0 also shows that the late sprite replaced it.
    EXPECT_EQ(picture->At(50, 100)[2], 255);
    EXPECT_EQ(picture->At(150, 100)[2], 0);
}

TEST(Host, WithoutGraphicsSaysSo) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "absent", SDL_HINT_OVERRIDE);
    EXPECT_THROW(Host({}), HostError);
}

TEST(Speaker, KeepsItsSlotsApartEvenWithoutAnAudioDevice) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "absent", SDL_HINT_OVERRIDE);
    MixerSpeaker speaker;
    speaker.Assign(3, "missing.wav");
    speaker.Assign(30, BALOOT_SOUND_FOLDER "/winner.wav");
    speaker.Assign(31, BALOOT_SOUND_FOLDER "/winner.wav");
    for (const int slot : {2, 3, 30, 31}) speaker.Play(slot);

    // Holds the sounds where they are, however slow the machine is.
    Mix_Pause(-1);
    // Slots 30 and 31 play the same file, so stopping one must not silence the other. SDL_mixer
    // counts a paused channel as playing.
    speaker.Stop(31);
    EXPECT_FALSE(speaker.IsPlaying(3));
    EXPECT_TRUE(speaker.IsPlaying(30));
    EXPECT_FALSE(speaker.IsPlaying(31));
}

}  // namespace
}  // namespace engine
