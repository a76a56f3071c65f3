/*
 * Checks the layer's filter types by playing signals through a rig and measuring slopes, peaks,
 * notches, echoes and harmonics. Small impulses give the linear response, and a helper turns a
 * frequency into the setting each model needs for it. Other tests stress what the types have in
 * common: voices and channels kept apart, no allocation, recovery from runaway states and type
 * changes under a held note. The last two drive filter modules directly, without the layer around
 * them.
 */
#include "dsp/filters/FilterRig.h"
#include "dsp/filters/models/LadderFilter.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <random>

namespace Kivo::test {
namespace {

using enum FilterType;

std::string_view nameOf(FilterType type) {
    return filterTypeNames[size_t(type)];
}

// Both ends are included. The range follows the enum's numeric order, so reordering the types
// changes what the tests cover.
std::vector<FilterType> typesFrom(FilterType first, FilterType last) {
    std::vector<FilterType> types;
    for (int type = int(first); type <= int(last); ++type)
        types.push_back(FilterType(type));
    return types;
}

// A type placed before the first or after the last of these two would be left out of the tests
// that loop over this list.
const auto allTypes = typesFrom(ecoLowPass6, vowel);

/// The cutoff setting that tunes a model to this frequency, from each model's own law.
float cutoffFor(FilterType type, double hertz) {
    // The setting is a MIDI key number divided by 128: 440 Hz is key 69, or 0.539.
    const auto byKey = [](double hz) { return (69.0 + 12.0 * std::log2(hz / 440.0)) / 128.0; };
    switch (getFilterTypeInfo(type).model) {
    case FilterModel::stateVariable:
        // For 1000 Hz this gives about 0.377.
        return float(std::sqrt(2.0 * std::sin(std::numbers::pi * hertz / defaultRate)));
    case FilterModel::multimode:
        // The multimode model is tuned an octave above the key its setting names, so the frequency
        // is halved first: 1000 Hz takes the setting of 500 Hz, about 0.556.
        return float(byKey(hertz / 2.0));
    case FilterModel::comb:
        return float(byKey(hertz));
    default:
        // An exponential law over three decades: 0 is 22.05 Hz, 1 is 22050 Hz, and 1000 Hz lies at
        // about 0.552.
        return float(std::log(hertz / 22.05) / std::log(1000.0));
    }
}

struct Extreme {
    double hertz, decibels;
};

/// The highest point of a response within two octaves of 1 kHz; with `sign` -1, the lowest.
Extreme extremeOf(const SmallSignalResponse& response, double sign = 1.0) {
    // Starts at -1000 dB when looking for a peak and at +1000 dB when looking for a dip, so the
    // first point measured replaces it.
    Extreme best{0.0, -sign * 1000.0};
    // Steps of 2 percent make about 140 points, evenly spaced in pitch. An extreme between two
    // points is missed by up to one percent in frequency, so a very narrow notch reads shallower
    // than it is.
    for (double hertz = 250.0; hertz < 4000.0; hertz *= 1.02)
        if (const double decibels = response.decibelsAt(hertz);
            sign * decibels > sign * best.decibels)
            best = {hertz, decibels};
    return best;
}

TEST(LayerFilter, LowPassesKeepTheBassAndFallWithTheirSlope) {
    struct Case {
        FilterType type;
        double passDecibels, decibelsPerOctave;
    };
    for (const auto [type, passDecibels, slope] : {Case{ecoLowPass6, 0, 6},
                                                   {ecoLowPass12, 0, 12},
                                                   {ecoLowPass24, 0, 24},
                                                   {qualityLowPass6, 0, 6},
                                                   {qualityLowPass12, 0, 12},
                                                   {qualityLowPass24, 0, 24},
                                                   {ladderLowPass24, 2, 24},
                                                   {vintageLowPass12, 0.8, 12},
                                                   {vintageLowPass24, 0.8, 24}}) {
        SCOPED_TRACE(nameOf(type));
        // Only the cutoff is given; resonance and drive keep their defaults.
        const SmallSignalResponse response(type, {cutoffFor(type, 400.0)});
        EXPECT_NEAR(response.decibelsAt(15.0), passDecibels, 0.3);

        // Without resonance a quality stage is overdamped: one pole lies far below the other.
        const double from =
            getFilterTypeInfo(type).model == FilterModel::multimode ? 270.0 : 2000.0;
        // The fall over one octave is the slope. The margin grows with it: 0.9 dB for a slope of
        // 6, 3.6 dB for 24.
        EXPECT_NEAR(response.decibelsAt(from) - response.decibelsAt(2.0 * from), slope,
                    0.15 * slope);
    }
}

TEST(LayerFilter, HighPassesKeepTheTrebleAndRiseWithTheirSlope) {
    struct Case {
        FilterType type;
        double decibelsPerOctave;
    };
    for (const auto [type, slope] : {Case{ecoHighPass6, 6},
                                     {ecoHighPass12, 12},
                                     {ecoHighPass24, 24},
                                     {qualityHighPass6, 6.5},
                                     {qualityHighPass12, 13},
                                     {qualityHighPass24, 26},
                                     {ladderHighPass24, 24},
                                     {vintageHighPass12, 11},
                                     {vintageHighPass24, 17}}) {
        SCOPED_TRACE(nameOf(type));
        // The treble is checked with the corner far below it, at 100 Hz. The slope needs a second
        // response with the corner at 4 kHz, to leave room for a straight stretch beneath it.
        EXPECT_NEAR(SmallSignalResponse(type, {cutoffFor(type, 100.0)}).decibelsAt(12000.0), 0.0,
                    1.0);

        const SmallSignalResponse response(type, {cutoffFor(type, 4000.0)});
        // The comparison relies on the vintage types coming after the eco, quality and ladder ones
        // in the enum. They are measured lower, from 125 to 250 Hz instead of 400 to 800.
        const double from = type >= vintageLowPass12 ? 125.0 : 400.0;
        EXPECT_NEAR(response.decibelsAt(2.0 * from) - response.decibelsAt(from), slope,
                    0.12 * slope);
    }
}

TEST(LayerFilter, BandPassesPeakAtTheirTuning) {
    for (const auto type :
         {ecoBandPass6, ecoBandPass12, ecoBandPass24, qualityBandPass6, qualityBandPass12,
          qualityBandPass24, vintageBandPass12, vintageBandPass24}) {
        SCOPED_TRACE(nameOf(type));
        const SmallSignalResponse response(type, {cutoffFor(type, 1000.0), 0.3f});
        const auto top = extremeOf(response);
        EXPECT_NEAR(top.hertz, 1000.0, 100.0);
        // Both points are a decade away from the tuning, where even the gentlest of these types
        // must have fallen by 12 dB.
        EXPECT_LT(response.decibelsAt(100.0), top.decibels - 12.0);
        EXPECT_LT(response.decibelsAt(10000.0), top.decibels - 12.0);
    }
}

TEST(LayerFilter, NotchesCutAtTheirTuningAndPassBothEnds) {
    struct Case {
        FilterType type;
        float resonance, drive;
        double depth;
    };
    for (const auto [type, resonance, drive, depth] : {Case{ecoNotch6, 0, 0, -5},
                                                       {ecoNotch12, 0, 0, -25},
                                                       {ecoNotch12, 0.8f, 0, -18},
                                                       {ecoNotch24, 0, 0, -50},
                                                       {qualityNotch6, 0.1f, 0, -18},
                                                       {qualityNotch12, 0.1f, 0, -36},
                                                       {qualityNotch24, 0.1f, 0, -60},
                                                       {vintageNotch12, 0, 0.4f, -6},
                                                       {vintageNotch24, 0, 0.6f, -15}}) {
        SCOPED_TRACE(nameOf(type));
        const SmallSignalResponse response(type, {cutoffFor(type, 1000.0), resonance, drive});
        const auto bottom = extremeOf(response, -1.0);
        // The sides of a vintage notch cancel an octave or more below their middle.
        EXPECT_NEAR(std::log2(bottom.hertz / 1000.0), type >= vintageLowPass12 ? -1.25 : 0.0, 0.3);
        // The depth is a limit the notch has to go below, not the figure it is expected to hit.
        EXPECT_LT(bottom.decibels, depth);
        EXPECT_NEAR(response.decibelsAt(20.0), 0.0, 1.5);
        EXPECT_NEAR(response.decibelsAt(18000.0), 0.0, 2.0);
    }
}

TEST(LayerFilter, ResonanceRaisesAPeakAtTheTuning) {
    for (const auto type :
         {ecoLowPass12, ecoLowPass24, ecoHighPass12, qualityLowPass6, qualityLowPass24,
          qualityHighPass12, ladderLowPass24, vintageLowPass12, vintageHighPass24}) {
        SCOPED_TRACE(nameOf(type));
        // The vintage types get less resonance because they start to oscillate by themselves
        // higher up; the next test shows one still quiet at 0.6 and singing at 0.75.
        const float resonance = type >= vintageLowPass12 ? 0.5f : 0.9f;
        const auto top = extremeOf({type, {cutoffFor(type, 1000.0), resonance}});
        EXPECT_NEAR(top.hertz, 1000.0, 70.0);
        EXPECT_GT(top.decibels, 9.0);
    }

    // A two-pole's gain at its corner is the inverse of its damping.
    const float cutoff = cutoffFor(ecoLowPass12, 1000.0);
    // At 1000 Hz the cutoff setting is about 0.377, so the damping at full resonance is 0.25 -
    // 0.075 = 0.175 and the gain about 15.2 dB.
    EXPECT_NEAR(SmallSignalResponse(ecoLowPass12, {cutoff, 1.0f}).decibelsAt(1000.0),
                -toDecibels(0.25 - 0.2 * cutoff), 0.1);
}

TEST(LayerFilter, VintageLowPassSingsWithoutInputAtHighResonance) {
    FilterRig rig(vintageLowPass12);
    const float cutoff = cutoffFor(vintageLowPass12, 880.0);
    const auto singing = rig.play(silence(0.3), {cutoff, 0.75f});
    EXPECT_GT(rms(slice(singing, 0.2, 0.3)), 0.3);
    EXPECT_NEAR(pitch(slice(singing, 0.2, 0.3)), 880.0, 60.0);
    // The same rig has just been singing, and the peak is taken from the first sample on. This
    // passes only if the new note clears the old oscillation and 0.6 does not start another.
    EXPECT_LT(peak(rig.play(silence(0.3), {cutoff, 0.6f})), 1e-9);
}

TEST(LayerFilter, DriveAddsHarmonicsToALoudSine) {
    for (const auto type :
         {ecoLowPass6, ecoLowPass24, qualityLowPass12, ladderLowPass24, vintageLowPass24}) {
        SCOPED_TRACE(nameOf(type));
        const auto thirdHarmonic = [&](float drive) {
            // A new rig for each drive keeps the two measurements apart. The third harmonic, 900
            // Hz, lies below the 1000 Hz tuning, so the filter does not hide it.
            const auto output =
                FilterRig(type).play(sine(300.0, 0.3, 0.9), {cutoffFor(type, 1000.0), 0.0f, drive});
            return amplitudeAt(slice(output, 0.1, 0.3), 900.0) /
                   amplitudeAt(slice(output, 0.1, 0.3), 300.0);
        };
        // The ratio to the undriven sound allows for models that already bend a loud sine at drive
        // 0. The floor of 0.005 keeps two negligible amounts from passing.
        EXPECT_GT(thirdHarmonic(1.0f), std::max(0.005, 1.5 * thirdHarmonic(0.0f)));
    }
}

TEST(LayerFilter, CombsEchoAfterHalfAPeriod) {
    const float cutoff = cutoffFor(combFeedbackPositive, 220.5); // 100 samples
    struct Case {
        FilterType type;
        float drive;
        std::array<double, 4> echoes;
    };
    // Full drive replaces the resonance of 0.5 as the factor from one echo to the next. With the
    // cutoff near 0.446 it is about 0.111, so the third echo is about 0.012.
    const double damped = 0.25 * cutoff;
    // The echoes are the output at samples 0, 100, 200 and 300. The feedback types put out nothing
    // at sample 0, while the feed-forward types pass the impulse at once, inverted. The first echo
    // has full height, and each later one is multiplied by the resonance, with alternating sign in
    // the negative types.
    for (const auto& [type, drive, echoes] :
         {Case{combFeedbackPositive, 0, {0, 1, 0.5, 0.25}},
          {combFeedbackNegative, 0, {0, 1, -0.5, 0.25}},
          {combFeedForwardPositive, 0, {-1, 1, 0.5, 0.25}},
          {combFeedForwardNegative, 0, {-1, 1, -0.5, 0.25}},
          {combFeedbackPositive, 1, {0, 1, damped, damped * damped}}}) {
        SCOPED_TRACE(nameOf(type));
        const auto output = FilterRig(type).play(impulse(0.01), {cutoff, 0.5f, drive});
        for (size_t i = 0; i < echoes.size(); ++i)
            EXPECT_NEAR(output[100 * i], echoes[i], 0.002) << i;
    }

    // With default settings the echo comes after 673 samples, half a period of about 32.8 Hz at
    // 44.1 kHz.
    EXPECT_EQ(peakIndex(FilterRig(combFeedbackPositive).play(impulse(0.05), {})), 673);
}

TEST(LayerFilter, VowelFollowsTheCutoffFromAhToOo) {
    const SmallSignalResponse ah(vowel, {0.0f}), ee(vowel, {0.5f}), oo(vowel, {1.0f});
    // Each frequency is the second formant of the vowel expected to be louder there: 1150 Hz for
    // "ah", 2145 Hz for "ee" and 700 Hz for "oo".
    EXPECT_GT(ah.decibelsAt(1150.0), ee.decibelsAt(1150.0) + 20.0);
    EXPECT_GT(ee.decibelsAt(2145.0), oo.decibelsAt(2145.0) + 20.0);
    EXPECT_GT(oo.decibelsAt(700.0), ee.decibelsAt(700.0) + 10.0);
    EXPECT_GT(SmallSignalResponse(vowel, {1.0f, 1.0f}).decibelsAt(8000.0),
              oo.decibelsAt(8000.0) + 30.0);
}

TEST(LayerFilter, ChannelsAndVoicesDoNotLeakAndANoteStartsFromRest) {
    const auto input = noise(0.02, 0.5);
    for (const auto type : allTypes) {
        SCOPED_TRACE(nameOf(type));
        FilterRig rig(type);
        const FilterSettings settings{0.6f, 0.4f, 0.0f};
        // Leaves the voice full of noise, so the next note has something to clear.
        rig.play({noise(0.1), noise(0.1)}, settings);

        const auto onLeft = rig.play({input, silence(0.02)}, settings);
        EXPECT_GT(rms(onLeft.left), 1e-4);
        EXPECT_LT(peak(onLeft.right), 1e-9);

        StereoSignal onRight{silence(0.02), input};
        // The note starts once, before the loop. The loop is written out because the rig's own
        // play would run the whole signal without letting another voice in between.
        rig.filter.noteOn(5);
        forEachSubBlock(onRight, [&](StereoBlock block, int) {
            // A second voice plays at extreme settings between the sub-blocks of voice 5 and also
            // advances the shared filter further. Voice 5 must still give on the right what it
            // gave undisturbed on the left.
            rig.play({noise(0.001), noise(0.001)}, {1.0f, 1.0f, 1.0f}, maxVoices - 1);
            rig.filter.tick(5, settings);
            rig.filter.process(block, 5);
            rig.filter.advance(block.size());
        });
        EXPECT_LT(largestDifference(onRight.right, onLeft.left), 1e-4);
    }
}

TEST(LayerFilter, EveryTypeSurvivesLoudNoiseAndWildModulationWithoutAllocating) {
    std::mt19937 random(1);
    // The settings reach half a unit beyond the range 0 to 1 on both sides. The fixed seed repeats
    // the same sequence on each run.
    const auto control = [&] { return std::uniform_real_distribution(-0.5f, 1.5f)(random); };

    for (const auto type : allTypes)
        for (const int ticksPerJump : {1, 40}) {
            SCOPED_TRACE(nameOf(type));
            FilterRig rig(type);
            StereoSignal signal{noise(0.4, 16.0), sine(60.0, 0.4, 16.0)};

            const AllocationGuard guard;
            FilterSettings settings;
            rig.filter.noteOn(0);
            forEachSubBlock(signal, [&](StereoBlock block, int start) {
                // Division comes before the remainder, so this counts sub-blocks. It is true at
                // the start, which gives the first tick random settings too.
                if (start / subBlockSize % ticksPerJump == 0)
                    settings = {control(), control(), control()};
                rig.filter.tick(0, settings);
                rig.filter.process(block, 0);
                // An empty block must be accepted without harm.
                rig.filter.process({}, 0);
                rig.filter.advance(block.size());
            });
            // The guard is still counting, so a reset may not allocate either.
            rig.filter.reset();

            EXPECT_EQ(guard.count(), 0);
            EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right));
        }
}

