/*
 * Checks the wavetable voice against waves that can be calculated. Each test builds its frames
 * from lists of sine amplitudes and loads them into a generator. It then compares the output
 * either with the expected partials or, sample by sample, with a formula. The last tests cover
 * missing frames and controls far outside their range.
 */
#include "dsp/generators/GeneratorRig.h"

namespace Kivo::test {
namespace {

// The pitch that a rig plays when a test leaves its controls alone.
constexpr double hz = 440.0;

/// One frame for each list of sine amplitudes.
struct Table : GeneratorRig<WavetableGenerator> {
    // The DC blocker is switched off because some warped cycles have a mean other than zero.
    // Taking it out would shift the output away from the formulas.
    explicit Table(const std::vector<std::vector<double>>& frames, int frameSize = 2048) {
        Signal data;
        for (const auto& amplitudes : frames) {
            for (int i = 0; i < frameSize; ++i) {
                double sum = 0.0;
                // The counter h belongs to the inner loop and steps once per amplitude, so the
                // first entry is the fundamental and a 0.0 leaves a harmonic out.
                for (double h = 1; const double amplitude : amplitudes)
                    sum += amplitude * std::sin(2 * std::numbers::pi * h++ * i / frameSize);
                data.push_back(float(sum));
            }
        }
        generator.loadFrames(data, frameSize, int(frames.size()));
        generator.disableDcBlocker();
    }
};

std::vector<double> sawPartials() {
    std::vector<double> amplitudes;
    for (int h = 1; h <= 100; ++h)
        amplitudes.push_back(0.5 / h);
    return amplitudes;
}

TEST(Wavetable, AnyFrameSizePlaysInTuneAtItsOwnLevel) {
    for (const int frameSize : {64, 600, 2048, 4096}) {
        for (const float note : {24.0f, 69.0f, 93.5f}) {
            Table rig({{0.5, 0.0, 0.25}}, frameSize);
            rig.controls.pitch = note;
            const Signal out = rig.play(0.5).left;
            EXPECT_NEAR(amplitudeAt(out, noteHertz(note)), 0.5, 0.01) << frameSize << " " << note;
            EXPECT_NEAR(amplitudeAt(out, 3 * noteHertz(note)), 0.25, 0.03) << frameSize;
            // The memory is the same for frames of 64 and of 4096 samples, so the stored size does
            // not depend on the size that was loaded.
            EXPECT_EQ(rig.generator.getMemorySize(), 337'324u);
        }
    }
}

TEST(Wavetable, HighSawKeepsItsAliasesDown) {
    // A band keeps every harmonic below 22.05 kHz in the shortest table that holds them, so the
    // four-point read images its top harmonics above the Nyquist frequency, and some fold back
    // below 15 kHz. They are strongest around 1.6 kHz, where a 32-sample table is read almost one
    // sample per sample.
    Table rig({sawPartials()});
    for (float note = 84.0f; note <= 100.0f; ++note) {
        rig.controls.pitch = note;
        const Spectrum spectrum(rig.play(0.4).left);
        const double alias = spectrum.strongestInharmonic(noteHertz(note), 15000).amplitude;
        // The stricter limit applies from note 95 on, at about 1976 Hz; note 94 is still below
        // 1900 Hz. Both limits are relative to the saw's fundamental of 0.5.
        const double worst = noteHertz(note) > 1900.0 ? -60.0 : -52.0;
        EXPECT_LT(toDecibels(alias / 0.5), worst) << note;
    }
}

TEST(Wavetable, PositionBlendsNeighbouringFrames) {
    Table rig({{1.0}, {0.0, 1.0}, {0.0, 0.0, 1.0}});
    const auto expectPartials = [&](const Signal& out, std::array<double, 3> expected) {
        // The first 20 ms are left out, because a jump of the position in mid-note may take a
        // moment to arrive.
        for (double h = 1; const double amplitude : expected)
            EXPECT_NEAR(amplitudeAt(slice(out, 0.02, 1), hz * h++), amplitude, 0.02);
    };

    // Three frames span two gaps, so 0.125 * 2 = 0.25 of the way from the first frame to the
    // second gives 0.75 and 0.25.
    rig.controls.position = 0.125f;
    expectPartials(rig.play(0.2).left, {0.75, 0.25, 0.0});
    rig.controls.position = 7.0f; // a jump in mid-note, and beyond the end
    expectPartials(rig.playOn(0.2).left, {0.0, 0.0, 1.0});

    rig.start();
    const auto sweep = rig.playOn(0.3, [&](double t) { rig.controls.position = float(t / 0.3); });
    // The steepest wave in the table is a full-scale sine at three times 440 Hz, which moves by at
    // most about 0.188 per sample. A step much larger than that would be a click from switching
    // frames instead of blending them.
    EXPECT_LT(largestStep(sweep.left), 1.05 * twoPi * 3 * hz / defaultRate);
}

TEST(Wavetable, WarpsReadTheCycleWhereTheySay) {
    using Controls = WavetableGenerator::Controls;
    const auto wave = [](double x) { return std::sin(2 * std::numbers::pi * x); };
    // Each formula takes the place x in the output cycle, from 0 to 1. A bend of -0.25 goes half
    // way towards the point reflection of the curve for 0.5, hence 0.495 as half of 0.99. A
    // formant of 1 reads the cycle five times as fast and then rests at its end, while -1 reads
    // only the first fifth. The sync value stands for 24 semitones, a ratio of 4, and the synced
    // wave fades to nothing at both ends of the cycle.
    const struct {
        float Controls::* control;
        float value;
        std::function<double(double)> expected;
    } cases[] = {
        {&Controls::bend, 0.5f, [&](double x) { return wave(0.01 * x + 0.99 * std::pow(x, 8)); }},
        {&Controls::bend, -0.25f,
         [&](double x) { return wave(x + 0.495 * (1 - x - std::pow(1 - x, 8))); }},
        {&Controls::formant, 1.0f, [&](double x) { return wave(std::min(5 * x, 1.0)); }},
        {&Controls::formant, -1.0f, [&](double x) { return wave(x / 5); }},
        {&Controls::remix, 0.505f, [&](double x) { return wave(x + 0.5); }},
        {&Controls::mirror, 1.0f, [&](double x) { return wave(-x); }},
        {&Controls::mirror, 0.5f, [&](double x) { return wave(std::min(x, 1 - x)); }},
        {&Controls::sync, 24 / 63.5f,
         [&](double x) { return 0.75 * wave(x) + 2 * x * (1 - x) * wave(4 * x); }},
    };
    for (int index = 0; const auto& [control, value, expected] : cases) {
        Table rig({{1.0}});
        rig.controls.pitch = 45.0f;
        rig.controls.*control = value;
        const Signal out = rig.play(0.01).left;
        // At 110 Hz a cycle is about 401 samples, so the indices stay within the first one.
        for (size_t i = 10; i < 350; i += 23)
            EXPECT_NEAR(out[i], expected(double(i) * 110 / defaultRate), 0.02) << index << " " << i;
        ++index;
    }
}

TEST(Wavetable, UnisonDetuneScalesTheNoteNumber) {
    Table rig({{1.0}});
    rig.settings.unisonEnabled = 1;
    rig.settings.unisonVoices = 1;
    rig.controls.pitch = 60.0f;
    rig.controls.unisonDetune = 1.0f;
    const Signal out = rig.play(0.5).left;
    // The detune acts on the note and not on the frequency: 60 * 0.95 = 57 and 60 * 1.05 = 63.
    for (const int note : {57, 60, 63})
        EXPECT_NEAR(amplitudeAt(out, noteHertz(note)), 1.0, 0.01);
}

TEST(Wavetable, StartsAnywhereInTheCycleAndIsSilentWithoutFrames) {
    // A negative start wraps round the cycle: -0.25 is the same place as 0.75, the sine's lowest
    // point.
    EXPECT_NEAR(Table({{1.0}}).play(0.001, {.position = -0.25f}).left[0], -1.0, 0.01);
    // Loading zero frames and never loading anything must both give silence.
    EXPECT_EQ(peak(Table({}).play(0.01).left), 0.0);
    EXPECT_EQ(peak(GeneratorRig<WavetableGenerator>().play(0.01).left), 0.0);
}

TEST(Wavetable, SurvivesEveryWarpAtOnce) {
    Table rig({sawPartials(), {1.0}});
    rig.start();
    const auto out = rig.playOn(1.0, [&](double time) {
        // Swinging to 1.5 takes each control past both ends of its range, and the pitch from -20
        // to 160. The rates differ so that the warps keep meeting in new combinations.
        const auto swing = [&](double rate) { return float(1.5 * std::sin(rate * time)); };
        auto& c = rig.controls;
        c.pitch = 70 + 60 * swing(31);
        c.position = swing(97), c.sync = swing(53), c.bend = swing(71);
        c.formant = swing(43), c.remix = swing(113), c.mirror = swing(61);
    });
    EXPECT_TRUE(allFinite(out.left));
    EXPECT_LT(peak(out.left), 2.0);
}

} // namespace
} // namespace Kivo::test
