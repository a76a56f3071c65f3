#include "dsp/effects/units/convolution/Impulse.h"
#include "dsp/effects/units/convolution/PartitionedConvolution.h"
#include "support/Clicks.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Kivo::test {
namespace {

using Param = fx::Impulse::Param;

/// The textbook sum, in double precision.
Signal convolveDirectly(Samples input, Samples response) {
    Signal output(input.size());
    for (size_t n = 0; n < input.size(); ++n) {
        double sum = 0.0;
        for (size_t k = 0; k < response.size() && k <= n; ++k)
            sum += double(response[k]) * input[n - k];
        output[n] = float(sum);
    }
    return output;
}

/// A room: noise that dies away exponentially.
Signal room(double seconds, uint32_t seed = 1) {
    auto response = noise(seconds, 0.5, seed);
    for (size_t i = 0; i < response.size(); ++i)
        response[i] *= float(std::exp(-6.9 * double(i) / double(response.size())));
    return response;
}

/// Feeds the input in calls of ever-changing lengths.
Signal convolveInCalls(PartitionedConvolution& convolution, Samples input, bool inPlace) {
    static constexpr int callLengths[] = {1, 44, 45, 7, 64, 13, 31, 2, 63};
    Signal output(input.begin(), input.end());
    Signal separate(input.size());
    size_t at = 0;
    for (int call = 0; at < input.size(); ++call) {
        const auto n =
            std::min(size_t(callLengths[call % std::size(callLengths)]), input.size() - at);
        const auto from = std::span(output).subspan(at, n);
        convolution.process(from, inPlace ? from : std::span(separate).subspan(at, n));
        at += n;
    }
    return inPlace ? output : separate;
}

TEST(PartitionedConvolution, EqualsTheDirectSumForAnyLengthWithoutLatency) {
    const auto input = noise(0.25, 0.5, 7);
    for (const size_t length : {1, 5, 63, 64, 65, 1000, 1024, 1025, 2100, 5000}) {
        SCOPED_TRACE(length);
        auto response = room(double(length) / defaultRate, uint32_t(length));
        response.resize(length);
        const auto expected = convolveDirectly(input, response);
        for (const bool inPlace : {false, true}) {
            PartitionedConvolution convolution(response);
            const auto actual = convolveInCalls(convolution, input, inPlace);
            EXPECT_LT(largestDifference(actual, expected), 2e-5 * (1 + peak(expected)));
        }
    }
}

TEST(PartitionedConvolution, ResetForgetsTheInput) {
    const auto response = room(0.1);
    PartitionedConvolution convolution(response);
    convolveInCalls(convolution, noise(0.1), false);
    convolution.reset();
    EXPECT_EQ(peak(convolveInCalls(convolution, silence(0.2), false)), 0.0);
}

/// The processor time of this thread, which a busy machine's other work does not add to.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

/// The engine calls a group every millisecond and the host asks for 512 frames at a time. Each
/// block's cost is the cheapest of a few passes over the same signal from the same state, so that
/// a block that another process on a busy machine interrupted does not count as slow, while a
/// block that is slow in itself (every pass does the same work there) still does.
TEST(PartitionedConvolution, ASixSecondStereoRoomCostsLittleInAnyHostBlock) {
    constexpr int hostBlock = 512;
    constexpr int passes = 3;
    constexpr double blockSeconds = hostBlock / defaultRate;
    const auto left = room(6.0, 1), right = room(6.0, 2);
    PartitionedConvolution convolutions[] = {PartitionedConvolution(left),
                                             PartitionedConvolution(right)};
    auto signal = noise(20.0, 0.5);
    auto out = Signal(size_t(hostBlock));

    std::vector<double> blockCost(signal.size() / hostBlock, 1e9);
    for (int pass = 0; pass < passes; ++pass) {
        for (auto& convolution : convolutions)
            convolution.reset();
        for (size_t block = 0; block < blockCost.size(); ++block) {
            const size_t start = block * hostBlock;
            const double begin = threadSeconds();
            for (int at = 0; at < hostBlock; at += subBlockSize) {
                const int n = std::min(subBlockSize, hostBlock - at);
                const auto in = std::span(signal).subspan(start + size_t(at), size_t(n));
                for (auto& convolution : convolutions)
                    convolution.process(in, std::span(out).subspan(size_t(at), size_t(n)));
            }
            blockCost[block] = std::min(blockCost[block], threadSeconds() - begin);
        }
    }
    const double slowest = *std::max_element(blockCost.begin(), blockCost.end());
    std::printf(
        "A 6 s stereo room: the slowest 512-frame block took %.3f ms, %.1f %% of its time\n",
        slowest * 1e3, 100 * slowest / blockSeconds);
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
    EXPECT_LT(slowest, 0.25 * blockSeconds);
#endif
}

/// A room of a single click, so that each stage shows in the first sample.
struct ImpulseRig {
    ImpulseRig() {
        unit.activate();
        for (const auto& [name, value] :
             std::initializer_list<std::pair<Param, float>>{{Param::dry, 0.0f},
                                                            {Param::wet, 1.0f},
                                                            {Param::preDelay, 0.0f},
                                                            {Param::highCut, 1.0f},
                                                            {Param::width, 0.5f},
                                                            {Param::gain, 0.5f},
                                                            {Param::inputWidth, 1.0f},
                                                            {Param::midBoost, 0.5f},
                                                            {Param::highBoost, 0.5f}})
            unit.setParameter(name, value);
        unit.activate(); // snaps the glides
        const Signal click{1.0f};
        unit.setImpulse(click, click);
    }

