/*
 * Reduces three kinds of LFO record to one Settings and turns that into pixel positions. The
 * amount from amountOf scales both the curve of renderColumns and the line of flatLineY; dotColumn
 * then picks an index into the rendered columns, and stepAt goes the other way, from a mouse
 * position to a step and its value. The y values already include the top margin.
 */
#include "ui/widgets/envelopes/LfoCurve.h"

#include "dsp/modulators/LFO.h"
#include "model/effects/FxGroupPreset.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Kivo::lfo {
namespace {

constexpr int stepRange = 127, numSteps = 16;

} // namespace

// The steps pointer refers into the record, so the settings must not outlive it. Comparing two
// settings compares that address, not the step values behind it.
Settings settingsOf(const LFO_PRESET& record) {
    return {.shape = record.shape,
            .flat = record.shape == LfoShape::random,
            .markerOn = record.trigger != LfoTrigger::none,
            .startPhase = record.startPhase,
            .granularity = record.granularity,
            .smoothing = record.smoothing,
            .depth = record.depth,
            .steps = &record.userWave};
}

// Every shape from random upwards is flat here, and steps stays null.
Settings settingsOf(const USER_LFO_PRESET& record) {
    return {.shape = toLfoShape(record.shape),
            .flat = record.shape >= PresetLfoShape::random,
            .markerOn = record.retrigger != 0,
            .startPhase = record.startPhase,
            .granularity = record.granularity,
            .smoothing = record.smoothing,
            .depth = record.depth};
}

Settings settingsOf(const FX_GROUP_LFO_PRESET& record) {
    return {.shape = record.shape,
            .flat = record.shape == LfoShape::random,
            .markerOn = record.trigger != 0,
            .startPhase = record.offset,
            .granularity = record.granular,
            .smoothing = record.smooth,
            .depth = record.depth};
}

// A depth of 64 with an offset of 0.25 gives about 0.75; a sum outside 0..1 is clamped, and an
// offset that is not finite counts as 0.
float amountOf(const Settings& settings, float liveDepthOffset) {
    const float offset = std::isfinite(liveDepthOffset) ? liveDepthOffset : 0.0f;
    return std::clamp(float(settings.depth) / 127.0f + offset, 0.0f, 1.0f);
}

std::vector<float> renderColumns(const Settings& settings, int innerWidth, float innerHeight,
                                 float amount) {
    std::vector<float> columns;
    if (innerWidth < 1)
        return columns;
    // Too large for the stack with its state for every voice.
    auto module = std::make_unique<CModSource_LFO>();
    module->setControlRate(float(innerWidth)); // one tick per column
    module->setWaveform(settings.shape, settings.steps);
    module->setParameter(CModSource_LFO::Param::tempoSync, 0.0f);
    module->setParameter(CModSource_LFO::Param::retrigger, 0.0f);
    module->setParameterMidi(CModSource_LFO::Param::startPhase, settings.startPhase);
    module->setParameterMidi(CModSource_LFO::Param::steps, settings.granularity);
    module->setParameterMidi(CModSource_LFO::Param::smoothing, settings.smoothing);
    module->noteOn(0);
    columns.reserve(size_t(innerWidth));
    for (int column = 0; column < innerWidth; ++column) {
        module->tick(0);
        const float value = module->getBipolarOutput(0);
        // At an inner height of 40 and full amount, an output of 1 lands at y 3, 0 at 23 and -1 at
        // 43; half the amount brings the 1 down to 13.
        columns.push_back(margin + (0.5f - (std::isfinite(value) ? value : 0.0f) * 0.5f * amount) *
                                       innerHeight);
    }
    return columns;
}

float flatLineY(float innerHeight, float amount, float liveValue, bool live) {
    const float value = live && std::isfinite(liveValue) ? liveValue * 0.5f : 0.0f;
    return margin + (0.5f - value * amount) * innerHeight;
}

std::optional<int> dotColumn(float livePhase, size_t numColumns) {
    if (numColumns == 0 || !std::isfinite(livePhase))
        return std::nullopt;
    const int last = int(numColumns) - 1;
    // With 101 columns a phase of 0.5 gives column 50. A negative phase gives column 0, not none.
    return std::clamp(int(livePhase * float(last)), 0, last);
}

std::optional<StepEdit> stepAt(juce::Point<float> mouse, juce::Rectangle<float> bounds) {
    const auto inner = bounds.reduced(margin);
    if (inner.getWidth() <= 0.0f || inner.getHeight() <= 0.0f || !inner.contains(mouse))
        return std::nullopt;
    // The top edge gives 127, the middle 0 and the bottom -127. At a height of 100, a click 25
    // pixels down gives 63.5, cut to 63.
    const int value = std::clamp(
        int((inner.getY() - mouse.y) * float(2 * stepRange) / inner.getHeight() + stepRange),
        -stepRange, stepRange);
    const int step =
        std::clamp(int((mouse.x - inner.getX()) * numSteps / inner.getWidth()), 0, numSteps - 1);
    return StepEdit{step, value};
}

} // namespace Kivo::lfo
