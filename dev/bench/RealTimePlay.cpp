#include "RealTimePlay.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"

#include <atomic>
#include <thread>

namespace Kivo::bench {
namespace {

constexpr int channelCount = 2;
constexpr int heldNotes = 8;

} // namespace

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
        const auto period = std::chrono::duration<double>(benchBlockSize / benchRate);
        const int attackBlocks = 4; // the saw's attack needs these to rise
        auto deadline = std::chrono::steady_clock::now();
        for (int i = 0; playing; ++i) {
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            block.clear();
            const auto start = std::chrono::steady_clock::now();
            processor->processBlock(block, midi);
            midi.clear();
            if (std::chrono::steady_clock::now() - start > period)
                ++result.lateBlocks;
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
        cutoff = int8_t(64 + result.commits % 64);
        processor->getEngine().update();
        ++result.commits;
    }
    playing = false;
    audio.join();
    processor->releaseResources();
    return result;
}

} // namespace Kivo::bench
