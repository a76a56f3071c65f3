/// What the layers page asks of the sample editor that it shows over its own sections: open a set
/// for a slot, bind it to the oscillator that plays it, let go of that oscillator, hear edits at
/// once or not, re-read everything, and the meter step. The layers page makes it on first use
/// through the factory, without knowing its class. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class EditorContext;

namespace juce {
class Component;
}

class SampleEditorRole {
public:
    virtual ~SampleEditorRole() = default;

    virtual juce::Component& getComponent() = 0;

    /// Opens "User Samples/Name" (the name as an oscillator plays it) for the slot; an empty or
    /// unknown name leaves an empty set, a new one. The set open before is saved first.
    virtual void openSample(int slot, const juce::String& sampleName) = 0;
    /// The oscillator that plays the set; -1 for a layer that is not known.
    virtual void setOscillator(int layer, int slot) = 0;
    /// No oscillator plays the set any more.
    virtual void clearSelection() = 0;
    /// While on, every edit of the set reaches its oscillator a moment later.
    virtual void setLiveUpdate(bool on) = 0;
    virtual void refresh() = 0;
    /// With the layers page's meter timer.
    virtual void updateMeters() = 0;
};

/// Made in the sample editor's own folder.
std::unique_ptr<SampleEditorRole> makeSampleEditor(EditorContext& editor);
