/// Drives components as a user does. Events go through JUCE's own hit testing, focus handling and
/// click counting, but the window is never on the screen. Its program is the one in front, as a
/// program is when its user clicks in it, and stays so on its own display: JUCE closes the menus
/// and call-out boxes of any other within milliseconds, and shows it no tooltips.
///
///     GUI_LumarLookAndFeel look;   // optional: window.setLookAndFeel(&look)
///     TestWindow window;
///     SliderEx slider;
///     window.add(slider, {10, 10, 60, 60});
///     window.drag(slider, {0, -125}, shift);
///     window.press(juce::KeyPress::returnKey);
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo::test {

inline constexpr int shift = juce::ModifierKeys::shiftModifier;
inline constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
inline constexpr int alt = juce::ModifierKeys::altModifier;
inline constexpr int rightButton = juce::ModifierKeys::rightButtonModifier;
inline constexpr int middleButton = juce::ModifierKeys::middleButtonModifier;

/// A place in the window: the centre of a component, or a point in its coordinates.
struct Spot {
    Spot(const juce::Component& target) : Spot(target, target.getLocalBounds().getCentre()) {}
    Spot(const juce::Component& target, juce::Point<int> point)
        : component(target), position(point) {}

    const juce::Component& component;
    juce::Point<int> position;
};

/// `modifiers` are the flags above. Without `rightButton`, the left one is pressed.
class TestWindow : public juce::Component {
public:
    explicit TestWindow(int width = 800, int height = 600);
    ~TestWindow() override;

    void add(juce::Component& child, juce::Rectangle<int> bounds);

    void hover(Spot spot, int modifiers = 0);
    void click(Spot spot, int modifiers = 0);
    void doubleClick(Spot spot, int modifiers = 0);
    void drag(Spot from, juce::Point<int> distance, int modifiers = 0);

    /// Positive is away from the user; one notch of a wheel is about 0.2.
    void wheel(Spot spot, float deltaY, int modifiers = 0, bool isInertial = false);

    // A gesture step by step.
    void buttonDown(Spot spot, int modifiers = 0);
    void moveBy(juce::Point<int> distance);
    void buttonUp();

    /// Goes to the component that has the focus. False when nobody used the key.
    bool press(int keyCode, int modifiers = 0);
    void type(const juce::String& text);

    /// The areas that components asked to have painted again, in the window's coordinates.
    std::vector<juce::Rectangle<int>> repaints;

private:
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindow) override;
    /// Again before each press, should another window of the program have taken the focus of the
    /// display and let it go.
    void takeTheForeground();
    void send(int newFlags);
    bool sendKey(int keyCode, juce::juce_wchar character, int modifiers);

    /// A real one, a pixel in a corner, that holds the focus and on which JUCE sets the cursor.
    juce::Component cursorWindow;
    juce::Point<float> pointer;
    int flags = 0;
};

/// A fixture's window, drawn by a look-and-feel of its own that it lets go before either goes.
template <typename Look>
struct WindowWithLook {
    WindowWithLook() { window.setLookAndFeel(&look); }
    ~WindowWithLook() { window.setLookAndFeel(nullptr); }

    Look look;
    TestWindow window;
};

/// What the component paints, as an ARGB image.
juce::Image snapshot(juce::Component& component, float scale = 1.0f);

/// Whether nothing at all was painted on the image.
bool isBlank(const juce::Image& image);

/// What a function paints on a transparent image.
template <typename Painter>
juce::Image paintImage(int width, int height, Painter&& painter) {
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    painter(g);
    return image;
}

} // namespace Kivo::test
