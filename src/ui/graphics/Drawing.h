/// Shapes and text that many components draw alike. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Which corners of a rectangle are rounded. Plain bits, because layout documents give them as
/// such.
namespace CornerMask {
inline constexpr int none = 0, topLeft = 1, topRight = 2, bottomRight = 4, bottomLeft = 8;
inline constexpr int top = topLeft | topRight, bottom = bottomLeft | bottomRight;
inline constexpr int left = topLeft | bottomLeft, right = topRight | bottomRight;
inline constexpr int all = top | bottom;
} // namespace CornerMask

/// With curved joints and round ends.
inline juce::PathStrokeType roundStroke(float width) {
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}

/// Angles are in radians, clockwise from twelve o'clock.
juce::Path makeArc(juce::Point<float> centre, float radius, float fromAngle, float toAngle);

juce::Path makeRoundedRectangle(juce::Rectangle<float> area, float cornerRadius, int cornerMask);

/// Fills and outlines; a transparent colour leaves its part out.
void drawRoundedRectangle(juce::Graphics& g, juce::Colour fill, int cornerMask,
                          juce::Colour outline, juce::Rectangle<float> area, float cornerRadius,
                          float outlineThickness);

/// The same without an outline. Where the clip lies clear of the rounded corners it fills the
/// plain rectangle that the shape is there, so a large ground beneath a small area that repaints
/// costs that area alone.
void fillRoundedRectangle(juce::Graphics& g, juce::Colour fill, juce::Rectangle<float> area,
                          float cornerRadius, int cornerMask = CornerMask::all);

/// The line lies inside the area.
void outlineRoundedRectangle(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                             float cornerRadius, int cornerMask, float thickness);

/// Breaks after spaces and hyphens, and inside a word that is too long for a line of its own.
/// The text with every control character but the line feed and the tab, and every paragraph
/// separator, shown as a space: names from a damaged file may hold them, and the text shaper reads
/// past its buffers on a paragraph break that it did not split at.
juce::String drawableText(const juce::String& text);

juce::StringArray wrapText(const juce::String& text, const juce::Font& font, float width);

/// In the current font and colour. Lines are the font's ascent times the factor apart.
void drawWrappedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, float lineHeightFactor);

/// Fills a rectangle whose short sides are half circles.
void fillCapsule(juce::Graphics& g, juce::Rectangle<float> area, bool isVertical);

/// A scroll bar's thumb in the bar's colours; nothing when it would cover the whole bar.
void drawScrollThumb(juce::Graphics& g, const juce::ScrollBar& bar, juce::Rectangle<int> track,
                     int thumbStart, int thumbSize, float inset, bool isMouseOver,
                     bool isMouseDown);

} // namespace Kivo
