/// A processor that is ready to play, and a record of the messages that it sends.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace Kivo::test {

inline constexpr int processorBlockSize = 256;

/// Exactly this many frames, in blocks no longer than the host's; the left channel. `messages`
/// come at the very start.
inline Signal playFrames(juce::AudioProcessor& processor, size_t frames,
                         std::initializer_list<juce::MidiMessage> messages = {}) {
    juce::MidiBuffer midi;
    for (const auto& message : messages)
        midi.addEvent(message, 0);

    juce::AudioBuffer<float> block(2, processorBlockSize);
    Signal left;
    while (left.size() < frames) {
        const auto length = int(std::min(frames - left.size(), size_t(processorBlockSize)));
        block.setSize(2, length, true, false, true);
        processor.processBlock(block, midi);
        left.insert(left.end(), block.getReadPointer(0),
                    block.getReadPointer(0) + block.getNumSamples());
    }
    return left;
}

/// At least this long, in whole blocks of the host's length.
inline Signal play(juce::AudioProcessor& processor, double seconds,
                   std::initializer_list<juce::MidiMessage> messages = {}) {
    const auto blocks =
        std::max<size_t>(1, size_t(std::ceil(seconds * defaultRate / double(processorBlockSize))));
    return playFrames(processor, blocks * size_t(processorBlockSize), messages);
}

/// The key that a virtual-analog oscillator is playing, whose key 69 is 220 Hz.
inline double keyHeardIn(const Signal& sound) {
    return 69.0 + centsBetween(pitch(slice(sound, 0.1, 0.25)), 220.0) / 100.0;
}

inline juce::MidiMessage keyDown(int note) {
    return juce::MidiMessage::noteOn(1, note, uint8_t{100});
}

inline juce::MidiMessage keyUp(int note) {
    return juce::MidiMessage::noteOff(1, note);
}

inline juce::MidiMessage controller(int number, int value) {
    return juce::MidiMessage::controllerEvent(1, number, value);
}

inline std::unique_ptr<LumarAudioProcessor> makeProcessor() {
    auto processor = std::make_unique<LumarAudioProcessor>(false);
    processor->prepareToPlay(defaultRate, processorBlockSize);
    return processor;
}

inline juce::MemoryBlock stateOf(juce::AudioProcessor& processor) {
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return state;
}

inline void setState(juce::AudioProcessor& processor, const juce::MemoryBlock& state) {
    processor.setStateInformation(state.getData(), int(state.getSize()));
}

struct ProcessorTest : testing::Test, private juce::ActionListener {
    ProcessorTest() {
        processor->addActionListener(this);
        processor->getPresetIO().addActionListener(this);
    }

    Signal play(double seconds, std::initializer_list<juce::MidiMessage> messages = {}) {
        return test::play(*processor, seconds, messages);
    }

    /// The key that sounds now, after these messages.
    double heardNote(std::initializer_list<juce::MidiMessage> messages = {}) {
        return keyHeardIn(play(0.25, messages));
    }

    /// Waits for a message, and returns all that came since the last wait.
    std::vector<std::string> waitFor(const std::string& message) {
        EXPECT_TRUE(pumpUntil([&] { return std::ranges::count(messages, message) > 0; }))
            << message;
        return std::exchange(messages, {});
    }

    std::vector<std::string> messages;
    const std::unique_ptr<LumarAudioProcessor> processor = makeProcessor();
    OS& engine = processor->getEngine();
    OS_PRESET& image = engine.image();

private:
    void actionListenerCallback(const juce::String& message) override {
        messages.push_back(message.toStdString());
    }
};

} // namespace Kivo::test
