/*
 * Draws a step record as bars around a centre line and lets a position on the strip set a step's
 * value. edit asks stepAt for the step and value under the point, writes them to the record,
 * repaints and calls onChange. The step count is read from the record and clamped each time, so
 * painting and hit testing agree on the layout. The playhead comes from outside through
 * setPlayPosition, and a negative position hides it.
 */
#include "ui/pages/layers/modulators/StepStrip.h"

#include "ui/graphics/Colours.h"

#include <cmath>

namespace {

constexpr int minSteps = 2, stepRange = 127;
constexpr float barGap = 1.0f, cornerSize = 3.0f, centreAlpha = 0.2f, barAlpha = 0.8f;
constexpr float loopedAlpha = 0.45f, playheadWidth = 2.0f;

} // namespace

StepStrip::StepStrip(STEPSEQUENCER_PRESET& shown) : juce::Component("steps"), record(shown) {}

int StepStrip::numSteps() const {
    return std::clamp<int>(record.numSteps, minSteps, STEPSEQUENCER_PRESET::maxSteps);
}

void StepStrip::setPlayPosition(float steps) {
    // Tiny moves are skipped to save repaints. The comparison is with the last position accepted,
    // so slow movement still adds up and gets through.
    if (std::abs(steps - playPosition) < 0.001f)
        return;
    playPosition = steps;
    repaint();
}

// Left or right of the strip there is no hit, but above or below it the value is clamped, so a
// point over the top still gives 127. With 8 steps on a width of 160, x = 50 gives 2.5, step 2; a
// point a quarter of the way from the centre to the top gives 31.75, rounded to 32.
std::optional<std::pair<int, int>> StepStrip::stepAt(juce::Point<float> position) const {
    const auto area = getLocalBounds().toFloat().reduced(margin);
    if (area.isEmpty() || position.x < area.getX() || position.x >= area.getRight())
        return std::nullopt;
    const int step = std::clamp(int((position.x - area.getX()) / area.getWidth() * numSteps()), 0,
                                numSteps() - 1);
    const float share = (area.getCentreY() - position.y) / (area.getHeight() / 2);
    return std::pair{step, std::clamp(juce::roundToInt(share * stepRange), -stepRange, stepRange)};
}

void StepStrip::edit(juce::Point<float> position) {
    const auto hit = stepAt(position);
    if (!hit)
        return;
    auto& value = record.steps[size_t(hit->first)].value;
    // An unchanged value ends here, so moving within one value neither repaints nor calls
    // onChange.
    if (value == hit->second)
        return;
    value = int8_t(hit->second);
    repaint();
    if (onChange)
        onChange();
}

void StepStrip::paint(juce::Graphics& g) {
    const auto colour = [&](int id) {
        return Kivo::greyedUnless(isEnabled(), findColour(id, true));
    };
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(colour(Kivo::Colour::display));
    g.fillRoundedRectangle(bounds, cornerSize);

    const auto area = bounds.reduced(margin);
    const int count = numSteps();
    const float width = area.getWidth() / float(count), centre = area.getCentreY();
    g.setColour(colour(Kivo::Colour::text).withMultipliedAlpha(centreAlpha));
    g.fillRect(area.getX(), centre, area.getWidth(), 1.0f);

    // Clamped to the steps shown, as the record may hold a loop start beyond a shortened length.
    // Steps before it are drawn fainter.
    const int loopStart = std::clamp<int>(record.loopStart, 0, count - 1);
    const auto bar = colour(Kivo::Colour::purple);
    for (int step = 0; step < count; ++step) {
        const float value = float(record.steps[size_t(step)].value) / stepRange;
        const float top = value >= 0 ? centre - value * area.getHeight() / 2 : centre;
        const float height = std::abs(value) * area.getHeight() / 2;
        g.setColour(bar.withMultipliedAlpha(step >= loopStart ? barAlpha : loopedAlpha));
        // A value of 0 still gets a bar one pixel high, so the step stays visible.
        g.fillRect(area.getX() + float(step) * width + barGap, top, width - 2 * barGap,
                   std::max(height, 1.0f));
    }

    if (playPosition >= 0.0f && std::isfinite(playPosition)) {
        // The position counts steps and may run past the end, so it is wrapped: 9.5 with 8 steps
        // is drawn at 1.5.
        const float x = area.getX() + std::fmod(playPosition, float(count)) * width;
        g.setColour(colour(Kivo::Colour::text));
        g.fillRect(x - playheadWidth / 2, area.getY(), playheadWidth, area.getHeight());
    }
}
