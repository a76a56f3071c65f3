/*
 * Turns two linear gains into counts of lit segments and draws them as two rows. Each channel
 * keeps a continuous level that jumps up and falls with time, while painting uses only the rounded
 * count, so a repaint is needed only when a count changes.
 */
#include "ui/widgets/meters/GUI_LEDMeter.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float segmentSize = 4.0f;          // pixels, square
constexpr float segmentGap = 1.39f;          // pixels
// (14 × 4 + 13 × 1.39) / 2 = 74.07 / 2; it has to change with numSegments, the size or the gap.
constexpr float halfRowWidth = 37.035f;      // pixels: 14 segments and 13 gaps, halved
constexpr float firstRowAboveCentre = 5.68f; // pixels
constexpr float rowPitch = 7.36f;            // pixels
constexpr float fallPerSecond = 1.0f;        // of the whole row
const juce::Colour litColour{0xFFACBDD5}, lastLitColour{0xFFFF8546}, unlitColour{0xFF262D35};

} // namespace

bool GUI_LEDMeter::update(Channel& channel, float gain, double time) {
    // A gain of 0.5 is about -6 dB, a proportion of 0.90, shaped to 0.85; times 14 segments that
    // rounds to 12 lit.
    const float target = MeterScale::shaped(MeterScale::proportionOf(gain));
    channel.level =
        target > channel.level
            ? target
            : std::max(channel.level - float(time - channel.lastTime) * fallPerSecond, 0.0f);
    channel.lastTime = time;
    const int lit = int(std::round(channel.level * float(numSegments)));
    const bool changed = lit != channel.lit;
    channel.lit = lit;
    return changed;
}

void GUI_LEDMeter::setLevels(float left, float right) {
    const double time = clock();
    // Both results are stored first: inside the || a change on the left would skip the right
    // channel's update.
    const bool leftChanged = update(channels[0], left, time);
    const bool rightChanged = update(channels[1], right, time);
    if (leftChanged || rightChanged)
        repaint();
}

void GUI_LEDMeter::paint(juce::Graphics& g) {
    const auto centre = getLocalBounds().toFloat().getCentre();
    float top = centre.y - firstRowAboveCentre;
    for (const auto& channel : channels) {
        for (int i = 0; i < numSegments; ++i) {
            const bool lit = i < channel.lit;
            g.setColour(!lit ? unlitColour : i == numSegments - 1 ? lastLitColour : litColour);
            g.fillRect(centre.x - halfRowWidth + float(i) * (segmentSize + segmentGap), top,
                       segmentSize, segmentSize);
        }
        top += rowPitch;
    }
}

} // namespace Kivo
