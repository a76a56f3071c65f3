/// Lets the user drop audio files on an oscillator's view: they become a new user sample set that
/// the oscillator then plays, or a user wavetable for a wavetable oscillator. A view derives from
/// it beside `juce::Component` and shows the drag highlight while `isDragOver`. For the message
/// thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContext;

class GUI_SamplesTarget : public juce::FileDragAndDropTarget {
public:
    GUI_SamplesTarget(EditorContext& editor, int oscillator);

    /// The slot 0..63 that a drop goes to.
    void setOscillator(int slot) { oscillator = slot; }
    int getOscillator() const { return oscillator; }
    bool isDragOver() const { return dragOver; }

    /// True when there are files and each is of a format that sample sets read.
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

protected:
    /// The owner shows or hides the highlight, usually with a repaint.
    virtual void dragHighlightChanged() = 0;

private:
    void loadSample(const juce::String& sampleName);
    void setDragOver(bool over);

    EditorContext& editor;
    int oscillator;
    bool dragOver = false;
};
