#include "dsp/effects/units/eq/BandBoost.h"

namespace Kivo::fx {
namespace {

constexpr float lowestCrossoverHz = 50.0f, crossoverRangeHz = 3950.0f;
constexpr float stageGain = 0.6f; ///< of a band at 0, before its exponential

} // namespace

LMH_Equalizer::LMH_Equalizer() {
    constexpr float crossoverAt500Hz = 0.11392405f;
    setParameters({{Param::crossover, crossoverAt500Hz},
                   {Param::low, 0.5f},
                   {Param::mid, 0.5f},
                   {Param::high, 0.5f}});
    active = true;
}

void LMH_Equalizer::reset() {
    Effect::reset();
    channels = {};
}

void LMH_Equalizer::restart(int numSamples) {
    if (tapEnabled)
        tap.pushSilence(numSamples);
}

void LMH_Equalizer::process(StereoBlock block) {
    if (sampleRate > 0.0f) {
        const auto gainOf = [&](Param band) { return stageGain * fastExpf(param(band)); };
        const float low = gainOf(Param::low), mid = gainOf(Param::mid), high = gainOf(Param::high);
        // A negative crossover would make the stages diverge.
        const float hz = lowestCrossoverHz + crossoverRangeHz * clamp01(param(Param::crossover));
        const float tuning = 2.0f * polySin(twoPi * hz / sampleRate);

        const auto samples = block.channels();
        for (size_t channel = 0; channel < channels.size(); ++channel) {
            auto& stages = channels[channel];
            for (float& x : samples[channel]) {
                for (auto& stage : stages) {
                    // With the band as it was when the high part was taken, the three parts add
                    // up to the input exactly, so that equal gains only scale it.
                    const float band = stage.band;
                    stage.process(x, tuning);
                    x = stage.high * high + stage.low * low + band * mid;
                }
            }
        }
    }
    if (tapEnabled)
        tap.push(block);
}

} // namespace Kivo::fx
