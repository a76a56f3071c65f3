/*
 * Draws the rounded shapes, wrapped text and scroll thumbs. Fills and outlines pick the simplest
 * call that gives the shape: a plain rectangle, an ellipse, and a path only when neither will do.
 * The helpers set the colour of the graphics context and leave it set, so a caller that draws on
 * afterwards must choose its own.
 */
#include "ui/graphics/Drawing.h"

#include <algorithm>
#include <utility>

namespace Kivo {
namespace {

constexpr float smallestRadius = 0.1f, thinnestLine = 0.01f; // pixels

bool isCircle(juce::Rectangle<float> area, float cornerRadius, int cornerMask) {
    return cornerMask == CornerMask::all &&
           juce::approximatelyEqual(cornerRadius, 0.5f * area.getWidth()) &&
           juce::approximatelyEqual(cornerRadius, 0.5f * area.getHeight());
}

/// Whether the clip lies clear of every rounded corner of the shape, so that within it the shape
/// is its plain rectangle. A ground beneath a small area that repaints (a moving dot, a meter) is
/// then filled over that area alone: a path is laid out over the clip's whole bounds, which for
/// areas far apart on one frame spans most of the window.
bool clipClearOfCorners(const juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                        int cornerMask) {
    // These are the bounds of the whole clip, so two separate dirty areas count as one box. That
    // can only make the test fail more often, which leads to the slower path and not to a wrong
    // picture.
    const auto clip = g.getClipBounds().toFloat();
    // The path's corners are no larger than half the shape's shorter side.
    const float corner = std::min(cornerRadius, 0.5f * std::min(area.getWidth(), area.getHeight()));
    // The top left of the square that each corner's curve lies in. For an area 100 wide with
    // radius 10, the right-hand squares start at 90, so a clip from 40 to 60 is clear of all four.
    const std::pair<int, juce::Point<float>> corners[] = {
        {CornerMask::topLeft, area.getTopLeft()},
        {CornerMask::topRight, area.getTopRight().translated(-corner, 0.0f)},
        {CornerMask::bottomLeft, area.getBottomLeft().translated(0.0f, -corner)},
        {CornerMask::bottomRight, area.getBottomRight().translated(-corner, -corner)},
    };
    // Corners outside the mask are square already and cannot get in the way.
    for (const auto& [bit, topLeft] : corners)
        if ((cornerMask & bit) != 0 &&
            clip.intersects(juce::Rectangle<float>(topLeft.x, topLeft.y, corner, corner)))
            return false;
    return true;
}

} // namespace

juce::Path makeArc(juce::Point<float> centre, float radius, float fromAngle, float toAngle) {
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, fromAngle, toAngle, true);
    return arc;
}

juce::Path makeRoundedRectangle(juce::Rectangle<float> area, float cornerRadius, int cornerMask) {
    const auto has = [cornerMask](int corner) { return (cornerMask & corner) != 0; };
    juce::Path path;
    path.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             cornerRadius, cornerRadius, has(CornerMask::topLeft),
                             has(CornerMask::topRight), has(CornerMask::bottomLeft),
                             has(CornerMask::bottomRight));
    return path;
}

void fillRoundedRectangle(juce::Graphics& g, juce::Colour fill, juce::Rectangle<float> area,
                          float cornerRadius, int cornerMask) {
    if (fill.isTransparent())
        return;
    g.setColour(fill);
    // The order matters: the corner test comes before the circle test because it is the cheap way
    // out for small repaints. On a circle the four corner squares cover the whole area, so a clip
    // that overlaps it goes on to the ellipse.
    if (cornerRadius <= smallestRadius || cornerMask == CornerMask::none)
        g.fillRect(area);
    else if (clipClearOfCorners(g, area, cornerRadius, cornerMask))
        g.fillRect(area.getIntersection(g.getClipBounds().toFloat()));
    else if (isCircle(area, cornerRadius, cornerMask))
        g.fillEllipse(area);
    else
        g.fillPath(makeRoundedRectangle(area, cornerRadius, cornerMask));
}

void outlineRoundedRectangle(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                             float cornerRadius, int cornerMask, float thickness) {
    if (thickness < thinnestLine || colour.isTransparent())
        return;
    g.setColour(colour);
    // A stroke spreads to both sides of its path, so the path is moved in by half the thickness to
    // keep the line within the area. drawRect draws inwards by itself and takes the area
    // unchanged.
    const auto centreLine = area.reduced(0.5f * thickness);
    if (cornerRadius < smallestRadius || cornerMask == CornerMask::none)
        g.drawRect(area, thickness);
    else if (isCircle(area, cornerRadius, cornerMask))
        g.drawEllipse(centreLine, thickness);
    else
        g.strokePath(makeRoundedRectangle(centreLine, cornerRadius, cornerMask),
                     juce::PathStrokeType(thickness));
}

