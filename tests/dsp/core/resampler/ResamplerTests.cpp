/*
 * Plays tones, clicks and constants through the sample-rate conversion and checks pitch, level,
 * delay and block handling. hostHears() acts as both host and engine: it learns from setInput()
 * how many internal samples a host block needs, renders them into the buffer that setOutput()
 * returns, and lets process() convert them. That order holds for each block, and the helper
 * carries its state from one block to the next.
 */
#include "dsp/core/resampler/SampleRateHelper.h"
#include "support/AllocationGuard.h"
#include "support/Audio.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

namespace Kivo {
namespace {

using namespace test;

/// One second of an engine that renders a sine at 44.1 kHz, heard by a host with uneven blocks.
Signal hostHears(double hertz, float hostRate, int maxBlock) {
    CSampleRateHelper helper;
    helper.setRates(hostRate, 44100.0f);
    helper.setMaxBlockSize(maxBlock);

    // The filler of 9.0 makes any output sample that is left unwritten stand out.
    Signal output(size_t(hostRate), 9.0f);
    std::minstd_rand random;
    int rendered = 0;
    const AllocationGuard guard;
    for (int done = 0, length = 0; done < std::ssize(output); done += length) {
        length = random() % 2 == 0 ? maxBlock : 1 + int(random() % unsigned(maxBlock));
        length = std::min(length, int(output.size()) - done);
        const int internalLength = helper.setInput(nullptr, length);
        EXPECT_LE(internalLength, helper.getMaxInternalBlockSize());
        float* buffer = helper.setOutput(&output[size_t(done)]);
        // Adding rather than assigning also checks that a null input leaves the buffer silent. The
        // count runs on across blocks, so the sine has no seams of its own.
        for (int i = 0; i < internalLength; ++i)
            buffer[i] += float(std::sin(2.0 * std::numbers::pi * hertz * rendered++ / 44100.0));
        helper.process();
    }
    EXPECT_EQ(guard.count(), 0);
    EXPECT_NEAR(rendered, 44100, 6);
    return output;
}

TEST(Resampler, KeepsPitchAndLevelWithoutAGlitchAtAnyRateAndBlockSize) {
    for (const float rate : {8000.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f})
        for (const int maxBlock : {1, 37, 4096}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz in blocks of " << maxBlock);
            const auto output = hostHears(220.0, rate, maxBlock);
            const auto steady = slice(output, 0.1, 1.0, rate);
            EXPECT_NEAR(amplitudeAt(steady, 220.0, rate), 1.0, 0.005);

            // Any two samples of a pure tone predict the third.
            const double twoCos = 2.0 * std::cos(2.0 * std::numbers::pi * 220.0 / rate);
            // The recurrence is x[i] = twoCos * x[i - 1] - x[i - 2], with twoCos about 1.970 at
            // 8000 Hz. A sample lost or repeated at a block's edge breaks it even where the
            // amplitude stays right.
            double worst = 0.0;
            for (size_t i = 2; i < steady.size(); ++i)
                worst =
                    std::max(worst, std::abs(steady[i] - twoCos * steady[i - 1] + steady[i - 2]));
            EXPECT_LT(worst, 1e-4);
        }
}

TEST(Resampler, FiltersWhatWouldAliasOnTheWayDown) {
    // 18000 Hz lies above the host's limit of 11025 Hz and would fold to 22050 - 18000 = 4050 Hz,
    // where the level is measured.
    const auto output = hostHears(18000.0, 22050.0f, 256);
    EXPECT_LT(toDecibels(amplitudeAt(output, 22050.0 - 18000.0, 22050.0)), -20.0);
}

TEST(Resampler, CarriesTheHostsInputThereAndBackUntilReset) {
    for (const auto& [rate, latency] : {std::pair{44100.0f, 0}, {48000.0f, 10}, {96000.0f, 17}}) {
        CSampleRateHelper helper;
        helper.setMaxBlockSize(512);
        helper.setRates(rate, 44100.0f);
        const auto pass = [&](Signal block) {
            helper.setInput(block.data(), 512);
            helper.setOutput(block.data());
            EXPECT_EQ(helper.process(), block.data());
            return block;
        };

        Signal click(512);
        click[100] = 1.0f;
        EXPECT_NEAR(peakIndex(pass(click)), 100 + latency, 1) << rate;
        // The ones fill the converters' memory, so the silent block after reset() would show any
        // remnant.
        EXPECT_NEAR(pass(Signal(512, 1.0f)).back(), 1.0, 1e-4);
        helper.reset();
        EXPECT_EQ(peak(pass(Signal(512))), 0.0);
    }
}

TEST(Resampler, ConvertsAnOversizedBlockInSlices) {
    // 2205 samples become 2205 * 48000 / 44100 = 2400. A limit of 64 is far below the input and a
    // limit of 4096 takes it whole, yet both must give the same samples.
    const auto input = sine(500.0, 0.05);
    const auto convert = [&](int maxInput) {
        CSampleRateConvert_32 converter;
        converter.configure(44100.0f, 48000.0f, maxInput);
        Signal output(size_t(converter.maxOutputFor(int(input.size()))));
        output.resize(size_t(converter.convertBlock(input, output.data())));
        return output;
    };
    EXPECT_NEAR(double(convert(64).size()), 2400.0, 1.0);
    EXPECT_LT(largestDifference(convert(64), convert(4096)), 1e-6);
}

} // namespace
} // namespace Kivo
