#include "dsp/modulators/StepSequencer.h"

#include "dsp/modulators/ModulatorRate.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

void CModSource_StepSequencer::tick(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    const int numSteps = modulators::stepCountOf(*shape);
    advance(voice, numSteps);

    const float depth = depthOf(voice);
    const float output = depth * valueOf(voice, numSteps);
    voice.output = output;
    voice.bipolarOutput = 2.0f * output - depth;
}

void CModSource_StepSequencer::advance(Voice& voice, int numSteps) const {
    const double passesPerSecond = syncedRateHz(envelopeSyncLengths, speedOf(voice), tempo);
    double position = voice.position + passesPerSecond * numSteps / controlRate;
    if (position >= numSteps) {
        const int loopStart = modulators::loopStartOf(*shape);
        position = loopStart + std::fmod(position - numSteps, numSteps - loopStart);
    }
    voice.position = position;
}

float CModSource_StepSequencer::valueOf(const Voice& voice, int numSteps) const {
    constexpr float sharpestBend = 500.0f;
    const float contour =
        limit(fromMidi(shape->contour) + voice.offset(VoiceParam::glide), -1.0f, 1.0f);
    const float bend = -sharpestBend * std::abs(contour) * contour * contour * contour;

    const int step = std::min(int(voice.position), numSteps - 1);
    const int previous = (step > 0 ? step : numSteps) - 1;
    const auto valueAt = [&](int index) { return fromMidi(shape->steps[size_t(index)].value); };
    return interpolateLinear(valueAt(previous), valueAt(step),
                             bendRamp(float(voice.position - step), bend));
}

} // namespace Kivo
