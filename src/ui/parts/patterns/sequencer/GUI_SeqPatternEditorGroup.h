/// The sequence editor of one arpeggiator, the preset's own or a layer's: a piano roll of 128
/// rows over the pattern's steps with its keyboard strip, overview, time bar with the loop
/// point, velocity strip and row-height control. It keeps the notes as a list in editing order,
/// writes them into the stored sequence after every edit, takes MIDI files, and keeps its view
/// per arpeggiator in the instance state. For the message thread.
#pragma once

#include "model/preset/Arpeggiator.h"
#include "ui/parts/patterns/GUI_PatternEditorGroup.h"
#include "ui/parts/patterns/PatternStrips.h"
#include "ui/parts/patterns/sequencer/GUI_SeqPatternEditor.h"
#include "ui/parts/patterns/sequencer/SequenceNotes.h"

class GUI_SeqPatternEditorGroup;

/// Repaints the strip where the notes that sound change as the play position moves: only the
/// places of the notes that began or ended sounding, so that a dense sequence costs a playing
/// step little. Without `placeOf` the whole strip repaints.
class SoundingNotes {
public:
    using Place = std::function<juce::Rectangle<int>(const SeqNotes::SeqNote&)>;

    void follow(juce::Component& strip, const SeqNotes::NoteList& notes, float position,
                const Place& placeOf = {});
    float getLastUnit() const { return lastUnit; }

private:
    float lastUnit = -1.0f;
};

class GUI_SeqKeyboard final : public GUI_PatternEditorItem {
public:
    /// Plays through the instrument as the main on-screen keyboard does; the wheel goes to the
    /// group.
    class Keyboard final : public juce::MidiKeyboardComponent {
    public:
        Keyboard(juce::MidiKeyboardState& state, EditorContext& editor);
        void mouseWheelMove(const juce::MouseEvent& event,
                            const juce::MouseWheelDetails& wheel) override;
        juce::String getWhiteNoteText(int note) override;
        void drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                           bool isOver, juce::Colour line, juce::Colour text) override;
        void drawBlackNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                           bool isOver, juce::Colour fill) override;

    private:
        EditorContext& editor;
    };

    GUI_SeqKeyboard(GUI_SeqPatternEditorGroup& group, EditorContext& editor);
    void resized() override;
    Keyboard& getKeyboard() { return keyboard; }

private:
    Keyboard keyboard;
};

class GUI_SeqTimeBar final : public GUI_TimeBar {
public:
    GUI_SeqTimeBar(GUI_SeqPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp);

private:
    ARP_PRESET& arp;
};

class GUI_SeqPatternOverview final : public GUI_PatternEditorOverviewBase {
public:
    GUI_SeqPatternOverview(GUI_SeqPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp,
                           SEQUENCE_PRESET& sequence);

    void setPlayPosition(float position) override;
    void paint(juce::Graphics& g) override;
    float getStepWidth() const override;
    /// The lowest and highest pitch shown, at least an octave apart.
    std::pair<int, int> pitchRange() const;

private:
    GUI_SeqPatternEditorGroup& seqGroup;
    ARP_PRESET& arp;
    SEQUENCE_PRESET& sequence;
    SoundingNotes sounding;
};

class GUI_SeqVelocityBar final : public GUI_VelocityBar {
public:
    GUI_SeqVelocityBar(GUI_SeqPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp);
    ~GUI_SeqVelocityBar() override;

    void setPlayPosition(float position) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int unitAt(float x) const;

    GUI_SeqPatternEditorGroup& seqGroup;
    ARP_PRESET& arp;
    bool editSelectedOnly = false;
    int hover = -1;
    int selectionListener = -1;
    SoundingNotes sounding;
};

class GUI_SeqZoom final : public juce::Component {
public:
    explicit GUI_SeqZoom(GUI_SeqPatternEditorGroup& group);
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    GUI_SeqPatternEditorGroup& group;
    float startRowHeight = 0.0f, startCentreRows = 0.0f, startCentreInView = 0.0f;
};

class GUI_SeqPatternEditorGroup final : public GUI_PatternEditorGroup {
public:
    static constexpr int overviewHeight = 20, timeBarHeight = 30, gridHeight = 458,
                         velocityHeight = 80, keyboardWidth = 50;

    /// `layer` is -1 for the preset's own arpeggiator.
    GUI_SeqPatternEditorGroup(EditorContext& editor, ARP_PRESET& arp, SEQUENCE_PRESET& sequence,
                              int layer);
    ~GUI_SeqPatternEditorGroup() override;

    /// Writes the notes into the record; when that changed it, the engine follows on the next
    /// turn, the note at `auditionIndex` (-1 none) is heard, and the bound controls refresh.
    void storeNotes(int auditionIndex);
    /// Replaces the sequence and the pattern's length; a refused file changes nothing.
    Kivo::Result<> loadMidiFile(const juce::MidiFile& file);

    void rebuild() override;
    void updateLength() override;
    void setZoomRange() override;
    void zoomInVertically() override;
    void zoomOutVertically() override;
    void viewChanged() override;
    void resized() override;
    void viewportResized() override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

    SeqNotes::NoteList& getNotes() { return notes; }
    /// Grows each time the list is replaced from outside, so that a gesture on it ends.
    int getListGeneration() const { return listGeneration; }
    ARP_PRESET& getArp() { return arp; }
    SEQUENCE_PRESET& getSequence() { return sequence; }
    int getLayer() const { return layer; }

    GUI_SeqPatternEditor& getGrid() { return grid; }
    GUI_SeqPatternOverview& getOverview() { return overview; }
    GUI_SeqKeyboard& getKeyboard() { return keyboard; }
    GUI_SeqTimeBar& getTimeBar() { return timeBar; }
    GUI_SeqVelocityBar& getVelocityBar() { return velocity; }
    GUI_SeqZoom& getZoom() { return zoom; }

    /// Keeps the row at `contentY` (pixels at the old row height) `inView` pixels from the top.
    void setRowHeightAbout(float height, float contentY, float inView);

private:
    int tab() const { return layer + 1; }
    int patternSteps() const;
    void reload();
    /// Takes the stored sequence as the list, as after a load, an undo or a redo.
    void takeRecord();
    void lengthChanged();

    ARP_PRESET& arp;
    SEQUENCE_PRESET& sequence;
    const int layer;
    bool storing = false;
    int listGeneration = 0;
    SeqNotes::NoteList notes;
    /// The sequence as the list last read or wrote it: a record that differs was replaced from
    /// outside, and the list must not overwrite it.
    SEQUENCE_PRESET known;
    GUI_SeqPatternOverview overview;
    GUI_SeqKeyboard keyboard;
    GUI_SeqTimeBar timeBar;
    GUI_SeqPatternEditor grid;
    GUI_SeqVelocityBar velocity;
    GUI_SeqZoom zoom;
};
