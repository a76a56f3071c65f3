/// The calls of the front panel into the header bar, the footer and the on-screen keyboard frame,
/// which are shown around the pages. Each does nothing until its panel overrides it. For the
/// message thread.
#pragma once

namespace juce {
class Component;
}

class HeaderRole {
public:
    virtual ~HeaderRole() = default;

    virtual juce::Component& getComponent() = 0;
    /// 60 times a second, also while a preset loads.
    virtual void timerStep() {}
    /// The preset name, navigation and like button after the engine's state has changed.
    virtual void refresh() {}
    virtual void updateUndoButtons() {}
    virtual void setLiked(bool) {}
    virtual void setLoadProgress(float /*zeroToOne*/) {}
};

class FooterRole {
public:
    virtual ~FooterRole() = default;

    virtual juce::Component& getComponent() = 0;
    /// 60 times a second, also while a preset loads: voices, CPU, MIDI light.
    virtual void timerStep() {}
    virtual void refreshInfoLine() {}
    /// The marks of the macros that modulate something.
    virtual void refreshMacroMarks() {}
};

class KeyboardRole {
public:
    virtual ~KeyboardRole() = default;

    virtual juce::Component& getComponent() = 0;
    /// Recolours the keys from the layers' key ranges.
    virtual void refreshKeyRanges() {}
    /// After the keyboard was shown or hidden, and after a bank load.
    virtual void layoutAgain() {}
};
