/*
 * Copies boxes of the GL back buffer to an X11 window through Xlib functions looked up at run
 * time. For checks that the functions and the window's pixel format will do before it builds
 * anything. Show then joins and clips the boxes, and Put handles them one at a time:
 * ReadInWindowOrder fills `pixels` from the current GL context, and an XImage laid over that
 * memory is sent to the window. The two vectors are reused from box to box, so each box must be
 * sent before the next is read.
 */
#include "engine/host/x_window_copy.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

#include "engine/host/loaded_function.h"

namespace engine {
namespace {

constexpr const char* kXlib = "libX11.so.6";
constexpr int kBitsPerPixel = 32;
constexpr int kReadChannels = 4;

// Each copy is one request, which costs about as much as this many pixels more, so boxes that lie
// that close are copied as one.
constexpr std::int64_t kPutCallArea = 64 * 64;

Display* AsDisplay(void* display) {
    return static_cast<Display*>(display);
}

// Where the bits of a channel start in a pixel, and how many there are.
struct Channel {
    int shift;
    int bits;

    // The mask's bits must lie together: 0x00FF0000 gives shift 16 and 8 bits, 0xF800 gives shift
    // 11 and 5 bits.
    explicit Channel(std::uint32_t mask)
        : shift(std::countr_zero(mask)), bits(std::popcount(mask)) {}

    // Narrow channels lose their low bits and wide ones get zeros there. With mask 0xF800, 200
    // becomes 200 >> 3 = 25, then 25 << 11 = 51200.
    std::uint32_t Of(std::uint8_t value) const {
        const std::uint32_t scaled =
            bits >= 8 ? std::uint32_t{value} << (bits - 8) : std::uint32_t{value} >> (8 - bits);
        return scaled << shift;
    }
};

// Pixels of 32 bits in the order of this machine, which Xlib turns into the server's.
XImage ImageOf(std::vector<std::uint32_t>& pixels, int width, int height, int depth,
               const std::array<std::uint32_t, 3>& masks) {
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // The image only borrows the vector's memory, so it is good until `pixels` is next resized,
    // and it must not go to XDestroyImage, which would free that memory.
    image.data = reinterpret_cast<char*>(pixels.data());
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = kBitsPerPixel;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = kBitsPerPixel;
    image.depth = depth;
    // Rows follow each other without a gap, as 32-bit pixels always meet the 32-bit pad: a width
    // of 10 gives 40 bytes.
    image.bytes_per_line = width * static_cast<int>(sizeof(std::uint32_t));
    image.bits_per_pixel = kBitsPerPixel;
    image.red_mask = masks[0];
    image.green_mask = masks[1];
    image.blue_mask = masks[2];
    return image;
}

}  // namespace

// libX11 is reached only where SDL has loaded it, so that the host does not link it.
struct XWindowCopy::Xlib {
    // decltype does not evaluate its operand, so naming the function here gives its type without a
    // reference for the linker.
    decltype(&XCreateGC) createGc = Loaded<decltype(&XCreateGC)>(kXlib, "XCreateGC");
    decltype(&XFreeGC) freeGc = Loaded<decltype(&XFreeGC)>(kXlib, "XFreeGC");
    decltype(&XGetWindowAttributes) windowAttributes =
        Loaded<decltype(&XGetWindowAttributes)>(kXlib, "XGetWindowAttributes");
    decltype(&XListPixmapFormats) pixmapFormats =
        Loaded<decltype(&XListPixmapFormats)>(kXlib, "XListPixmapFormats");
    decltype(&XFree) freeList = Loaded<decltype(&XFree)>(kXlib, "XFree");
    decltype(&XInitImage) initImage = Loaded<decltype(&XInitImage)>(kXlib, "XInitImage");
    decltype(&XPutImage) putImage = Loaded<decltype(&XPutImage)>(kXlib, "XPutImage");
    decltype(&XFlush) flush = Loaded<decltype(&XFlush)>(kXlib, "XFlush");

    // For gives up unless this holds, which is why the other methods call the pointers without a
    // check.
    bool IsWhole() const {
        return createGc != nullptr && freeGc != nullptr && windowAttributes != nullptr &&
               pixmapFormats != nullptr && freeList != nullptr && initImage != nullptr &&
               putImage != nullptr && flush != nullptr;
    }

