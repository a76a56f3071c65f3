/// Rows in equal cells, side by side or stacked, that the user reorders by dragging: the dragged
/// row is hidden while a faint image of it follows the mouse and the others slide aside. A row can
/// also be dragged into another arranger, which shows a red insertion bar. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {

class GUI_ComponentArranger : public juce::Component,
                              public juce::DragAndDropTarget,
                              private juce::Timer {
public:
    /// What a drag of a row carries, so that other arrangers recognise it.
    class DragInfo final : public juce::ReferenceCountedObject {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<DragInfo>;

        DragInfo(GUI_ComponentArranger& from, juce::Component& dragged, int index)
            : source(&from), row(&dragged), fromIndex(index), currentIndex(index) {}

        juce::Component::SafePointer<GUI_ComponentArranger> source;
        juce::Component* row; ///< only compared: the owner may delete it meanwhile
        int fromIndex;
        int currentIndex; ///< -1 while it has none
    };

    GUI_ComponentArranger();
    ~GUI_ComponentArranger() override;

    /// At the end when `index` is beyond it; laid out at once.
    void insertRow(juce::Component* row, int index, bool owned);
    /// Ends a drag that is running.
    void clear();
    /// Puts the rows back in the order they had when the last drag started, if that order holds
    /// exactly the current rows.
    void commitOrder();

    void setSpacing(int pixels) { spacing = pixels; }
    void setMode(bool isVertical) { vertical = isVertical; }

    const std::vector<juce::Component*>& getRows() const { return rows; }
    int indexOf(const juce::Component* row) const;
    int getInsertIndex() const { return insertIndex; }
    bool isDragging() const { return dragging; }

    /// The rectangle the cells fill.
    virtual juce::Rectangle<int> getLayoutArea() { return getLocalBounds(); }
    /// Slides the rows to their cells.
    virtual void layoutRows();
    /// One cell per row, in order.
    virtual std::vector<juce::Rectangle<int>> computeRowBounds();

    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override { updateInsertIndex(details); }
    void itemDragMove(const SourceDetails& details) override { updateInsertIndex(details); }
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    std::function<bool(const juce::MouseEvent&)> canStartDrag;
    std::function<bool(int index)> canMoveTo;
    std::function<void(int fromIndex, int toIndex)> onMove;
    std::function<void(int fromIndex, int toIndex)> onMoveFinished;
    std::function<bool(GUI_ComponentArranger& source, int index)> canAcceptFrom;
    std::function<void(GUI_ComponentArranger& source, int fromIndex, int toIndex)> onDropFrom;

    static constexpr int animationMs = 150;
    static constexpr int watchRateHz = 30;
    static constexpr float snapshotAlpha = 0.6f;
    static constexpr int reachBeyondRow = 1000; ///< how far past the ends a horizontal drag counts
    static constexpr int outsideMargin = 5;     ///< a foreign-accepting arranger restores beyond it

protected:
    std::vector<juce::Component*> extraComponents;
    juce::OwnedArray<juce::Component> extraOwned;

private:
    /// Hears the mouse on the arranger and every row.
    struct MouseWatcher final : juce::MouseListener {
        explicit MouseWatcher(GUI_ComponentArranger& owner) : arranger(owner) {}
        void mouseDown(const juce::MouseEvent&) override { arranger.dragStarted = false; }
        void mouseDrag(const juce::MouseEvent& event) override { arranger.dragged(event); }
        void mouseUp(const juce::MouseEvent&) override { arranger.released(); }
        GUI_ComponentArranger& arranger;
    };

    void dragged(const juce::MouseEvent& event);
    void released();
    bool startDrag(const juce::MouseEvent& event, juce::DragAndDropContainer& container);
    void followDrag(juce::Point<int> position);
    int findTarget(juce::Point<int> position);
    void endDrag();
    void timerCallback() override;
    void updateInsertIndex(const SourceDetails& details);
    static DragInfo* asDragInfo(const juce::var& description);

    juce::ComponentAnimator animator;
    MouseWatcher mouseWatcher{*this};
    bool dragStarted = false;
    bool dragging = false;
    bool vertical = false;
    int spacing = 2;
    int insertIndex = -1;
    std::vector<juce::Component*> rows;
    std::vector<juce::Component*> savedOrder;
    juce::OwnedArray<juce::Component> ownedRows;
    DragInfo::Ptr dragInfo;
};

} // namespace Kivo
