/// The handle of one equaliser band, laid over the band's curve in its panel: a dot whose left is
/// the frequency on a log axis and whose height is the gain. Dragging moves it, the wheel with a
/// modifier changes the Q and a double click steps the band's shape. It edits the 8-byte band
/// record as a whole and draws no curve. For the message thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "ui/widgets/binding/MoraDirectMemoryCallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {
class WidgetContext;
}

/// The dot itself, in the colour of the panel's kind of unit.
class GUI_EqDot : public juce::Component {
public:
    GUI_EqDot();
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void parentHierarchyChanged() override;
    void paint(juce::Graphics& g) override;

    int colourId = 0;

    static constexpr int side = 13;
};

class GUI_EqControl : public juce::Component, public Kivo::MoraDirectMemoryCallback {
public:
    explicit GUI_EqControl(Kivo::WidgetContext& context);
    ~GUI_EqControl() override;

    GUI_EqDot& getDot() { return dot; }

    /// Where the band's frequency (Hz) and gain (dB) lie in a control of that size.
    static juce::Point<float> positionOf(float hertz, float decibels, juce::Point<float> size);
    /// The frequency and gain (tenths of a dB) at a point, clamped to what a band may hold.
    static std::pair<int16_t, int16_t> valuesAt(juce::Point<int> centre, juce::Point<int> size);
    /// The Q after one wheel step up or down.
    static int16_t steppedQ(int q, bool up);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    void resized() override { placeDot(); }

    void storeToMemory(void* address, size_t size) override;
    void loadFromMemory(const void* address, size_t size) override;

    static constexpr int lowestHz = 20, highestHz = 18000;
    static constexpr int maxGain = 240, maxQ = 1024;
    static constexpr int numShapes = 8;

private:
    void placeDot();
    void edited();

    Kivo::WidgetContext& context;
    EQ_BAND band{
        .enabled = 0, .shape = EQ_BAND::Shape::peak, .frequency = 3076, .gain = 0, .q = 63};
    GUI_EqDot dot;
    juce::ComponentBoundsConstrainer constrainer;
    juce::ComponentDragger dragger;
};
