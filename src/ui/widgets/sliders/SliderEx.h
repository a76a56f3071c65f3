/// The base of every knob and slider: detents, fine dragging, keys and value texts. For the message
/// thread.
#pragma once

#include "ui/widgets/Disabler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace Kivo {

/// Starts as a knob from 0 to 127 that is dragged up and down.
class SliderEx : public juce::Slider, public FollowsDisabler {
public:
    explicit SliderEx(const juce::String& name = {});

    /// Makes the value the only detent, and what a double-click, an alt-click and Return go back
    /// to.
    void setDefaultValue(double value, double width) { setDetents({value}, width); }

    /// Ascending values inside the range, each holding the knob over `width` of its whole travel.
    /// The middle one becomes the default.
    void setDetents(const juce::Array<double>& values, double width);

    /// Where the value ring starts.
    double getCentreValue() const { return centreValue; }
    void setCentreValue(double value);

    /// Use this in place of `setPopupDisplayEnabled`, which a change of parents would undo.
    void setValuePopupShown(bool whileDragging, bool whileHovering);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;

    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    double getValueFromText(const juce::String& text) override;
    juce::String getTextFromValue(double value) override;
    double proportionOfLengthToValue(double proportion) override;
    double valueToProportionOfLength(double value) override;
    double snapValue(double attemptedValue, DragMode dragMode) override;

    juce::StringArray valueTexts;      ///< when there are any, a value is shown as its entry
    std::optional<float> keyboardStep; ///< of the arrow keys, in place of the interval

private:
    /// A corner of the line that maps travel to value.
    struct MapPoint {
        double proportion, value;
    };

    bool updateDetentMap();
    bool hidesPointer(const juce::MouseEvent& event);
    std::optional<double> getValueForKey(const juce::KeyPress& key) const;
    void placeValuePopup();

    juce::Array<double> detents;
    double detentWidth = 0.15;
    std::vector<MapPoint> detentMap;
    double detentHoldUntilMs = 0.0;
    bool inWheelMove = false;

    double centreValue = 0.0;
    juce::Point<float> dragStartScreenPosition;
    bool popupWhileDragging = true, popupWhileHovering = true;
};

} // namespace Kivo
