/*
 * Draws the controls and boxes that look the same on many pages. Bar sliders are painted here from
 * their value, while other linear sliders go to the base class. Blurred shadows are costly, so
 * they are made once for each key and kept in a cache that later calls read. The static helpers
 * keep no state and draw with what the caller passes, along with the font set in the graphics
 * context.
 */
#include "ui/graphics/GUI_LookAndFeel.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/DialShapes.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Shadows.h"

namespace Kivo {

// The base constructor has set its default colours by now, so these are laid over them.
GUI_LookAndFeel::GUI_LookAndFeel() : shapes(makeDialShapes()) {
    setColour(Colour::listboxBackground, juce::Colour(0xff212a30));
    for (const int id : std::initializer_list<int>{
             juce::Label::backgroundColourId, Colour::listboxOutline,
             juce::ListBox::backgroundColourId, juce::ListBox::outlineColourId})
        setColour(id, juce::Colours::transparentBlack);
}

// Appends to the caller's key, so each call needs a freshly made one: a key used twice would carry
// two suffixes and miss the cache. A path of 39.5 by 20 with a blur of 6 adds "40x20b6c" and the
// colour. Two shapes of equal size need different names, or the second gets the first one's
// shadow.
const juce::Image& GUI_LookAndFeel::getShadowImage(juce::String& key, const juce::Path& path,
                                                   int blurRadius, juce::Colour colour) {
    const auto size = path.getBounds().getSmallestIntegerContainer().withZeroOrigin();
    key << size.getWidth() << "x" << size.getHeight() << "b" << blurRadius << "c"
        << colour.toString();

    // The subscript adds an invalid image for a new key, which the next step fills. With a blur of
    // 6, a shape of 40 by 20 gets an area of 52 by 32 that starts at (-6, -6).
    auto& image = shadowCache[key];
    if (!image.isValid())
        image = makeBlurredImage(juce::Image::ARGB, size.expanded(blurRadius), path, {}, colour,
                                 blurRadius);
    return image;
}

// Lays strokes over each other from wide and faint to narrow and strong. With 4 steps and widths
// from 1 to 9, t runs 0, 0.25, 0.5, 0.75: the first stroke is 9 wide and invisible, the third 3
// wide at an alpha of 0.125, the last 1.5 wide at 0.42. As t stays below 1, neither the least
// width nor the full alpha is reached.
void GUI_LookAndFeel::drawPathGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                   int steps, float maxWidth, float minWidth) {
    for (int step = 0; step < steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        g.setColour(colour.withMultipliedAlpha(t * t * t));
        g.strokePath(path, roundStroke(std::lerp(minWidth, maxWidth, juce::square(1.0f - t))));
    }
}

void GUI_LookAndFeel::drawTextBox(juce::Graphics& g, const juce::String& text,
                                  const juce::Rectangle<float>& area, juce::Colour fill,
                                  juce::Colour textColour, float cornerSize, int cornerMask) {
    fillRoundedRectangle(g, fill, area, cornerSize, cornerMask);
    g.setColour(textColour);
    // Text that is too long is cut off without an ellipsis.
    g.drawText(text, area, juce::Justification::centred, false);
}

void GUI_LookAndFeel::drawSplitRoundedBox(juce::Graphics& g, juce::Colour outline, juce::Colour top,
                                          juce::Colour bottom, juce::Rectangle<float> area,
                                          float split, float cornerSize) {
    // A copy, because removeFromTop shortens it: a height of 100 split at 30 leaves 70 for the
    // lower part. The whole area is needed again for the outline, which comes last so that the
    // fills do not cover it.
    auto rest = area;
    fillRoundedRectangle(g, top, rest.removeFromTop(split), cornerSize, CornerMask::top);
    fillRoundedRectangle(g, bottom, rest, cornerSize, CornerMask::bottom);
    g.setColour(outline);
    g.drawRoundedRectangle(area, cornerSize, 1.0f);
}

