/// A processor played in real time on a thread of its own, as a host plays it, while the test
/// edits the sound on the message thread; and how loud a click in what it played may be. The
/// thread plays at the real-time priority of a host's audio thread where the system allows it,
/// and marks the blocks that came out silent because the machine starved them (see
/// `StarvationWatch`, which watches whichever thread holds the engine).
#pragma once

#include "engine/ProcessorFixture.h"
#include "support/Clicks.h"
#include "support/Starvation.h"
#include "support/Timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace Kivo::test {

/// Above this a window's high band stands out from everything around it: a click. A sound's own
/// edges read below 6 dB.
inline constexpr double clickDecibels = 12.0;
/// A drop of more than half the level within a millisecond is a cut. The engine's fade reads
/// about -11 dB, a cut to silence at the waveform's peak -3 dB.
inline constexpr double cutDecibels = -5.0;

/// How a host brings its blocks: their length at its rate, for which the processor is prepared,
/// and how late a starved audio thread comes.
struct HostPace {
    int blockSize = processorBlockSize;
    double rate = defaultRate;
    std::chrono::milliseconds late{0}; ///< before every `lateEvery`-th block, on top of its time
    int lateEvery = 1;
};

class LivePlayer {
public:
    /// Starts at once with the messages in its first block.
    LivePlayer(LumarAudioProcessor& processor, std::initializer_list<juce::MidiMessage> messages,
               HostPace pace = {})
        : pace(pace), watch(*processor.getEngine().getCriticalRegion().scopedTryEnter().mutex()),
          audio([this, &processor, first = std::vector(messages)](std::stop_token stop) {
              play(processor, first, stop);
          }) {}

    /// Returns once this much has been played, or with a failure once the player has stopped
    /// playing for longer than anything the test waits for may take.
    void waitUntil(double seconds) const {
        const auto end = std::chrono::steady_clock::now() + eventLimit +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds - playedSeconds()));
        while (double(played.load()) < seconds * pace.rate) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the player stopped at " << playedSeconds() << " s, short of "
                              << seconds << " s";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    double playedSeconds() const { return double(played.load()) / pace.rate; }

    /// The thread that plays, as the system counts threads; 0 until it has begun.
    pid_t thread() const { return audioThread.load(); }

    /// After `finish`: whether a block that played any of this stretch came out silent because the
    /// machine starved it.
    bool starvedBetween(double from, double to) const {
        const auto first = size_t(std::max(0.0, from * pace.rate / pace.blockSize));
        const auto last = size_t(std::max(0.0, to * pace.rate / pace.blockSize));
        for (size_t block = first; block <= last && block < starved.size(); ++block)
            if (starved[block])
                return true;
        return false;
    }

    /// Plays on until this much has been played, then stops and hands the recording over.
    Signal finish(double seconds) {
        waitUntil(seconds);
        audio.request_stop();
        audio.join();
        return std::move(recording);
    }

private:
    void play(juce::AudioProcessor& processor, const std::vector<juce::MidiMessage>& first,
              std::stop_token stop) {
        audioThread = currentThread();
        playInRealTime();
        const int frames = pace.blockSize;
        juce::AudioBuffer<float> block(2, frames);
        juce::MidiBuffer midi;
        for (const auto& message : first)
            midi.addEvent(message, 0);
        const auto begin = std::chrono::steady_clock::now();
        int blocks = 0;
        for (size_t start = 0; !stop.stop_requested(); start += size_t(frames)) {
            std::this_thread::sleep_until(begin +
                                          std::chrono::duration<double>(double(start) / pace.rate));
            if (++blocks % pace.lateEvery == 0)
                std::this_thread::sleep_for(pace.late);
            watch.blockBegins();
            processor.processBlock(block, midi);
            starved.push_back(watch.blockEnds() && block.getMagnitude(0, frames) == 0.0f);
            midi.clear();
            recording.insert(recording.end(), block.getReadPointer(0),
                             block.getReadPointer(0) + frames);
            played = recording.size();
        }
    }

    const HostPace pace;
    StarvationWatch watch;
    std::vector<bool> starved; ///< silent because starved, by block
    Signal recording;
    std::atomic<size_t> played = 0;
    std::atomic<pid_t> audioThread = 0;
    std::jthread audio;
};

/// The processor's init sound made dark, so that no edge of its own hides a click, with its
/// first layer's release short enough that an ended note is soon gone.
struct LiveEditTest : ProcessorTest {
    LiveEditTest() { makeDark(engine); }

    static void makeDark(OS& engine) {
        constexpr int8_t darkCutoff = 30;
        engine.image().layers.front().filters.front().cutoff = darkCutoff;
        engine.update();
    }

    static void expectNoClick(const Signal& sound, double from, double to,
                              double rate = defaultRate) {
        const auto click = worstClick(sound, rate, from, to);
        EXPECT_LT(click.decibels, clickDecibels) << "at " << click.seconds << " s";
        const auto fall = steepestFall(sound, rate, from, to);
        EXPECT_LT(fall.decibels, cutDecibels) << "at " << fall.seconds << " s";
    }
};

/// No click and no cut in what a player played between two times. One at the edge of a block that
/// came out silent because the machine starved it says nothing about the product: it is reported,
/// and the stretches either side of it are judged.
inline void expectNoClickInPlaying(const LivePlayer& player, const Signal& sound, double from,
                                   double to, const std::string& what = {}) {
    constexpr double reach = 0.03; ///< of the detectors' windows, beyond the starved block
    if (to - from < reach)
        return;
    const auto click = worstClick(sound, defaultRate, from, to);
    const auto fall = steepestFall(sound, defaultRate, from, to);
    const bool clicked = click.decibels >= clickDecibels, cut = fall.decibels >= cutDecibels;
    const double at = clicked ? click.seconds : fall.seconds;
    constexpr double block = double(processorBlockSize) / defaultRate;
    if ((clicked || cut) && player.starvedBetween(at - block, at + block)) {
        std::printf("%s: not judged at %.3f s, where the machine starved the playing\n",
                    what.c_str(), at);
        expectNoClickInPlaying(player, sound, from, at - reach, what);
        expectNoClickInPlaying(player, sound, at + reach, to, what);
        return;
    }
    EXPECT_LT(click.decibels, clickDecibels) << what << ", at " << click.seconds << " s";
    EXPECT_LT(fall.decibels, cutDecibels) << what << ", at " << fall.seconds << " s";
}

/// The peak over a stretch of a recording.
inline double peakBetween(const Signal& sound, double from, double to) {
    return peak(slice(sound, from, to));
}

} // namespace Kivo::test
