/// The calls of the shell into the modulation page. For the message thread.
#pragma once

class ModulationPageRole {
public:
    virtual ~ModulationPageRole() = default;

    virtual void refreshMatrix() {}
    /// The LFO displays and depth sliders, 60 times a second while the page shows.
    virtual void updateLiveValues() {}
};
