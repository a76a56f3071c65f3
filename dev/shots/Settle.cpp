#include "shots/Settle.h"

#include "ui/graphics/DisplayClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace shots {

namespace {

/// Where the held clock starts, in seconds: any fixed moment.
constexpr double clockStart = 1000.0;
constexpr double millisecondsPerSecond = 1000.0;

} // namespace

void holdClock() {
    Kivo::DisplayClock::hold(clockStart);
}

void settle(int milliseconds) {
    Kivo::DisplayClock::advance(milliseconds / millisecondsPerSecond);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

void parkPointer() {
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return;
    // The screen's last pixel, which a window that fits lies beside.
    const auto parked = display->totalArea.getBottomRight() - juce::Point<int>(1, 1);
    juce::Desktop::setMousePosition(parked);
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i) {
        auto* peer = juce::ComponentPeer::getPeer(i);
        peer->handleMouseEvent(
            juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(parked.toFloat()),
            {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
            juce::Time::currentTimeMillis());
    }
    settle();
}

} // namespace shots
