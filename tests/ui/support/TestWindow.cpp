#include "ui/support/TestWindow.h"

namespace Kivo::test {
namespace {

using juce::ModifierKeys;
constexpr auto mouse = juce::MouseInputSource::InputSourceType::mouse;
constexpr int longPauseMs = 2000; // too long for two clicks to count as a double-click

/// Event times of our own, so that a slow machine cannot split a double-click.
juce::int64 advanceClock(int milliseconds) {
    static juce::int64 now = juce::Time::currentTimeMillis();
    return now += milliseconds;
}

class OffscreenPeer final : public juce::ComponentPeer {
public:
    OffscreenPeer(juce::Component& owner, void* nativeHandle)
        : ComponentPeer(owner, 0), handle(nativeHandle) {}

    void* getNativeHandle() const override { return handle; }
    void setBounds(const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    bool contains(juce::Point<int> point, bool) const override {
        return bounds.withZeroOrigin().contains(point);
    }

    using ComponentPeer::globalToLocal;
    using ComponentPeer::localToGlobal;
    juce::Point<float> localToGlobal(juce::Point<float> point) override {
        return point + bounds.getPosition().toFloat();
    }
    juce::Point<float> globalToLocal(juce::Point<float> point) override {
        return point - bounds.getPosition().toFloat();
    }

    bool isShowing() const override { return true; }
    bool isFocused() const override { return true; }
    bool isMinimised() const override { return false; }
    bool isFullScreen() const override { return false; }
    bool setAlwaysOnTop(bool) override { return true; }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    juce::StringArray getAvailableRenderingEngines() override { return {}; }

    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setMinimised(bool) override {}
    void setFullScreen(bool) override {}
    void setIcon(const juce::Image&) override {}
    void setAlpha(float) override {}
    void toFront(bool) override {}
    void toBehind(ComponentPeer*) override {}
    void grabFocus() override {}
    void repaint(const juce::Rectangle<int>& area) override {
        if (auto* window = dynamic_cast<TestWindow*>(&getComponent()))
            window->repaints.push_back(area);
    }
    void performAnyPendingRepaintsNow() override {}
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    void* handle;
    juce::Rectangle<int> bounds;
};

} // namespace

TestWindow::TestWindow(int width, int height) {
    // The tests that ran on this display before may have left the pointer anywhere, at an edge
    // too, and a menu that opens beside a control held there closes at the click on its item: each
    // window starts with the pointer in the middle of the display, where it goes under the pointer.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        juce::Desktop::setMousePosition(display->totalArea.getCentre());
    // In a corner of the test's own display, where the pointer never goes.
    cursorWindow.setBounds(0, 0, 1, 1);
    cursorWindow.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    cursorWindow.setVisible(true);
    takeTheForeground();
    setSize(width, height);
    addToDesktop(0);
    setVisible(true);
}

void TestWindow::takeTheForeground() {
    if (juce::Process::isForegroundProcess())
        return;
    auto* peer = cursorWindow.getPeer();
    // A window that the display already takes for focused is given the focus again.
    for (int attempt = 0; attempt < 2 && !juce::Process::isForegroundProcess(); ++attempt) {
        peer->grabFocus();
        if (!juce::Process::isForegroundProcess()) {
            cursorWindow.setVisible(false);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            cursorWindow.setVisible(true);
        }
    }
}

TestWindow::~TestWindow() {
    buttonUp();
    ModifierKeys::currentModifiers = {};
    removeFromDesktop();
}

juce::ComponentPeer* TestWindow::createNewPeer(int, void*) {
    return new OffscreenPeer(*this, cursorWindow.getWindowHandle());
}

void TestWindow::add(juce::Component& child, juce::Rectangle<int> bounds) {
    addAndMakeVisible(child);
    child.setBounds(bounds);
}

void TestWindow::send(int newFlags) {
    flags = newFlags;
    ModifierKeys::currentModifiers = flags;
    getPeer()->handleMouseEvent(mouse, pointer, flags, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, advanceClock(1));
}

void TestWindow::hover(Spot spot, int modifiers) {
    // JUCE asks the system where the pointer is, so the window moves under the real one. It only
    // reports a move to a new place, hence the first step.
    const auto point = getLocalPoint(&spot.component, spot.position);
    setTopLeftPosition(juce::Desktop::getMousePosition() - point);
    for (const float shortfall : {0.25f, 0.0f}) {
        pointer = point.toFloat().translated(shortfall, 0.0f);
        send(modifiers & ModifierKeys::allKeyboardModifiers);
    }
}

void TestWindow::buttonDown(Spot spot, int modifiers) {
    takeTheForeground();
    advanceClock(longPauseMs);
    hover(spot, modifiers);
    // The left button unless another is named.
    const bool namesAButton = (modifiers & ModifierKeys::allMouseButtonModifiers) != 0;
    send(namesAButton ? modifiers : modifiers | ModifierKeys::leftButtonModifier);
}

void TestWindow::moveBy(juce::Point<int> distance) {
    pointer += distance.toFloat();
    send(flags);
}

void TestWindow::buttonUp() {
    if ((flags & ModifierKeys::allMouseButtonModifiers) != 0)
        send(flags & ModifierKeys::allKeyboardModifiers);
}

void TestWindow::click(Spot spot, int modifiers) {
    buttonDown(spot, modifiers);
    buttonUp();
}

void TestWindow::doubleClick(Spot spot, int modifiers) {
    buttonDown(spot, modifiers);
    const int pressed = flags;
    buttonUp();
    send(pressed);
    buttonUp();
}

void TestWindow::drag(Spot from, juce::Point<int> distance, int modifiers) {
    buttonDown(from, modifiers);
    moveBy(distance / 2);
    moveBy(distance - distance / 2);
    buttonUp();
}

void TestWindow::wheel(Spot spot, float deltaY, int modifiers, bool isInertial) {
    hover(spot, modifiers);
    getPeer()->handleMouseWheel(mouse, pointer, advanceClock(1),
                                {.deltaX = 0.0f,
                                 .deltaY = deltaY,
                                 .isReversed = false,
                                 .isSmooth = false,
                                 .isInertial = isInertial});
}

bool TestWindow::sendKey(int keyCode, juce::juce_wchar character, int modifiers) {
    ModifierKeys::currentModifiers = modifiers;
    const bool wasUsed = getPeer()->handleKeyPress(keyCode, character);
    ModifierKeys::currentModifiers = {};
    return wasUsed;
}

bool TestWindow::press(int keyCode, int modifiers) {
    return sendKey(keyCode, 0, modifiers);
}

void TestWindow::type(const juce::String& text) {
    for (const auto character : text)
        sendKey(static_cast<int>(character), character, 0);
}

juce::Image snapshot(juce::Component& component, float scale) {
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale)
        .convertedToFormat(juce::Image::ARGB);
}

bool isBlank(const juce::Image& image) {
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}

} // namespace Kivo::test
