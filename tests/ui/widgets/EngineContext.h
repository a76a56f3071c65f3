/// A widget context over a real processor, as the editor gives it: its binder knows every host
/// parameter, and a commit updates the engine. Also how the tests play that processor.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "support/Audio.h"
#include "ui/widgets/TestContext.h"

namespace Kivo::test {

inline constexpr int engineBlockSize = 256;

/// The left channel of at least this long; `midi` goes to the first block and is then cleared.
inline Signal playLeft(juce::AudioProcessor& processor, double seconds, juce::MidiBuffer& midi) {
    juce::AudioBuffer<float> block(2, engineBlockSize);
    Signal left;
    while (double(left.size()) < seconds * defaultRate) {
        processor.processBlock(block, midi);
        midi.clear();
        left.insert(left.end(), block.getReadPointer(0), block.getReadPointer(0) + engineBlockSize);
    }
    return left;
}

/// Both channels, of at least this long; `midi` goes to the first block.
inline StereoSignal playStereo(juce::AudioProcessor& processor, double seconds,
                               juce::MidiBuffer midi = {}) {
    juce::AudioBuffer<float> block(2, engineBlockSize);
    StereoSignal played;
    while (double(played.left.size()) < seconds * defaultRate) {
        processor.processBlock(block, midi);
        midi.clear();
        for (auto [channel, out] : {std::pair{0, &played.left}, std::pair{1, &played.right}})
            out->insert(out->end(), block.getReadPointer(channel),
                        block.getReadPointer(channel) + engineBlockSize);
    }
    return played;
}

struct EngineContext : TestContext {
    explicit EngineContext(LumarAudioProcessor& played) : processor(played) {
        binder.addAutoParameters(processor);
    }

    void commit() override {
        TestContext::commit();
        processor.getEngine().update();
    }
    Mora* getEngine() override { return &processor.getEngine(); }

    LumarAudioProcessor& processor;
};

} // namespace Kivo::test
