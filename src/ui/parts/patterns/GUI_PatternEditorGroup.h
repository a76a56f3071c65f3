/// One pattern editor: its strips stacked in viewports that share one time axis (how many steps,
/// how wide each is, where the view starts, where the playhead is), the selection they share, the
/// scroll bars, and the watch that tells the engine when the edited records changed. The concrete
/// editors (arpeggiator, sequencer, step modulator, trance gate) derive from it. For the message
/// thread.
#pragma once

#include "ui/parts/patterns/PatternAxis.h"
#include "ui/parts/patterns/PatternSelection.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/groups/GUI_Disabler.h"

#include <functional>
#include <memory>
#include <vector>

class EditorContext;

class GUI_PatternEditorGroup : public Kivo::GUI_Disabler, public juce::ScrollBar::Listener {
public:
    /// Shows one strip; the group places it and scrolls it. It never scrolls by itself, shows no
    /// scroll bars and takes no focus.
    class ItemViewport : public juce::Viewport {
    public:
        ItemViewport(GUI_PatternEditorGroup& group, const juce::String& name,
                     juce::Component& strip, int height, bool followsHorizontalScroll,
                     bool followsVerticalScroll);
        void resized() override;

        juce::Component& strip;
        const int stripHeight;
        const bool followsHorizontal, followsVertical;

    private:
        GUI_PatternEditorGroup& group;
    };

    GUI_PatternEditorGroup(EditorContext& editor, const juce::String& name);
    ~GUI_PatternEditorGroup() override;

    /// After the records changed from outside: clears the selection and shows them afresh.
    virtual void rebuild() = 0;
    /// Lays the strips out along the time axis; a concrete group copies its length first.
    virtual void updateLength();
    /// Fits the whole pattern into the view.
    virtual void setZoomRange();
    virtual void zoomInVertically();
    virtual void zoomOutVertically();
    void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;
    /// After the layout gave one of the strips' viewports a new size.
    virtual void viewportResized() { updateLength(); }
    /// After the step width or a scroll position changed.
    virtual void viewChanged() { updateLength(); }

    void addItem(const juce::String& name, juce::Component& strip, int height,
                 bool followsHorizontalScroll, bool followsVerticalScroll);
    ItemViewport* getItemViewport(const juce::Component& strip) const;

    /// Passes the position on to every strip. -1 while the pattern does not play.
    void setPlayPosition(float position);
    float getPlayPosition() const { return playPosition; }
    bool isPlaying() const { return playPosition >= 0.0f; }

    float getStepWidth() const { return stepWidth; }
    void setStepWidth(float width);
    float getScrollX() const { return scrollX; }
    void setScrollX(float x);
    float getScrollY() const { return scrollY; }
    void setScrollY(float y);
    float getRowHeight() const { return rowHeight; }
    void setRowHeight(float height);
    int getNumSteps() const { return numSteps; }
    int getLoopStart() const { return loopStart; }
    /// The width of the first strip that follows the horizontal scroll, else the group's less 4.
    float getVisibleWidth() const;
    float getVisibleHeight() const;
    void showHorizontalScrollBar(bool show) { hscroll.setVisible(show); }
    void showVerticalScrollBar(bool show) { vscroll.setVisible(show); }

    void zoomIn() { setStepWidth(stepWidth * 2.0f); }
    void zoomOut() { setStepWidth(stepWidth * 0.5f); }
    /// When the user scrolls by hand during playback, the view stops following the playhead.
    void cancelFollow();

    /// After the group stored an edit into the pattern's fields: `onStored` runs a moment later,
    /// once for a burst of edits.
    void patternStored() { bindings.editedByOwner(); }

    PatternSelection& getSelection() { return selection; }
    EditorContext& getEditor() { return editor; }

    void resized() override;

protected:
    /// Sets the view without telling anybody, as when the stored view is taken up.
    void restoreView(float width, float scroll);

    EditorContext& editor;
    /// Brings the sound in line with the group's own edits of the pattern.
    std::function<void()> onStored;
    /// What the editor follows of the engine's memory, let go with the editor.
    Kivo::BindingSet bindings;
    PatternSelection selection;
    juce::ScrollBar hscroll{false}, vscroll{true};
    std::vector<std::unique_ptr<ItemViewport>> viewports;
    float playPosition = -1.0f;
    float stepWidth = 0.0f;
    float scrollX = 0.0f;
    float rowHeight = 10.0f;
    float scrollY = 0.0f;
    int numSteps = 0;
    int loopStart = 0;
    /// However the user zooms, the view shows between these many steps.
    int fewestVisibleSteps = PatternAxis::fewestVisibleSteps,
        mostVisibleSteps = PatternAxis::mostVisibleSteps;
};