    // A window of true colours whose pixels take 32 bits each, as nearly every X server keeps
    // those of depth 24 and 32.
    std::optional<Format> FormatOf(Display* display, Window window) const {
        XWindowAttributes attributes{};
        if (windowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr ||
            attributes.visual->c_class != TrueColor) {
            return std::nullopt;
        }
        int count = 0;
        XPixmapFormatValues* formats = pixmapFormats(display, &count);
        if (formats == nullptr) return std::nullopt;
        // Depth alone does not tell the storage size, since a server may pack depth 24 into 24
        // bits, so the server's own list is asked.
        const bool fits = std::any_of(formats, formats + count, [&](const auto& each) {
            return each.depth == attributes.depth && each.bits_per_pixel == kBitsPerPixel;
        });
        // The list is Xlib's allocation, released before either return below.
        freeList(formats);
        if (!fits) return std::nullopt;
        const Visual& visual = *attributes.visual;
        return Format{attributes.depth,
                      {static_cast<std::uint32_t>(visual.red_mask),
                       static_cast<std::uint32_t>(visual.green_mask),
                       static_cast<std::uint32_t>(visual.blue_mask)}};
    }
};

std::unique_ptr<XWindowCopy> XWindowCopy::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto xlib = std::make_unique<const Xlib>();
    if (!xlib->IsWhole()) return nullptr;
    const std::optional<Format> format =
        xlib->FormatOf(info.info.x11.display, info.info.x11.window);
    if (!format) return nullptr;
    return std::unique_ptr<XWindowCopy>(
        new XWindowCopy(std::move(xlib), info.info.x11.display, info.info.x11.window, *format));
}

// `context` is made through this->xlib because the plain name means the parameter, already moved
// from and null by then. It also needs `xlib` to be declared before `context`, as members are
// initialised in that order.
XWindowCopy::XWindowCopy(std::unique_ptr<const Xlib> xlib, void* display, unsigned long window,
                         const Format& format)
    : xlib(std::move(xlib)),
      display(display),
      window(window),
      format(format),
      context(this->xlib->createGc(AsDisplay(display), window, 0, nullptr)) {}

// The display must still be open here. `xlib` outlives this body, so its pointer can still be
// called.
XWindowCopy::~XWindowCopy() {
    xlib->freeGc(AsDisplay(display), static_cast<GC>(context));
}

void XWindowCopy::Show(std::span<const PixelBox> boxes, PixelSize size) {
    const PixelBox all = PixelBox::Of(size);
    for (const PixelBox& each : JoinedWhereClose(boxes, kPutCallArea)) {
        // Clipping to the buffer keeps the read inside it and drops boxes that lie wholly outside.
        const PixelBox box = Intersection(each, all);
        if (!box.IsEmpty()) Put(box, size);
    }
    // Xlib queues requests, so one flush after the loop sends all the boxes together.
    xlib->flush(AsDisplay(display));
}

void XWindowCopy::Put(const PixelBox& box, PixelSize size) {
    const int width = box.right - box.left;
    const int height = box.top - box.bottom;
    ReadInWindowOrder(box);
    // Made only after the read, which may move the storage of `pixels` as it resizes it.
    XImage image = ImageOf(pixels, width, height, format.depth, format.masks);
    if (xlib->initImage(&image) == 0) return;
    // X counts y from the top: in a window 600 high, a box from 100 up to 150 goes to y = 450 with
    // height 50.
    xlib->putImage(AsDisplay(display), window, static_cast<GC>(context), &image, 0, 0, box.left,
                   size.height - box.top, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

// The back buffer's rows run from the bottom, the window's from the top.
void XWindowCopy::ReadInWindowOrder(const PixelBox& box) {
    const int width = box.right - box.left;
    const int height = box.top - box.bottom;
    const auto rowLength = static_cast<std::size_t>(width) * kReadChannels;
    read.resize(rowLength * height);
    // Four bytes a pixel keep every row a multiple of 4, GL's default pack alignment, so rows
    // arrive without padding.
    glReadPixels(box.left, box.bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    const Channel red(format.masks[0]);
    const Channel green(format.masks[1]);
    const Channel blue(format.masks[2]);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // With a height of 3, row 0 is taken from row 2 of what was read.
        const std::uint8_t* from = read.data() + rowLength * (height - 1 - row);
        std::uint32_t* to = pixels.data() + static_cast<std::size_t>(row) * width;
        for (int x = 0; x < width; ++x, from += kReadChannels) {
            to[x] = red.Of(from[0]) | green.Of(from[1]) | blue.Of(from[2]);
        }
    }
}

}  // namespace engine
