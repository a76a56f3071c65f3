/// A processor that is ready to play, and a record of the messages that it sends.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>

namespace Kivo::test {

inline constexpr int processorBlockSize = 256;

/// The left channel. `messages` come at the very start.
inline Signal play(juce::AudioProcessor& processor, double seconds,
                   std::initializer_list<juce::MidiMessage> messages = {}) {
    juce::MidiBuffer midi;
    for (const auto& message : messages)
        midi.addEvent(message, 0);

    juce::AudioBuffer<float> block(2, processorBlockSize);
    Signal left;
    do {
        processor.processBlock(block, midi);
        left.insert(left.end(), block.getReadPointer(0),
                    block.getReadPointer(0) + processorBlockSize);
    } while (double(left.size()) < seconds * defaultRate);
    return left;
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
