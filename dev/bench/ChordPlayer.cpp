#include "ChordPlayer.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"

#include <chrono>

namespace Kivo::bench {

ChordPlayer::ChordPlayer(LumarAudioProcessor& played) : processor(played) {
    thread = std::thread([this] { run(); });
}

ChordPlayer::~ChordPlayer() {
    stop = true;
    thread.join();
}

void ChordPlayer::run() {
    juce::AudioBuffer<float> block(2, benchBlockSize);
    juce::MidiBuffer midi;
    for (const int key : {48, 55, 60, 64})
        midi.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
    const auto blockTime = std::chrono::microseconds(int(1e6 * benchBlockSize / benchRate));
    while (!stop) {
        processor.processBlock(block, midi);
        midi.clear();
        std::this_thread::sleep_for(blockTime);
    }
}

} // namespace Kivo::bench
