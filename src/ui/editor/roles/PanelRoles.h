/// The calls of the front panel into the header bar, the footer and the on-screen keyboard frame,
/// which are shown around the pages. Each does nothing until its panel overrides it. For the
/// message thread.
#pragma once

#include <functional>

#include <functional>

namespace juce {
class ActionBroadcaster;
class Component;
class String;
} // namespace juce

class HeaderRole {
public:
    virtual ~HeaderRole() = default;

    virtual juce::Component& getComponent() = 0;
    /// Where the preset menu sends "save_preset" and the like to the front panel; null for none.
    virtual juce::ActionBroadcaster* getActionBroadcaster() { return nullptr; }
    /// 60 times a second, also while a preset loads.
    virtual void timerStep() {}
    /// The preset name, navigation and like button after the engine's state has changed.
    virtual void refresh() {}
    virtual void updateUndoButtons() {}
    /// Shows without notifying.
    virtual void setLiked(bool) {}
    virtual void setLoadProgress(float /*zeroToOne*/) {}
    /// The like button calls this; the front panel sets it once.
    std::function<void()> onLikeClicked;
    /// The preset name's tooltip, and the badge of the content pack that the preset comes from;
    /// an empty name clears the badge.
    virtual void showPresetProperties(const juce::String& /*tooltip*/,
                                      const juce::String& /*packName*/,
                                      const juce::String& /*packLogo*/) {}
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

/// The about page that the editor shows in place of the front panel.
class BackSideRole {
public:
    virtual ~BackSideRole() = default;

    virtual juce::Component& getComponent() = 0;
    /// Called when the user leaves the page.
    virtual void setOnClose(std::function<void()> onClose) = 0;
};
