/*
 * Drives the whole engine block by block and checks its timing, sound, tempo, locking and resets.
 * A block is cut into sub-blocks at the control ticks, and the events due are handled between
 * them. The engine has to be prepared before it sounds, and what is queued earlier waits. Later
 * tests hold the engine's lock from one thread while another asks for audio, or look at the state
 * that a run leaves behind.
 */
#include "framework/TestEngine.h"
#include "support/AllocationGuard.h"

#include <gmock/gmock.h>

#include <future>

namespace Kivo::test {
namespace {

using testing::ElementsAre;

TEST(Mora, RunsItsStagesInOrderAndCarriesTheTickAcrossBlocks) {
    TestEngine engine;
    engine.keepsDiary = true;
    engine.prepare(44100, 128);
    engine.playNote(60, 100, 50);
    engine.run(100, 100);
    engine.run(20, 20);
    engine.run(20, 20);
    // A tick comes every 44.1 samples. The note at 50 is handled at the boundary at 44, before
    // that boundary's tick. The first block ends 12 samples into a sub-block, so the next tick is
    // due after 32 more: 20 in the second block and 12 in the third.
    EXPECT_THAT(engine.diary,
                ElementsAre("pre 100", "tick", "render 44", "on", "tick", "render 44", "tick",
                            "render 12", "post 100", "end 100",         //
                            "pre 20", "render 20", "post 20", "end 20", //
                            "pre 20", "render 12", "tick", "render 8", "post 20", "end 20"));
}

TEST(Mora, TicksAThousandTimesASecondInSubBlocksOf44Or45) {
    TestEngine engine;
    engine.keepsDiary = true;
    engine.prepare(44100, 44090);
    engine.run(44090, 44090);
    const auto count = [&](const char* entry) { return std::ranges::count(engine.diary, entry); };
    // 999 whole sub-blocks make 99 * 45 + 900 * 44 = 44055 samples. The thousandth tick starts the
    // last one, which the end of the block cuts to 35, so it appears in neither count below.
    EXPECT_EQ(count("tick"), 1000);
    EXPECT_EQ(count("render 45"), 99);
    EXPECT_EQ(count("render 44"), 900);
    EXPECT_EQ(engine.getRenderedSamples(), 44090u);
}

TEST(Mora, PlaysTheSamePitchAndLevelAtEveryRateAndBlockSize) {
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
        for (const int blockSize : {1, 32, 333, 4096}) {
            SCOPED_TRACE(fmt::format("{} Hz, {} frames", rate, blockSize));
            TestEngine engine;
            engine.prepare(float(rate), blockSize);
            engine.playNote(69, 100, 0);
            const auto sound = engine.run(int(rate * 0.25), blockSize);
            const auto steady = slice(sound, 0.05, 0.25, rate);
            EXPECT_NEAR(centsBetween(pitch(steady, rate), 440.0), 0.0, 0.5);
            EXPECT_NEAR(amplitudeAt(steady, 440.0, rate), TestEngine::amplitude, 0.002);
            // A sine's steepest step is its amplitude times 2 pi * 440 / rate, and 2 pi * 440 is
            // about 2765. A click at a block's seam would exceed the margin of five percent.
            EXPECT_LT(largestStep(steady), 1.05 * TestEngine::amplitude * 2765 / rate);
        }
    }
}

TEST(Mora, SlicesABlockThatIsLongerThanAnnouncedAndKeepsItsEventsInPlace) {
    for (const float rate : {44100.0f, 96000.0f}) {
        TestEngine engine;
        engine.keepsDiary = true;
        engine.prepare(rate, 256);
        engine.send({{100, 0x90, 60, 100}, {3000, 0x90, 64, 100}, {9999, 0x90, 67, 100}});
        EXPECT_TRUE(allFinite(engine.run(5000, 5000)));

        // The note times count samples at 44100 Hz even when the host runs at 96000, where frame
        // 3000 becomes about 1378.
        const double scale = 44100.0 / rate;
        ASSERT_EQ(engine.noteOnTimes.size(), 3u);
        EXPECT_NEAR(double(engine.noteOnTimes[0]), 100 * scale, 2);
        EXPECT_NEAR(double(engine.noteOnTimes[1]), 3000 * scale, 2);
        EXPECT_NEAR(double(engine.noteOnTimes[2]), 5000 * scale, 2); // late: at the very end
    }
}

TEST(Mora, IsSilentUntilPreparedAndIgnoresImpossibleSettings) {
    TestEngine engine;
    // No other note is played in this test, so the sound after prepare shows that this one waited
    // in the queue.
    engine.playNote(69, 100, 0);
    for (const float rate : {0.0f, -1.0f, NAN, INFINITY})
        engine.setSampleRate(rate);
    engine.setBlockSize(-5);
    EXPECT_EQ(peak(engine.run(512, 512)), 0.0);

    engine.prepare(48000, 512);
    engine.setBlockSize(0);
    EXPECT_GT(peak(engine.run(4096, 512)), 0.2);
}

TEST(Mora, DoesNotAllocateWhileItPlays) {
    TestEngine engine;
    engine.prepare(48000, 256);
    std::array<float, 1000> left, right;
    float* outputs[] = {left.data(), right.data()};

    // The guard starts after prepare, whose allocations are allowed. The 1000 frames exceed the
    // announced 256, so the slicing of long blocks is covered as well.
    const AllocationGuard guard;
    engine.send({{0, 0x90, 60, 100}, {5, 0xb0, 74, 3}, {9, 0xe0, 0, 0}, {700, 0xb0, 123, 0}});
    engine.processBlock(nullptr, outputs, 1000);
    EXPECT_EQ(guard.count(), 0);
}

TEST(Mora, RendersWithDenormalsFlushedAndGivesTheHostItsModeBack) {
    constexpr uint32_t denormalsAreZero = 0x40;
    constexpr uint32_t ours = _MM_FLUSH_ZERO_MASK | denormalsAreZero | _MM_ROUND_MASK;
    TestEngine engine;
    engine.prepare(48000, 64);

    const uint32_t usual = FPUState::get();
    // The host's mode differs from the engine's in flushing, denormals and rounding, so that a
    // setting left untouched shows up in either check.
    _mm_setcsr((usual & ~ours) | _MM_ROUND_TOWARD_ZERO);
    const uint32_t hosts = FPUState::get();
    engine.run(256, 64);
    const uint32_t after = FPUState::get();
    // The usual mode returns before the expectations, so that a failure does not leave the later
    // tests with odd rounding.
    _mm_setcsr(usual);

    EXPECT_EQ(engine.modeInRender & ours, _MM_FLUSH_ZERO_ON | denormalsAreZero | _MM_ROUND_NEAREST);
    EXPECT_EQ(after, hosts);
}

TEST(Mora, FollowsTheHostTempoUnlessItIsUnusableOrOverridden) {
    // A setting of 0 follows the host, 140 replaces its tempo, and a negative one scales it: 90 *
    // 0.5 = 45. A setting of 5 is too low to use and leaves the host's 90. An unusable host tempo
    // gives 120.
    const struct {
        HostTimeInfo time;
        double setting, tempo;
    } cases[] = {
        {{0, 90, true}, 0, 90},    {{0, 90, false}, 0, 120},      {{0, 0.5, true}, 0, 120},
        {{0, NAN, true}, 0, 120},  {{0, INFINITY, true}, 0, 120}, {{0, 90, true}, 140, 140},
        {{0, 90, true}, -0.5, 45}, {{0, 90, true}, 5, 90},
    };
    for (const auto& [time, setting, tempo] : cases) {
        TestEngine engine;
        engine.prepare(44100, 64);
        engine.setHostTime(time);
        engine.setTempoOverride(setting);
        engine.run(64, 64);
        EXPECT_EQ(engine.getHostSync().tempo, tempo);
    }
}

TEST(Mora, SongPositionRunsOnWhileTheHostGivesNoNewOne) {
    TestEngine engine;
    engine.prepare(44100, 4410);
    // Each block lasts a tenth of a second, which is 0.1 quarter notes at 60 beats a minute. A
    // repeated or NAN position therefore moves on by 0.1, and a new one is taken as it is.
    const auto positionAfter = [&](double given) {
        engine.setHostTime({given, 60, true});
        engine.run(4410, 4410);
        return engine.getHostSync().quarterNotes;
    };
    EXPECT_DOUBLE_EQ(positionAfter(8), 8.0);
    EXPECT_DOUBLE_EQ(positionAfter(8), 8.1);
    EXPECT_DOUBLE_EQ(positionAfter(NAN), 8.2);
    EXPECT_DOUBLE_EQ(positionAfter(2), 2.0);
}

TEST(Mora, CanTickInNoteValuesAndPassInputThrough) {
    MoraPluginInfo info = lumarPluginInfo;
    // At 120 beats a minute a sixteenth lasts 5512.5 samples. Ticks start at 0, so 44000 frames
    // hold eight, and the ninth would come at 44100.
    info.controlRate = 1.0f / 16;
    info.instrument = false;
    TestEngine engine(info);
    engine.keepsDiary = true;
    engine.prepare(44100, 44000);

    auto left = sine(100, 1.0), right = left;
    float* channels[] = {left.data(), right.data()};
    // Input and output are the same buffers, so the sine must survive being rendered in place.
    engine.processBlock(channels, channels, 44000);
    EXPECT_EQ(std::ranges::count(engine.diary, "tick"), 8); // sixteenths at 120 beats a minute
    EXPECT_NEAR(amplitudeAt(slice(left, 0.1, 0.9), 100), 1.0, 0.001);
}

TEST(Mora, ALongLockFadesThenSilencesAndKeepsEventsForLater) {
    TestEngine engine;
    engine.prepare(44100, 64);
    engine.playNote(69, 100, 0);
    engine.run(4096, 64);

    // On one thread the blocks still get the lock, which shows the fade that precedes the wait.
    const auto timeToLock = [&engine] {
        const auto start = std::chrono::steady_clock::now();
        engine.lock();
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_GE(timeToLock(), std::chrono::milliseconds(20));
    const auto fade = engine.run(2048, 64);
    // The fade has to be smooth: still audible in the first 3 ms, free of jumps, and silent from
    // 20 ms on.
    EXPECT_LT(largestStep(fade), 0.02);
    EXPECT_GT(peak(slice(fade, 0.0, 0.003)), 0.1);
    EXPECT_LT(peak(slice(fade, 0.02, 0.04)), 0.001);

    // A holder that locks again waits no second time, and stays until its outermost unlock.
    EXPECT_LT(timeToLock(), std::chrono::milliseconds(20));
    engine.unlock();
    engine.playNote(81, 100, 0);
    // The lock was taken twice and released once, so this other thread is refused and returns
    // silence. The new note stays queued, which leaves one voice active until the final unlock
    // lets 880 Hz through.
    EXPECT_EQ(peak(std::async(std::launch::async, [&] { return engine.run(64, 64); }).get()), 0.0);
    EXPECT_EQ(engine.voices().active().size(), 1u);

    engine.unlock();
    EXPECT_GT(amplitudeAt(engine.run(8192, 64), 880.0), 0.2);
}

TEST(EngineLock, TheAudioThreadSitsOutAShortHolderButNotForEver) {
    EngineLock lock;
    const auto audioGetsIn = [&lock] {
        const bool entered = lock.tryEnterPatiently();
        if (entered)
            lock.exit();
        return entered;
    };

    lock.enter();
    // The holder waits here for the audio thread's answer while it keeps the lock, so a try
    // without a time limit would hang the test.
    EXPECT_FALSE(std::async(std::launch::async, audioGetsIn).get());
    lock.exit();

    // A busy machine may stall the holder past the limit, so one success in many tries will do.
    bool waitedItOut = false;
    for (int attempt = 0; attempt < 2000 && !waitedItOut; ++attempt) {
        std::atomic<bool> refused = false;
        lock.enter();
        auto audio = std::async(std::launch::async, [&] {
            // This first refusal proves that the audio thread is running and has met the taken
            // lock. The holder lets go only after that, 200 microseconds later, while the patient
            // try may be waiting.
            refused = !lock.tryEnter();
            return audioGetsIn();
        });
        while (!refused)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        lock.exit();
        waitedItOut = audio.get();
    }
    EXPECT_TRUE(waitedItOut);
}

TEST(Mora, TellsRegisteredModulesItsRatesAndResetsThem) {
    struct Probe : IDSPModule {
        void reset() override { ++resets; }
        using IDSPModule::hostSync, IDSPModule::sampleRate;
        int resets = 0;
    } kept, removed;

    MoraPluginInfo info = lumarPluginInfo;
    // With the fixed internal rate off, the module is told the host's 96000.
    info.fixedInternalRate = false;
    TestEngine engine(info);
    engine.addModule(kept);
    engine.addModule(removed);
    engine.removeModule(removed);
    engine.prepare(96000, 64);
    engine.playNote(60, 100, 0);
    // Two requests before the next run end in a single reset of the module.
    engine.resetAllModules(true);
    engine.resetAllModules(false);
    engine.send({});
    engine.run(256, 64);

    EXPECT_EQ(kept.sampleRate, 96000.0f);
    EXPECT_EQ(kept.hostSync, &engine.getHostSync());
    EXPECT_EQ(kept.resets, 1);
    EXPECT_EQ(removed.resets, 0);
    EXPECT_TRUE(engine.voices().active().empty()); // the queued note went with the reset
}

} // namespace
} // namespace Kivo::test
