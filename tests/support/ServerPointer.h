/// The X server's own pointer and screen, for tests that must act and look as a user of the
/// display does, past the toolkit: the test extension and the library are looked up at run time,
/// so that the tests need no headers of them beyond the core protocol's.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <dlfcn.h>

// After the toolkit's headers, which use names that the protocol's make into macros.
#include "support/CoreProtocol.h"

#include <string>
#include <vector>

namespace Kivo::test {

/// The X server's pointer, moved and clicked through its test extension, which is looked up at
/// run time so that the tests need no headers of it.
class ServerPointer {
public:
    ServerPointer() {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr || xtest == nullptr)
            return;
        openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        getImage = reinterpret_cast<GetImage>(dlsym(x11, "XGetImage"));
        rootWindow = reinterpret_cast<RootWindow>(dlsym(x11, "XDefaultRootWindow"));
        motion = reinterpret_cast<Motion>(dlsym(xtest, "XTestFakeMotionEvent"));
        button = reinterpret_cast<Button>(dlsym(xtest, "XTestFakeButtonEvent"));
        queryTree = reinterpret_cast<QueryTree>(dlsym(x11, "XQueryTree"));
        freeData = reinterpret_cast<FreeData>(dlsym(x11, "XFree"));
        attributes = reinterpret_cast<Attributes>(dlsym(x11, "XGetWindowAttributes"));
        if (openDisplay && closeDisplay && flush && getImage && rootWindow && motion && button &&
            queryTree && freeData && attributes)
            display = openDisplay(nullptr);
    }
    ~ServerPointer() {
        if (display != nullptr)
            closeDisplay(display);
        for (auto* library : {xtest, x11})
            if (library != nullptr)
                dlclose(library);
    }
    ServerPointer(const ServerPointer&) = delete;
    ServerPointer& operator=(const ServerPointer&) = delete;

    [[nodiscard]] bool ready() const { return display != nullptr; }

    void click(juce::Point<int> onScreen) {
        moveTo(onScreen);
        click();
    }

    void moveTo(juce::Point<int> onScreen) {
        constexpr int currentScreen = -1;
        motion(display, currentScreen, onScreen.x, onScreen.y, now);
        flush(display);
    }

    /// Where the pointer is.
    void click() {
        press();
        release();
    }

    /// The left button, held down where the pointer is until `release`.
    void press() { leftButton(true); }
    void release() { leftButton(false); }

    /// The colours on the screen in that area, row by row; empty when it cannot be read.
    [[nodiscard]] std::vector<unsigned long> pixelsIn(juce::Rectangle<int> onScreen) const {
        std::vector<unsigned long> pixels;
        withImageOf(onScreen, [&](XImage& image) {
            pixels.reserve(size_t(onScreen.getWidth() * onScreen.getHeight()));
            for (int y = 0; y < onScreen.getHeight(); ++y)
                for (int x = 0; x < onScreen.getWidth(); ++x)
                    pixels.push_back(image.f.get_pixel(&image, x, y));
        });
        return pixels;
    }

    /// The screen's bytes in that area as the server sends them, for telling one moment's
    /// picture from another's quickly; empty when it cannot be read.
    [[nodiscard]] std::string rawPixelsIn(juce::Rectangle<int> onScreen) const {
        std::string bytes;
        withImageOf(onScreen, [&](XImage& image) {
            bytes.assign(image.data, size_t(image.bytes_per_line) * size_t(image.height));
        });
        return bytes;
    }

    /// The colour on the screen at that point.
    [[nodiscard]] unsigned long pixelAt(juce::Point<int> onScreen) const {
        constexpr int one = 1;
        auto* image = getImage(display, rootWindow(display), onScreen.x, onScreen.y, one, one,
                               AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const auto pixel = image->f.get_pixel(image, 0, 0);
        image->f.destroy_image(image);
        return pixel;
    }

    /// Every window inside that one, at any depth, as the server has them now; without a window,
    /// every window of the screen.
    [[nodiscard]] std::vector<unsigned long> windowsUnder(unsigned long window = 0) const {
        std::vector<unsigned long> found;
        if (display == nullptr)
            return found;
        std::vector<Window> toVisit{window != 0 ? Window(window) : rootWindow(display)};
        while (!toVisit.empty()) {
            const auto parent = toVisit.back();
            toVisit.pop_back();
            Window root = 0, itsParent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (queryTree(display, parent, &root, &itsParent, &children, &count) == 0)
                continue;
            for (unsigned int i = 0; i < count; ++i) {
                found.push_back(children[i]);
                toVisit.push_back(children[i]);
            }
            if (children != nullptr)
                freeData(children);
        }
        return found;
    }

    /// Whether the window is mapped, and all its parents: whether it shows on the screen.
    [[nodiscard]] bool isShowing(unsigned long window) const {
        XWindowAttributes state{};
        return display != nullptr && attributes(display, Window(window), &state) != 0 &&
               state.map_state == IsViewable;
    }

private:
    static constexpr unsigned long now = 0;

    void leftButton(bool down) {
        constexpr int left = 1;
        button(display, left, down ? 1 : 0, now);
        flush(display);
    }

    /// Hands the screen's image of that area to `use`, unless it cannot be read.
    template <typename Use>
    void withImageOf(juce::Rectangle<int> onScreen, Use&& use) const {
        if (display == nullptr || onScreen.isEmpty())
            return;
        auto* image = getImage(display, rootWindow(display), onScreen.getX(), onScreen.getY(),
                               unsigned(onScreen.getWidth()), unsigned(onScreen.getHeight()),
                               AllPlanes, ZPixmap);
        if (image == nullptr)
            return;
        use(*image);
        image->f.destroy_image(image);
    }

    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using GetImage = XImage* (*)(void*, Window, int, int, unsigned int, unsigned int, unsigned long,
                                 int);
    using RootWindow = Window (*)(void*);
    using Motion = int (*)(void*, int, int, int, unsigned long);
    using Button = int (*)(void*, unsigned int, int, unsigned long);
    using QueryTree = int (*)(void*, Window, Window*, Window*, Window**, unsigned int*);
    using FreeData = int (*)(void*);
    using Attributes = int (*)(void*, Window, XWindowAttributes*);

    void* x11 = nullptr;
    void* xtest = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Flush flush = nullptr;
    GetImage getImage = nullptr;
    RootWindow rootWindow = nullptr;
    Motion motion = nullptr;
    Button button = nullptr;
    QueryTree queryTree = nullptr;
    FreeData freeData = nullptr;
    Attributes attributes = nullptr;
};

} // namespace Kivo::test
