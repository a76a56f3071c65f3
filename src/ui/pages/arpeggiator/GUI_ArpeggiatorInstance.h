/// The controls of one arpeggiator on the arpeggiator page, the preset's own or a layer's: its
/// switch, mode, speed, gate, key filter, length, octaves, strum and shuffle, the preset files,
/// the tool bar and its step-pattern editor. Controls are bound to the arpeggiator's records; each
/// edit commits the arpeggiators. For the message thread.
#pragma once

#include "model/preset/Arpeggiator.h"
#include "ui/dialogs/EditorChooser.h"
#include "ui/editor/commands/CommandTargets.h"
#include "ui/parts/patterns/GUI_ArpPatternEditorGroup.h"
#include "ui/parts/patterns/sequencer/GUI_SeqPatternEditorGroup.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/GUI_ToggleToolbarButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/dials/GUI_DialLabel.h"
#include "ui/widgets/dials/GUI_ModBar.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/headers/GUI_SectionHeading.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/modulation/GUI_ModulationValue.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <memory>
#include <vector>

class ArpeggiatorCommit;
class EditorContext;

namespace Kivo {
class GUI_PresetListboxFrame;
}

/// The frame around a pattern editor: while it or something inside it has the keyboard focus,
/// the editor's keys reach the pattern editors in it.
class GUI_FocusRect final : public juce::Component, public Kivo::CommandFocusFrame {
public:
    /// Pixels that the focus highlight keeps around the frame: above it less, so that the
    /// highlight passes below the captions of the settings instead of through them.
    static constexpr int focusMargin = 13, focusMarginAbove = 3;
    GUI_FocusRect();
    void mouseDown(const juce::MouseEvent&) override { grabKeyboardFocus(); }
};

/// The "Export" button: a click asks where to save the pattern, a drag of 7 pixels or more
/// carries it out of the window as a file instead.
class ExportButton final : public Kivo::GUI_ToggleToolbarButton {
public:
    using GUI_ToggleToolbarButton::GUI_ToggleToolbarButton;
    static constexpr int dragDistance = 7;

    bool isDragging() const { return dragging; }
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    std::function<void()> onDragOut;

private:
    bool dragging = false;
};

class GUI_ArpeggiatorInstance final : public Kivo::GUI_Disabler, public Kivo::GUI_ModulationValue {
public:
    /// `layer` is -1 for the preset's own arpeggiator.
    GUI_ArpeggiatorInstance(EditorContext& editor, ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern,
                            SEQUENCE_PRESET& sequence, int layer);
    ~GUI_ArpeggiatorInstance() override;

    /// Re-reads everything after the records changed from outside.
    void refresh();
    void updateEnablement();
    /// In steps, or -1 while the arpeggiator does not play.
    void setPlayPosition(float position);

    /// Opens the preset list beside the button, or hides it when it shows.
    void showFXPresetsMenu(juce::Button& anchor);
    void loadPreset(const juce::File& file, const juce::String& name);
    /// Under the name that the settings hold, in the user's presets.
    void savePreset();

    /// Writes the pattern, or the sequence in seq mode; a failure is shown, and the old file
    /// stays as it was.
    bool exportMidiFile(const juce::File& file);
    /// Asks where to save the pattern.
    void chooseExportFile();
    /// Exports to the file picked in the save dialog, ".mid" added to a name without it; a file
    /// of that fuller name that exists already is replaced only once the user agrees.
    void exportToChosenFile(const juce::File& chosen);
    /// Asks for a MIDI file and makes it the sequence.
    void importMidiFile();
    /// Makes the file's notes the sequence and switches to seq mode; a refused file changes
    /// nothing and says why.
    bool importMidiFile(const juce::File& file);

    int getLayer() const { return layer; }
    ARP_PRESET& getRecord() { return arp; }
    GUI_ArpPatternEditorGroup& getPatternEditor() { return patternEditor; }
    GUI_SeqPatternEditorGroup& getSequenceEditor() { return sequenceEditor; }
    Kivo::GUI_PresetListboxFrame* getPresetMenu() const { return presetMenu.get(); }
    /// The control with this component name, or null.
    juce::Component* findControl(const juce::String& name) const;

    void parentHierarchyChanged() override;

private:
    void bindControls();
    void setUpToolbar();
    void showEditorForMode();
    void showToolStates();
    void commitArpeggiators();
    void closePresetMenu();
    void dragPatternOut();
    void showImportError(const juce::String& reason);

    EditorContext& editor;
    /// Shared by every instance and pattern editor of the engine.
    std::shared_ptr<ArpeggiatorCommit> commits;
    ARP_PRESET& arp;
    ARP_PATTERN_PRESET& pattern;
    SEQUENCE_PRESET& sequence;
    const int8_t layer;

    Kivo::GUI_Card outer{"outer", Kivo::Colour::containerBG, 3.0f, 1.0f};
    /// The only tab of "inner": it marks where the tab frame rises, and draws nothing itself.
    class Tab final : public juce::Button {
    public:
        Tab() : Button("dummy") {}
        void paintButton(juce::Graphics&, bool, bool) override {}
    } dummy;
    Kivo::GUI_TabFrame inner{"inner"};
    Kivo::GUI_Card patternCard{"pattern", Kivo::Colour::containerBG, 3.0f, 1.0f};
    Kivo::GUI_Card bk1{"bk1", Kivo::Colour::textbox, 3.0f, 1.0f};

    Kivo::GUI_PowerButton arpToggle{"arpToggle", false, false};
    Kivo::GUI_SectionHeading header{"arpeggiator"};
    Kivo::GUI_DropdownMenu mode{"mode"}, speed{"speed"}, filter{"filter"};
    Kivo::GUI_NumberSlider octaves{"octaves"}, length{"length"};
    Kivo::GUI_ModBar speedMod;
    Kivo::GUI_Dial gate{"gate", "editor"}, shuffle{"shuffle", "editor"},
        strum{"strum", "editorNonMod"};

    GUI_FocusRect focusRect;
    GUI_ArpPatternEditorGroup patternEditor;
    GUI_SeqPatternEditorGroup sequenceEditor;

    std::vector<std::unique_ptr<Kivo::GUI_ToggleToolbarButton>> toolbar;
    Kivo::GUI_Disabler disabler{"disabler"};
    std::vector<std::unique_ptr<Kivo::GUI_DialLabel>> labels;
    Kivo::GUI_DialLabel* octavesLabel = nullptr;
    std::unique_ptr<Kivo::GUI_PresetListboxFrame> presetMenu;
    std::unique_ptr<Kivo::EditorChooser> chooser;
    bool firstRefresh = true;
    /// After everything that its callbacks touch, so that it lets go of them first. Commits
    /// nothing of its own: the watches of the fields commit the arpeggiators, and the lock and the
    /// view switches need no commit.
    Kivo::BindingSet bindings;
};
