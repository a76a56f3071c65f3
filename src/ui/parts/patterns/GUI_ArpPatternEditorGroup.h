/// The whole step-pattern editor of one arpeggiator (the preset's own or a layer's): overview,
/// time bar with the loop point, grid and velocity strip over its settings and pattern records.
/// It keeps its zoom and scroll in the instance state, turns the wheel into zoom and scroll, and
/// commits edits to the engine. For the message thread.
#pragma once

#include "model/preset/Arpeggiator.h"
#include "ui/parts/patterns/GUI_ArpPatternEditor.h"
#include "ui/parts/patterns/GUI_PatternEditorGroup.h"
#include "ui/parts/patterns/PatternStrips.h"

class GUI_ArpPatternEditorGroup;

/// Repaints the strip when the note that sounds changes as the play position moves.
void followSoundingNote(juce::Component& strip, const ARP_PATTERN_PRESET& pattern, int numSteps,
                        float& lastPosition, float position);

class GUI_ArpPatternOverview final : public GUI_PatternEditorOverviewBase {
public:
    GUI_ArpPatternOverview(GUI_ArpPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp,
                           ARP_PATTERN_PRESET& pattern);

    void setPlayPosition(float position) override;
    void paint(juce::Graphics& g) override;

    /// The lowest and highest pitch that the overview spans, at least an octave apart.
    std::pair<int, int> pitchRange() const;

private:
    ARP_PRESET& arp;
    ARP_PATTERN_PRESET& pattern;
    float lastPlayPosition = -1.0f;
};

class GUI_ArpTimeBar final : public GUI_TimeBar {
public:
    GUI_ArpTimeBar(GUI_ArpPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp);
};

class GUI_ArpVelocityBar final : public GUI_VelocityBar {
public:
    GUI_ArpVelocityBar(GUI_ArpPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp,
                       ARP_PATTERN_PRESET& pattern);

    void setPlayPosition(float position) override;
    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int stepAt(float x) const;
    void setHovered(int step);

    GUI_ArpPatternEditorGroup& arpGroup;
    ARP_PRESET& arp;
    ARP_PATTERN_PRESET& pattern;
    int hovered = -1;
    float lastPlayPosition = -1.0f;
};

class GUI_ArpPatternEditorGroup final : public GUI_PatternEditorGroup {
public:
    static constexpr int overviewHeight = 20, timeBarHeight = 30, gridHeight = 458,
                         velocityHeight = 80;

    /// `layer` is -1 for the preset's own arpeggiator.
    GUI_ArpPatternEditorGroup(EditorContext& editor, ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern,
                              int layer);
    ~GUI_ArpPatternEditorGroup() override;

    void rebuild() override;
    void updateLength() override;
    void viewChanged() override;
    void resized() override;
    void viewportResized() override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

    /// Stores the loop start within the pattern, never below 0.
    void moveLoopPoint(int step);
    /// After an edit of either record: the other strips follow, and the engine on the next turn.
    void edited(const void* field);

    int getLayer() const { return layer; }
    GUI_ArpPatternEditor& getGrid() { return grid; }
    GUI_ArpPatternOverview& getOverview() { return overview; }
    GUI_ArpTimeBar& getTimeBar() { return timeBar; }
    GUI_ArpVelocityBar& getVelocityBar() { return velocity; }

private:
    int tab() const { return layer + 1; }

    ARP_PRESET& arp;
    const int layer;
    GUI_ArpPatternOverview overview;
    GUI_ArpTimeBar timeBar;
    GUI_ArpPatternEditor grid;
    GUI_ArpVelocityBar velocity;
};
