/// The strip of buttons along the top of the sample editor: steps through the zones, moves the
/// roots by an octave, imports audio files, exports the MIDI run, switches the full keyboard and
/// follow mode, chooses the library that the set is exported to and exports it, names the file
/// that is shown, and closes the editor. For the message thread.
#pragma once

#include "ui/dialogs/EditorChooser.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_ToggleToolbarButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

class EditorContext;
class SampleEditorEngine;
struct SAMPLE_SETTINGS;

namespace UserSamples {

class GUI_Toolbar final : public juce::Component {
public:
    GUI_Toolbar(EditorContext& editor, SampleEditorEngine& engine);
    ~GUI_Toolbar() override;

    /// The slot that an import reloads; the layer is not kept.
    void setOscillator(int layer, int oscillator);
    void refresh();
    void updateFileLabel();
    /// To the next (+1) or previous (-1) switched-on zone in the order of their starts.
    void stepSample(int step);
    void shiftOctave(int semitones);
    void chooseFilesToImport();
    void exportToLibrary();

    const juce::String& getFileText() const { return file.getText(); }

    Kivo::GUI_ToolbarButton prevSample, nextSample, octDown, octUp, import, createMidi;
    Kivo::GUI_Label file, root;
    Kivo::GUI_ToggleToolbarButton fullKeyboard, follow;
    Kivo::GUI_ToolbarButton close;
    Kivo::GUI_DropdownMenu dest{"dest"};
    Kivo::PathButton exportButton;

    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override { lookAndFeelChanged(); }
    void lookAndFeelChanged() override;

private:
    void importChosen(const juce::Array<juce::File>& files);

    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    int oscillator = -1;
    std::unique_ptr<Kivo::EditorChooser> chooser;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    /// Shows the view settings and the export's destination, none of which is sound, and follows
    /// the set's current variation, file and zone.
    Kivo::BindingSet bindings;
};

} // namespace UserSamples
