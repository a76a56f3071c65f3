/// The engine's state, held by the message thread for the moments when the whole editor reads the
/// image: while it is built, while it is put into a window or taken out of one (every control
/// then looks at its field again) and while it takes itself apart. A load on the preset worker or
/// a state set by the host waits meanwhile, and the editor waits for one that is under way, but
/// not for a content tool, which holds the state for its whole run. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

class OS;

/// An empty component at the back of the editor. JUCE tells a component of a new parent before
/// its children, and the children from the front to the back, so the editor takes the state when
/// it hears and this one, the last to hear, gives it up again.
class EditorStateHold final : public juce::Component {
public:
    /// Takes the state at once: the editor is being built.
    explicit EditorStateHold(OS& engine);

    /// Puts this at the back of the editor.
    void addTo(juce::Component& editor);
    /// After the building.
    void release();
    /// The editor hears of a new parent; the controls follow.
    void holdWhileChildrenFollow();
    /// The editor goes: kept until this goes.
    void holdToTheEnd();
    bool isHeld() const { return held.owns_lock(); }

    void parentHierarchyChanged() override;

private:
    void take();

    OS& engine;
    std::unique_lock<std::recursive_mutex> held;
    bool childrenFollowing = false;
};
