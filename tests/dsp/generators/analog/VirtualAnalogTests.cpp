/*
 * Plays the analog generator's waveforms and compares what is heard with theory: partials,
 * aliasing, sync, unison, noise and the polygon's corners. Each test names a waveform, changes
 * settings or controls and then takes the sound. Settings reach the generator only when the rig
 * starts a voice, while controls are sent again with every control block, so a control can also be
 * changed under a voice that playOn() keeps going.
 */
#include "dsp/generators/GeneratorRig.h"

namespace Kivo::test {
namespace {

struct Analog : GeneratorRig<Generator_VirtualAnalog> {
    explicit Analog(std::string_view waveform) { generator.setWaveform(waveform); }

    // Throws away the first 0.1 s, so that whatever happens at the start does not blur the
    // spectrum, and goes on with the same voice.
    Signal settled() {
        play(0.1);
        return playOn(0.4).left;
    }
};

constexpr double hz = 220.0; // note 69

TEST(VirtualAnalog, WaveformsHaveTheirPartials) {
    // Amplitudes of waves that swing between -0.5 and 0.5. fmod(h, 2) is 1 for odd partials and 0
    // for even ones.
    const auto saw = [](double h) { return 1.0 / (pi * h); };
    const auto square = [](double h) { return 2.0 / (pi * h) * std::fmod(h, 2.0); };
    const auto triangle = [](double h) { return 4.0 / (pi * pi * h * h) * std::fmod(h, 2.0); };
    const auto pulse = [](double h) { return 2.0 / (pi * h) * std::abs(std::sin(pi * h * 0.257)); };
    const struct {
        const char* name;
        int8_t shape;
        double (*partial)(double);
    } cases[] = {
        {"basic_saw", 0, saw},
        {"BASIC_SQR", 0, square},
        {"BASIC_TRI", 0, triangle},
        {"PWM_PULSE", 32, pulse},
        {"MORPH_TRISAW", 0, triangle},
        {"MORPH_TRISAW", 127, saw},
        {"MORPH_SAWSQR", 0, saw},
        {"MORPH_SAWSQR", 127, square},
        {"BASIC_SINE", 0, [](double h) { return h == 1.0 ? 1.0 : 0.0; }},
    };
    for (const auto& [name, shape, partial] : cases) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(shape));
        Analog rig(name);
        rig.settings.pulseWidth = shape;
        const Signal out = rig.settled();
        EXPECT_NEAR(centsBetween(pitch(out), hz), 0.0, 1.0);
        // The fixed 0.001 is what a partial that should be missing may still have. The third
        // partial of a saw, 0.106, may be off by 0.0047.
        for (double h = 1; h <= 8; ++h)
            EXPECT_NEAR(amplitudeAt(out, h * hz), partial(h), 0.035 * partial(h) + 0.001) << h;
    }
}

TEST(VirtualAnalog, UnknownWaveformIsSilent) {
    EXPECT_EQ(peak(Analog("BASIC").settled()), 0.0);
}

TEST(VirtualAnalog, ImpulseIsMinimumPhase) {
    std::array<float, BandLimitedImpulse::numTaps> taps{};
    BandLimitedImpulse::get().addImpulse(taps.data(), 1.0f, 0.0f);
    const Signal expected{0, 0.0082f, 0.23829f, 0.79531f, 0.10843f, -0.31164f, 0.29289f, -0.23055f};
    EXPECT_LT(largestDifference(taps, expected), 0.05);
}

TEST(VirtualAnalog, HighNotesDoNotAlias) {
    for (const auto& [name, sync] :
         {std::pair{"BASIC_SAW", 0}, {"BASIC_SQR", 0}, {"BASIC_TRI", 0}, {"BASIC_SAW", 700}}) {
        Analog rig(name);
        // Sounding an octave lower, this is note 95, 1976 Hz. Sync keeps the period of the note,
        // so its partials are harmonics too, and what lies between them is aliasing.
        rig.controls.pitch = 107.0f;
        rig.settings.hardSync = int16_t(sync);
        const Spectrum spectrum(rig.settled());
        const double alias = spectrum.strongestInharmonic(noteHertz(95), 15000).amplitude;
        EXPECT_LT(toDecibels(alias / spectrum.strongest().amplitude), -80.0) << name << sync;
    }
}

