/*
 * Plays a timed performance through a hosted plug-in into a stereo recording, measures clicks in
 * such recordings, and builds edited plug-in states to play. Both ways of playing share one block
 * player, which must be given its blocks in order from sample 0, as its place in the notes only
 * moves forward. Offline play applies states and parameter moves between blocks; real-time play
 * runs the blocks on a second thread and leaves changes to its callback. Edited states are
 * returned, not applied: the caller loads them or schedules them in a performance.
 */
#include "Performing.h"

#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"
#include "presets/upgrade/Conversions.h"
#include "support/Starvation.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace Kivo::test {
namespace {

constexpr int channelCount = 2;

ClickReading worse(ClickReading a, ClickReading b) {
    return a.decibels >= b.decibels ? a : b;
}

/// Plays a performance's notes block by block into a recording.
class Playback {
public:
    Playback(hosting::HostedPlugin& plugin, const Performance& performance, double rate,
             int blockSize)
        : plugin(plugin), performance(performance), rate(rate), blockSize(blockSize),
          total(size_t(std::lround(performance.seconds * rate))), order(performance.midi.size()),
          sound{Signal(total), Signal(total)}, block(channelCount, blockSize) {
        // In time order; messages of one time keep the order they were given in.
        std::iota(order.begin(), order.end(), size_t{0});
        std::ranges::sort(order, [&](size_t a, size_t b) {
            return std::pair(performance.midi[a].first, a) <
                   std::pair(performance.midi[b].first, b);
        });
    }

    size_t length() const { return total; }
    int64_t sampleOf(double seconds) const { return std::llround(seconds * rate); }

    /// The block that starts at this sample.
    void play(size_t start) {
        const int length = int(std::min(size_t(blockSize), total - start));
        const auto end = int64_t(start) + length;
        events.clear();
        // Takes the messages due before the block's end. At 48000 Hz with blocks of 512, a note at
        // 0.0125 s falls on sample 600, so the block from 512 takes it at offset 88. A time below
        // zero is clamped to offset 0; one at or past the performance's end is never sent.
        for (; nextMidi < order.size() && sampleOf(midi(nextMidi).first) < end; ++nextMidi)
            events.addEvent(
                midi(nextMidi).second,
                int(std::max<int64_t>(0, sampleOf(midi(nextMidi).first) - int64_t(start))));
        // Refers to the memory of `block` without copying, and is shorter when the total cuts the
        // last block off. It is cleared because it still holds the previous block's output, which
        // would otherwise go in as input.
        juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), channelCount, 0, length);
        view.clear();
        plugin.process(view, events);
        std::copy_n(view.getReadPointer(0), length, sound.left.begin() + std::ptrdiff_t(start));
        std::copy_n(view.getReadPointer(1), length, sound.right.begin() + std::ptrdiff_t(start));
    }

    // Moves the sound out, so it can be called once, on a player that is finished with.
    StereoSignal recording() && { return std::move(sound); }

private:
    const std::pair<double, juce::MidiMessage>& midi(size_t index) const {
        return performance.midi[order[index]];
    }

    hosting::HostedPlugin& plugin;
    const Performance& performance;
    double rate;
    int blockSize;
    // Stays declared before `sound`, whose channels are sized from it during construction.
    size_t total;
    std::vector<size_t> order;
    // Counts through `order`, not through the performance's own list.
    size_t nextMidi = 0;
    StereoSignal sound;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer events;
};

} // namespace

StereoSignal perform(hosting::HostedPlugin& plugin, const Performance& performance, double rate,
                     int blockSize) {
    Playback playback(plugin, performance, rate, blockSize);
    size_t nextMove = 0, nextState = 0;
    for (size_t start = 0; start < playback.length(); start += size_t(blockSize)) {
        const auto end = int64_t(start) + blockSize;
        // States go before moves, so that a move due in the same block lands on the new state.
        // Both act at the block's start: with blocks of 512, one due at sample 600 is applied
        // ahead of sample 512. Each list must be in time order, as a later entry holds back those
        // behind it.
        for (; nextState < performance.states.size() &&
               playback.sampleOf(performance.states[nextState].first) < end;
             ++nextState) {
            const auto& state = performance.states[nextState].second;
            plugin.instance().setStateInformation(state.getData(), int(state.getSize()));
        }
        for (; nextMove < performance.moves.size() &&
               playback.sampleOf(performance.moves[nextMove].seconds) < end;
             ++nextMove) {
            const auto& move = performance.moves[nextMove];
            plugin.instance().getParameters()[move.index]->setValue(move.value);
        }
        playback.play(start);
    }
    return std::move(playback).recording();
}

