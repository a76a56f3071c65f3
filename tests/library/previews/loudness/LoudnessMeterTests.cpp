/*
 * Feeds synthetic 1 kHz tones to a loudness meter and compares its readings with values that can
 * be worked out by hand. A test describes its audio as segments of level and duration, render()
 * turns them into samples, and feed() passes those on in blocks. The meter must be prepared before
 * it is fed, and its readings cover everything since that prepare(). Other tests check how it
 * divides time into sub-blocks, how it weighs channels and what it reports for silence.
 */
#include "library/previews/loudness/LoudnessMeter.h"

#include "support/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Kivo {
namespace {

/// A 1 kHz sine at a level in dBFS that lasts so long.
struct Segment {
    // The level is that of the peak: 0 dBFS is amplitude 1.0.
    double dbfs, seconds;
};

/// Per channel, the segments that it plays one after the other.
using Programme = std::vector<std::vector<Segment>>;

juce::AudioBuffer<float> render(const Programme& channels, double rate) {
    int length = 0;
    // The first channel alone sets the length. The others must last as long, since the buffer is
    // not cleared and a shorter channel would end in undefined samples.
    for (const auto& segment : channels.front())
        length += static_cast<int>(std::lround(segment.seconds * rate));
    juce::AudioBuffer<float> audio(static_cast<int>(channels.size()), length);
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        int start = 0;
        for (const auto& segment : channels[channel]) {
            // Decibels become an amplitude here: -20 dBFS gives 10^(-20/20) = 0.1.
            const auto tone =
                test::sine(1000.0, segment.seconds, std::pow(10.0, segment.dbfs / 20.0), rate);
            // The tone's length and the rounded length above are worked out separately, so the
            // count is limited to the room that is left.
            const int count = std::min(static_cast<int>(tone.size()), length - start);
            audio.copyFrom(static_cast<int>(channel), start, tone.data(), count);
            start += count;
        }
    }
    return audio;
}

Programme stereo(std::vector<Segment> segments) {
    return {segments, segments};
}

