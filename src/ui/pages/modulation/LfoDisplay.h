/// The shape of one of the preset's LFOs, with a dot where it plays now. For the message thread.
#pragma once

#include "model/Modulators.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GUI_LFODisplay : public juce::Component {
public:
    GUI_LFODisplay(const juce::String& id, const USER_LFO_PRESET& lfo);

    /// Cycles 0..1, or -1 for none; repaints only when it moved by more than `tolerance`.
    void setLivePhase(float phase);
    /// The bipolar output, or -1 with no phase.
    void setLiveValue(float value);
    float getLivePhase() const { return livePhase; }
    float getLiveValue() const { return liveValue; }

    /// One cycle of the shape: -1..1 at a phase of 0..1. The random shape shows a fixed pattern.
    static float shapeAt(Kivo::PresetLfoShape shape, float phase);

    void paint(juce::Graphics& g) override;

    static constexpr float tolerance = 0.0001f;

private:
    const USER_LFO_PRESET& lfo;
    float livePhase = -1.0f, liveValue = -1.0f;
};
