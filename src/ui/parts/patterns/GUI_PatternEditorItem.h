/// The strips of a pattern editor: the base of every strip, which shows the playhead on the shared
/// time axis, and the base of the editable grid with its tools, cursors and the commands common to
/// all grids. For the message thread.
#pragma once

#include "model/InstanceView.h"
#include "ui/parts/patterns/PatternSelection.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/envelopes/GUI_Cursors.h"
#include "ui/widgets/waveforms/GUI_PlaybackPositionMarker.h"

#include <map>
#include <span>
#include <vector>

namespace Kivo {
enum class EditorCommand : juce::CommandID;
}

class EditorContext;
class GUI_PatternEditorGroup;

class GUI_PatternEditorItem : public Kivo::SkinnedComponent {
public:
    GUI_PatternEditorItem(GUI_PatternEditorGroup& group, EditorContext& editor,
                          const juce::String& name);

    /// In steps; below 0 while the pattern does not play, which hides the playhead.
    virtual void setPlayPosition(float position);
    /// Re-reads what it shows and repaints.
    virtual void update();
    virtual juce::Rectangle<int> getRepaintArea(juce::Rectangle<int> area) { return area; }
    virtual bool autoScrollsHorizontally() const { return true; }
    virtual bool autoScrollsVertically() const { return true; }
    /// Pixels per step, the group's.
    virtual float getStepWidth() const;
    float getLaneHeight() const { return laneHeight; }
    void setLaneHeight(float height) { laneHeight = height; }

    float getPlayPosition() const { return playPosition; }
    const Kivo::GUI_PlaybackPositionMarker& getPlayhead() const { return playhead; }

    void resized() override;

    /// How often a drag that is held still is repeated, so that a pointer at the edge of the view
    /// keeps it scrolling; 0 repeats nothing. Repeats take the desktop's pointer, which is not
    /// where a test window's synthetic pointer is.
    static inline int dragRepeatMs = 100;

protected:
    /// The default handling of a drag: lets the enclosing viewport scroll when the pointer nears
    /// its edge, and gives the group the new view.
    void autoScroll(const juce::MouseEvent& event);

    GUI_PatternEditorGroup& group;
    EditorContext& editor;
    float playPosition = -1.0f;
    /// What the strip follows of the engine's memory, let go with the strip.
    Kivo::BindingSet bindings;

private:
    Kivo::GUI_PlaybackPositionMarker playhead;
    float laneHeight = 1.0f;
};

/// The rows behind the notes of the step grid and the piano roll, the same in every skin: light
/// for the even octaves or the white keys, dark for the others.
namespace PatternRows {
inline constexpr juce::uint32 light = 0xff191f26, dark = 0xff151a20;
} // namespace PatternRows

/// Which tool a gesture uses, whatever the editor: Ctrl makes any tool the lasso (and adds to the
/// selection); the right button alone erases under the pointer.
namespace PatternGesture {
Kivo::PatternEditTool toolFor(const juce::ModifierKeys& modifiers, Kivo::PatternEditTool chosen);
bool erases(const juce::ModifierKeys& modifiers);
/// Shift or Ctrl: a press that adds to the selection.
bool extendsSelection(const juce::ModifierKeys& modifiers);
} // namespace PatternGesture

class GUI_PatternEditorBase : public GUI_PatternEditorItem, public juce::ApplicationCommandTarget {
public:
    /// A record whose change from anywhere redraws the grid.
    struct WatchedRecord {
        const void* address;
        size_t size;
    };

    /// The grid repaints when a watched record or the selection changes, and takes `commands`
    /// from the editor's key map while its focus frame has the focus.
    GUI_PatternEditorBase(GUI_PatternEditorGroup& group, EditorContext& editor,
                          const juce::String& name, std::span<const Kivo::EditorCommand> commands,
                          std::initializer_list<WatchedRecord> records);
    ~GUI_PatternEditorBase() override;

    /// The next pattern editor whose focus frame has the focus.
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    /// The tools, zoom and "Select None"; false for any other command.
    bool perform(const InvocationInfo& invocation) override;

    /// The tool of a gesture that starts now.
    Kivo::PatternEditTool getCurrentTool() const;

    /// Both grids are this high until their group sizes them.
    static constexpr int initialHeight = 458;

protected:
    /// Whether a note's label fits its box whole; a label that would be cut is left out.
    bool labelFits(const juce::String& label, juce::Rectangle<int> box);
    /// The same for a label of this width.
    static bool labelFits(float width, juce::Rectangle<int> box);
    float labelWidth(const juce::String& label);
    void lookAndFeelChanged() override;

    void setTool(Kivo::PatternEditTool tool);
    /// The pencil, brush, lasso or eraser.
    juce::MouseCursor cursorForTool(Kivo::PatternEditTool tool) const;

    std::shared_ptr<Kivo::GUI_Cursors> cursors = Kivo::GUI_Cursors::getInstance();
    INSTANCE_UI_ARP_SEQ_PRESET& views;
    int dragMode = 0;
    PatternSelection& selection;
    PatternSelection mouseDownSelection;

private:
    const std::span<const Kivo::EditorCommand> commandList;
    int selectionListener = -1;
    /// Label widths by text: a grid shows a few dozen different labels, on many notes.
    std::map<juce::String, float> labelWidths;
};
