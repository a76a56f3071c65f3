/// The arpeggiator's step grid: up to 256 steps of one note each, drawn at their pitch offset and
/// as long as they last, edited with the pencil, paint brush, lasso and eraser, panned with the
/// "Drag" key or the middle button, and driven by the grid commands. Edits go straight into the
/// pattern record; the group tells the engine. For the message thread.
#pragma once

#include "model/preset/Arpeggiator.h"
#include "ui/parts/patterns/GUI_PatternEditorItem.h"

#include <set>

class GUI_ArpPatternEditorGroup;

class GUI_ArpPatternEditor final : public GUI_PatternEditorBase {
public:
    /// What the current mouse gesture does.
    enum DragMode : int {
        none = 0,
        lasso = 1,
        movePending = 2,
        moveInTime = 3,
        moveInPitch = 4,
        changeLength = 6,
        erase = 7,
        draw = 8,
    };

    GUI_ArpPatternEditor(GUI_ArpPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp,
                         ARP_PATTERN_PRESET& pattern, int layer);

    /// Nothing while the grid or a parent is disabled or the grid does not show.
    bool perform(const InvocationInfo& invocation) override;

    void setPlayPosition(float position) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

    bool isPanning() const { return panMode; }
    juce::Rectangle<int> getNoteBounds(int step) const;

private:
    int numSteps() const;
    int stepAt(int x) const;
    std::vector<int> editTargets() const;
    void takeSnapshot();
    /// After every edit: the written fields, the other strips and the engine.
    void edited();

    void newNoteAt(juce::Point<int> position);
    void setNote(int step, int pitch);
    void paintAt(juce::Point<int> position, bool usePointerHeight);
    void transpose(int semitones);
    void moveInTimeBy(int steps, bool fromSnapshot);
    void duplicateSelection();
    void deleteSteps(const std::vector<int>& steps);
    void selectAllNotes();
    void invertSelection();
    void scrollSelectionIntoView();
    void audition(int step);
    void changeVelocities(int delta, juce::Point<int> position);
    void updateCursor(const juce::MouseEvent* event);
    void gestureEnded();

    GUI_ArpPatternEditorGroup& arpGroup;
    ARP_PRESET& arp;
    ARP_PATTERN_PRESET& pattern;
    ARP_PRESET arpSnapshot;
    ARP_PATTERN_PRESET patternSnapshot;
    std::vector<int> movingSteps;
    const int layer;
    bool panMode = false;
    bool panning = false;
    float panStart = 0.0f;
    std::set<int> paintedSteps;
    int currentStep = -1;
    float lastPlayPosition = -1.0f;
    juce::Rectangle<int> lassoArea;
    juce::Point<int> mouseDownPosition;
    int lastAuditioned = -1;
    bool auditioned = false;
    bool createdNote = false;
};