/// Feeds the audio in blocks, calling `after` when each has been measured.
template <typename After>
void feed(LoudnessMeter& meter, const juce::AudioBuffer<float>& audio, int blockSize,
          After&& after) {
    for (int start = 0; start < audio.getNumSamples(); start += blockSize) {
        // The last block is shorter when the length is no multiple of the block size.
        const int length = std::min(blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block(audio.getNumChannels(), length);
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            block.copyFrom(channel, 0, audio, channel, start, length);
        meter.process(block);
        // The callback gets the number of samples measured so far, from which a test can tell the
        // time.
        after(start + length);
    }
}

void feed(LoudnessMeter& meter, const juce::AudioBuffer<float>& audio, int blockSize = 512) {
    feed(meter, audio, blockSize, [](int) {});
}

constexpr double tolerance = 0.1; // LU, as the published cases allow

struct Format {
    double rate;
    int hint;
};
constexpr Format formats[] = {{48000.0, 20}, {44100.0, 10}, {44100.0, 20}, {96000.0, 10}};

// The sine cases of EBU Tech 3341 for the integrated loudness, each expected at -23 LUFS (cases 1
// and 2 also read their level as momentary and short-term loudness).
TEST(LoudnessMeter, readsTheIntegratedLoudnessOfThePublishedSineCases) {
    struct Case {
        const char* name;
        Programme programme;
        double expected;
    };
    // Case 3 needs the gate: averaged over all 80 s it would read about -24.2, but -36 lies more
    // than 10 LU below that and drops out, which leaves -23. In case 5 nothing drops out: 40 s at
    // -26 and 20.1 s at -20 average to -23.0. In case 6 the last two channels count 1.41 times,
    // and the sum again comes to -23.0.
    const Case cases[] = {
        {"1", stereo({{-23, 20}}), -23.0},
        {"2", stereo({{-33, 20}}), -33.0},
        {"3", stereo({{-36, 10}, {-23, 60}, {-36, 10}}), -23.0},
        {"4", stereo({{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}), -23.0},
        {"5", stereo({{-26, 20}, {-20, 20.1}, {-26, 20}}), -23.0},
        {"6", {{{-28, 20}}, {{-28, 20}}, {{-24, 20}}, {{-30, 20}}, {{-30, 20}}}, -23.0},
    };
    for (const auto& format : formats) {
        for (const auto& [name, programme, expected] : cases) {
            SCOPED_TRACE(testing::Message() << "case " << name << " at " << format.rate);
            LoudnessMeter meter;
            // The channel count comes from the programme, as case 6 has five channels and the
            // others two.
            meter.prepare(static_cast<int>(programme.size()), 512, format.hint, format.rate);
            feed(meter, render(programme, format.rate));
            EXPECT_NEAR(meter.getIntegratedLoudness(), expected, tolerance);
        }
    }
}

TEST(LoudnessMeter, readsASteadyToneAsItsLevelInEveryWindow) {
    for (const double level : {-23.0, -33.0}) {
        LoudnessMeter meter;
        meter.prepare(2, 512, 20, 48000.0);
        // Twenty seconds fill even the three-second window many times over, so each window holds
        // nothing but the tone.
        feed(meter, render(stereo({{level, 20}}), 48000.0));
        EXPECT_NEAR(meter.getMomentaryLoudness(), level, tolerance);
        EXPECT_NEAR(meter.getShortTermLoudness(), level, tolerance);
        EXPECT_NEAR(meter.getMaxLoudness(), level, tolerance);
        EXPECT_NEAR(meter.getMaxShortTermLoudness(), level, tolerance);
    }
}

// Cases 9 and 12: bursts whose period is the window's length read a constant -23 LUFS once the
// window is full.
TEST(LoudnessMeter, holdsWindowsOfBurstsSteady) {
    struct Case {
        double high, low, window;
        bool momentary;
    };
    // The power averaged over one period gives the level: (1.34 * 0.01 + 1.66 * 0.001) / 3 =
    // 0.00502, or -23.0. The short bursts give (0.18 * 0.01 + 0.22 * 0.001) / 0.4 = 0.00505, also
    // within the tolerance.
    for (const auto& [high, low, window, momentary] :
         {Case{1.34, 1.66, 3.0, false}, Case{0.18, 0.22, 0.4, true}}) {
        std::vector<Segment> bursts;
        for (int i = 0; i < 20; ++i) {
            bursts.push_back({-20, high});
            bursts.push_back({-30, low});
        }
        LoudnessMeter meter;
        meter.prepare(2, 480, 20, 48000.0);
        // Both start beyond what the bursts can read, so the first reading replaces them.
        double lowest = 0.0, highest = -300.0;
        // Blocks of 480 samples are 10 ms long, so the reading is taken 100 times per second, at
        // many positions within a burst.
        feed(meter, render(stereo(bursts), 48000.0), 480, [&](int done) {
            // Until the window is full it also covers time before the start and reads too low. The
            // extra 0.1 s puts the first reading at 3.1 s or 0.5 s.
            if (done < (window + 0.1) * 48000.0)
                return;
            const double reading =
                momentary ? meter.getMomentaryLoudness() : meter.getShortTermLoudness();
            lowest = std::min(lowest, reading);
            highest = std::max(highest, reading);
        });
        EXPECT_NEAR(lowest, -23.0, tolerance);
        EXPECT_NEAR(highest, -23.0, tolerance);
    }
}

// The tone cases of EBU Tech 3342, which allow 1 LU.
TEST(LoudnessMeter, readsTheLoudnessRangeOfTonesInTurn) {
    struct Case {
        std::vector<Segment> segments;
        double range;
    };
    // The range spans the quiet and the loud tones that pass the gate. In the last case the
    // average is about -27, so the gate 20 LU below it removes -50, and -35 to -20 leaves 15. In
    // the case before, -40 stays, as the gate lies near -43.
    const Case cases[] = {
        {{{-20, 20}, {-30, 20}}, 10.0},
        {{{-20, 20}, {-15, 20}}, 5.0},
        {{{-40, 20}, {-20, 20}}, 20.0},
        {{{-50, 20}, {-35, 20}, {-20, 20}, {-35, 20}, {-50, 20}}, 15.0},
    };
    for (const auto& [segments, range] : cases) {
        LoudnessMeter meter;
        meter.prepare(2, 512, 10, 44100.0);
        feed(meter, render(stereo(segments), 44100.0));
        EXPECT_NEAR(meter.getLoudnessRange(), range, 1.0);
    }
}

TEST(LoudnessMeter, readsOneChannelOfAFullScaleSineThreeDecibelsLower) {
    const auto both = render(stereo({{0, 20}}), 44100.0);
    auto one = both;
    one.clear(1, 0, one.getNumSamples());
    LoudnessMeter meter;
    meter.prepare(2, 512, 10, 44100.0);
    feed(meter, both);
    EXPECT_NEAR(meter.getIntegratedLoudness(), 0.0, tolerance);
    // Preparing again must forget the first tone. If its 20 s still counted, the average power
    // would be 0.75 and the reading about -1.25.
    meter.prepare(2, 512, 10, 44100.0);
    feed(meter, one);
    EXPECT_NEAR(meter.getIntegratedLoudness(), -3.01, tolerance);
}

TEST(LoudnessMeter, givesTheSameResultsForAnyBlockLength) {
    const auto audio = render(stereo({{-30, 4}, {-12, 3}, {-40, 3}}), 44100.0);
    std::vector<std::vector<float>> results;
    // One sample at a time, exactly the prepared size, and blocks far larger than prepared. The
    // first run is the reference for the other two.
    for (const int blockSize : {1, 256, 100000}) {
        LoudnessMeter meter;
        meter.prepare(2, 256, 10, 44100.0);
        feed(meter, audio, blockSize);
        results.push_back({meter.getIntegratedLoudness(), meter.getMaxLoudness(),
                           meter.getShortTermLoudness(), meter.getRangeLow(),
                           meter.getRangeHigh()});
    }
    for (size_t i = 0; i < results.front().size(); ++i) {
        EXPECT_NEAR(results[1][i], results[0][i], 1e-3);
        EXPECT_NEAR(results[2][i], results[0][i], 1e-3);
    }
}

TEST(LoudnessMeter, leavesEveryResultEmptyForDigitalSilence) {
    // Five seconds exceed the longest window, so the results are empty because of the silence and
    // not for want of audio.
    juce::AudioBuffer<float> silence(2, 44100 * 5);
    silence.clear();
    LoudnessMeter meter;
    meter.prepare(2, 512, 10, 44100.0);
    feed(meter, silence);
    for (const float result :
         {meter.getIntegratedLoudness(), meter.getMaxLoudness(), meter.getMomentaryLoudness(),
          meter.getShortTermLoudness(), meter.getRangeLow(), meter.getRangeHigh()})
        EXPECT_EQ(result, LoudnessMeter::noValue);
}

TEST(LoudnessMeter, keepsTheRangeThatMusicLeftWhenSilenceFollowsIfAskedTo) {
    const auto music = render(stereo({{-20, 10}, {-30, 10}}), 44100.0);
    juce::AudioBuffer<float> silence(2, 44100 * 4);
    silence.clear();
    for (const bool skipSilence : {true, false}) {
        LoudnessMeter meter;
        meter.prepare(2, 512, 10, 44100.0);
        // Passing true makes the meter leave silent input out of the range.
        meter.setActive(skipSilence);
        feed(meter, music);
        const float low = meter.getRangeLow(), high = meter.getRangeHigh();
        // The same meter goes on without prepare(), so the silence follows directly on the music.
        feed(meter, silence);
        if (skipSilence) {
            EXPECT_EQ(meter.getRangeLow(), low);
            EXPECT_EQ(meter.getRangeHigh(), high);
        } else {
            // As the silence moves into the window, the window reads less than the quieter tone
            // did, and these readings pull the low end down.
            EXPECT_LT(meter.getRangeLow(), low);
        }
    }
}

TEST(LoudnessMeter, choosesAGridThatDividesTheRate) {
    struct Case {
        double rate;
        int hint;
        LoudnessMeter::Timing timing;
    };
    // The grid starts from the hint and must divide the rate: 22050 / 20 is not whole, so 30 is
    // taken, with 735 samples each. The other three values are 3 s, 0.4 s and 0.1 s counted in
    // sub-blocks, here 90, 12 and 3. A hint of 5 ends at 10.
    const Case cases[] = {
        {44100.0, 20, {20, 2205, 60, 8, 2}},
        {44100.0, 10, {10, 4410, 30, 4, 1}},
        {22050.0, 20, {30, 735, 90, 12, 3}},
        {44100.0, 5, {10, 4410, 30, 4, 1}},
        // No multiple of ten up to half the rate divides 1001.
        {1001.0, 20, {10, 100, 30, 4, 1}},
    };
    for (const auto& [rate, hint, expected] : cases) {
        LoudnessMeter meter;
        meter.prepare(2, 512, hint, rate);
        const auto& timing = meter.getTiming();
        EXPECT_EQ(timing.subBlocksPerSecond, expected.subBlocksPerSecond) << rate;
        EXPECT_EQ(timing.samplesPerSubBlock, expected.samplesPerSubBlock) << rate;
        EXPECT_EQ(timing.subBlocksInShortTerm, expected.subBlocksInShortTerm) << rate;
        EXPECT_EQ(timing.subBlocksInMomentary, expected.subBlocksInMomentary) << rate;
        EXPECT_EQ(timing.subBlocksPerHop, expected.subBlocksPerHop) << rate;
    }
}

TEST(LoudnessMeter, weighsTheSurroundChannelsMore) {
    // One tone in channel 2 counts as 1.0, in channel 3 as 1.41 (+1.49 dB).
    for (const auto& [channel, expected] : {std::pair{2, -3.01}, std::pair{3, -3.01 + 1.494}}) {
        // The other four channels stay silent and add no power, so the reading shows the weight of
        // the one that sounds.
        juce::AudioBuffer<float> audio(5, 44100 * 20);
        audio.clear();
        const auto tone = test::sine(1000.0, 20.0);
        audio.copyFrom(channel, 0, tone.data(), audio.getNumSamples());
        LoudnessMeter meter;
        meter.prepare(5, 512, 10, 44100.0);
        feed(meter, audio);
        EXPECT_NEAR(meter.getIntegratedLoudness(), expected, tolerance) << channel;
    }
}

} // namespace
} // namespace Kivo
