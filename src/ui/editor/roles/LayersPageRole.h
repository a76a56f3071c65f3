/// The calls of the shell into the layers page. For the message thread.
#pragma once

class LayersPageRole {
public:
    virtual ~LayersPageRole() = default;

    virtual void closeSampleEditor() {}
    /// -1 is Main, 0..15 the layers.
    virtual void selectLayer(int) {}
    virtual void selectOscillator(int) {}
};
