#include "ui/widgets/panels/Spinner.h"

#include "ui/dialogs/Modal.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr int framesPerSecond = 60;
constexpr float coverTextHeight = 24.0f; // pixels

} // namespace

juce::Path makeSpinnerArc(juce::Rectangle<float> area, juce::uint32 milliseconds) {
    // In degrees. The head runs ahead in the second quarter of a cycle, and the tail catches up in
    // the second half.
    constexpr float shortest = 22.5f, growth = 315.0f, spin = 1.125f;
    constexpr juce::uint32 millisecondsPerDegree = 10, degreesPerCycle = 360;
    constexpr float quarter = 90.0f, half = 180.0f; // degrees
    const auto phase = static_cast<float>(milliseconds / millisecondsPerDegree % degreesPerCycle);
    const float head = phase + shortest + growth * std::clamp(phase / quarter - 1.0f, 0.0f, 1.0f);
    const float tail = phase + growth * std::max(phase / half - 1.0f, 0.0f);

    juce::Path arc;
    arc.addCentredArc(area.getCentreX(), area.getCentreY(), 0.5f * area.getWidth(),
                      0.5f * area.getHeight(), juce::degreesToRadians(spin * phase),
                      juce::degreesToRadians(tail), juce::degreesToRadians(head), true);
    return arc;
}

void Spinner::paint(juce::Graphics& g) {
    constexpr float thickness = 30.0f;
    g.setColour(colour);
    g.strokePath(makeSpinnerArc(getLocalBounds().toFloat().reduced(0.5f * thickness),
                                juce::uint32(DisplayClock::milliseconds())),
                 juce::PathStrokeType(thickness));

    // A paint is the one sure sign of having come into view, whichever ancestor was hidden.
    if (!frames.isTimerRunning() && isShowing())
        frames.startTimerHz(framesPerSecond);
}

void Spinner::advance() {
    if (isShowing()) {
        repaint();
    } else {
        frames.stopTimer();
        // The picture behind a modal that opened while this turned would keep it turning.
        Modal::refreshBackdrops();
    }
}

void Cover::paint(juce::Graphics& g) {
    constexpr int textMargin = 80;
    fillRoundedRectangle(g, backgroundColour, getLocalBounds().toFloat(), cornerRadius,
                         CornerMask::bottom);
    spinner.colour = accentColour;
    g.setColour(accentColour);
    g.setFont(getFontFor(*this, FontWeight::medium, coverTextHeight));
    g.drawMultiLineText(text, textMargin, getHeight() - textMargin, getWidth() - 2 * textMargin,
                        juce::Justification::centred);
}

void Cover::resized() {
    constexpr int margin = 120, lift = 40;
    const auto room = getLocalBounds().reduced(margin).translated(0, -lift);
    const int size = std::min(room.getWidth(), room.getHeight());
    spinner.setBounds(room.withSizeKeepingCentre(size, size));
}

} // namespace Kivo
