// What GUI_LookAndFeel draws for the pattern editors.

#include "model/preset/Arpeggiator.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/GUI_LookAndFeel.h"

#include <cmath>

namespace Kivo {

// The hue is counted in whole turns and wraps around. An alternate event lies half a turn further,
// on the opposite side of the colour wheel: 0.1 becomes 0.6.
juce::Colour GUI_LookAndFeel::getEventColour(float hueTurn, bool alternate,
                                             bool highlighted) const {
    const auto colour =
        findColour(Colour::tint).withRotatedHue(hueTurn + (alternate ? 0.5f : 0.0f));
    return highlighted ? colour.brighter(2.0f) : colour;
}

void GUI_LookAndFeel::drawEventGrid(juce::Graphics& g, juce::Rectangle<float> area,
                                    float beatWidth) {
    // With a width of zero or less, the lines would never reach the right edge and the loop below
    // would not end.
    if (!std::isfinite(beatWidth) || beatWidth <= 0.0f)
        return;

    constexpr int beatsPerBar = 4;
    const auto bar = findColour(Colour::eventGridBar), beat = findColour(Colour::eventGridBeat);
    // Counting starts at 1, so no line is drawn at x = 0. Each x is multiplied out from the count,
    // so rounding errors don't add up along a long pattern. A beat width of 20 and a right edge of
    // 100 give lines at 20, 40, 60 and 80, the last being a bar line.
    for (int count = 1; static_cast<float>(count) * beatWidth < area.getRight(); ++count) {
        const float x = static_cast<float>(count) * beatWidth;
        const bool isBar = count % beatsPerBar == 0;
        g.setColour(isBar ? bar : beat);
        g.fillRect(isBar ? area.withX(x - 0.5f).withWidth(2.0f)
                         : area.withX(x - 0.1f).withWidth(1.2f));
    }
}

void GUI_LookAndFeel::drawPlayhead(juce::Graphics& g, juce::Component& marker) {
    constexpr int lineWidth = 2;
    constexpr float trailAlpha = 0.2f;
    const auto colour = marker.findColour(Colour::eventPlayhead, true);
    auto trail = marker.getLocalBounds();
    // This also takes the line's pixels off the trail, so the two never overlap.
    const auto line = trail.removeFromRight(lineWidth);

    // A marker no wider than the line has no trail, and its zero length must not reach the
    // divisions below.
    if (const int length = trail.getWidth(); length > 0) {
        // A stop at every other pixel; the last one holds to the line.
        const auto shadeAt = [&](int x) {
            // Squaring the share keeps the trail faint for most of its length and lets it rise
            // towards the line: halfway along, it has a quarter of its full alpha.
            const float share = static_cast<float>(x) / static_cast<float>(length);
            return colour.withMultipliedAlpha(trailAlpha * share * share);
        };
        // The largest even number below the length, 8 for a length of both 9 and 10. It is 0 for a
        // length of 1 or 2, where the loop adds no stops.
        const int lastStop = (length - 1) / 2 * 2;
        juce::ColourGradient fade(shadeAt(0), 0.0f, 0.0f, shadeAt(lastStop),
                                  static_cast<float>(length), 0.0f, false);
        for (int x = 2; x <= lastStop; x += 2)
            fade.addColour(static_cast<double>(x) / length, shadeAt(x));
        g.setGradientFill(std::move(fade));
        g.fillRect(trail);
    }
    g.setColour(colour);
    g.fillRect(line);
}

void GUI_LookAndFeel::drawEventBox(juce::Graphics& g, juce::Rectangle<int> bounds,
                                   const juce::String& text, bool alternate, float colourValue,
                                   float level, bool highlighted) {
    constexpr int lowestWithContent = 12;
    constexpr float textHeight = 10.0f, barHeight = 3.75f, roomForBar = 4.0f;

    g.setColour(getEventColour(colourValue * eventHueFactor, alternate, highlighted));
    g.fillRoundedRectangle(bounds.toFloat(), getCornerSize(Corner::arpNote));
    // A very low box shows its colour alone. From 12 pixels up there is text, though the margins
    // may leave it less than its full height.
    if (bounds.getHeight() < lowestWithContent)
        return;

    const auto ink = findColour(Colour::eventText);
    auto content = bounds.toFloat().reduced(4.0f, 3.0f);
    if (text.isNotEmpty()) {
        g.setColour(ink);
        g.setFont(eventFont);
        g.drawText(text, content.removeFromTop(textHeight), juce::Justification::centredLeft,
                   false);
    }
    // The bar gets only what the text has left. After margins of 3 pixels above and below, a box
    // with text needs a height of 20 for it and one without text needs 10.
    if (content.getHeight() >= roomForBar) {
        const auto bar = content.removeFromBottom(barHeight);
        g.setColour(ink.withMultipliedAlpha(0.2f));
        fillCapsule(g, bar, false);
        g.setColour(ink.withMultipliedAlpha(0.4f));
        // The stronger part lies over the faint track, and its width is the level's share of the
        // track. A negative level shows as an empty track.
        fillCapsule(g, bar.withWidth(std::max(0.0f, bar.getWidth() * level)), false);
    }
}

juce::String GUI_LookAndFeel::getArpeggiatorStepText(const ArpStep& step) {
    // From the fifth up, an interval reads as a step down from the next octave.
    constexpr int octave = 12, fifth = 7;
    // The remainder drops whole octaves and keeps the sign. An offset of 16 gives 4; 19 gives 7,
    // shown as -5; and -5 stays -5. Offsets of 0 and 12 both give 0, which is shown as no text.
    const int interval = step.pitchOffset() % octave;
    const int shown = interval >= fifth ? interval - octave : interval;
    return shown != 0 ? juce::String(shown) : juce::String();
}

void GUI_LookAndFeel::drawArpeggiatorStep(juce::Graphics& g, juce::Rectangle<int> bounds,
                                          const ArpStep& step, bool alternate, bool highlighted) {
    // A colour value of 0 leaves the tint's hue unturned, so only alternate and highlighted set
    // steps apart. The velocity is scaled from its MIDI range, 127 filling the bar.
    drawEventBox(g, bounds, getArpeggiatorStepText(step), alternate, 0.0f,
                 static_cast<float>(step.velocity) / 127.0f, highlighted);
}

void GUI_LookAndFeel::drawVelocityMarker(juce::Graphics& g, int fullHeight, bool alternate,
                                         bool highlightA, bool highlightB,
                                         juce::Point<float> anchor, juce::Point<float> size) {
    constexpr float headSize = 8.0f, stemWidth = 3.0f, flagWidth = 1.5f;
    const auto head = juce::Rectangle(headSize, headSize).withCentre(anchor);

    juce::Path pin;
    pin.addRectangle(anchor.x - 0.5f * stemWidth, anchor.y, stemWidth, size.y);
    // The flag starts at the head's centre and stays at least a pixel long, however short the
    // note.
    pin.addRectangle(anchor.x, anchor.y - 0.5f * flagWidth, std::max(1.0f, size.x - headSize),
                     flagWidth);
    pin.addEllipse(head);

    // The softer the note, the darker its pin.
    const float strength = fullHeight != 0 ? 0.5f * size.y / static_cast<float>(fullHeight) : 0.0f;
    const auto colour = getEventColour(0.0f, alternate, highlightA || highlightB);
    g.setColour(colour.interpolatedWith(juce::Colours::black, 0.5f - strength));
    g.fillPath(pin);
    g.setColour(colour.interpolatedWith(juce::Colours::black, 1.0f - strength));
    // The darker disc is inset by a sixth of the head on each side, which leaves a rim in the
    // pin's colour.
    g.fillEllipse(head.reduced(headSize / 6.0f));
}

void GUI_LookAndFeel::drawSelectionRectangle(juce::Graphics& g, juce::Rectangle<float> area) {
    if (area.isEmpty())
        return;
    const auto colour = findColour(Colour::eventSelected);
    const float corner = getCornerSize(Corner::widget);
    // The fill is translucent so that the events under the selection stay visible; the border
    // after it has the colour's full strength.
    g.setColour(colour.withMultipliedAlpha(0.3f));
    g.fillRoundedRectangle(area, corner);
    g.setColour(colour);
    g.drawRoundedRectangle(area, corner, 2.0f);
}

} // namespace Kivo
