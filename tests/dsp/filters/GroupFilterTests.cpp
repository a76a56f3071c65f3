/*
 * Measures the group filters by their impulse responses and compares them with formulas or figures
 * worked out elsewhere. The Butterworth tests build a fresh filter per response, while the vowel
 * tests share a fixture whose unit keeps its state from one play to the next. Vowel measurements
 * therefore first run silence through the unit until its fades are over. The last test checks the
 * half-band designer's coefficients directly, without any audio.
 */
#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/filters/ButterworthFilter.h"
#include "dsp/filters/FilterRig.h"
#include "dsp/filters/HalfBand.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <complex>

namespace Kivo::test {
namespace {

// Feeds the same input to both channels and returns the right one, so these tests also cover the
// second channel's state. The filter is new on each call, so nothing rings over from an earlier
// case.
Signal playButterworth(int code, float cutoff, float resonance, const Signal& input) {
    CFilter_Butterworth filter;
    filter.setType(code);
    filter.setParameter(FilterModule::Param::cutoff, cutoff);
    filter.setParameter(FilterModule::Param::resonance, resonance);
    StereoSignal signal{input, input};
    forEachSubBlock(signal, [&](StereoBlock block, int) { filter.process(block, 0); });
    return signal.right;
}

TEST(Butterworth, EachNameMixesPowersOfOneLowPass) {
    // This cutoff lands on the pole -0.683.
    const auto cutoff = float(1.0 + std::log(0.05) / 6.0);
    using Response = std::complex<double>;
    // Each mix is a function of the one-pole response h. At DC h is 1, which makes the high-pass
    // and band-pass mixes 0 and the notches 1; at the Nyquist frequency h is 0, which leaves the
    // high-passes at 1 and the notches at 0.5.
    const std::pair<const char*, Response (*)(Response)> cases[] = {
        {"lp6", [](Response h) { return h; }},
        {"lp12", [](Response h) { return h * h; }},
        {"lp24", [](Response h) { return h * h * h * h; }},
        {"hp6", [](Response h) { return 1.0 - h * h * h * h; }},
        {"hp12", [](Response h) { return 1.0 - h * h * h; }},
        {"hp24", [](Response h) { return 1.0 - h; }},
        {"bp6", [](Response h) { return 0.5 * h * (1.0 + h) * (h * h - 1.0); }},
        {"bp12", [](Response h) { return h * (1.0 + h) * (h * h - 1.0); }},
        {"bp24", [](Response h) { return 2.0 * h * h * (h * h - 1.0); }},
        {"ntch6", [](Response h) { return 0.5 * (1.0 + h * h * h * h); }},
        {"ntch12", [](Response h) { return 0.5 * (1.0 + h * h * h); }},
        {"ntch24", [](Response h) { return 0.5 * (1.0 + h); }},
    };

    for (const auto& [name, mix] : cases) {
        const int code = CFilter_Butterworth::getTypeByName(name);
        EXPECT_EQ(CFilter_Butterworth::getTypeName(code), name);
        const auto response = playButterworth(code, cutoff, 0.0f, impulse(0.02));
        for (const double hertz : {100.0, 2600.0, 9000.0}) {
            const auto delay = std::polar(1.0, -2.0 * std::numbers::pi * hertz / defaultRate);
            // The factor 0.1585 is half of 1 - 0.683, so the gain at DC is 0.1585 * 2 / 0.317 = 1.
            // The zero at -1 silences the Nyquist frequency.
            const auto lowPass = 0.1585 * (1.0 + delay) / (1.0 - 0.683 * delay);
            // Magnitudes are compared, so a mix of opposite sign would pass as well.
            EXPECT_NEAR(responseAt(response, hertz), std::abs(mix(lowPass)), 1e-3) << name;
        }
    }

    // Matching is case-sensitive: "LP24" gives 0 although "lp24" is a known name.
    for (const auto* unknown : {"", "LP24", "notch6"})
        EXPECT_EQ(CFilter_Butterworth::getTypeByName(unknown), 0);
    for (const int nameless : {-1, 2, 16})
        EXPECT_EQ(CFilter_Butterworth::getTypeName(nameless), "");
}

TEST(Butterworth, FullResonanceRingsButDiesAwayAtEveryCutoff) {
    const int lp24 = CFilter_Butterworth::getTypeByName("lp24");
    for (int step = 0; step <= 127; ++step) {
        const auto response = playButterworth(lp24, fromMidi(step), 1.0f, impulse(0.4));
        EXPECT_TRUE(allFinite(response)) << step;
        // The comparison is strict, so a filter that put out nothing at all would fail here too.
        EXPECT_LT(rms(slice(response, 0.3, 0.4)), rms(slice(response, 0.0, 0.1))) << step;
    }

    const auto response = playButterworth(lp24, 0.4f, 1.0f, impulse(0.4));
    const double ringHertz = pitch(slice(response, 0.005, 0.05));
    // The ring's own frequency is measured first, from 5 to 50 ms, and must then stand at least 20
    // dB above the response at 20 Hz.
    EXPECT_GT(responseAt(response, ringHertz), 10.0 * responseAt(response, 20.0));
}

TEST(Butterworth, FeedsItsTapOnlyWhileItIsWatched) {
    CFilter_Butterworth filter;
    StereoSignal signal{noise(0.001), noise(0.001)};
    filter.process({signal.left, signal.right}, 0);
    EXPECT_EQ(filter.getTap().getNumReady(), 0);

    filter.setTapEnabled(true);
    filter.process({signal.left, signal.right}, 0);
    filter.skipBlock(10, 0);
    // Skipped samples count as well, so the tap keeps pace with time while the filter is not
    // processing. The block handed over before the tap was enabled adds nothing.
    EXPECT_EQ(filter.getTap().getNumReady(), std::ssize(signal.left) + 10);
    // The block is processed in place, so this is the peak of the left output and not of the noise
    // that went in.
    EXPECT_FLOAT_EQ(filter.getTap().readPeak(), float(peak(signal.left)));
}

class VowelUnit : public ::testing::Test {
protected:
    using Param = VFX_VowelFilter::Param;

