/// The calls of the shell into the layers page. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

class LayersPageRole {
public:
    virtual ~LayersPageRole() = default;

    virtual void closeSampleEditor() {}
    /// Opens the user's sample set of that name ("User Samples/Name") for the slot; an empty
    /// name starts a new one.
    virtual void showSampleEditor(int /*slot*/, const juce::String& /*name*/) {}
    /// -1 is Main, 0..15 the layers.
    virtual void selectLayer(int) {}
    virtual void selectOscillator(int) {}
    /// -1 for Main or none.
    virtual int getSelectedLayer() { return -1; }
};
