#include "ui/editor/LiveLfoDot.h"

#include "dsp/modulators/LFO.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"

#include <algorithm>
#include <utility>

namespace {

/// What the picture takes for no live place.
constexpr float noLiveValue = -1.0f;
/// How long a resting page leaves an LFO that stands, as when the host plays no blocks, before
/// it looks again whether it runs.
constexpr double standingLook = 1.0; ///< seconds
/// An LFO whose phase has not moved for longer than the longest block a host plays stands.
constexpr double longestBlockGap = 0.25; ///< seconds
/// Moves of the dots that fall due this close after the first are drawn with it, on one wake of
/// the panel: a 60th of a second late at most, as when the panel steps at 60 Hz.
constexpr double movesDrawnTogether = 1.0 / 60.0; ///< seconds

} // namespace

double LiveLfoDot::follow(Kivo::GUI_LFODisplay& display, const Kivo::CModSource_LFO& lfo,
                          int voice) {
    const float phase = lfo.getVoicePhase(voice);
    const float valueBefore = display.getLiveValue();
    display.setLivePhase(phase);
    display.setLiveValue(lfo.getBipolarOutput(voice));
    const double now = Kivo::DisplayClock::seconds();
    if (std::exchange(shownPhase, phase) != phase)
        movedAt = now;

    // The height of a flat line glides by its own law.
    if (display.drawsLiveValue() && display.getLiveValue() != valueBefore)
        return FrontPage::nextFrame;
    if (now - movedAt > longestBlockGap)
        return standingLook;
    const auto next = display.nextDotPhase();
    const float hz = lfo.getRateHz();
    if (!next || hz <= 0.0f)
        return FrontPage::nextFrame;
    return std::min(double(*next - display.getLivePhase()) / double(hz), standingLook);
}

void LiveLfoDot::hide(Kivo::GUI_LFODisplay& display) {
    display.setLivePhase(noLiveValue);
    display.setLiveValue(noLiveValue);
}

bool LiveLfoDot::isInSight(const juce::Component& component) {
    if (!component.isShowing())
        return false;
    auto area = component.getLocalBounds();
    for (auto* child = &component; auto* parent = child->getParentComponent(); child = parent) {
        area = parent->getLocalArea(child, area).getIntersection(parent->getLocalBounds());
        if (area.isEmpty())
            return false;
    }
    return !area.isEmpty();
}

FrontPage::RestDue LiveLfoDot::soonest(std::span<const double> untilMoves) {
    if (untilMoves.empty())
        return std::nullopt;
    const double first = std::ranges::min(untilMoves);
    if (first <= FrontPage::nextFrame)
        return FrontPage::nextFrame;
    double due = first;
    for (const double untilMove : untilMoves)
        if (untilMove <= first + movesDrawnTogether)
            due = std::max(due, untilMove);
    return due;
}
