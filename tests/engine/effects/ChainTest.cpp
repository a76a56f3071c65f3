#include "GroupFixture.h"

#include <future>
#include <thread>

using namespace Kivo;
using namespace Kivo::test;

namespace {

struct Chain : GroupFixture {
    /// Longer than a unit takes to come in or go out.
    static constexpr int glideFrames = int(FXChain::glideSeconds * referenceRate) + 2 * tickFrames;

    Chain() {
        runner.attach(FXId::delay, doubler);
        runner.attach(FXId::reverb, adder);
        runner.attach(FXId::insert1, muter);
        chain.delay.enabled = chain.reverb.enabled = chain.inserts[0].properties.enabled = 1;
        doubler.factor = 2.0f;
        adder.offset = 1.0f;
        muter.factor = 0.0f;
        for (auto* effect : {&doubler, &adder, &muter})
            effect->activate();
    }

    void setOrder(std::vector<const char*> names, std::optional<int> count = {}) {
        std::ranges::copy(names, chain.properties.slotIds.begin());
        chain.properties.count = int8_t(count.value_or(names.size()));
        runner.rebuild();
    }

    Signal run(const Signal& mono) {
        StereoSignal signal{mono, mono};
        inTicks(signal, [&](StereoBlock block) { awake = runner.process(block, tempo); });
        return signal.right;
    }

    SpyEffect doubler, adder, muter;
    GroupMeters meters;
    FXChain runner{setup, meters};
    bool awake = false;
};

} // namespace

TEST_F(Chain, RunsTheUnitsThatTheRecordNamesInItsOrder) {
    const struct {
        std::vector<const char*> names;
        std::optional<int> count;
        float expected;
    } cases[] = {
        {{"delay", "reverb"}, {}, 7},
        {{"REVERB", "Delay"}, {}, 8},
        {{"delay", "delay", "nonsense", "reverb"}, {}, 7},
        {{"delay"}, 0, 3},
        {{"delay"}, -5, 3},
        {{"reverb", "delay"}, 127, 8},
    };
    meters.metering = true;
    for (const auto& c : cases) {
        setOrder(c.names, c.count);
        EXPECT_EQ(run(Signal(glideFrames, 3.0f)).back(), c.expected) << c.names[0];
    }
}

