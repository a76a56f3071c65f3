/*
 * Leaves the drawing to the look and feel, and paints nothing where GUI_LookAndFeel::of finds
 * none.
 */
#include "ui/widgets/waveforms/GUI_PlaybackPositionMarker.h"

#include "ui/graphics/GUI_LookAndFeel.h"

namespace Kivo {
namespace {

constexpr int lineWidth = 2; // pixels, at the marker's right edge

} // namespace

GUI_PlaybackPositionMarker::GUI_PlaybackPositionMarker() {
    setAccessible(false);
    setInterceptsMouseClicks(false, false);
}

void GUI_PlaybackPositionMarker::setPosition(int x) {
    // The width is read here, so the marker needs its size first: 30 wide, x = 100 gives left 68.
    setTopLeftPosition(x - getWidth() - lineWidth, 0);
}

void GUI_PlaybackPositionMarker::paint(juce::Graphics& g) {
    if (auto* look = GUI_LookAndFeel::of(*this))
        look->drawPlayhead(g, *this);
}

} // namespace Kivo
