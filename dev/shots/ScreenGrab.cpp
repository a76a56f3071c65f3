#include "shots/ScreenGrab.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>
#include <stdexcept>

namespace shots {

namespace {

/// A connection of its own, so that the framework's (or a hosted plug-in's) is left alone.
struct DisplayConnection {
    DisplayConnection() : display(XOpenDisplay(nullptr)) {
        if (display == nullptr)
            throw std::runtime_error("can't open the display to read a window back");
    }
    ~DisplayConnection() { XCloseDisplay(display); }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    Display* display;
};

/// One colour channel of a pixel, given the visual's mask for it, as 0..255.
juce::uint8 channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long most = mask >> shift;
    return juce::uint8(((pixel & mask) >> shift) * 255u / most);
}

/// The opacity of a pixel of the framework's, in its place in the word.
constexpr juce::uint32 opaque = 0xff000000;

DisplayConnection& connection() {
    static DisplayConnection opened;
    return opened;
}

/// The pixels of a drawable of the display's (a window, or the screen's root) in that area of it.
juce::Image readBack(Display* display, Drawable drawable, juce::Rectangle<int> area) {
    // The image's destroyer is a macro of the library's.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display, drawable, area.getX(), area.getY(), unsigned(area.getWidth()),
                  unsigned(area.getHeight()), AllPlanes, ZPixmap),
        destroy);
    if (image == nullptr)
        throw std::runtime_error("the display gave no pixels of that area");
    juce::Image picture(juce::Image::ARGB, area.getWidth(), area.getHeight(), false);
    juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::writeOnly);
    // The display's usual pixels are the framework's own in memory, less the opacity: rows are
    // copied whole, so that a frame is read within a few milliseconds at any scale.
    const bool sameLayout = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                            image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                            image->byte_order == LSBFirst;
    for (int y = 0; y < area.getHeight(); ++y) {
        if (sameLayout) {
            const auto* from =
                reinterpret_cast<const juce::uint32*>(image->data + y * image->bytes_per_line);
            auto* to = reinterpret_cast<juce::uint32*>(pixels.getLinePointer(y));
            for (int x = 0; x < area.getWidth(); ++x)
                to[x] = from[x] | opaque;
            continue;
        }
        for (int x = 0; x < area.getWidth(); ++x) {
            const auto pixel = XGetPixel(image.get(), x, y);
            pixels.setPixelColour(x, y,
                                  juce::Colour(channel(pixel, image->red_mask),
                                               channel(pixel, image->green_mask),
                                               channel(pixel, image->blue_mask)));
        }
    }
    return picture;
}

} // namespace

juce::Image grabWindow(juce::Component& shown) {
    auto* peer = shown.getPeer();
    if (peer == nullptr)
        throw std::runtime_error("the window to read back is not on the display");
    auto* display = connection().display;
    const auto window =
        ::Window(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        throw std::runtime_error("the display knows no such window");
    return readBack(display, window, {attributes.width, attributes.height});
}

juce::Image grabScreen(juce::Rectangle<int> area) {
    auto* display = connection().display;
    return readBack(display, DefaultRootWindow(display), area);
}

} // namespace shots
