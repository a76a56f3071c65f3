/*
 * Makes stereo noise from a small random generator and adds it to a signal. Per sample, one white
 * value feeds a brown low-pass, a high-pass and a bank of pink poles, and setColour decides how
 * the three are weighted. The generator's state is shared by both channels, while the filter
 * memories are separate. Call setColour after prepare, which returns the colour to white.
 */
#include "dsp/effects/units/vinyl/VinylNoise.h"

#include "dsp/core/Maths.h"
#include "dsp/core/Random.h"

namespace Kivo::libFX {
namespace {

constexpr float brownCornerHz = 50.0f;
constexpr float whiteCornerHz = 1000.0f;
constexpr float offsetCutHz = 80.0f;
constexpr float pinkDirect = 0.5362f, pinkCarry = 0.115926f;
constexpr float pinkScale = 0.1428f, pinkOffset = 0.2f, pinkGain = 1.25f;

// One low-pass of the pink bank: how much of its memory it keeps per sample, and how much white it
// takes in.
struct PinkPole {
    float pole, gain;
};
constexpr std::array<PinkPole, 6> pinkPoles{{{0.99886f, 0.0555179f},
                                             {0.99332f, 0.0750759f},
                                             {0.969f, 0.153852f},
                                             {0.8665f, 0.3104856f},
                                             {0.55f, 0.5329522f},
                                             {0.7616f, 0.016898f}}};

/// Multipliers one above a multiple of four, which give the generator its full period: four chosen
/// by hand, the rest from a fixed sequence.
const std::array<uint32_t, 64>& multipliers() {
    static const auto table = [] {
        std::array<uint32_t, 64> values{0x9E3779B1u, 0xFFE6CC59u, 0x2109F6DDu, 0x43977AB5u};
        uint32_t x = 0x2545F491u;
        for (size_t i = 4; i < values.size(); ++i) {
            bool fresh;
            do {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                const uint32_t candidate = (x & ~3u) | 1u;
                // Searches just the entries filled so far; a repeat is drawn again and
                // overwritten.
                fresh = std::find(values.begin(), values.begin() + long(i), candidate) ==
                        values.begin() + long(i);
                values[i] = candidate;
            } while (!fresh);
        }
        return values;
    }();
    return table;
}

} // namespace

VinylNoise::VinylNoise() {
    SharedRandom shared;
    const uint32_t g = shared.next() >> 17;
    const auto& table = multipliers();
    // The shared number sets the state, and the state picks the multiplier, so instances tend to
    // differ in both start and sequence. The mask by 63 fits the 64 entries. A state of 0 is no
    // dead end, since white adds 1 at each step.
    state = g * table[g & 63];
    multiplier = table[state & 63];
    prepare(referenceRate);
}

void VinylNoise::prepare(float sampleRate) {
    rate = sampleRate;
    channels = {};
    offsetCut.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
    offsetCut.prepare(
        {.sampleRate = sampleRate, .maximumBlockSize = maxSubBlock, .numChannels = 2});
    offsetCut.setCutoffFrequency(offsetCutHz);
    brownPole = std::exp(-twoPi * brownCornerHz / rate);
    // Needs the new rate, from which it derives the white pole.
    setColour(0.0f);
}

void VinylNoise::setColour(float type) {
    if (type < 0.5f) {
        pinkWeight = 2.0f * type;
        whiteWeight = 1.0f - 2.0f * type;
        brownWeight = 0.0f;
    } else if (type == 0.5f) {
        pinkWeight = 1.0f;
        whiteWeight = brownWeight = 0.0f;
    } else {
        // Pink fades out as brown fades in from 0: 0.75 gives pink 0.5 and brown 3.75, and 1 gives
        // brown 7.5.
        pinkWeight = 2.0f - 2.0f * type;
        whiteWeight = 0.0f;
        brownWeight = 15.0f * type - 7.5f;
    }
    // The corner sinks along with the white share: at type 0.25 the share is 0.5 and the corner
    // 500 Hz.
    whitePole = std::exp(-twoPi * whiteCornerHz * whiteWeight / rate);
}

float VinylNoise::white() {
    const uint32_t r = state;
    state = state * multiplier + 1u;
    // Takes the upper 16 bits, as the low bits of such a generator repeat after short cycles. The
    // result runs from -1 to just under 1.
    return float(r >> 16) / 32768.0f - 1.0f;
}

float VinylNoise::next(Channel& c) {
    const float w = white();
    c.brown = brownPole * c.brown + (1.0f - brownPole) * w;
    c.lowPassed = whitePole * c.lowPassed + (1.0f - whitePole) * w;

    // Reads the share of white left by the channel's previous sample, so this must come before the
    // slot is refilled below.
    float pink = c.pink[6] + pinkDirect * w;
    for (size_t j = 0; j < pinkPoles.size(); ++j) {
        c.pink[j] = pinkPoles[j].pole * c.pink[j] + pinkPoles[j].gain * w;
        pink += c.pink[j];
    }
    c.pink[6] = pinkCarry * w;

    // White less its low-passed self is the high-passed part. The constant added to the pink is an
    // offset that the high-pass in addTo takes out.
    return brownWeight * c.brown + whiteWeight * (w - c.lowPassed) +
           (pinkScale * pink + pinkOffset) * pinkWeight * pinkGain;
}

void VinylNoise::addTo(std::span<Stereo> wet, float gain) {
    for (auto& frame : wet) {
        // Left and right draw in turn from one sequence, so they get different noise.
        const float left = offsetCut.processSample(0, next(channels[0]));
        const float right = offsetCut.processSample(1, next(channels[1]));
        frame += Stereo{left, right} * gain;
    }
}

} // namespace Kivo::libFX