    // Spreads the vowel indices 0 to 6 over the parameter's range 0 to 1; vowel 4, for instance,
    // becomes 0.667.
    void setVowel(Param slot, int vowel) { unit.setParameter(slot, float(vowel) / 6.0f); }

    Signal play(const Signal& input) {
        StereoSignal signal{input, input};
        // The guard starts after the signal's buffers exist, so it counts allocations made while
        // the unit processes and not those of the test.
        const AllocationGuard guard;
        forEachSubBlock(signal, [&](StereoBlock block, int) { unit.process(block); });
        EXPECT_EQ(guard.count(), 0);
        return signal.left;
    }

    /// Once all fades are over.
    Signal settledResponse() {
        // The silence moves the unit past its fades and lets the previous tail die away. Its
        // output is dropped, but the state it leaves behind is what the impulse meets.
        play(silence(0.3));
        return play(impulse(0.3));
    }

    fx::AAAnalogFXWrapper<VFX_VowelFilter> unit;
};

/// True when the response is higher here than a sixth to either side.
bool peaksAt(Samples response, double hertz, double rate = defaultRate) {
    // The neighbours lie about a quarter of an octave away: for 700 Hz they are 588 and 833 Hz.
    // The factor 1.3 asks for a rise of about 2.3 dB over the higher one.
    const auto at = [&](double ratio) { return responseAt(response, hertz * ratio, rate); };
    return at(1.0) > 1.3 * std::max(at(0.84), at(1.19));
}

TEST_F(VowelUnit, EachVowelHasItsFormants) {
    const std::pair<double, double> formants[] = {
        {653, 1020}, {800, 1150}, {800, 1150}, {351, 2005}, {268, 2145}, {445, 800}, {320, 700}};
    // Zero takes the later slots out of use, which leaves the first slot as the sole one to be
    // heard. In the first slot, zero is a vowel like the others.
    for (const auto slot : {Param::vowel2, Param::vowel3, Param::vowel4, Param::vowel5})
        setVowel(slot, 0);
    for (int vowel = 0; vowel < numVowels; ++vowel) {
        setVowel(Param::vowel1, vowel);
        const auto response = settledResponse();
        EXPECT_TRUE(peaksAt(response, formants[vowel].first)) << vowel;
        EXPECT_TRUE(peaksAt(response, formants[vowel].second)) << vowel;
    }
}

TEST_F(VowelUnit, TheFaderEndsOnTheLastSlotInUseAtAnySampleRate) {
    unit.setParameter(Param::fader, 1.0f);
    // 700 Hz is the second formant of vowel 6 in the table above.
    EXPECT_TRUE(peaksAt(settledResponse(), 700.0));

    setVowel(Param::vowel5, 0);
    setVowel(Param::vowel4, 0);
    // With slots 5 and 4 out of use, the same fader position lands on slot 3, whose default vowel
    // has its second formant at 2145 Hz.
    EXPECT_TRUE(peaksAt(settledResponse(), 2145.0));

    unit.setSampleRate(96000.0f);
    EXPECT_TRUE(peaksAt(settledResponse(), 2145.0, 96000.0));
}

TEST_F(VowelUnit, AChangeOfVowelDipsToSilenceAndCanBeTakenBack) {
    const auto before = settledResponse();
    const auto tone = sine(800.0, 0.2, 0.1);
    const double level = peak(slice(play(tone), 0.1, 0.2));

    setVowel(Param::vowel1, 4);
    // Both changes arrive before any audio is processed. The second returns to the vowel the slot
    // started with, yet the dip still takes place.
    setVowel(Param::vowel1, 2);
    const auto during = play(tone);
    // The level is halved after 25 ms and nearly gone after 50 ms, then is back in full by 110 ms.
    // The windows are short, but each spans more than half a period of the 800 Hz tone and so
    // contains a crest.
    EXPECT_NEAR(peak(slice(during, 0.024, 0.026)), 0.5 * level, 0.05 * level);
    EXPECT_LT(peak(slice(during, 0.0495, 0.0505)), 0.02 * level);
    EXPECT_NEAR(peak(slice(during, 0.11, 0.2)), level, 0.01 * level);
    EXPECT_LT(largestDifference(settledResponse(), before), 1e-6);
}

// At its defaults the unit sings "ah" on its way to "eh": two low-passes near 800 Hz under five
// peaks of 21 to 40 dB, with the vowel's -5 dB and the output's -4.4 dB. The figures are those
// sections' own response, worked out apart from the unit with the same rough exponentials: the
// first formants lift a chord's middle harmonics by up to 16 dB while its fundamentals fall by 9.
TEST_F(VowelUnit, AtItsDefaultsTheFirstVowelLiftsAndCutsAsItsSectionsDo) {
    // A tenth of a decibel is a deviation of about 1.2 percent in gain.
    constexpr double toleranceDecibels = 0.1;
    const auto response = settledResponse();
    const std::pair<double, double> decibelsAt[] = {
        {130.0, -9.10}, {800.0, 16.07}, {1150.0, 14.21}, {2000.0, -18.23}, {2900.0, -5.77}};
    for (const auto [hertz, decibels] : decibelsAt)
        EXPECT_NEAR(20.0 * std::log10(responseAt(response, hertz)), decibels, toleranceDecibels)
            << hertz << " Hz";
}

TEST_F(VowelUnit, WithoutMixOnlyTheLevelsRemain) {
    unit.setParameter(Param::mix, 0.0f);
    const double firstVowel = std::pow(10.0, -5.0 / 20.0);
    for (const auto [output, gain] : {std::pair{0.0f, 0.3016}, {0.5f, 0.5993}, {1.0f, 1.1907}}) {
        unit.setParameter(Param::output, output);
        // With no filtered signal in the mix, the first sample of the response is the whole gain.
        // At output 0.5 that is 0.5993 * 0.5623 = 0.337: the vowel's -5 dB applies even to the dry
        // signal.
        EXPECT_NEAR(settledResponse()[0] / (gain * firstVowel), 1.0, 0.02);
    }
}

TEST(HalfBand, DesignsTheKnownCoefficients) {
    const std::pair<double, std::vector<double>> cases[] = {
        {0.01, {0.5610986978791948, 0.9315419599631839}},
        {0.255, {0.13645686526777315, 0.582147996656276}},
        {0.1, {0.0798664262, 0.2838293449, 0.5453236511, 0.8344118915}}};
    for (const auto& [transition, expected] : cases) {
        // The length of the buffer tells the designer how many coefficients to work out, so it has
        // to match the expected list.
        std::vector<double> coefficients(expected.size());
        designHalfBand(coefficients, transition);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(coefficients[i], expected[i], 1e-10);
    }
}

} // namespace
} // namespace Kivo::test
