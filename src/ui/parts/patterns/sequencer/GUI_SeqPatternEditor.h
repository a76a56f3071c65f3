/// The sequencer's piano roll: 128 pitch rows over the pattern's steps, in which the pencil,
/// brush, lasso and eraser draw, select, move, resize and erase notes, the wheel moves them and
/// changes their velocities, the grid commands edit the selection, and a dropped MIDI file
/// replaces the sequence. It edits its group's note list; every edit ends with the group's
/// `storeNotes`. For the message thread.
#pragma once

#include "model/preset/Arpeggiator.h"
#include "ui/parts/patterns/GUI_PatternEditorItem.h"
#include "ui/parts/patterns/PictureTiles.h"
#include "ui/parts/patterns/sequencer/RowBackdrop.h"
#include "ui/parts/patterns/sequencer/SequenceNotes.h"

#include <set>

class GUI_SeqPatternEditorGroup;
class GUI_LumarLookAndFeel;

class GUI_SeqPatternEditor final : public GUI_PatternEditorBase,
                                   public juce::FileDragAndDropTarget {
public:
    /// What the current mouse gesture does.
    enum DragMode : int {
        none = 0,
        lasso = 1,
        move = 2,
        resizeLeft = 5,
        resizeRight = 6,
        erase = 7,
        draw = 8,
    };

    GUI_SeqPatternEditor(GUI_SeqPatternEditorGroup& group, EditorContext& editor, ARP_PRESET& arp,
                         SEQUENCE_PRESET& sequence);

    /// -1 when the list is full.
    int addNote(int start, int pitch);
    void moveNotes(const std::vector<int>& indexes, int dStart, int dPitch);
    void deleteNotes(std::vector<int> indexes);
    void duplicateSelection();
    void quantizeNotes(const std::vector<int>& indexes);
    void scrollToSelection();
    std::vector<int> getEditedNotes() const;
    std::optional<int> getNearestNote(juce::Point<int> point) const;
    std::vector<int> getPlayingNotes(float unit) const;
    /// Where the grid changes as the playhead moves between two places, in units: over the notes
    /// that begin or end sounding, the only ones that a play-position step draws again.
    juce::RectangleList<int> getPlayChangeArea(float fromUnit, float toUnit) const;
    juce::Rectangle<int> getNoteBounds(int index) const;

    /// Nothing while the grid or a parent is disabled or the grid does not show.
    bool perform(const InvocationInfo& invocation) override;

    void setPlayPosition(float position) override;
    void update() override;
    bool autoScrollsVertically() const override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    juce::MouseCursor getMouseCursor() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    /// Whether MIDI files may be dropped now; none refuses them.
    std::function<bool()> acceptsFileDrop;
    /// After a dropped file was refused, with the reason.
    std::function<void(const juce::String&)> onImportFailed;

    /// The tiles that hold what the grid last drew, for checks.
    const Kivo::PictureTiles& getPictureTiles() const { return pictureTiles; }
    /// The next paint draws everything afresh.
    void forgetPicture() {
        pictureTiles.clear();
        rowBackdrop.clear();
    }
    bool isPanning() const { return dragKeyHeld; }

private:
    /// How one note looked when the grid last drew it.
    struct NoteLook {
        juce::Rectangle<int> box;
        juce::String name;
        int pitch = 0, velocity = 0;
        bool selected = false, playing = false;
        bool operator==(const NoteLook&) const = default;
    };
    /// What the whole picture depends on besides its notes.
    struct PictureKey {
        int width = 0, height = 0;
        float stepWidth = 0.0f, rowHeight = 0.0f, corner = 0.0f;
        juce::uint32 colours[4] = {};
        const void* look = nullptr;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey pictureKeyFor(GUI_LumarLookAndFeel& look) const;
    std::vector<NoteLook> currentNoteLooks();
    /// The pitch rows over `area`, the black keys' darker.
    void paintRows(juce::Graphics& g, juce::Rectangle<int> area) const;
    /// The rows, the beat lines and the notes as `noteLooks` holds them.
    void paintPicture(juce::Graphics& g, GUI_LumarLookAndFeel& look) const;

    float rowHeight() const;
    bool ready() const;
    void takeSnapshot();
    void eraseAt(juce::Point<int> position);
    void paintAt(const juce::MouseEvent& event);
    void commonDrag(const juce::MouseEvent& event);
    void resizeFromSnapshot(int delta, bool fromLeft);
    void clickSelect(const juce::MouseEvent& event);
    void pressNote(int index, const juce::MouseEvent& event);
    /// A preset load, an undo or a delete from outside replaced the list during a gesture.
    bool gestureLost() const;
    void endGesture();

    GUI_SeqPatternEditorGroup& seqGroup;
    float lastPlayhead = -1.0f;
    int lastVerticalOffset = 0;
    juce::Point<int> mouseDownPosition;
    bool fileHover = false;
    std::set<int> paintedColumns;
    int clickedNote = -1;
    bool dragKeyHeld = false;
    bool panning = false;
    float panStartX = 0.0f, panStartY = 0.0f;
    juce::Rectangle<int> lassoArea;
    SeqNotes::NoteList snapshot;
    int gestureGeneration = -1;
    bool changed = false;
    Kivo::PictureTiles pictureTiles;
    mutable RowBackdrop rowBackdrop;
    PictureKey pictureKey;
    std::vector<NoteLook> noteLooks;
};
