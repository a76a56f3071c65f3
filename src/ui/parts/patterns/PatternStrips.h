/// The strips that every pattern editor shares: the overview with its draggable window on the
/// grid's view, the time ruler with its loop point, and the base of the velocity strip. The
/// concrete editors draw their notes into them. For the message thread.
#pragma once

#include "ui/parts/patterns/GUI_PatternEditorItem.h"
#include "ui/widgets/binding/BoundField.h"

class GUI_PatternEditorOverviewBase : public GUI_PatternEditorItem,
                                      public juce::ScrollBar::Listener {
public:
    GUI_PatternEditorOverviewBase(GUI_PatternEditorGroup& group, EditorContext& editor,
                                  const juce::String& name);
    ~GUI_PatternEditorOverviewBase() override;

    /// The grid's viewport, whose view the window shows; null lets go of it.
    void setViewport(juce::Viewport* viewport);
    void scrollBarMoved(juce::ScrollBar*, double) override { repaint(); }
    juce::Rectangle<int> getRepaintArea(juce::Rectangle<int> area) override {
        return area.expanded(2);
    }
    bool autoScrollsHorizontally() const override { return false; }

    /// The bounds less 2 pixels on every side.
    juce::Rectangle<float> getInner() const;
    /// Where the grid's view lies in the overview; empty without a viewport.
    juce::Rectangle<float> getWindow() const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;

    enum class DragMode { none, leftEdge, move, rightEdge };

protected:
    /// The shade beside the window and its frame and grip, over what the editor drew.
    void paintWindow(juce::Graphics& g);

private:
    float edgeWidth(juce::Rectangle<float> window) const;
    DragMode zoneAt(juce::Point<float> position) const;
    void updateCursor(juce::Point<float> position);

    std::shared_ptr<Kivo::GUI_Cursors> cursors = Kivo::GUI_Cursors::getInstance();
    juce::Component::SafePointer<juce::Viewport> viewport;
    int selectionListener = -1;
    DragMode mode = DragMode::none;
    float startScroll = 0.0f, startStepWidth = 0.0f;
    juce::Rectangle<float> startWindow;
};

class GUI_TimeBar : public GUI_PatternEditorItem {
public:
    /// Repaints as the pointer comes and goes.
    class LoopPoint : public juce::Component {
    public:
        LoopPoint() : Component("loopPoint") {}
        void paint(juce::Graphics& g) override;
        void mouseEnter(const juce::MouseEvent&) override { repaint(); }
        void mouseExit(const juce::MouseEvent&) override { repaint(); }
    };

    /// A compact bar draws no numbers and puts the loop point over its whole height.
    GUI_TimeBar(GUI_PatternEditorGroup& group, EditorContext& editor, const juce::String& name,
                bool compact);
    ~GUI_TimeBar() override;

    void update() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDrag(const juce::MouseEvent& event) override;

    const LoopPoint& getLoopPoint() const { return loopPoint; }

    /// With the step that the loop point was dragged to.
    std::function<void(int step)> onLoopPointMoved;

private:
    const bool compact;
    LoopPoint loopPoint;
};

/// The compact time bar of an editor that always shows its whole pattern: it follows the
/// pattern's length and loop start, and hands a moved loop point to its group.
class GUI_CompactTimeBar : public GUI_TimeBar {
public:
    GUI_CompactTimeBar(GUI_PatternEditorGroup& group, EditorContext& editor,
                       Kivo::BoundField length, Kivo::BoundField loopStart,
                       std::function<void(int step)> moved);

    static constexpr int height = 8;
};

class GUI_VelocityBar : public GUI_PatternEditorItem {
public:
    GUI_VelocityBar(GUI_PatternEditorGroup& group, EditorContext& editor, const juce::String& name);
};