void drawRoundedRectangle(juce::Graphics& g, juce::Colour fill, int cornerMask,
                          juce::Colour outline, juce::Rectangle<float> area, float cornerRadius,
                          float outlineThickness) {
    fillRoundedRectangle(g, fill, area, cornerRadius, cornerMask);
    // The radius given here is that of the line's centre. With radius 8 and thickness 2 the centre
    // runs at 7, and the outer edge keeps the 8 of the fill.
    outlineRoundedRectangle(g, area, outline, cornerRadius - 0.5f * outlineThickness, cornerMask,
                            outlineThickness);
}

juce::String drawableText(const juce::String& text) {
    constexpr juce::juce_wchar firstPrintable = 0x20, deleteCharacter = 0x7f, lastC1 = 0x9f;
    constexpr juce::juce_wchar lineSeparator = 0x2028, paragraphSeparator = 0x2029;
    const auto hidden = [&](juce::juce_wchar c) {
        if (c == '\n' || c == '\t')
            return false;
        return c < firstPrintable || (c >= deleteCharacter && c <= lastC1) || c == lineSeparator ||
               c == paragraphSeparator;
    };
    // Looks before it builds, so that text with nothing to hide is returned without a new string
    // being put together.
    bool clean = true;
    for (const auto c : text)
        clean = clean && !hidden(c);
    if (clean)
        return text;
    juce::String shown;
    // A space takes one byte in UTF-8, no more than any character it replaces, so the size of the
    // original is enough. The replacement is one for one, which keeps the number of characters.
    shown.preallocateBytes(text.getNumBytesAsUTF8());
    for (const auto c : text)
        shown += hidden(c) ? juce::juce_wchar(' ') : c;
    return shown;
}

juce::StringArray wrapText(const juce::String& text, const juce::Font& font, float width) {
    juce::StringArray lines;
    juce::String line;
    for (const auto character : text) {
        const auto next = juce::String::charToString(character);
        // The check for an empty line lets a single character wider than the width stand on a line
        // of its own; without it an empty line would be added before that character.
        if (line.isNotEmpty() &&
            juce::GlyphArrangement::getStringWidth(font, line + next) >= width) {
            // Breaks after the last space or hyphen, else in mid-word. When "low-pass fi" has no
            // room for the next "l", the gap is at 8: "low-pass " is added, trimmed, and "fi"
            // starts the next line. A hyphen stays at the end of its line.
            const int lastGap = line.lastIndexOfAnyOf(" -");
            const int end = lastGap >= 0 ? lastGap + 1 : line.length();
            lines.add(line.substring(0, end).trim());
            line = line.substring(end);
        }
        line += next;
    }
    // The rest is added even when it is empty, so the result has at least one line.
    lines.add(line);
    return lines;
}

void drawWrappedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, float lineHeightFactor) {
    using juce::Justification;
    const auto font = g.getCurrentFont();
    // The counterpart of the >= in wrapText: text exactly as wide as the area counts as too wide
    // in both.
    if (juce::GlyphArrangement::getStringWidth(font, text) < area.getWidth()) {
        g.drawText(text, area, justification, false);
        return;
    }

    const auto lines = wrapText(text, font, area.getWidth());
    const float lineHeight = font.getAscent() * lineHeightFactor;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    if (justification.testFlags(Justification::top))
        area = area.removeFromTop(blockHeight);
    else if (justification.testFlags(Justification::bottom))
        area = area.removeFromBottom(blockHeight);
    else if (justification.testFlags(Justification::verticallyCentred))
        area = area.withSizeKeepingCentre(area.getWidth(), blockHeight);

    // The block has already been placed vertically, so only the horizontal flags are kept and each
    // line is centred in its own strip.
    const Justification inLine(justification.getOnlyHorizontalFlags() |
                               Justification::verticallyCentred);
    for (const auto& line : lines)
        g.drawText(line, area.removeFromTop(lineHeight), inLine, false);
}

void fillCapsule(juce::Graphics& g, juce::Rectangle<float> area, bool isVertical) {
    // Half the thickness as radius makes the ends half circles. The caller's flag decides which
    // side is the thickness, not the proportions of the area.
    g.fillRoundedRectangle(area, 0.5f * (isVertical ? area.getWidth() : area.getHeight()));
}

void drawScrollThumb(juce::Graphics& g, const juce::ScrollBar& bar, juce::Rectangle<int> track,
                     int thumbStart, int thumbSize, float inset, bool isMouseOver,
                     bool isMouseDown) {
    // The thumb keeps the full thickness of the track and takes its place and length from the
    // arguments.
    const auto thumb = bar.isVertical() ? track.withY(thumbStart).withHeight(thumbSize)
                                        : track.withX(thumbStart).withWidth(thumbSize);
    // A thumb that fills the whole bar means there is nothing to scroll, so none is drawn.
    if (thumb == bar.getLocalBounds())
        return;

    // The share of the track colour mixed into the thumb: none at rest, half under the mouse, all
    // of it while pressed.
    const float emphasis = isMouseDown ? 1.0f : isMouseOver ? 0.5f : 0.0f;
    g.setColour(
        bar.findColour(juce::ScrollBar::thumbColourId, true)
            .interpolatedWith(bar.findColour(juce::ScrollBar::trackColourId, true), emphasis));
    fillCapsule(g, thumb.toFloat().reduced(inset), bar.isVertical());
}

} // namespace Kivo
