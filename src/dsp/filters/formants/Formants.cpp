/*
 * Turns a fader position into the coefficients of the two low-passes and five peaks that shape a
 * vowel. `VowelPath::at` finds the neighbouring vowels and the way between them, `design`
 * interpolates their rows of the vowel table, and `FormantTable::build` stores the result for 128
 * positions. Reading with `FormantTable::at` then only mixes two finished entries. The level
 * correction is not part of an entry, so a caller gets it from `levelDecibelsAt` with the same
 * fader.
 */
#include "dsp/filters/formants/Formants.h"

#include "dsp/core/Maths.h"
#include "dsp/core/RoughMaths.h"
#include "dsp/core/StereoBlock.h"

namespace Kivo {
namespace {

struct Formant {
    float hz, q, decibels;
};

struct Vowel {
    std::array<Formant, 5> formants;
    std::array<float, 2> lowPassHz;
    float levelDecibels;
};

// clang-format off
constexpr std::array<Vowel, numVowels> vowelTable{{
    {{{{652.8f, 4.5f, 30}, {1020, 6.5f, 30}, {2458.2f, 6, 9.11f}, {2723.4f, 4, 14}, {3213, 0.92f, 22}}},
     {640, 4512.5f}, -7}, // a spoken "ah"
    {{{{800, 2.1f, 27}, {1150, 2.61f, 25}, {2900, 2.29f, 40}, {3900, 6.45f, 30}, {4950, 1.06f, 30}}},
     {800, 800}, -10}, // a bright "ah"
    {{{{800, 2.1f, 27}, {1150, 2.61f, 25}, {2900, 2.29f, 40}, {3900, 6.45f, 30}, {4950, 8.57f, 21}}},
     {800, 800}, -5}, // "ah"
    {{{{351, 1.74f, 20}, {2005, 2.8f, 32}, {2800, 5.52f, 26}, {3900, 7.7f, 20}, {4950, 16, 7}}},
     {351, 4512.5f}, 1.5f}, // "eh"
    {{{{268, 1.5f, 19}, {2145, 3.53f, 33}, {2900, 5.13f, 30}, {3900, 6.83f, 23}, {4950, 16, 11}}},
     {268, 4512.5f}, 0}, // "ee"
    {{{{445, 2.24f, 19}, {800, 1.36f, 33}, {2830, 2.98f, 38}, {3800, 4.47f, 34}, {4950, 7.41f, 22}}},
     {445, 445}, -2}, // "oh"
    {{{{320, 1.86f, 20}, {700, 1.65f, 32}, {2705, 1.8f, 40}, {3800, 4.43f, 30}, {4950, 8.25f, 20}}},
     {320, 320}, 0}, // "oo"
}};
// clang-format on

constexpr float lowPassQ = 0.5f;

/// A frequency lingers near the lower of its two ends, as a pitch that moves evenly would.
float glideHz(float from, float to, float progress) {
    // The way still to go, 1 - `progress`, is raised to this power. Halfway from 800 down to 400
    // Hz that leaves 0.25 of the distance, or 500 Hz; halfway back up it leaves 0.71, or about 517
    // Hz. `VowelPath::at` keeps `progress` below 1, so the logarithm does not meet zero.
    const float exponent = from >= to ? 2.0f : 0.5f;
    return interpolateLinear(to, from, roughExp2(exponent * roughLog2(1.0f - progress)));
}

FormantTable::Entry design(VowelPath::Point point, float sampleRate) {
    const auto& from = vowelTable[size_t(point.from)];
    const auto& to = vowelTable[size_t(point.to)];
    const float t = point.progress;
    const auto between = [&](float fromHz, float toHz) {
        return BiquadDesign::at(glideHz(fromHz, toHz, t), sampleRate);
    };

    FormantTable::Entry entry;
    for (size_t i = 0; i < entry.lowPasses.size(); ++i)
        entry.lowPasses[i] = between(from.lowPassHz[i], to.lowPassHz[i]).withQ(lowPassQ).lowPass();
    for (size_t i = 0; i < entry.formants.size(); ++i) {
        const auto &a = from.formants[i], &b = to.formants[i];
        // Half the decibels give the square root of the peak's gain: 30 dB count as 15, a factor
        // of about 5.6, whose square is 31.6.
        const float amplitude =
            roughDecibelsToGain(0.5f * interpolateLinear(a.decibels, b.decibels, t));
        entry.formants[i] =
            between(a.hz, b.hz).withQ(interpolateLinear(a.q, b.q, t)).peak(amplitude);
    }
    return entry;
}

// Mixes the coefficients themselves. The stable values of `a1` and `a2` form a triangle, so with
// `t` from 0 to 1 a mix of two stable sections is stable too.
template <size_t count>
auto blend(const std::array<BiquadCoefficients, count>& from,
           const std::array<BiquadCoefficients, count>& to, float t) {
    auto result = from;
    for (size_t i = 0; i < count; ++i)
        for (const auto term :
             {&BiquadCoefficients::b0, &BiquadCoefficients::b1, &BiquadCoefficients::b2,
              &BiquadCoefficients::a1, &BiquadCoefficients::a2})
            result[i].*term = interpolateLinear(from[i].*term, to[i].*term, t);
    return result;
}

} // namespace

VowelPath::Point VowelPath::at(float fader) const {
    // Zeros are dropped from the end only; one before a later vowel is played as vowel 0. With {2,
    // 3, 4, 0, 0} `last` is 2, and a fader at 0.75 gives position 1.5: halfway from vowel 3 to
    // vowel 4.
    size_t last = numSlots - 1;
    while (last > 0 && vowels[last] == 0)
        --last;

    const float position = float(last) * clamp01(fader);
    const auto slot = size_t(position);
    return {vowels[slot], vowels[std::min(slot + 1, last)], position - float(slot)};
}

float VowelPath::levelDecibelsAt(float fader) const {
    const auto [from, to, progress] = at(fader);
    return interpolateLinear(vowelTable[size_t(from)].levelDecibels,
                             vowelTable[size_t(to)].levelDecibels, progress);
}

const FormantTable& FormantTable::standard() {
    static const auto table = [] {
        FormantTable result;
        result.build({}, referenceRate);
        return result;
    }();
    return table;
}

// Overwrites the entries in place, so nothing may read the table meanwhile.
void FormantTable::build(const VowelPath& path, float sampleRate) {
    for (int i = 0; i < numPositions; ++i)
        entries[size_t(i)] = design(path.at(float(i) / (numPositions - 1)), sampleRate);
}

FormantTable::Entry FormantTable::at(float fader) const {
    const float position = clamp01(fader) * (numPositions - 1);
    // At fader 1 the position is 127, but the index stops at 126 and `t` becomes 1, which keeps
    // `index + 1` inside the table.
    const int index = std::min(int(position), numPositions - 2);
    const auto &from = entries[size_t(index)], &to = entries[size_t(index + 1)];
    const float t = position - float(index);
    return {blend(from.lowPasses, to.lowPasses, t), blend(from.formants, to.formants, t)};
}

} // namespace Kivo