TEST(LayerFilter, ARunawayStateIsSilencedAndTheNoteGoesOn) {
    for (const auto type : {ecoLowPass6, qualityHighPass24}) {
        SCOPED_TRACE(nameOf(type));
        auto input = noise(0.1, type == ecoLowPass6 ? 16.0 : 1000.0);
        // The calm tone lies where each type lets it through: 200 Hz for the low-pass, 10 kHz for
        // the high-pass.
        const auto calm = sine(type == ecoLowPass6 ? 200.0 : 10000.0, 0.1, 0.5);
        input.insert(input.end(), calm.begin(), calm.end());

        const auto output = FilterRig(type).play(input, {0.5f, 0.0f, 1.0f});
        EXPECT_TRUE(allFinite(output));
        // Exact zeros adding up to at least one sub-block show that a runaway was silenced. The
        // rig starts the note once, so the sine that follows is heard from the same note.
        EXPECT_GE(std::ranges::count(slice(output, 0.0, 0.1), 0.0f), subBlockSize);
        EXPECT_NEAR(peak(slice(output, 0.18, 0.2)), 0.4, 0.1);
    }
}

TEST(LayerFilter, TheTypeCanChangeUnderASoundingNote) {
    FilterRig rig(ecoLowPass6);
    rig.filter.noteOn(0);
    for (const auto type : allTypes) {
        SCOPED_TRACE(nameOf(type));
        // No new note is started after the change: whatever the old type left in the voice meets
        // the new one.
        rig.filter.setType(type, rig.lock);

        // The new type has taken over once what the old one left behind has died away.
        const FilterSettings settings{0.7f, 0.1f, 0.0f};
        StereoSignal signal{noise(0.2, 0.5), noise(0.2, 0.5)};
        // The rig takes its signal by value, so the noise is still unfiltered when the sounding
        // note processes it below.
        const auto fresh = FilterRig(type).play(signal, settings);
        forEachSubBlock(signal, [&](StereoBlock block, int) {
            rig.filter.tick(0, settings);
            rig.filter.process(block, 0);
            rig.filter.advance(block.size());
        });
        EXPECT_LT(largestDifference(slice(signal.left, 0.15, 0.2), slice(fresh.left, 0.15, 0.2)),
                  1e-3);
    }
}

