/*
 * Runs the same two stress tests over a list of insert effects through their common interface. One
 * plays loud signals while controls jump and the effect is reset and restarted at random, and
 * looks for allocations and non-finite samples. The other checks what an effect does after its
 * memory has been given back.
 */
#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/dynamics/Puncher.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/Tool.h"
#include "dsp/effects/inserts/stereo/WideMono.h"
#include "support/AllocationGuard.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

#include <random>

namespace Kivo::test {
namespace {

using namespace fx;

// An empty fixture that only carries the effect's type. An effect added to the list gets both
// tests.
template <typename Effect>
class AnyInsertEffect : public ::testing::Test {};

using Effects =
    ::testing::Types<Compressor, Degrader, Distortion, FreqShifter, Fuzzer, Gate, Limiter, Magnetic,
                     Noise, Puncher, Razor, StereoEnhancer, Talkbox, Tool, Tube, WideMono>;
TYPED_TEST_SUITE(AnyInsertEffect, Effects);

TYPED_TEST(AnyInsertEffect, SurvivesLoudNoiseAndJumpingControlsWithoutAllocating) {
    TypeParam effect;
    effect.activate();
    std::mt19937 random(1);
    StereoSignal signal{noise(2.0, 8.0), sine(50.0, 2.0, 8.0)};

    // Memory may be taken in activate() but not from here on, not even by reset() or restart().
    const AllocationGuard guard;
    forEachSubBlock(signal, [&](StereoBlock block, int) {
        // Half of the values lie at the ends of the range.
        const float value = clamp01(std::uniform_real_distribution(-0.5f, 1.5f)(random));
        // The index runs to three times the number of parameters, so about two thirds of the calls
        // name none, and setParameter() must cope with them.
        effect.setParameter(int(random() % (3 * size_t(TypeParam::Param::count))), value);
        if (random() % 200 == 0)
            effect.reset();
        if (random() % 100 == 0)
            effect.restart(block.size());
        effect.process(block);
    });

    EXPECT_EQ(guard.count(), 0);
    EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right));
}

TYPED_TEST(AnyInsertEffect, IsSmallAndPassesTheSoundWhileItHasNoMemory) {
    // Large buffers must not sit inside the object.
    EXPECT_LT(sizeof(TypeParam), 1200u);

    TypeParam effect;
    effect.activate();
    effect.deactivate();
    // Effects that need no activation stay active even after deactivate().
    EXPECT_EQ(effect.isActive(), !effect.needsActivation());

    const auto input = noise(0.001);
    StereoSignal signal{input, input};
    // These calls must work without memory too. An inactive effect has to return the input bit for
    // bit, while an active one may change it.
    effect.reset();
    effect.restart(subBlockSize);
    effect.process({signal.left, signal.right});
    EXPECT_TRUE(effect.isActive() || signal.left == input);
}

} // namespace
} // namespace Kivo::test
