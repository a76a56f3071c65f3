#include "GroupFixture.h"

#include "dsp/effects/reverb/ReverbWrapper.h"
#include "support/AllocationGuard.h"

#include <random>

using namespace Kivo;
using namespace Kivo::test;

namespace {

struct ReverbUnit : GroupFixture {
    ReverbUnit() { add(FXId::reverb); }
};

} // namespace

/// A name that is not a model passes the sound dry, so the other bytes are tried with each model.
TEST_F(ReverbUnit, AnyStoredBytesUnderEveryModelGiveFiniteSoundWithoutAllocating) {
    std::mt19937 random(3);
    for (const auto& model : fx::ReverbWrapper::models) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            auto& stored = chain.reverb;
            for (auto& byte : mutableBytesOf(stored))
                byte = uint8_t(random());
            stored.model.assign(model.name);
            stored.enabled = 1;
            stored.mix = std::max<int8_t>(stored.mix, 20); // else all of it may be dry
            load();

            StereoSignal signal{noise(0.3, 0.3, 1), noise(0.3, 0.3, 2)};
            const AllocationGuard guard;
            playInPlace(signal);
            EXPECT_EQ(guard.count(), 0) << model.name;
            EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right)) << model.name;
            EXPECT_GT(largestDifference(signal.left, noise(0.3, 0.3, 1)), 0.0) << model.name;
        }
    }
}

/// The tank of the largest room answers a click only after its shortest line, 5147 samples; the
/// group must not fall asleep in the silence before that.
TEST_F(ReverbUnit, ASleepingGroupWaitsForTheFirstEchoOfTheTank) {
    auto& stored = chain.reverb;
    stored.model.assign("singularity");
    stored.enabled = 1;
    stored.mix = 127;
    stored.earlyLate = 127;
    stored.preDelay = 0;
    stored.decay = 100;
    load();

    auto click = noise(0.002, 0.5);
    click.resize(size_t(0.4 * defaultRate));
    StereoSignal signal{click, click};
    playInPlace(signal);
    EXPECT_LT(peak(slice(signal.left, 0.0, 0.1)), 1e-4);
    EXPECT_GT(rms(slice(signal.left, 0.12, 0.4)), 1e-3);
}
