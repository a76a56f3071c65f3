/// Plays a held chord through a processor on a thread of its own, as a host does, and counts the
/// blocks that came out silent after the chord had started to sound. The thread plays at the
/// real-time priority of a host's audio thread where the system allows it; a silent block that
/// the machine starved (see `StarvationWatch`, which watches whichever thread holds the engine)
/// is counted apart.
#pragma once

#include "support/Starvation.h"

#include "engine/LumarAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace Kivo::test {

class HeldChordPlayer {
public:
    HeldChordPlayer(LumarAudioProcessor& played, int blockSize)
        : processor(played), block(blockSize),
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

    std::atomic<int> blocks = 0, silentBlocks = 0, lastSilentBlock = 0;
    /// Silent blocks of a starved turn, which say nothing about the product.
    std::atomic<int> starvedSilentBlocks = 0;

private:
    static constexpr int soundingAfter = 20; ///< blocks, for the attack

    void run() {
        playInRealTime();
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        for (const int key : {48, 55, 60, 64})
            midi.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        while (!stop) {
            watch.blockBegins();
            processor.processBlock(buffer, midi);
            const bool starved = watch.blockEnds();
            midi.clear();
            const bool silent = buffer.getMagnitude(0, 0, block) < 1e-4f;
            if (const int played = ++blocks; silent) {
                lastSilentBlock = played;
                if (played > soundingAfter)
                    ++(starved ? starvedSilentBlocks : silentBlocks);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LumarAudioProcessor& processor;
    const int block;
    StarvationWatch watch;
    std::atomic<bool> stop = false;
    std::thread thread;
};

} // namespace Kivo::test
