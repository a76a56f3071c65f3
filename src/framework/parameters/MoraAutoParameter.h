/// One row of the parameter table as the host sees it. The host calls it from any thread; its
/// change listeners are called on the message thread.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace Kivo {

class MoraAutomation;

class MoraAutoParameter final : public juce::AudioProcessorParameterWithID,
                                public juce::ChangeBroadcaster {
public:
    MoraAutoParameter(MoraAutomation& owner, int index);

    /// What hosts store the parameter by: its index, as decimal text.
    static juce::String idOf(int index) { return juce::String(index); }

    /// The field of the preset image that holds the value, or null.
    void* getTarget() const;

    float getValue() const override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText(float normalised, int maximumLength) const override;
    float getValueForText(const juce::String& text) const override;

    /// Posting a message is not safe on the audio thread, so this only notes that the value moved;
    /// the listeners hear of it from the next announceChange().
    void setValue(float normalised) override;
    void announceChange();

private:
    MoraAutomation& owner;
    const int index;
    std::atomic<bool> changed{false};
};

} // namespace Kivo
