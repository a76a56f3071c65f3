/// Plays a held chord through a processor on a thread of its own, as a host does, with the
/// messages that a test sends it, and counts the blocks that came out silent after the chord had
/// started to sound. The thread plays at the
/// real-time priority of a host's audio thread where the system allows it; a silent block that
/// the machine starved (see `StarvationWatch`, which watches whichever thread holds the engine)
/// is counted apart.
#pragma once

#include "support/Starvation.h"

#include "engine/LumarAudioProcessor.h"
#include "hosting/BlockClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

namespace Kivo::test {

/// How the player's blocks follow each other.
enum class ChordPace {
    /// Each after the last and a rest of 2 ms: a little faster than they would play out.
    eager,
    /// Each when it is due, as a sound card's callback comes, so that a late block shows as a gap.
    soundCard,
};

class HeldChordPlayer {
public:
    HeldChordPlayer(LumarAudioProcessor& played, int blockSize, ChordPace pace = ChordPace::eager)
        : processor(played), block(blockSize), pace(pace),
          watch(*played.getEngine().getCriticalRegion().scopedTryEnter().mutex()) {
        thread = std::thread([this] { run(); });
    }
    ~HeldChordPlayer() { finish(); }

    void finish() {
        stop = true;
        if (!thread.joinable())
            return;
        thread.join();
        if (starvedSilentBlocks > 0)
            std::printf("%d silent blocks in turns that the machine starved\n",
                        starvedSilentBlocks.load());
    }
    bool sounding() const { return blocks > soundingAfter; }
    /// Any thread: the message goes into the next block, at its start.
    void send(const juce::MidiMessage& message) {
        const std::scoped_lock hold(sendLock);
        sent.addEvent(message, 0);
    }
    /// The longest time from the start of one block to the start of the next, which a machine
    /// that keeps the thread from its core lengthens too.
    std::chrono::nanoseconds longestGap() const { return std::chrono::nanoseconds(longestGapNs); }
    /// The longest that a block's call took, of the calls in which the thread had its core: it
    /// waited for none, and it ran for most of the call or went to sleep in it, as on a lock.
    std::chrono::nanoseconds longestCall() const { return std::chrono::nanoseconds(longestCallNs); }

    std::atomic<int> blocks = 0, silentBlocks = 0, lastSilentBlock = 0;
    /// Silent blocks of a starved turn, which say nothing about the product.
    std::atomic<int> starvedSilentBlocks = 0;

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int soundingAfter = 20; ///< blocks, for the attack
    static constexpr std::chrono::milliseconds eagerRest{2};

    void run() {
        playInRealTime();
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        for (const int key : {48, 55, 60, 64})
            midi.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        hosting::BlockClock dueTimes(processor.getEngine().getHostSampleRate(), block);
        auto lastStart = Clock::now();
        while (!stop) {
            const auto start = Clock::now();
            if (blocks > 0)
                longestGapNs = std::max<int64_t>(longestGapNs, (start - lastStart).count());
            lastStart = start;
            {
                const std::scoped_lock hold(sendLock);
                midi.addEvents(sent, 0, -1, 0);
                sent.clear();
            }
            const auto self = currentThread();
            const auto sleptBefore = timesSlept(self);
            const auto ranBefore = ranOnACore(self);
            watch.blockBegins();
            processor.processBlock(buffer, midi);
            const bool starved = watch.blockEnds();
            const auto call = Clock::now() - start;
            // A machine that takes the core from under the thread shows neither a wait nor a run.
            const bool heldOff = (ranOnACore(self) - ranBefore) * 2 < call;
            if (!starved && (!heldOff || timesSlept(self) != sleptBefore))
                longestCallNs = std::max<int64_t>(longestCallNs, call.count());
            midi.clear();
            const bool silent = buffer.getMagnitude(0, 0, block) < 1e-4f;
            if (const int played = ++blocks; silent) {
                lastSilentBlock = played;
                if (played > soundingAfter)
                    ++(starved ? starvedSilentBlocks : silentBlocks);
            }
            if (pace == ChordPace::soundCard)
                dueTimes.waitForNextBlock();
            else
                std::this_thread::sleep_for(eagerRest);
        }
    }

    LumarAudioProcessor& processor;
    const int block;
    const ChordPace pace;
    StarvationWatch watch;
    std::mutex sendLock;
    juce::MidiBuffer sent;
    std::atomic<int64_t> longestGapNs = 0, longestCallNs = 0;
    std::atomic<bool> stop = false;
    std::thread thread;
};

} // namespace Kivo::test
