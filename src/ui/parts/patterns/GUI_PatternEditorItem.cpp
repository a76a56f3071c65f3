/*
 * Shows the playhead on each strip, passes scrolling caused by a drag on to the group, and gives
 * the editable grids their tools, cursors, label measuring and common commands. Positions arrive
 * in steps and become pixels through the group's step width, so a strip holds no scale of its own.
 * A drag moves the enclosing viewport first, and the group then takes over the position that
 * results. The grid base registers with the editor as a command target and listens to the shared
 * selection; its destructor undoes both. The chosen tool lives in the instance's view record, not
 * in the grid.
 */
#include "ui/parts/patterns/GUI_PatternEditorItem.h"
#include "model/preset/Instance.h"

#include "ui/editor/EditorContext.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/parts/patterns/GUI_PatternEditorGroup.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr int playheadWidth = 20;
/// How near the viewport's edge a drag scrolls it, and how fast at most, in pixels.
constexpr int autoScrollBorder = 20, autoScrollSpeed = 50;

} // namespace

GUI_PatternEditorItem::GUI_PatternEditorItem(GUI_PatternEditorGroup& owner, EditorContext& context,
                                             const juce::String& name)
    : SkinnedComponent(name), group(owner), editor(context), bindings(context) {
    // Added hidden; the playhead first appears when a position of 0 or more arrives.
    addChildComponent(playhead);
}

float GUI_PatternEditorItem::getStepWidth() const {
    return group.getStepWidth();
}

// The position is kept even when the marker is hidden, because resized() reads it to decide
// whether to place the marker again. With steps 12 pixels wide, position 2.5 places it at 30;
// position 0 is the first step and counts as playing.
void GUI_PatternEditorItem::setPlayPosition(float position) {
    playPosition = position;
    if (position < 0.0f) {
        playhead.setVisible(false);
        return;
    }
    playhead.setPosition(static_cast<int>(getStepWidth() * position));
    playhead.setVisible(true);
}

void GUI_PatternEditorItem::update() {
    // A call from another thread is ignored, not posted for later, since JUCE components may only
    // be repainted on the message thread.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        repaint();
}

void GUI_PatternEditorItem::resized() {
    playhead.setSize(playheadWidth, getHeight());
    if (playPosition >= 0.0f)
        playhead.setPosition(static_cast<int>(getStepWidth() * playPosition));
}

void GUI_PatternEditorItem::autoScroll(const juce::MouseEvent& event) {
    // The nearest viewport around the strip; a strip that stands outside any viewport has nothing
    // to scroll.
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    if (viewport == nullptr)
        return;
    auto position = event.getEventRelativeTo(viewport).getPosition();
    // On an axis that the strip does not scroll, the pointer is taken to be in the middle of the
    // view, away from the borders that start scrolling. In a view 300 pixels wide that is 150,
    // while the borders end at 20 and begin again at 280.
    if (!autoScrollsHorizontally())
        position.x = viewport->getWidth() / 2;
    if (!autoScrollsVertically())
        position.y = viewport->getHeight() / 2;
    // Only an axis that really moved is handed to the group. The viewport counts in whole pixels
    // and the group in fractions, so passing on an unmoved axis could round the group's scroll.
    const auto before = viewport->getViewPosition();
    viewport->autoScroll(position.x, position.y, autoScrollBorder, autoScrollSpeed);
    const auto after = viewport->getViewPosition();
    if (after.x != before.x)
        group.setScrollX(static_cast<float>(after.x));
    if (after.y != before.y)
        group.setScrollY(static_cast<float>(after.y));
}

namespace PatternGesture {

Kivo::PatternEditTool toolFor(const juce::ModifierKeys& modifiers, Kivo::PatternEditTool chosen) {
    // Nothing is stored here, so the chosen tool is back as soon as Ctrl is released.
    return modifiers.isCtrlDown() ? Kivo::PatternEditTool::lasso : chosen;
}

bool erases(const juce::ModifierKeys& modifiers) {
    // Other keys make no difference: with Ctrl and the right button together this is true while
    // toolFor gives the lasso, so the order in which a caller asks decides.
    return modifiers.isRightButtonDown();
}

bool extendsSelection(const juce::ModifierKeys& modifiers) {
    return modifiers.isShiftDown() || modifiers.isCtrlDown();
}

} // namespace PatternGesture

// The command list is held as a span and not copied, so the array behind it must outlive the grid.
GUI_PatternEditorBase::GUI_PatternEditorBase(GUI_PatternEditorGroup& owner, EditorContext& context,
                                             const juce::String& name,
                                             std::span<const Kivo::EditorCommand> commands,
                                             std::initializer_list<WatchedRecord> records)
    : GUI_PatternEditorItem(owner, context, name), views(context.instanceRecords().arpSeq),
      selection(owner.getSelection()), commandList(commands) {
    // An opaque component has to fill its whole area when it paints, because JUCE does not draw
    // what lies behind it.
    setOpaque(true);
    setSize(100, initialHeight);
    for (const auto& record : records)
        bindings.watchRange(record.address, record.size, [this] { update(); });
    selectionListener = selection.addListener([this] { repaint(); });
    // The list and the descriptions of the commands are this class's own, so the key map can
    // take them before the concrete grid is built.
    editor.registerCommandTarget(*this, *this);
}

