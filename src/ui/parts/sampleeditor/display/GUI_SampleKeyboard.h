/// The sample editor's keyboard: plays the instrument as the editor's keyboard does, spreads its
/// keys (24 to 108, or all 128 with the set's full-keyboard switch) over its whole width, and
/// imports audio files dropped on a key with that key as their root. For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

class EditorContext;
class SampleEditorEngine;
struct SAMPLE_SETTINGS;

namespace UserSamples {

class GUI_SampleKeyboard final : public Kivo::MidiKeyboard, public juce::FileDragAndDropTarget {
public:
    static constexpr int usualLowest = 24, usualHighest = 108;

    GUI_SampleKeyboard(EditorContext& editor, SampleEditorEngine& engine);

    /// The slot that a drop reloads; the layer is not kept.
    void setOscillator(int layer, int oscillator);
    /// From the full-keyboard switch.
    void updateRange();

    void resized() override;
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragMove(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

private:
    int keyAt(int x, int y);

    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    bool layingOut = false;
    int oscillator = -1;
    /// The full-keyboard switch.
    Kivo::BindingSet watches;
};

} // namespace UserSamples