TEST(VirtualAnalog, SyncKeepsThePitchAndMovesThePeak) {
    Analog rig("BASIC_SAW");
    rig.settings.hardSync = 1200;
    // 1200 cents make the synced wave exactly twice as fast, so the restarts fall on its own
    // period and it is heard an octave up.
    EXPECT_NEAR(pitch(rig.settled()), 2 * hz, 0.5);

    // A whole offset is 48 semitones, so this puts 13 on top of the 12 from hardSync: 2^(25 / 12).
    // The partials remain multiples of 220 Hz, and the fourth is the nearest.
    rig.controls.syncOffset = 13.0f / 48.0f; // 4.24 times the note in all
    const Signal out = rig.settled();
    EXPECT_NEAR(Spectrum(out).strongest().hertz, 4 * hz, 2.0);
    EXPECT_LT(Spectrum(out).strongestInharmonic(hz, 15000).amplitude, 1e-4);

    Analog unsyncable("MORPH_TRISAW");
    unsyncable.settings.hardSync = 1200;
    EXPECT_NEAR(pitch(unsyncable.settled()), hz, 0.5);
}

TEST(VirtualAnalog, UnisonSpreadsPitchAndPan) {
    Analog rig("BASIC_SINE");
    rig.settings.unisonEnabled = 1;
    rig.settings.unisonVoices = 100; // far too many means five
    rig.controls.pitch = 81.0f;
    rig.controls.pan = 0.5f;
    rig.controls.unisonDetune = 1.0f;
    rig.controls.unisonWidth = 0.25f;
    const auto out = rig.play(0.5);
    // The copies lie 5 % apart in pitch and 0.25 apart in pan: the lowest is at 396 Hz and fully
    // left, the highest at 484 Hz and fully right. Each keeps its full amplitude.
    for (const double offset : {-2, -1, 0, 1, 2}) {
        const double angle = (0.5 + 0.25 * offset) * pi / 2;
        EXPECT_NEAR(amplitudeAt(out.left, 440 * (1 + 0.05 * offset)), std::cos(angle), 0.01);
        EXPECT_NEAR(amplitudeAt(out.right, 440 * (1 + 0.05 * offset)), std::sin(angle), 0.01);
    }
}

TEST(VirtualAnalog, NoisesAreFlatOrHeld) {
    const Signal white = Analog("NOISE_WHITE").settled();
    EXPECT_NEAR(rms(white), std::sqrt(1.0 / 3), 0.01);
    EXPECT_NEAR(Spectrum(white).centroidHertz(), 11025, 600);

    Signal held = Analog("NOISE_BLUE").settled();
    // unique() closes up runs of equal samples, so what remains counts the held values: 32 to a
    // cycle, 2816 in 0.4 s.
    EXPECT_NEAR(double(std::unique(held.begin(), held.end()) - held.begin()), 0.4 * 32 * hz, 3.0);
}

TEST(VirtualAnalog, PolygonShowsItsCornersAndTurns) {
    Analog rig("POLYGONAL");
    rig.settings.pulseWidth = 127; // sixteen corners
    rig.settings.polygonPhase = 32;
    rig.controls.pan = 0.5f;
    const auto out = rig.play(0.4);
    EXPECT_NEAR(amplitudeAt(out.right, hz), 0.7, 0.01);
    EXPECT_GT(amplitudeAt(out.left, 15 * hz), 100 * amplitudeAt(out.left, 14 * hz));
    EXPECT_NEAR(out.left[0], std::sqrt(0.5), 0.005); // a corner, and the sides in quadrature
    EXPECT_NEAR(out.right[0], 0.0, 0.02);

    rig.controls.rotationOffset = 0.5f; // 11 turns a second
    // Turning shifts partial 15 by the turning rate once per corner: 3300 + 176.4 Hz. The search
    // window keeps the stronger fundamental out.
    EXPECT_NEAR(Spectrum(rig.playOn(0.4).left).strongest(3000, 3600).hertz, 15 * hz + 16 * 11.025,
                3);
}

TEST(VirtualAnalog, SurvivesExtremeSettings) {
    for (const AnalogWaveform& waveform : getAnalogWaveforms()) {
        for (const double tuning : {-5.0, 440.0, 32767.0}) {
            Analog rig(waveform.name);
            rig.generator.setFrequency(tuning);
            rig.settings.pulseWidth = -128;
            rig.settings.hardSync = 32767;
            rig.start({.position = -0.37f});
            const auto out = rig.playOn(0.2, [&](double time) {
                // Sweeps notes 73 to 127, and moves shape and sync at other rates, so that the
                // three meet in ever new combinations.
                rig.controls.pitch = float(100 + 27 * std::sin(90 * time));
                rig.controls.shapeOffset = float(1.5 + std::sin(700 * time));
                rig.controls.syncOffset = float(std::sin(200 * time) - 6.0);
            });
            EXPECT_TRUE(allFinite(out.left));
            EXPECT_LT(peak(out.left), 50.0) << waveform.name << " at " << tuning;
        }
    }
}

} // namespace
} // namespace Kivo::test
