/*
 * Keeps an ordered list of command targets, each paired with the component that shows it, and
 * walks it to find who may take a command next. What the editor's target does not perform goes on
 * through getNextCommandTarget to the first qualifying entry behind it, and nextAfter continues
 * from any entry. Whether an entry qualifies is worked out afresh at each query, so a change of
 * focus or visibility needs no call to the list.
 */
#include "ui/editor/commands/CommandTargets.h"

#include "ui/editor/commands/EditorCommands.h"

#include <algorithm>

namespace Kivo {

CommandTargetList::CommandTargetList(juce::ApplicationCommandTarget& editorTarget,
                                     juce::Component& editor) {
    entries.push_back({&editorTarget, &editor});
}

void CommandTargetList::add(juce::ApplicationCommandTarget& target, juce::Component& shownBy,
                            juce::ApplicationCommandManager& manager) {
    entries.push_back({&target, &shownBy});
    manager.registerAllCommandsForTarget(&target);
}

void CommandTargetList::remove(const juce::ApplicationCommandTarget& target) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.target == &target; });
}

bool CommandTargetList::qualifies(const juce::Component& component) {
    if (!component.isShowing() || !component.isEnabled())
        return false;
    // The nearest frame above decides alone: its answer is returned even when it is false, so an
    // outer frame is not asked. Without a frame above, nothing qualifies.
    for (auto* above = component.getParentComponent(); above != nullptr;
         above = above->getParentComponent())
        if (dynamic_cast<const CommandFocusFrame*>(above) != nullptr)
            return above->hasKeyboardFocus(true);
    return false;
}

juce::ApplicationCommandTarget* CommandTargetList::qualifying(size_t index) const {
    const auto& entry = entries[index];
    const auto* shownBy = entry.shownBy.getComponent();
    // The safe pointer turns null once its component is deleted, so such an entry is passed over.
    return shownBy != nullptr && qualifies(*shownBy) ? entry.target : nullptr;
}

juce::ApplicationCommandTarget* CommandTargetList::firstAfterEditor() const {
    // Entry 0 is the editor's own target, which must not come out as its own successor.
    for (size_t i = 1; i < entries.size(); ++i)
        if (auto* target = qualifying(i))
            return target;
    return nullptr;
}

juce::ApplicationCommandTarget*
CommandTargetList::nextAfter(const juce::ApplicationCommandTarget& target) const {
    const auto found = std::ranges::find(entries, &target, &Entry::target);
    if (found == entries.end())
        return nullptr;
    const auto start = static_cast<size_t>(found - entries.begin());
    // With four entries and the target at 2, the steps try 3, 0 and 1, then stop short of 2.
    for (size_t step = 1; step < entries.size(); ++step)
        if (auto* next = qualifying((start + step) % entries.size()))
            return next;
    return nullptr;
}

EditorCommandTarget::EditorCommandTarget(juce::Component& editor, std::function<void()> undoStep,
                                         std::function<void()> redoStep)
    : undo(std::move(undoStep)), redo(std::move(redoStep)), targets(*this, editor) {}

juce::ApplicationCommandTarget* EditorCommandTarget::getNextCommandTarget() {
    return targets.firstAfterEditor();
}

void EditorCommandTarget::getAllCommands(juce::Array<juce::CommandID>& commands) {
    commands.add(commandId(EditorCommand::undo));
    commands.add(commandId(EditorCommand::redo));
}

void EditorCommandTarget::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) {
    fillEditorCommandInfo(id, info);
}

bool EditorCommandTarget::perform(const InvocationInfo& invocation) {
    const auto id = invocation.commandID;
    if (id != commandId(EditorCommand::undo) && id != commandId(EditorCommand::redo))
        return false;
    // An empty function is skipped, yet the command still counts as performed.
    if (const auto& step = id == commandId(EditorCommand::undo) ? undo : redo)
        step();
    return true;
}

} // namespace Kivo
