/*
 * Paints the push button from gradients, and the knob and the screw by turning their value into a
 * frame number of a shared film strip. The strip ignores a number that has no frame, so the
 * widgets pass theirs on unchecked. The button takes its colour and its keyboard focus setting
 * from the look and feel, and asks again for the focus setting when its parents or its look
 * change. The section only tells a menu click from other mouse releases.
 */
#include "ui/pages/retro/widgets/RetroControls.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/LookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by GUI_RetroButton::Style. brightnessOf() clamps, so a style of 7 gets the last entry
// and -1 the first.
constexpr float capStyleBrightness[] = {1.0f, 0.9f, 0.85f, 0.85f};
constexpr float highlightBrightening = 0.4f;
constexpr int screwMaximum = 100;
// 64 steps between 65 frames, spread over 100 values: 50 shows frame 32 and 100 frame 64. It has
// to change together with screwMaximum.
constexpr double screwFramesPerStep = 0.64;

void followKeyboardAccess(juce::Component& component) {
    if (auto* look = dynamic_cast<Kivo::LookAndFeel*>(&component.getLookAndFeel()))
        component.setWantsKeyboardFocus(look->isKeyboardAccessible());
}

} // namespace

// The button -----------------------------------------------------------------------------------

GUI_RetroButton::GUI_RetroButton(const juce::String& name, int capStyle)
    : Button(name), style(capStyle) {}

float GUI_RetroButton::brightnessOf(int capStyle) {
    return capStyleBrightness[std::clamp(capStyle, 0, int(std::size(capStyleBrightness)) - 1)];
}

void GUI_RetroButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float drop = down ? 4.0f : 2.0f;

    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(x + 1, y + 1, std::max(w - 2, 0.0f), std::max(h - 2, 0.0f), 1.5f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawRoundedRectangle(x + 0.5f, y + 0.5f, std::max(w - 1, 0.0f), std::max(h - 1, 0.0f), 1.5f,
                           1.0f);

    // The drop is taken off at both ends, so a pressed cap gets shorter but stays centred: at a
    // height of 20 it is 16 high when up and 12 when down. The limits at 0 keep a tiny button from
    // giving negative sizes.
    const juce::Rectangle<float> cap(x + 1.5f, y + drop, std::max(w - 3, 0.0f),
                                     std::max(h - 2 * drop, 0.0f));
    const float brightness = brightnessOf(style);
    // A brightness of 0.9 mixes in a tenth of black. The colour is looked up on each paint,
    // through the parents too, so a new theme needs only a repaint.
    const auto base = findColour(Kivo::Colour::hwButtonOn, true)
                          .interpolatedWith(juce::Colours::black, 1.0f - brightness);
    const auto face = highlighted && !down ? base.brighter(highlightBrightening) : base;
    const auto shade = [&](float factor) {
        return face.withBrightness(std::min(face.getBrightness() * factor, 1.0f));
    };
    juce::ColourGradient fill(shade(0.98f), cap.getX(), cap.getY(), shade(0.93f), cap.getX(),
                              cap.getBottom(), false);
    fill.addColour(0.5, shade(0.96f));
    fill.addColour(0.8, shade(0.95f));
    g.setGradientFill(fill);
    g.fillRoundedRectangle(cap, 1.0f);

    juce::ColourGradient edge(juce::Colours::white.withAlpha(0.5f), cap.getX(), cap.getY(),
                              juce::Colours::black.withAlpha(0.33f), cap.getX(), cap.getBottom(),
                              false);
    // Holds the light edge down to nine tenths of the height, so that the change to dark is
    // confined to the bottom.
    edge.addColour(0.9, juce::Colours::white.withAlpha(0.5f));
    g.setGradientFill(edge);
    // Half the stroke's width inwards, which keeps the 1.5 wide line within the cap.
    g.drawRoundedRectangle(cap.reduced(0.75f), 1.0f, 1.5f);
}

void GUI_RetroButton::parentHierarchyChanged() {
    Button::parentHierarchyChanged();
    followKeyboardAccess(*this);
}

void GUI_RetroButton::lookAndFeelChanged() {
    Button::lookAndFeelChanged();
    followKeyboardAccess(*this);
}

// The knob -------------------------------------------------------------------------------------

GUI_RetroDial::GUI_RetroDial() {
    setRingAlwaysShown(false);
}

int GUI_RetroDial::getFrameIndex() const {
    return retro::frameForValue(getValue(), getMinimum(), getMaximum());
}

void GUI_RetroDial::paint(juce::Graphics& g) {
    // Fetched here and not in the constructor because `variant` is a public member that the owner
    // can set after construction. Once the strip is there, a change of `variant` has no effect.
    if (frames == nullptr)
        frames = retro::FrameStrip::get("retro/dial", variant);
    frames->draw(g, getFrameIndex(), getLocalBounds().toFloat());
}

// The screw ------------------------------------------------------------------------------------

GUI_RetroScrew::GUI_RetroScrew(const juce::String& name)
    : Slider(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      frames(retro::FrameStrip::get("retro/contrast_screw", "white")) {
    setName(name);
    setRange(0, screwMaximum, 1);
}

int GUI_RetroScrew::getFrameIndex() const {
    // Within the slider's range the index ends at 64 and the remainder changes nothing; a larger
    // maximum at the same rate would wrap round to frame 0.
    const int index = int(getValue() * screwFramesPerStep) % retro::FrameStrip::numFrames;
    return index < 0 ? -1 : index;
}

void GUI_RetroScrew::paint(juce::Graphics& g) {
    frames->draw(g, getFrameIndex(), getLocalBounds().toFloat());
}

// The section ----------------------------------------------------------------------------------

void GUI_RetroGroup::mouseUp(const juce::MouseEvent& event) {
    // A release after a drag, or with no callback set, goes on to the base class.
    if (event.mods.isPopupMenu() && event.mouseWasClicked() && onPopupMenu) {
        onPopupMenu();
        return;
    }
    Component::mouseUp(event);
}
