/*
 * Draws a cursor from an icon's outline on the first request for its name and keeps it in a static
 * map, which has no lock, for the later requests.
 */
#include "ui/parts/routing/RoutingCursor.h"

#include "ui/graphics/icons/Icons.h"

#include <map>

juce::MouseCursor routingCursor(const char* iconFile) {
    constexpr int size = 24;
    static std::map<juce::String, juce::MouseCursor> made;
    if (const auto found = made.find(iconFile); found != made.end())
        return found->second;
    juce::MouseCursor cursor = juce::MouseCursor::NormalCursor;
    // The icon is one shape: white, outlined in black, so that it shows on any background.
    const auto outline = Kivo::getIconImage(
        iconFile, 0, juce::Rectangle<float>(float(size), float(size)).reduced(2.0f));
    if (!outline.isEmpty()) {
        juce::Image image(juce::Image::ARGB, size, size, true);
        juce::Graphics g(image);
        g.setColour(juce::Colours::black.withAlpha(0.8f));
        g.strokePath(outline, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved));
        g.setColour(juce::Colours::white);
        g.fillPath(outline);
        // The hot spot is the middle of the image, at 12, 12.
        cursor = juce::MouseCursor(image, size / 2, size / 2);
    }
    // An icon with an empty outline stores the normal cursor too, so its name isn't looked up
    // again.
    return made.emplace(iconFile, cursor).first->second;
}
