/// One cycle of an effect group's LFO, with a dot where it plays now. For the message thread.
#pragma once

#include "model/effects/FxGroupPreset.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GUI_GroupLfoDisplay : public juce::Component {
public:
    GUI_GroupLfoDisplay(const juce::String& id, const FX_GROUP_LFO_PRESET& lfo);

    /// Cycles 0..1, or -1 for none; repaints only when it moved.
    void setLivePhase(float phase);
    /// The output, -1..1; the random shape draws it where the phase is.
    void setLiveValue(float value);
    float getLivePhase() const { return livePhase; }

    /// The shape at a phase 0..1, -1..1; the random shape shows a fixed pattern.
    static float shapeAt(Kivo::LfoShape shape, float phase);

    void paint(juce::Graphics& g) override;

private:
    const FX_GROUP_LFO_PRESET& lfo;
    float livePhase = -1.0f, liveValue = -1.0f;
};