    StereoSignal play(StereoSignal signal) {
        forEachSubBlock(signal, [&](StereoBlock block, int) { unit.process(block); });
        return signal;
    }

    fx::Impulse unit;
};

constexpr double wetScale = 0.049881555; ///< the room's level at 0 dB
constexpr float halfPower = 0.70710677f;

TEST(Impulse, TheStagesShapeTheRoom) {
    const struct {
        Param param;
        float value;
        float left, right; ///< the first sample of each side, for a click on the left
    } cases[] = {
        {Param::gain, 0.5f, float(wetScale), 0},
        {Param::gain, 0.0f, 0, 0}, // -24 dB falls below the silent limit
        {Param::inputWidth, 0.0f, float(wetScale) * halfPower, float(wetScale) * halfPower},
        {Param::width, 0.0f, float(wetScale) / 2, float(wetScale) / 2},
        {Param::highCut, 0.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.param));
        ImpulseRig rig;
        rig.unit.setParameter(c.param, c.value);
        rig.unit.activate();
        const auto out = rig.play({impulse(0.01), silence(0.01)});
        EXPECT_NEAR(out.left[0], c.left, 1e-6);
        EXPECT_NEAR(out.right[0], c.right, 1e-6);
    }
}

/// With a room of one click the wet path is the tone stages alone; each is heard where it lies,
/// against the cookbook gains: a peak has its full gain at its centre, a shelf far below its
/// corner.
TEST(Impulse, TheBoostsAndCutsActWhereTheyLie) {
    const auto levelOf = [](std::initializer_list<std::pair<Param, float>> settings, double hz) {
        ImpulseRig rig;
        for (const auto& [name, value] : settings)
            rig.unit.setParameter(name, value);
        rig.unit.activate();
        const auto tone = sine(hz, 0.5, 0.5);
        const auto out = rig.play({tone, tone});
        return toDecibels(amplitudeAt(slice(out.left, 0.3, 0.5), hz));
    };
    const struct {
        Param param;
        float value;
        double hz, decibels; ///< against the flat room
    } cases[] = {
        {Param::midBoost, 1.0f, 500, 24},     // a peak at 500 Hz
        {Param::midBoost, 0.0f, 20, -24},     // at or below 0 dB, a low shelf
        {Param::midBoost, 0.75f, 5000, 0},    // a peak leaves the highs alone
        {Param::highBoost, 1.0f, 10000, 24},  // a peak at 10 kHz
        {Param::highBoost, 0.0f, 10000, -24}, // and a dip
        {Param::lowCut, 1.0f, 1000, -120},    // the second low-pass follows all of the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.param) << " at " << c.value << ", " << c.hz);
        const double flat = levelOf({}, c.hz);
        const double shaped = levelOf({{c.param, c.value}}, c.hz);
        if (c.decibels < -100)
            EXPECT_LT(shaped - flat, -60);
        else
            EXPECT_NEAR(shaped - flat, c.decibels, 0.3);
    }
}