StereoSignal playLive(hosting::HostedPlugin& plugin, const Performance& performance, double rate,
                      int blockSize, const std::function<void()>& duringPlay) {
    Playback playback(plugin, performance, rate, blockSize);
    std::atomic<bool> started = false;
    std::thread audio([&] {
        // As a host's audio thread, which a machine busy with other work does not keep waiting.
        playInRealTime();
        const auto begin = std::chrono::steady_clock::now();
        for (size_t start = 0; start < playback.length(); start += size_t(blockSize)) {
            // Each deadline counts from the common beginning, so one late block does not delay all
            // that follow.
            std::this_thread::sleep_until(begin +
                                          std::chrono::duration<double>(double(start) / rate));
            playback.play(start);
            started = true;
        }
    });
    // Waits until the first block has been played, so the performance must last at least one
    // sample.
    while (!started)
        std::this_thread::yield();
    duringPlay();
    // The audio thread writes into the recording until it is joined, so only then may it be moved
    // out.
    audio.join();
    return std::move(playback).recording();
}

ClickReading worstClick(const StereoSignal& sound, double rate, double from, double to) {
    return worse(worstClick(sound.left, rate, from, to), worstClick(sound.right, rate, from, to));
}

ClickReading steepestFall(const StereoSignal& sound, double rate, double from, double to) {
    return worse(steepestFall(sound.left, rate, from, to),
                 steepestFall(sound.right, rate, from, to));
}

// Each channel is held against the same channel of both references.
ClickReading worstExcess(const StereoSignal& sound, const StereoSignal& reference,
                         const StereoSignal& otherReference, double rate, double from, double to) {
    return worse(worstExcess(sound.left, reference.left, otherReference.left, rate, from, to),
                 worstExcess(sound.right, reference.right, otherReference.right, rate, from, to));
}

juce::MemoryBlock editedSound(hosting::HostedPlugin& plugin,
                              const std::function<void(OS_PRESET&)>& edit) {
    const auto chunk = plugin.getChunk();
    auto image = std::make_unique<OS_PRESET>();
    InstanceRecords records;
    if (!decodeState(asBytes(chunk.getData(), chunk.getSize()), StateKind::bank, *image, records,
                     {})
             .ok())
        throw std::runtime_error("unreadable state");
    edit(*image);
    // The records decoded with the image go back in unchanged; `edit` sees only the image.
    const auto state = encodeState(StateKind::bank, *image, records);
    return {state.data(), state.size()};
}

juce::MemoryBlock darkInit(hosting::HostedPlugin& plugin,
                           const std::function<void(OS_PRESET&)>& edit) {
    // Starts from whatever the plug-in holds now, so it must still have its init sound. `edit`
    // runs last and may override the cutoff.
    return editedSound(plugin, [&](OS_PRESET& image) {
        // A dark saw hides nothing in its own edges.
        constexpr int8_t darkCutoff = 30;
        image.layers.front().filters.front().cutoff = darkCutoff;
        edit(image);
    });
}

juce::MemoryBlock initWithMainEffects(hosting::HostedPlugin& plugin, std::string_view reverbModel) {
    return darkInit(plugin, [&](OS_PRESET& image) {
        constexpr int8_t halfWet = 64;
        auto& chain = image.mainGroup().chain;
        chain.filter.enabled = 1;
        chain.delay.enabled = 1;
        chain.reverb.enabled = 1;
        chain.reverb.mix = halfWet;
        chain.reverb.model.assign(reverbModel);
        // Comes after the flags are set, since the chain is rebuilt from them.
        rebuildFxChainFromFlags(image);
    });
}

// The first exact match wins; an unknown name gives -1, which must not be used as a move's index.
int parameterIndex(hosting::HostedPlugin& plugin, const juce::String& name) {
    const auto& parameters = plugin.instance().getParameters();
    for (int index = 0; index < parameters.size(); ++index)
        if (parameters[index]->getName(64) == name)
            return index;
    return -1;
}

} // namespace Kivo::test
