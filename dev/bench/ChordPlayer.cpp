/*
 * Sends the keys in the first block only, then renders one block after another at the pace of a
 * BlockClock until the destructor sets `stop` and joins the thread.
 */
#include "ChordPlayer.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "hosting/BlockClock.h"

#include <utility>

namespace Kivo::bench {

ChordPlayer::ChordPlayer(LumarAudioProcessor& played, std::vector<int> keys)
    : processor(played), keys(std::move(keys)) {
    thread = std::thread([this] { run(); });
}

ChordPlayer::~ChordPlayer() {
    stop = true;
    thread.join();
}

void ChordPlayer::run() {
    juce::AudioBuffer<float> block(2, benchBlockSize);
    juce::MidiBuffer midi;
    // Silence begins with the keys of an earlier player let go.
    if (keys.empty())
        midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    for (const int key : keys)
        midi.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
    hosting::BlockClock clock(benchRate, benchBlockSize);
    while (!stop) {
        processor.processBlock(block, midi);
        // Emptied so that the keys are not struck again; they stay held, even after this player
        // has gone.
        midi.clear();
        clock.waitForNextBlock();
    }
}

} // namespace Kivo::bench