TEST(LadderFilter, ATypeThatIsNoModeRestsTheVoicesAndKeepsTheMode) {
    CFilter_QuenMoog ladder;
    ladder.setType(int(CFilter_QuenMoog::Mode::highPass));
    // Amplitude at 50 Hz, measured after the first 0.1 s so that the onset does not count.
    const auto bassOf = [&](const Signal& input) {
        StereoSignal signal{input, input};
        forEachSubBlock(signal, [&](StereoBlock block, int) { ladder.process(block, 0); });
        return amplitudeAt(slice(signal.left, 0.1, 0.3), 50.0);
    };
    ladder.setParameter(FilterModule::Param::cutoff, 0.6f);
    const double cut = bassOf(sine(50.0, 0.3, 0.5));
    EXPECT_LT(cut, 0.01);

    constexpr int notAMode = 2;
    ladder.setType(notAMode);
    // Had the mode changed to one that passes bass, the 50 Hz sine would come through near its
    // level of 0.5 instead of below 0.01.
    EXPECT_NEAR(bassOf(sine(50.0, 0.3, 0.5)), cut, 1e-4);
}

TEST(FilterModule, PlaysOnItsOwnInOneLongBlockAsItDoesInALayer) {
    for (const auto type : typesFrom(ecoLowPass6, vintageNotch24)) {
        SCOPED_TRACE(nameOf(type));
        const auto filter = createFilter(type);
        filter->setParameter(FilterModule::Param::cutoff, 0.6f);
        filter->setParameter(FilterModule::Param::resonance, 0.1f);
        filter->setParameter(FilterModule::Param::drive, 0.5f);
        // Outside a layer nobody ticks the module, so the test does it once, after the parameters
        // are set and before the block.
        filter->tick(0);

        StereoSignal signal{noise(0.05, 0.5), noise(0.05, 0.5)};
        // The layer's version has to be made first, because the module then overwrites the signal
        // in place. It runs in sub-blocks, the module in a single block of 50 ms.
        const auto inLayer = FilterRig(type).play(signal, {0.6f, 0.1f, 0.5f});
        filter->process({signal.left, signal.right}, 0);
        EXPECT_LT(largestDifference(signal.left, inLayer.left), 1e-4);
    }
}

} // namespace
} // namespace Kivo::test
