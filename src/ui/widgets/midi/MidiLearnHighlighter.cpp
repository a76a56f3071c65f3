/*
 * Draws a pulsing ring around a target component, in a colour set by the mode. A call to
 * highlight() moves this overlay into a parent of the target, decides whether it shows, and
 * listens to the target and its ancestors. While it shows, a timer advances the phase from 0 to 1,
 * which paint() turns into a ring that grows, thickens and fades. A mouse press anywhere turns the
 * ring to dismissed; dismissed and learned end with their pulse, while learning repeats.
 */
#include "ui/widgets/midi/MidiLearnHighlighter.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/LookAndFeel.h"

#include <cmath>

namespace Kivo {
namespace {

// The ring is fully faded at a phase of 1 / 1.3, about 0.77; the rest of the pulse is a pause.
constexpr float pulseSpeed = 1.3f; ///< of the phase: the ring is gone before a pulse ends
constexpr float faintest = 0.01f;  ///< of alpha, below which nothing is drawn
constexpr float growth = 4.5f;     ///< pixels outwards over one pulse
constexpr float dialInset = 17.0f; ///< where a dial's ring starts, inside the overlay
constexpr float insetX = 7.0f, insetY = 14.0f;
constexpr float widest = 9.0f;           ///< of the stroke, at the end of a pulse
constexpr float shadowThreshold = 0.25f; ///< of the background's brightness

} // namespace

MidiLearnHighlighter::MidiLearnHighlighter() {
    setAccessible(false);
    // The overlay lies over its target, which must still get the mouse.
    setInterceptsMouseClicks(false, false);
}

MidiLearnHighlighter::~MidiLearnHighlighter() {
    stopAnimating();
    stopWatching();
}

juce::Colour MidiLearnHighlighter::colourOf(Mode mode) {
    switch (mode) {
    case Mode::learning:
        return juce::Colours::gold;
    case Mode::dismissed:
        return juce::Colours::red;
    case Mode::learned:
        return juce::Colours::lime;
    default:
        return juce::Colours::transparentBlack;
    }
}

// May be called when nothing runs: the flag guards the desktop listener, and the next pulse starts
// from 0.
void MidiLearnHighlighter::stopAnimating() {
    if (listensToDesktop)
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
    listensToDesktop = false;
    stopTimer();
    phase = 0.0f;
}

void MidiLearnHighlighter::highlight(juce::Component* target, Mode newMode) {
    if (target == nullptr) {
        mode = Mode::hidden;
        setVisible(false);
        stopAnimating();
        stopWatching();
        return;
    }
    mode = newMode;
    // Placing comes first, since the visibility depends on the parent it gives the overlay.
    place(*target);
    updateVisibility(*target);
    // An unchanged target is already watched, with its ancestors, and isn't registered again.
    if (target != watchedTarget.get()) {
        stopWatching();
        watch(*target);
    }
}

void MidiLearnHighlighter::place(juce::Component& target) {
    // A target outside the container leaves the overlay without a parent, which updateVisibility()
    // then takes as hidden.
    if (container == nullptr || (&target != container && !container->isParentOf(&target))) {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent(this);
        return;
    }
    juce::Component* host = target.getParentComponent();
    // Climbs to the container or to the nearest viewport, whichever comes first, so that a ring in
    // a viewport is clipped by it. If neither is met, the topmost ancestor is the host.
    for (auto* above = host; above != nullptr; above = above->getParentComponent()) {
        host = above;
        if (above == container || dynamic_cast<juce::Viewport*>(above) != nullptr)
            break;
    }
    // A target without a parent hosts the overlay itself.
    if (host == nullptr)
        host = &target;
    // Added without being shown; that is left to updateVisibility().
    host->addChildComponent(this, -1);
    toFront(false);
    const auto area = host->getLocalArea(&target, target.getLocalBounds()).expanded(margin);
    setBounds(area.withSize(std::max(area.getWidth(), 0), std::max(area.getHeight(), 0)));
}

void MidiLearnHighlighter::updateVisibility(juce::Component& target) {
    auto* dragging = juce::DragAndDropContainer::findParentDragContainerFor(&target);
    const bool hidden = (dragging != nullptr && dragging->isDragAndDropActive()) ||
                        !target.isVisible() || target.isOnDesktop() ||
                        getParentComponent() == nullptr ||
                        target.getTopLevelComponent() != getTopLevelComponent();
    if (hidden) {
        setVisible(false);
        stopAnimating();
        return;
    }
    // A running pulse isn't restarted. A change to dismissed at phase 0.6 therefore shows only the
    // remaining 0.4 of the pulse.
    if (isVisible() && isTimerRunning())
        return;
    setVisible(true);
    if (!listensToDesktop)
        juce::Desktop::getInstance().addGlobalMouseListener(this);
    listensToDesktop = true;
    phase = 0.0f;
    startTimerHz(frameRateHz);
}

// Ancestors are included because moving or hiding one of them also affects where and whether the
// target is seen.
void MidiLearnHighlighter::watch(juce::Component& target) {
    watchedTarget = &target;
    for (auto* component = &target; component != nullptr;
         component = component->getParentComponent()) {
        component->addComponentListener(this);
        watched.emplace_back(component);
    }
}

void MidiLearnHighlighter::stopWatching() {
    // A component may have been deleted since it was watched; its entry then gives null.
    for (auto& component : watched)
        if (auto* alive = component.get())
            alive->removeComponentListener(this);
    watched.clear();
    watchedTarget = nullptr;
}

void MidiLearnHighlighter::mouseDown(const juce::MouseEvent&) {
    // If the target is gone, this passes null and hides the overlay.
    highlight(watchedTarget.get(), Mode::dismissed);
}

void MidiLearnHighlighter::timerCallback() {
    phase += 1.0f / pulseTicks;
    repaint();
    // Tested before the wrap below, which would take the phase back under 1 and hide the end of
    // the pulse.
    if ((mode == Mode::dismissed || mode == Mode::learned) && phase >= 1.0f) {
        highlight(nullptr, Mode::hidden);
        return;
    }
    // Keeps the fraction, so 1.02 goes on as 0.02 and the rhythm stays even.
    phase -= std::floor(phase);
}

void MidiLearnHighlighter::paint(juce::Graphics& g) {
    if (dynamic_cast<LookAndFeel*>(&getLookAndFeel()) == nullptr || watchedTarget == nullptr)
        return;
    const float t = std::clamp(phase * pulseSpeed, 0.0f, 1.0f);
    // Squared, so the ring fades fast at first: t = 0.5 leaves an alpha of 0.25, and t = 0.9 about
    // 0.01.
    const float alpha = (1.0f - t) * (1.0f - t);
    if (alpha < faintest)
        return;

    const auto bounds = getLocalBounds().toFloat();
    const auto colour = colourOf(mode);
    const auto background = getLookAndFeel().findColour(Colour::background);
    // Only brighter backgrounds get a shadow: a brightness of 0.75 gives half the ring's alpha,
    // 0.25 or less gives none.
    const auto shadow = juce::Colours::black.withAlpha(
        std::clamp(background.getPerceivedBrightness() - shadowThreshold, 0.0f, 1.0f) * alpha);

    juce::Path ring;
    const auto* slider = dynamic_cast<const juce::Slider*>(watchedTarget.get());
    if (slider != nullptr && slider->getSliderStyle() == juce::Slider::RotaryVerticalDrag) {
        // Shrinks from 17 to 12.5 pixels as t goes from 0 to 1, which moves the ring outwards.
        const float inset = dialInset - growth * t;
        ring.addEllipse(bounds.getX() + inset, bounds.getY() + inset,
                        std::max(bounds.getWidth() - 2.0f * inset, 0.0f),
                        std::max(bounds.getHeight() - 2.0f * inset, 0.0f));
    } else {
        // The insets go from 7 to 2.5 across and from 14 to 9.5 down. Half the shorter side as
        // corner radius makes a pill shape.
        const float dx = insetX - growth * t, dy = insetY - growth * t;
        const float width = std::max(bounds.getWidth() - 2.0f * dx, 0.0f);
        const float height = std::max(bounds.getHeight() - 2.0f * dy, 0.0f);
        ring.addRoundedRectangle(bounds.getX() + dx, bounds.getY() + dy, width, height,
                                 std::min(width, height) * 0.5f);
    }

    const auto stroke = [&](juce::Colour paintColour, float width) {
        g.setColour(paintColour);
        g.strokePath(ring, juce::PathStrokeType(width));
    };
    // Drawn first, to lie beneath the coloured strokes.
    if (shadow.getAlpha() != 0)
        stroke(shadow, widest * t);
    // Three strokes on one path, each narrower and whiter than the last, look like a glow with a
    // bright core. At t = 0.5 they are 4.5, 2.25 and 1.125 pixels wide.
    stroke(colour.withMultipliedAlpha(alpha), widest * t);
    stroke(colour.interpolatedWith(juce::Colours::white, 0.5f).withMultipliedAlpha(alpha),
           widest / 2.0f * t);
    stroke(colour.interpolatedWith(juce::Colours::white, 0.75f).withMultipliedAlpha(alpha),
           widest / 4.0f * t);
}

} // namespace Kivo