/// The stages run at the internal rate whatever the host's, and take whole host blocks at once.
TEST(Impulse, AnyHostRateAndBlockPassesTheRoomWhole) {
    const struct {
        float rate;
        int block;
    } hosts[] = {{22050, 45}, {44100, 1024}, {96000, 512}, {192000, 2048}, {48000, 3000}};
    for (const auto& [rate, block] : hosts) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << block << " frames");
        ImpulseRig rig;
        rig.unit.setSampleRate(rate);
        rig.unit.setMaxBlockSize(block);
        const Signal click{1.0f};
        rig.unit.setImpulse(click, click);
        StereoSignal signal{noise(0.1, 0.5, 1), noise(0.1, 0.5, 2)};
        const auto input = signal;
        for (size_t at = 0; at < signal.left.size(); at += size_t(block)) {
            const auto n = std::min(size_t(block), signal.left.size() - at);
            rig.unit.process(
                {std::span(signal.left).subspan(at, n), std::span(signal.right).subspan(at, n)});
        }
        for (size_t i = 0; i < input.left.size(); ++i) {
            ASSERT_NEAR(signal.left[i], float(wetScale) * input.left[i], 1e-6) << i;
            ASSERT_NEAR(signal.right[i], float(wetScale) * input.right[i], 1e-6) << i;
        }
    }
}

TEST(Impulse, ThePreDelayHoldsBackOnlyTheRoom) {
    ImpulseRig rig;
    rig.unit.setParameter(Param::dry, 1.0f);
    rig.unit.setParameter(Param::preDelay, 0.5f);
    rig.unit.activate();
    const auto out = rig.play({impulse(0.6), silence(0.6)});
    EXPECT_EQ(out.left[0], 1.0f);
    EXPECT_EQ(onsetIndex(slice(out.left, 1.0 / defaultRate, 0.6)) + 1, 22050);

    for (const float stored : {2.0f, -1.0f}) { // held within the one-second ring
        rig.unit.setParameter(Param::preDelay, stored);
        EXPECT_TRUE(allFinite(rig.play({noise(1.1), noise(1.1, 1, 2)}).left));
    }
}

TEST(Impulse, WithoutARoomTheSoundPassesUntouched) {
    ImpulseRig rig;
    rig.unit.setImpulse({}, {});
    const StereoSignal input{noise(0.05), noise(0.05, 1, 2)};
    EXPECT_EQ(rig.play(input).left, input.left);

    rig.unit.deactivate();
    const Signal click{1.0f};
    rig.unit.setImpulse(click, click); // ignored while inactive
    EXPECT_EQ(rig.play(input).right, input.right);
}

TEST(Impulse, ALateRoomLengthensTheTail) {
    ImpulseRig rig;
    const int before = rig.unit.getTailSamples();
    Signal late(400, 0.0001f);
    late[300] = 0.5f;
    rig.unit.setImpulse(late, late);
    EXPECT_EQ(rig.unit.getTailSamples(), before + 300);
}

// A room is read and cut up on another thread, and may come while the unit already plays: it fades
// in, its room filling from silence, rather than switch the sound from passed to mixed at once.
TEST(Impulse, ARoomThatComesWhileTheSoundPlaysFadesInWithoutAClick) {
    const auto response = room(0.5);
    const auto tone = sine(220, 1.0, 0.5);
    const struct {
        const char* name;
        double arrives; ///< seconds into the sound, or before it
        float preDelay;
    } cases[] = {
        {"before the sound", -1.0, 0.0f}, {"after a block", 0.002, 0.0f}, {"late", 0.3, 0.0f},
        {"late, pre-delayed", 0.3, 0.1f}, {"later still", 0.6, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImpulseRig rig; // all room and no dry sound: the change is as large as it can be
        rig.unit.setImpulse({}, {});
        rig.unit.setParameter(Param::preDelay, c.preDelay);
        if (c.arrives < 0)
            rig.unit.setImpulse(response, response);
        StereoSignal sound{tone, tone};
        const auto arrival = size_t(std::max(0.0, c.arrives) * defaultRate);
        forEachSubBlock(sound, [&](StereoBlock block, int start) {
            if (c.arrives >= 0 && size_t(start) <= arrival &&
                arrival < size_t(start + block.size()))
                rig.unit.setImpulse(response, response);
            rig.unit.process(block);
        });
        const auto click = worstClick(sound.left, defaultRate, 0.05, 0.95);
        EXPECT_LT(click.decibels, 12.0) << "at " << click.seconds << " s";
        const auto fall = steepestFall(sound.left, defaultRate, 0.05, 0.95);
        EXPECT_LT(fall.decibels, -5.0) << "at " << fall.seconds << " s";
        EXPECT_GT(peak(slice(sound.left, 0.9, 1.0)), 0.001) << "the room sounds";
    }
}

} // namespace
} // namespace Kivo::test
