/// Routes the editor's keyboard commands to the pattern editor whose focus frame holds the keyboard
/// focus. The editor owns one list; pattern editors add themselves when built and leave when
/// destroyed. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {

/// Marks the focus frame around a pattern editor. Commands reach the targets inside a frame only
/// while the frame, or something in it, has the keyboard focus.
class CommandFocusFrame {
public:
    virtual ~CommandFocusFrame() = default;
};

class CommandTargetList {
public:
    /// The editor's own target is always the first entry.
    CommandTargetList(juce::ApplicationCommandTarget& editorTarget, juce::Component& editor);

    /// Appends the pair, and tells the manager of the target's commands so that their keys can be
    /// bound.
    void add(juce::ApplicationCommandTarget& target, juce::Component& shownBy,
             juce::ApplicationCommandManager& manager);
    /// Every entry of the target, keeping the order of the others.
    void remove(const juce::ApplicationCommandTarget& target);

    /// The first entry after the editor's own that qualifies, or null.
    juce::ApplicationCommandTarget* firstAfterEditor() const;
    /// The next entry after the target's that qualifies, going round once; null for a target that
    /// is not in the list.
    juce::ApplicationCommandTarget* nextAfter(const juce::ApplicationCommandTarget& target) const;

    /// Showing, enabled, and inside a focus frame that has the focus.
    static bool qualifies(const juce::Component& component);

private:
    struct Entry {
        juce::ApplicationCommandTarget* target;
        juce::Component::SafePointer<juce::Component> shownBy;
    };

    juce::ApplicationCommandTarget* qualifying(size_t index) const;

    std::vector<Entry> entries;
};

/// The editor's part in the command chain: it performs Undo and Redo and hands every other command
/// on down the list.
class EditorCommandTarget : public juce::ApplicationCommandTarget {
public:
    EditorCommandTarget(juce::Component& editor, std::function<void()> undo,
                        std::function<void()> redo);

    CommandTargetList& getTargets() { return targets; }

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    /// Undo and Redo count as done even when the history has nothing to give or is busy, so that
    /// their keys go no further.
    bool perform(const InvocationInfo& invocation) override;

private:
    std::function<void()> undo, redo;
    CommandTargetList targets;
};

} // namespace Kivo