void GUI_LookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float minSliderPos, float maxSliderPos,
                                       juce::Slider::SliderStyle style, juce::Slider& slider) {
    if (!slider.isBar()) {
        LookAndFeel::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                      style, slider);
        return;
    }

    const auto area = juce::Rectangle(x, y, width, height).toFloat();
    const float end = area.getWidth(), centre = 0.5f * end;
    const juce::Graphics::ScopedSaveState saved(g);
    // The parts below are plain rectangles, and this clip rounds the ends of the bar. The radius
    // is held to half the shorter side: a bar of 30 by 10 gets 5 at most. The saved state lifts
    // the clip on return.
    g.reduceClipRegion(makeRoundedRectangle(
        area, std::min({getCornerSize(Corner::widget), centre, 0.5f * area.getHeight()}),
        CornerMask::all));

    const float hover = slider.isMouseOver() ? 0.4f : 0.0f;
    const auto track = slider.findColour(juce::Slider::trackColourId, true);
    const auto litTrack = track.brighter(hover);
    const auto background =
        slider.findColour(juce::Slider::backgroundColourId, true).brighter(hover);
    // Takes offsets from the bar's left edge; a part that ends before it starts has no width.
    const auto fill = [&](float from, float to, juce::Colour colour) {
        g.setColour(colour);
        g.fillRect(area.withX(area.getX() + from).withWidth(std::max(0.0f, to - from)));
    };

    const auto range = slider.getRange();
    // Measured on the value itself, not on the position passed in: 50 in a range from 0 to 200
    // gives 0.25. An empty range would divide by zero, hence the test.
    const double share =
        range.isEmpty() ? 0.0 : (slider.getValue() - range.getStart()) / range.getLength();
    const float value = static_cast<float>(share) * end;
    if (range.getStart() >= 0.0) {
        fill(value, end, background);
        fill(0.0f, value, track);
    } else {
        // A range that goes below zero fills from the middle. From -1 to 1 on a bar 200 wide, 0.5
        // lies at 150 and lights 100 to 150; -0.5 lies at 50 and lights 50 to 100. minmax returns
        // references, so both arguments must be variables that live on, not temporaries.
        const auto [left, right] = std::minmax(centre, value);
        fill(0.0f, left, litTrack.withMultipliedBrightness(0.3f).withAlpha(0.66f));
        fill(right, end, background);
        fill(left, right, slider.getValue() < 0.0 ? litTrack : track);
    }
}

juce::Slider::SliderLayout GUI_LookAndFeel::getSliderLayout(juce::Slider& slider) {
    auto layout = LookAndFeel::getSliderLayout(slider);
    if (slider.isBar())
        layout.textBoxBounds.expand(1, 1);
    return layout;
}

// A styled box takes its font from the skin's table whatever its height.
juce::Font GUI_LookAndFeel::getComboBoxFont(juce::ComboBox& box) {
    const auto* styled = dynamic_cast<const HasFontStyle*>(&box);
    return styled != nullptr ? getFont(styled->getFontStyle()) : LookAndFeel::getComboBoxFont(box);
}

void GUI_LookAndFeel::drawProgressBar(juce::Graphics& g, juce::ProgressBar&, int width, int height,
                                      double progress, const juce::String& text) {
    const juce::Colour track(0xff101010), bar(0xff4284ff);
    const auto area = juce::Rectangle(width, height).toFloat();
    g.fillAll(track);
    g.setColour(bar);
    // At 0.25 a width of 200 fills 50. Negative progress, by which JUCE marks work of unknown
    // length, shows an empty bar.
    g.fillRect(area.withWidth(std::max(0.0f, static_cast<float>(width * progress))));
    g.setColour(juce::Colours::white);
    g.setFont(getDefaultFont(14.0f));
    g.drawText(text, area, juce::Justification::centred, false);
}

void GUI_LookAndFeel::drawCornerResizer(juce::Graphics& g, int width, int height, bool isMouseOver,
                                        bool isMouseDragging) {
    const auto area = juce::Rectangle(width, height).toFloat();
    juce::Path corner;
    corner.addTriangle(area.getTopRight(), area.getBottomRight(), area.getBottomLeft());
    // Dragging counts as well, since the pointer can leave the corner during a drag.
    g.setColour(findColour(Colour::accent)
                    .withMultipliedAlpha(isMouseOver || isMouseDragging ? 1.0f : 0.25f));
    g.fillPath(corner);
}

} // namespace Kivo
