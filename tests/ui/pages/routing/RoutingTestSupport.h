/// What the tests of the routing page share: finding a component in a tree, and hearing a note
/// through the effects.
#pragma once

#include "support/Audio.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/EngineContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Kivo::test {

/// A short note and its tail, once what played before has died away: 1.5 s of the left channel.
inline Signal notePhrase(juce::AudioProcessor& processor) {
    playStereo(processor, 2.0, {});
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    note.addEvent(juce::MidiMessage::noteOff(1, 60), 8000);
    return playStereo(processor, 1.5, note).left;
}

/// The level of what tells two renders apart.
inline double differenceLevel(const Signal& a, const Signal& b) {
    Signal difference(std::min(a.size(), b.size()));
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = a[i] - b[i];
    return rms(difference);
}

/// A held note played block by block on a thread of its own, as a host's audio thread plays it,
/// until `stop` or the end of its scope.
class PlayingNote {
public:
    PlayingNote(juce::AudioProcessor& processor, int blockSize)
        : thread([this, &processor, blockSize] {
              juce::AudioBuffer<float> block(2, blockSize);
              juce::MidiBuffer midi;
              midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
              while (playing) {
                  processor.processBlock(block, midi);
                  midi.clear();
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~PlayingNote() { stop(); }

    void stop() {
        playing = false;
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> playing = true;
    std::thread thread;
};

} // namespace Kivo::test