TEST_F(Chain, AUnitGlidesIntoAndOutOfAChainThatPlays) {
    setOrder({"reverb"});
    EXPECT_EQ(run({1.0f})[0], 2.0f) << "a chain that has rung out takes a unit at once";

    // The doubler comes in behind the adder: from 2 to 4, smoothly.
    setOrder({"reverb", "delay"});
    const auto joining = run(Signal(glideFrames, 1.0f));
    EXPECT_NEAR(joining.front(), 2.0f, 0.02f);
    EXPECT_EQ(joining.back(), 4.0f);
    EXPECT_LT(largestStep(joining), 4.0 / double(glideFrames) * 2.0);

    // An edit that takes it out first lets it glide back to 2 while the blocks come.
    const FXId doubled[] = {FXId::delay};
    auto faded = std::async(std::launch::async, [&] { runner.fadeOut(doubled); });
    Signal leaving;
    while (faded.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        const auto block = run(Signal(tickFrames, 1.0f));
        leaving.insert(leaving.end(), block.begin(), block.end());
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    setOrder({"reverb"});
    const auto after = run(Signal(tickFrames, 1.0f));
    leaving.insert(leaving.end(), after.begin(), after.end());
    ASSERT_GT(leaving.size(), size_t(glideFrames) / 2);
    EXPECT_EQ(leaving.back(), 2.0f);
    EXPECT_LT(largestStep(leaving), 4.0 / double(glideFrames) * 2.0);

    // With no blocks coming the edit goes ahead once it has seen none for a while, where a wait
    // for the glide would never end; the bound, far beyond that while, leaves a loaded machine
    // room.
    setOrder({"reverb", "delay"});
    const auto start = std::chrono::steady_clock::now();
    runner.fadeOut(doubled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(Chain, AUnitThatIsOffOnlyKeepsTime) {
    setOrder({"delay", "reverb"});
    chain.delay.enabled = 0;
    instance.mainReverbLock.bits = SectionLock::lockedBit;
    EXPECT_EQ(run({3.0f})[0], 4.0f);

    instance.mainReverbLock.bits = SectionLock::globalOffBit;
    EXPECT_EQ(run(Signal(glideFrames, 3.0f)).back(), 3.0f) << "the reverb glides out";
    EXPECT_EQ(doubler.skipped, 1 + glideFrames);
    EXPECT_GT(adder.skipped, 0);
}

TEST_F(Chain, SleepsAfterTheWholeTailAndWakesOnTheFirstSample) {
    setOrder({"delay"});
    doubler.tail = 4410;
    run(silence(0.1));
    EXPECT_EQ(doubler.processed, 0);

    auto click = silence(0.3);
    click[100] = 0.25f;
    EXPECT_EQ(run(click)[100], 0.5f);
    EXPECT_FALSE(awake);
    EXPECT_GT(doubler.processed, 4410 + tickFrames);
    EXPECT_LE(doubler.processed, 4410 + 2 * tickFrames);

    // The main group too, unless a unit in it sounds by itself between the notes; then every
    // group stays awake once woken.
    for (const int group : {0, mainFxGroup}) {
        SCOPED_TRACE(group);
        setup.group = group;
        doubler.sounding = false;
        run(click);
        EXPECT_FALSE(awake);
        doubler.sounding = true;
        run(click);
        run(silence(1.0));
        EXPECT_TRUE(awake);
    }
}

TEST_F(Chain, ASplitDistortionTreatsOnlyTheMiddleBand) {
    const auto gainAt = [&](double hertz) {
        return amplitudeAt(slice(run(sine(hertz, 0.6)), 0.4, 0.6), hertz);
    };
    setOrder({"insert1"});
    chain.properties.positions[0] = {
        .split = 1, .lowSplit = 38, .highSplit = 102}; // 130 Hz and 4.28 kHz
    EXPECT_EQ(gainAt(30), 0.0);                        // the other types are never split

    chain.inserts[0].properties.type = InsertType::distortion;
    EXPECT_NEAR(gainAt(30), 1.0, 0.01);
    EXPECT_NEAR(gainAt(130), 0.5, 0.01);
    EXPECT_LT(gainAt(750), 0.005);
    EXPECT_NEAR(gainAt(4280), 0.5, 0.01);
    EXPECT_NEAR(gainAt(15000), 1.0, 0.01);

    // A second insert finds the shared glide at rest, and must still be tuned.
    runner.attach(FXId::insert2, muter);
    chain.inserts[1].properties = chain.inserts[0].properties;
    setOrder({"insert2"});
    EXPECT_NEAR(gainAt(130), 0.5, 0.01);
}

TEST_F(Chain, MetersAndTapsFollowTheBus) {
    setOrder({"delay", "reverb"});
    meters.metering = true;
    meters.growTaps(meters.makeTapRoom());
    auto& taps = *meters.tapsOf(FXId::delay);
    taps.mode = FXUnitTaps::Mode::outputOnly;

    run(Signal(2048, 0.25f));
    EXPECT_EQ(meters.chainLevels[0].left, 0.25f);
    EXPECT_EQ(meters.chainLevels[1].left, 0.5f);
    EXPECT_EQ(meters.chainLevels[2].right, 1.5f);
    EXPECT_EQ(taps.input.getNumReady(), 0);
    EXPECT_EQ(taps.output.getNumReady(), 4);
    EXPECT_EQ(taps.output.readPeak(), 0.5f);

    taps.mode = FXUnitTaps::Mode::inputOutputAndDifference;
    run(Signal(2048, 0.25f));
    EXPECT_EQ(taps.difference.getNumReady(), 4);
    EXPECT_NEAR(taps.difference.readPeak(), 0.7 * 0.25, 0.01); // of the blended trace
}
