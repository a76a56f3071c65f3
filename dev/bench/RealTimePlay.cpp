/*
 * Runs a processor on a thread that stands in for the audio device, in two measurements.
 * playUnderCommits paces blocks by the clock while the calling thread edits a control and commits
 * it, and counts late and silent blocks. measureSilentBlock plays a chord, lets it fade and times
 * the blocks that follow, first paced and then without pauses. Both prepare the processor before
 * the thread starts and join the thread before releasing resources.
 */
#include "RealTimePlay.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Kivo::bench {
namespace {

constexpr int channelCount = 2;
constexpr int heldNotes = 8;

} // namespace

// The audio thread writes blocks, dropped and lateBlocks while the calling thread writes commits,
// so no field has two writers, and the result is read only after the join. commitsPerSecond must
// lie between 1 and 1,000,000: zero can't be divided by, and a larger number makes the interval 0,
// so the commit loop would not advance.
RealTimeResult playUnderCommits(double seconds, int commitsPerSecond) {
    const auto processor = std::make_unique<LumarAudioProcessor>(true);
    processor->setRateAndBufferSizeDetails(benchRate, benchBlockSize);
    processor->prepareToPlay(benchRate, benchBlockSize);

    RealTimeResult result;
    std::atomic<bool> playing{true};
    std::thread audio([&] {
        juce::AudioBuffer<float> block(channelCount, benchBlockSize);
        juce::MidiBuffer midi;
        for (const int key : chordOf(heldNotes))
            midi.addEvent(juce::MidiMessage::noteOn(1, key, juce::uint8(100)), 0);
        // 512 frames at 44100 Hz last about 11.61 ms.
        const auto period = std::chrono::duration<double>(benchBlockSize / benchRate);
        const int attackBlocks = 4; // the saw's attack needs these to rise
        auto deadline = std::chrono::steady_clock::now();
        for (int i = 0; playing; ++i) {
            // The deadline moves on by whole periods from the start rather than from the current
            // time, so sleep errors don't add up. After a late block the sleep returns at once
            // until the thread has caught up.
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            block.clear();
            const auto start = std::chrono::steady_clock::now();
            processor->processBlock(block, midi);
            midi.clear();
            if (std::chrono::steady_clock::now() - start > period)
                ++result.lateBlocks;
            // Only exact zeros across the whole block count as dropped. Blocks 0 to 3 are exempt,
            // since the notes may not have risen yet.
            if (i >= attackBlocks && block.getMagnitude(0, benchBlockSize) == 0.0f)
                ++result.dropped;
            ++result.blocks;
            std::this_thread::sleep_until(deadline);
        }
    });

    // What a page does when a dial turns: change one control, then commit.
    auto& cutoff = processor->getEngine().image().layers.front().filters.front().cutoff;
    const auto interval = std::chrono::microseconds(1'000'000 / commitsPerSecond);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (auto next = std::chrono::steady_clock::now(); next < end; next += interval) {
        std::this_thread::sleep_until(next);
        // The value runs from 64 to 127 and starts over, so each commit carries a change from the
        // one before.
        cutoff = int8_t(64 + result.commits % 64);
        processor->getEngine().update();
        ++result.commits;
    }
    // The audio thread sees the flag after its current block and sleep. Joining it before
    // releaseResources keeps processBlock from running on a released processor.
    playing = false;
    audio.join();
    processor->releaseResources();
    return result;
}

SilentBlockCost measureSilentBlock(double seconds, const juce::File& presetFile,
                                   bool restsCheaply) {
    constexpr double chordSeconds = 1.0;
    /// The chord has rung out once the output has stayed below -90 dB for a second; a long
    /// reverb's tail takes some twenty seconds to get there.
    constexpr double silentSeconds = 1.0, longestRingOutSeconds = 60.0;
    // 1/32768 is about -90.3 dB.
    constexpr float silentPeak = 1.0f / 32768.0f;
    constexpr int chordKeys = 4;
    const auto processor = std::make_unique<LumarAudioProcessor>(true);
    processor->setRateAndBufferSizeDetails(benchRate, benchBlockSize);
    processor->prepareToPlay(benchRate, benchBlockSize);
    // A file that does not exist skips the load and leaves the initial sound. One that exists but
    // fails to load gives a cost of zeros, with nothing played.
    if (presetFile.existsAsFile() && !processor->getEngine().loadFxpFile(presetFile))
        return {};
    processor->getEngine().setRestsCheaply(restsCheaply);

    SilentBlockCost cost;
    std::thread([&] {
        juce::AudioBuffer<float> block(channelCount, benchBlockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(benchBlockSize / benchRate));
        const auto blocksOf = [](double length) {
            // Rounds down but gives at least one block: 1 s is 86 blocks, and 0 s is still 1.
            return std::max(1, int(length * benchRate / benchBlockSize));
        };
        // Gives the time spent in the processor's calls: on a thread alone on its core, that is
        // their processor time, without the thread's wake between blocks, which the thread's own
        // clock would count with them.
        const auto play = [&](int blocks, bool inRealTime) {
            std::chrono::steady_clock::duration inCalls{};
            auto deadline = std::chrono::steady_clock::now();
            for (int i = 0; i < blocks; ++i) {
                block.clear();
                const auto start = std::chrono::steady_clock::now();
                processor->processBlock(block, midi);
                inCalls += std::chrono::steady_clock::now() - start;
                // Events queued before a call of play go out with its first block only.
                midi.clear();
                if (inRealTime)
                    std::this_thread::sleep_until(deadline += period);
            }
            return std::chrono::duration<double>(inCalls).count();
        };
        // The silent blocks must be consecutive: one block at or above the threshold sets the
        // count back to 0. It takes 86 in a row to finish, and the loop gives up after 5167
        // blocks, about 60 s of audio. Playing one block at a time leaves that block's output in
        // the buffer to be measured.
        const auto ringOut = [&] {
            const int silentBlocks = blocksOf(silentSeconds);
            for (int blocks = 0, silent = 0;
                 silent < silentBlocks && blocks < blocksOf(longestRingOutSeconds); ++blocks) {
                play(1, false);
                silent = block.getMagnitude(0, benchBlockSize) < silentPeak ? silent + 1 : 0;
            }
        };
        // Below one second of timing, the chord gets one block and its release one more, with no
        // wait for silence, so a tail may still sound in the timed blocks.
        const bool quick = seconds < 1.0;
        for (const int key : chordOf(chordKeys))
            midi.addEvent(juce::MidiMessage::noteOn(1, key, juce::uint8(100)), 0);
        play(blocksOf(quick ? 0.0 : chordSeconds), false);
        // This is only queued here; the next play, in either branch, delivers it.
        midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        if (quick)
            play(1, false);
        else
            ringOut();

        const auto timed = [&](bool inRealTime) {
            const int blocks = blocksOf(seconds);
            // Mean microseconds per block; the sleeps of the paced run are not in it, because play
            // adds up the calls alone.
            return play(blocks, inRealTime) * 1e6 / blocks;
        };
        cost.realTimeUs = timed(true);
        cost.backToBackUs = timed(false);
    }).join();
    processor->releaseResources();
    return cost;
}

} // namespace Kivo::bench
