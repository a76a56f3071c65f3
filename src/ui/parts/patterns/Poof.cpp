/*
 * Runs a puff by the clock and not by a count of frames: progress follows from the time since the
 * start, so late timer ticks drop frames but do not slow the fade. The constructor hangs the puff
 * on the front panel and starts the timer, which repaints until progress reaches 1.
 */
#include "ui/parts/patterns/Poof.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

namespace {

constexpr float cornerSize = 2.0f, lineThickness = 2.5f;
/// Room around the outline for its line.
constexpr int margin = 2;

int alive = 0;

double now() {
    return Kivo::DisplayClock::seconds();
}

} // namespace

Poof* Poof::show(juce::Component& target, juce::Rectangle<int> area, bool fade, bool grow) {
    return new Poof(target, area, fade, grow);
}

int Poof::countAlive() {
    return alive;
}

Poof::Poof(juce::Component& target, juce::Rectangle<int> where, bool fades, bool grows)
    : colour(target.findColour(Kivo::Colour::eventSelected, true)), start(now()), fade(fades),
      grow(grows) {
    ++alive;
    auto* front = target.findParentComponentOfClass<Kivo::GUI_ModulationMapping>();
    host = dynamic_cast<juce::Component*>(front);
    // A growing area of 20 by 10 gets 5 + 2 pixels a side: at equal scale the component is 34 by
    // 24 and the area sits at (7, 7) in it.
    const int extra = (grow ? growth : 0) + margin;
    if (host != nullptr) {
        host->addChildComponent(this);
        host->addComponentListener(this);
        setBounds(host->getLocalArea(&target, where.expanded(extra)));
    }
    area = juce::Rectangle<int>(where.getWidth(), where.getHeight())
               .withCentre(getLocalBounds().getCentre());
    setInterceptsMouseClicks(false, false);
    setVisible(true);
    toFront(false);
    startTimer(frameMs);
}

Poof::~Poof() {
    --alive;
    if (host != nullptr) {
        host->removeComponentListener(this);
        host->removeChildComponent(this);
    }
}

float Poof::getProgress() const {
    return static_cast<float>(std::min((now() - start) / lifeSeconds, 1.0));
}

juce::Rectangle<float> Poof::getOutline() const {
    auto outline = area.toFloat();
    if (grow)
        outline = outline.expanded(static_cast<float>(growth) * getProgress());
    return outline.withSize(std::max(0.0f, outline.getWidth()),
                            std::max(0.0f, outline.getHeight()));
}

void Poof::timerCallback() {
    repaint();
    if (getProgress() >= 1.0f) {
        stopTimer();
        // The deletion waits for the message loop, so that the object is not destroyed inside its
        // own timer callback.
        triggerAsyncUpdate();
    }
}

void Poof::paint(juce::Graphics& g) {
    // Squared below, so that a quarter of the alpha is left at half of the life.
    const float left = 1.0f - getProgress();
    g.setColour(fade ? colour.withMultipliedAlpha(left * left) : colour);
    g.drawRoundedRectangle(getOutline(), cornerSize, lineThickness);
}