// The editor and the selection both hold a way back to this grid and do not belong to it, so each
// has to forget the grid before it goes.
GUI_PatternEditorBase::~GUI_PatternEditorBase() {
    editor.unregisterCommandTarget(*this);
    selection.removeListener(selectionListener);
}

// Measures each text once and answers from the map after that, as measuring text for many notes on
// every repaint would be slow.
float GUI_PatternEditorBase::labelWidth(const juce::String& label) {
    // The event box's text is 14 pixels high.
    constexpr float labelHeight = 14.0f;
    auto found = labelWidths.find(label);
    if (found == labelWidths.end())
        found = labelWidths
                    .emplace(label, juce::GlyphArrangement::getStringWidth(
                                        getLookAndFeel().getPopupMenuFont().withHeight(labelHeight),
                                        label))
                    .first;
    return found->second;
}

// A box 40 pixels wide takes labels up to 32 wide, 32 included.
bool GUI_PatternEditorBase::labelFits(float width, juce::Rectangle<int> box) {
    // The text stands 4 pixels in from either side of the box.
    constexpr float sideMargin = 4.0f;
    return width <= static_cast<float>(box.getWidth()) - 2.0f * sideMargin;
}

bool GUI_PatternEditorBase::labelFits(const juce::String& label, juce::Rectangle<int> box) {
    // An empty label fits even a box narrower than its margins, and is not measured.
    return label.isEmpty() || labelFits(labelWidth(label), box);
}

void GUI_PatternEditorBase::lookAndFeelChanged() {
    GUI_PatternEditorItem::lookAndFeelChanged();
    // The cached widths were measured with the old look and feel's font.
    labelWidths.clear();
}

void GUI_PatternEditorBase::getAllCommands(juce::Array<juce::CommandID>& commands) {
    for (const auto command : commandList)
        commands.add(Kivo::commandId(command));
}

juce::ApplicationCommandTarget* GUI_PatternEditorBase::getNextCommandTarget() {
    return editor.getNextCommandTargetAfter(*this);
}

void GUI_PatternEditorBase::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) {
    Kivo::fillEditorCommandInfo(id, info);
    // Pan mode lasts while the key is held, so the key's release must arrive too.
    if (id == Kivo::commandId(Kivo::EditorCommand::drag))
        info.flags |= juce::ApplicationCommandInfo::wantsKeyUpDownCallbacks;
}

// Reads the keyboard as it is at the call, so two calls within one gesture can differ if Ctrl was
// pressed or released in between.
Kivo::PatternEditTool GUI_PatternEditorBase::getCurrentTool() const {
    return PatternGesture::toolFor(juce::ModifierKeys::currentModifiers, views.patternEditTool);
}

void GUI_PatternEditorBase::setTool(Kivo::PatternEditTool tool) {
    views.patternEditTool = tool;
    // The record is written first, so that the refresh of this address finds the new tool.
    editor.getDirectMemory().refresh(&views.patternEditTool);
}

juce::MouseCursor GUI_PatternEditorBase::cursorForTool(Kivo::PatternEditTool tool) const {
    // Without a default case the compiler can point out a tool that was added but not handled; the
    // return below serves values outside the four named ones.
    switch (tool) {
    case Kivo::PatternEditTool::pencil:
        return cursors->getPencil();
    case Kivo::PatternEditTool::paint:
        return cursors->getBrush();
    case Kivo::PatternEditTool::lasso:
        return cursors->getSelect();
    case Kivo::PatternEditTool::eraser:
        return cursors->getDelete();
    }
    return juce::MouseCursor::NormalCursor;
}

// Tool commands are looked up in a table of pairs, the rest go to the group or the selection.
// False means that the command was not handled here.
bool GUI_PatternEditorBase::perform(const InvocationInfo& invocation) {
    using Kivo::EditorCommand;
    using Tool = Kivo::PatternEditTool;
    constexpr std::pair<EditorCommand, Tool> toolCommands[] = {
        {EditorCommand::pencil, Tool::pencil},
        {EditorCommand::paint, Tool::paint},
        {EditorCommand::lasso, Tool::lasso},
        {EditorCommand::eraser, Tool::eraser},
    };
    const auto command = static_cast<EditorCommand>(invocation.commandID);
    for (const auto& [id, tool] : toolCommands)
        if (id == command) {
            setTool(tool);
            return true;
        }
    switch (command) {
    case EditorCommand::zoomIn:
        group.zoomIn();
        return true;
    case EditorCommand::zoomOut:
        group.zoomOut();
        return true;
    case EditorCommand::verticalZoomIn:
        group.zoomInVertically();
        return true;
    case EditorCommand::verticalZoomOut:
        group.zoomOutVertically();
        return true;
    case EditorCommand::selectNone:
        selection.clear();
        return true;
    default:
        return false;
    }
}
