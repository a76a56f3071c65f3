#include "dsp/filters/ButterworthFilter.h"

#include <utility>

namespace Kivo {
namespace {

struct Type {
    std::string_view name;
    std::array<float, 5> weights; ///< of the ladder's input and its four outputs
};

// The mixes are voiced by ear, and presets rely on them: not every slope is the one in its name.
// clang-format off
constexpr std::array<Type, CFilter_Butterworth::numTypes> types{{
    {"lp6",    {0,     1,     0,     0,    0}},
    {"lp12",   {0,     0,     1,     0,    0}},
    {"",       {0,     0,     0,     1,    0}},
    {"lp24",   {0,     0,     0,     0,    1}},
    {"hp6",    {1,     0,     0,     0,    -1}},
    {"hp12",   {1,     0,     0,     -1,   0}},
    {"",       {1,     0,     -1,    0,    0}},
    {"hp24",   {1,     -1,    0,     0,    0}},
    {"bp6",    {0,     -0.5f, -0.5f, 0.5f, 0.5f}},
    {"bp12",   {0,     -1,    -1,    1,    1}},
    {"",       {0,     -1,    -1,    1,    1}},
    {"bp24",   {0,     0,     -2,    0,    2}},
    {"ntch6",  {0.5f,  0,     0,     0,    0.5f}},
    {"ntch12", {0.5f,  0,     0,     0.5f, 0}},
    {"",       {0.5f,  0,     0.5f,  0,    0}},
    {"ntch24", {0.5f,  0.5f,  0,     0,    0}},
}};
// clang-format on

/// From 0 Hz to half the sample rate in ten steps.
using TuningTable = std::array<float, 11>;
constexpr TuningTable poles{-0.997f, -0.683f, -0.375f, -0.082f, 0.182f, 0.422f,
                            0.625f,  0.790f,  0.908f,  0.976f,  1.0f};
/// The feedback that brings each tuning close to self-oscillation, in `feedbackUnit`.
constexpr TuningTable fullFeedback{480, 355, 280, 225, 187, 162, 144, 130, 124, 120, 94};
constexpr float feedbackUnit = 0.008f;

constexpr float highestFrequency = 0.499f; ///< a share of the sample rate
constexpr float cutoffRangeNepers = 6.0f;
constexpr float glidePerBlock = 0.1f;

float lookUp(const TuningTable& table, float frequency) {
    const float position = 2.0f * float(table.size() - 1) * std::min(frequency, highestFrequency);
    const auto index = size_t(position);
    return interpolateLinear(table[index], table[index + 1], position - float(index));
}

} // namespace

std::string_view CFilter_Butterworth::getTypeName(int code) {
    return code >= 0 && code < numTypes ? types[size_t(code)].name : "";
}

int CFilter_Butterworth::getTypeByName(std::string_view name) {
    const auto found = std::ranges::find(types, name, &Type::name);
    return name.empty() || found == types.end() ? 0 : int(found - types.begin());
}

void CFilter_Butterworth::setTapEnabled(bool enabled) {
    // The tap grows only once, before the audio thread has ever been told to use it.
    if (enabled)
        tap.setSize(ScopeFifo::viewSize);
    tapEnabled = enabled;
}

void CFilter_Butterworth::skipBlock(int numSamples, int voice) {
    noteOn(voice);
    if (tapEnabled)
        tap.pushSilence(numSamples);
}

void CFilter_Butterworth::process(StereoBlock block, int voiceIndex) {
    if (block.size() == 0)
        return;

    auto& voice = voices[size_t(voiceIndex)];
    const auto settings = settingsOf(voiceIndex);
    const bool primed = std::exchange(voice.primed, true);
    const float glide = primed ? glidePerBlock : 1.0f;
    // The cutoff glides in octaves: in frequency its first steps upwards would be the largest,
    // from a closed filter to a tenth of the range within a block, and click.
    const float wanted = cutoffRangeNepers * (settings.cutoff - 1.0f);
    const Tuning before = tuningOf(fastExpf(voice.nepers), voice.resonance);
    voice.nepers = interpolateLinear(voice.nepers, wanted, glide);
    voice.resonance = interpolateLinear(voice.resonance, settings.resonance, glide);
    const Tuning to = tuningOf(fastExpf(voice.nepers), voice.resonance);
    const Tuning from = primed ? before : to;

    // While the tuning glides it moves a little with every sample: a step of a whole block's
    // glide at once would click.
    const bool gliding = from.pole != to.pole || from.feedback != to.feedback;
    Tuning tuning = to;
    const auto weights = types[size_t(type)].weights;
    auto taps = voice.taps;
    for (int i = 0; i < block.size(); ++i) {
        if (gliding) {
            const float share = float(i + 1) / float(block.size());
            tuning = {interpolateLinear(from.pole, to.pole, share),
                      interpolateLinear(from.gain, to.gain, share),
                      interpolateLinear(from.feedback, to.feedback, share)};
        }
        const auto previous = taps;
        taps[0] = block.frame(i) - tuning.feedback * previous.back();
        Stereo mix = weights[0] * taps[0];
        for (size_t k = 1; k < taps.size(); ++k) {
            taps[k] = (previous[k - 1] + taps[k - 1]) * tuning.gain - tuning.pole * previous[k];
            mix += weights[k] * taps[k];
        }
        block.setFrame(i, mix);
    }
    voice.taps = taps;

    if (tapEnabled)
        tap.push(block);
}

CFilter_Butterworth::Tuning CFilter_Butterworth::tuningOf(float frequency, float resonance) const {
    const float position = frequency * rateScale;
    const float pole = lookUp(poles, position);
    return {.pole = pole,
            .gain = 0.5f * pole + 0.5f,
            .feedback = resonance * feedbackUnit * lookUp(fullFeedback, position)};
}

} // namespace Kivo
