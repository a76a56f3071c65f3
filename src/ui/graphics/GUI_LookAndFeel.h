/// The look-and-feel that a skin drives: dial styles by name, and the drawing that the pages
/// share. For the message thread.
#pragma once

#include "ui/graphics/DialStyle.h"
#include "ui/graphics/LookAndFeel.h"

#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kivo {

struct ArpStep;

/// Angles are in radians, clockwise from twelve o'clock.
class GUI_LookAndFeel : public LookAndFeel {
public:
    using DialStyle = Kivo::DialStyle;

    GUI_LookAndFeel();

    /// Null when the component is under a look-and-feel of another kind.
    static GUI_LookAndFeel* of(const juce::Component& component) {
        return dynamic_cast<GUI_LookAndFeel*>(&component.getLookAndFeel());
    }

    // Dials (drawing/DialDrawing.cpp)

    /// A name that was never set gets the built-in style.
    const DialStyle& getDialStyle(const juce::String& name) { return dialStyles[name]; }
    void setDialStyle(const juce::String& name, const DialStyle& style) {
        dialStyles[name] = style;
    }

    /// The key is the style's name, "/" and the film strip's name.
    void setDialBitmap(const juce::String& key, std::vector<juce::Image>&& frames) {
        dialBitmaps[key] = std::move(frames);
    }
    void clearDialBitmaps() { dialBitmaps.clear(); }

    /// A dial body of radius 1 around the origin; empty for an unknown name.
    const juce::Path& getShape(const std::string& name) { return shapes[name]; }

    /// Takes the style and the modulation from a slider that is also a Kivo::Dial.
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider& slider) override;
    void drawDialRing(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour,
                      float fromAngle, float toAngle, float width);

    /// Twice as large as the bounds, to stay smooth when the editor is zoomed.
    const juce::Image& getDialShadowImage(const DialStyle& style, juce::Rectangle<float> bounds,
                                          juce::Colour colour);

    // Pattern editors (drawing/EventDrawing.cpp)

    /// Beats count from x = 0, wherever the area starts.
    void drawEventGrid(juce::Graphics& g, juce::Rectangle<float> area, float beatWidth);

    /// A line at the marker's right edge, and a trail that fades to its left.
    void drawPlayhead(juce::Graphics& g, juce::Component& marker);

    /// `colourValue` turns the hue; `level`, from 0 to 1, is shown as a bar.
    void drawEventBox(juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& text,
                      bool alternate, float colourValue, float level, bool highlighted);
    void drawArpeggiatorStep(juce::Graphics& g, juce::Rectangle<int> bounds, const ArpStep& step,
                             bool alternate, bool highlighted);
    /// The interval within the octave, from the fifth up as a step down; empty for the root.
    static juce::String getArpeggiatorStepText(const ArpStep& step);

    /// A pin whose head is at `anchor`; `size` is the event's length and the stem's height.
    void drawVelocityMarker(juce::Graphics& g, int fullHeight, bool alternate, bool highlightA,
                            bool highlightB, juce::Point<float> anchor, juce::Point<float> size);
    void drawSelectionRectangle(juce::Graphics& g, juce::Rectangle<float> area);

    /// Turns of the hue per unit of an event's colour value.
    static constexpr float eventHueFactor = 1.0f;

    // The rest

    /// For a path that starts at the origin; the image has `blurRadius` to spare on every side. The
    /// key tells the caller's shapes apart, and gets the size, the blur and the colour appended.
    const juce::Image& getShadowImage(juce::String& key, const juce::Path& path, int blurRadius,
                                      juce::Colour colour);

    static void drawPathGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                             int steps, float maxWidth, float minWidth);
    static void drawTextBox(juce::Graphics& g, const juce::String& text,
                            const juce::Rectangle<float>& area, juce::Colour fill,
                            juce::Colour textColour, float cornerSize, int cornerMask);

    /// A panel whose first `split` pixels have a colour of their own.
    static void drawSplitRoundedBox(juce::Graphics& g, juce::Colour outline, juce::Colour top,
                                    juce::Colour bottom, juce::Rectangle<float> area, float split,
                                    float cornerSize);

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void drawProgressBar(juce::Graphics& g, juce::ProgressBar&, int width, int height,
                         double progress, const juce::String& text) override;
    void drawCornerResizer(juce::Graphics& g, int width, int height, bool isMouseOver,
                           bool isMouseDragging) override;

private:
    std::span<const juce::Image> findFrames(const juce::Slider& slider,
                                            const juce::String& styleName);
    juce::Colour getEventColour(float hueTurn, bool alternate, bool highlighted) const;

    juce::Font eventFont = getPopupMenuFont().withHeight(14.0f);
    std::unordered_map<juce::String, DialStyle> dialStyles;
    std::unordered_map<juce::String, std::vector<juce::Image>> dialBitmaps;
    std::map<std::string, juce::Path> shapes;
};

} // namespace Kivo
