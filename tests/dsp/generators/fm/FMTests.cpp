/*
 * Compares the FM generator with worked-out spectra, envelopes and a reference model. Tests edit
 * the rig's preset, which reaches the generator only in sound(), directly before a new note
 * starts; controls are sent while it plays. The starting point is one bare sine, so a test adds
 * just the part it measures, be it wiring, waveform, envelope, ratio or oversampling.
 */
#include "dsp/generators/GeneratorRig.h"

namespace Kivo::test {
namespace {

constexpr double hz = 440.0;

/// A single sine at full level, without oversampling.
struct FM : GeneratorRig<FMGenerator> {
    FM() {
        preset.algorithm = 10;
        preset.oversampling = 0;
        preset.operators.fill({.initialLevel = 127});
        // Has to come after the fill, which overwrites every operator. Algorithm 10 has no wires,
        // so the first operator is heard unmodulated.
        first.level = 127;
    }

    Signal sound(double seconds = 0.2) {
        generator.setPreset(preset);
        return play(seconds).left;
    }

    FMPreset preset;
    // Refers into this object's own preset: a copied rig would still edit the preset of the one it
    // was copied from.
    FMOperatorPreset& first = preset.operators[0];
};

TEST(FM, DefaultSoundHasTheSidebandsOfItsIndex) {
    const Signal out = GeneratorRig<FMGenerator>().play(0.3).left;
    const double index = 10 * std::pow(59 / 127.0, 3);
    // With a ratio of 2 each lower sideband folds onto an upper one, a quarter turn apart.
    const std::array bessel{0.7640, 0.4409, 0.1155, 0.0197}; // J0..J3 of that index
    ASSERT_NEAR(index, 1.0026, 1e-3);
    // Ratio 2 puts sidebands at 3, 5, 7 and at -1, -3, -5 times the carrier, and the negative ones
    // fold back. Partial 1 thus mixes J0 with J1 and lies between their difference, 0.32, and
    // their sum, 1.20. Even partials stay empty.
    for (size_t n = 0; n < 3; ++n) {
        const double partial = amplitudeAt(out, double(2 * n + 1) * hz);
        EXPECT_LT(partial, bessel[n] + bessel[n + 1] + 0.01);
        EXPECT_GT(partial, bessel[n] - bessel[n + 1] - 0.01);
        EXPECT_LT(amplitudeAt(out, double(2 * n + 2) * hz), 1e-3);
    }
}

/// Against the equations, worked sample by sample in double precision.
TEST(FM, AllAlgorithmsFollowTheirWiring) {
    // The tens digit modulates the ones digit: 43 sends operator 4 into operator 3. An operator
    // that sends nowhere is heard. A row's place is its algorithm number.
    const std::vector<std::vector<int>> wirings{{43, 32, 21},
                                                {32, 42, 21},
                                                {32, 21, 41},
                                                {42, 43, 21, 31},
                                                {43, 32, 31},
                                                {43, 32},
                                                {21, 31, 41},
                                                {43, 21},
                                                {41, 42, 43},
                                                {43},
                                                {}};
    const std::array<int16_t, 4> ratios{100, 201, 307, 50};
    const std::array<int8_t, 4> levels{100, 60, 55, 70};
    const double feedback = 0.9 * std::pow(50 / 127.0, 3);

    for (int8_t algorithm = 0; const auto& wires : wirings) {
        FM rig;
        rig.preset.algorithm = algorithm;
        for (size_t op = 0; op < 4; ++op)
            rig.preset.operators[op] = {
                .level = levels[op], .feedback = 50, .freqRatio = ratios[op], .initialLevel = 127};

        Signal expected = silence(0.02);
        std::array<double, 4> phases{}, outputs{};
        for (float& sample : expected) {
            std::array<double, 4> incoming{};
            // Runs from operator 4 down to 1, because the wires all lead to a lower number: a
            // target then has its full modulation for this same sample.
            for (size_t op = 4; op-- > 0;) {
                const int number = int(op) + 1;
                const bool modulated =
                    std::ranges::any_of(wires, [&](int wire) { return wire % 10 == number; });
                const double frequency = ratios[op] * 0.01 * hz + incoming[op];
                phases[op] += frequency / defaultRate;
                // On the right, outputs[op] is still the previous sample. Only an operator that
                // nothing modulates feeds back into itself.
                outputs[op] = -std::sin(2 * std::numbers::pi *
                                        (phases[op] + (modulated ? 0 : feedback * outputs[op])));
                const double scaled = std::pow(levels[op] / 127.0, 3) * outputs[op];
                bool heard = true;
                for (const int wire : wires) {
                    if (wire / 10 == number) {
                        // The deviation grows with the modulator's own frequency, so once it is
                        // summed into phase the depth follows the level and not the ratio.
                        incoming[size_t(wire % 10 - 1)] += 10 * frequency * scaled;
                        heard = false;
                    }
                }
                sample += heard ? float(scaled) : 0.0f;
            }
        }
        EXPECT_LT(largestDifference(rig.sound(0.02), expected), 0.003) << int(algorithm);
        ++algorithm;
    }
}

TEST(FM, WaveformsHaveTheirHarmonics) {
    using enum FMWaveform;
    for (const FMWaveform waveform : {saw, square, triangle, aah, ooh}) {
        FM rig;
        rig.first.waveform = waveform;
        const Signal out = rig.sound();
        const auto bins = getWaveHarmonics(waveform);
        const double unit = amplitudeAt(out, hz) / std::abs(bins[0]);
        for (size_t h = 2; h <= 5; ++h) // the parabolas add 4 % of third harmonic
            EXPECT_NEAR(amplitudeAt(out, double(h) * hz) / unit, std::abs(bins[h - 1]), 0.045);
    }
    EXPECT_FLOAT_EQ(getWaveHarmonics(square)[14], 1.0f / 15);

    FM rig;
    rig.first.waveform = user;
    setUserHarmonics(rig.first, {0.0f, 1.0f, 0.0f, 0.0f, -1.0f});
    // Two harmonics of weight 1 share the level, half each. 32 / pi^3 = 1.03 is the fundamental of
    // a parabola wave of height 1.
    EXPECT_NEAR(amplitudeAt(rig.sound(), 5 * hz), 0.5 * 32 / (pi * pi * pi), 0.01);
    rig.first.waveform = FMWaveform::noise;
    EXPECT_NEAR(rms(rig.sound()), std::sqrt(1.0 / 3), 0.02);
}

TEST(FM, EnvelopeRunsThroughItsPoints) {
    FM rig;
    // A stopped oscillator at its crest shows the bare envelope. Code 37 is 0.099 s.
    rig.first = {.level = 127,
                 .freqRatio = 0,
                 .attack = 37,
                 .decay = 37,
                 .release = 37,
                 .sustainLevel = 64,
                 .endLevel = 13,
                 .phase = 95};
    const auto at = [](const Signal& out, double stages) { return out[size_t(stages * 4362)]; };

    const Signal held = rig.sound(0.4);
    EXPECT_NEAR(at(held, 0.5), 0.5, 0.01);
    EXPECT_NEAR(at(held, 1.0), 1.0, 0.01);
    // Stages are straight lines between levels: halfway from 1 to 64 / 127 is 0.75.
    EXPECT_NEAR(at(held, 1.5), 0.75, 0.01);
    EXPECT_NEAR(at(held, 4.0), 0.5, 0.01);

    rig.sound(0.099 * 0.3); // let go during the attack
    rig.generator.noteOff(testVoice);
    const Signal released = rig.playOn(0.2).left;
    // The release sets out from the level reached, 0.3, not from the full or the sustain level.
    // Halfway to 13 / 127 it is at 0.2.
    EXPECT_NEAR(at(released, 0.0), 0.3, 0.01);
    EXPECT_NEAR(at(released, 0.5), 0.2, 0.01);
    EXPECT_NEAR(at(released, 2.0), 0.1, 0.01);
}

TEST(FM, RatioAndOffsetFollowModulationAndTuning) {
    FM rig;
    rig.generator.setFrequency(432.0);
    rig.first.freqOffset = 500;
    rig.controls.operators[0] = {.ratio = 1.0f / 32, .offset = 0.1f};
    // A ratio modulation of 1 / 32 adds a whole 1 to the ratio, which gives 2 * 432. The offset is
    // added in hertz, unscaled by tuning or ratio.
    EXPECT_NEAR(pitch(rig.sound()), 2 * 432 + 150, 0.5);
}

TEST(FM, OversamplingHoldsBackWhatWouldAlias) {
    FM rig;
    rig.controls.pitch = 105.0f;
    rig.first.freqRatio = 1100; // 38.7 kHz
    // Being above half the sample rate, the tone folds down to 5380 Hz at full strength. With
    // oversampling it must be gone instead.
    EXPECT_GT(rms(rig.sound()), 0.7);
    rig.preset.oversampling = 200; // any value but 0 is on
    EXPECT_LT(rms(rig.sound()), 0.1);
    rig.first.freqRatio = 100;
    EXPECT_NEAR(amplitudeAt(rig.sound(), 8 * hz), 1.0, 0.03);
}

TEST(FM, BadRecordsAndDeepModulationStayInBounds) {
    FM rig;
    rig.first.waveform = FMWaveform{-3};
    EXPECT_NEAR(amplitudeAt(rig.sound(), hz), 1.0, 0.01);
    rig.preset.algorithm = -1;
    EXPECT_EQ(peak(rig.sound()), 0.0);

    rig.preset.algorithm = 0;
    rig.preset.operators.fill({.level = 127, .feedback = 127, .freqRatio = 3200});
    rig.controls.pitch = 127.0f;
    // Modulators only move the carrier's phase, so even the deepest chain cannot make the one sine
    // that is heard larger than its level.
    EXPECT_LT(peak(rig.sound()), 1.01);
}

} // namespace
} // namespace Kivo::test
