#include "ui/parts/sampleeditor/midi/GUI_MIDI.h"

#include "samples/midirun/MidiRun.h"
#include "samples/sets/SampleEditorEngine.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/DialogService.h"
#include "ui/dialogs/HeldChooser.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/sampleimport/HeldDialog.h"
#include "ui/widgets/menus/NoteNameItems.h"
#include "ui/widgets/panels/GroupButtonColours.h"

using namespace Kivo;

namespace UserSamples {

namespace {

constexpr int panelWidth = 400, panelHeight = 200;
constexpr int exportButton = 1;

/// ".midi" when the chosen name has none.
juce::File withExtension(const juce::File& chosen) {
    return chosen.hasFileExtension("") ? chosen.withFileExtension(".midi") : chosen;
}

void write(EditorContext& editor, const MIDIEXPORT_PRESET& run, const juce::File& target) {
    if (const auto written = OSHelpers::Samples::exportMidi(run, target); !written)
        editor.getDialogs().showErrorDialog("Export Failed", written.error(), "OK");
}

} // namespace

GUI_MIDI::GUI_MIDI(EditorContext& owner, SampleEditorEngine& set)
    : GUI_LCD_Group("midi", Colour::groupBackground), editor(owner), engine(set),
      bindings(owner, Kivo::BindingSet::Commit::own) {
    for (auto* menu : {&low, &high})
        setNoteNameItems(*menu, editor.getPreferences().middleCOctave);
    struct Range {
        SliderEx* control;
        double lowest, highest;
    };
    for (const auto& [control, lowest, highest] :
         {Range{&step, 1, 12}, Range{&stepSlider, 1, 12}, Range{&length, 1, 12},
          Range{&lengthSlider, 1, 12}, Range{&gap, 1, 64}, Range{&gapSlider, 1, 64},
          Range{&velocity, 1, 127}, Range{&velocitySlider, 1, 127}})
        control->setRange(lowest, highest, 1.0);

    auto& run = engine.getSettings().midiExport;
    struct Row {
        juce::Component* control;
        BoundField field;
    };
    const Row rows[] = {
        {&low, run.lowNote},     {&high, run.highNote},       {&step, run.step},
        {&stepSlider, run.step}, {&velocity, run.velocity},   {&velocitySlider, run.velocity},
        {&length, run.length},   {&lengthSlider, run.length}, {&gap, run.gap},
        {&gapSlider, run.gap},
    };
    for (const auto& [control, field] : rows) {
        control->setComponentID(control->getName());
        addAndMakeVisible(*control);
        bindings.bind(*control, field);
        controls.push_back(control);
    }
    for (const char* caption : {"low", "high", "step", "len", "gap", "vel"}) {
        auto& label = addLabel(caption);
        label.setName(juce::String(caption) + "L");
        label.setComponentID(label.getName());
    }
    setSize(panelWidth, panelHeight);
}

GUI_MIDI::~GUI_MIDI() = default;

void GUI_MIDI::skinChanged() {
    GUI_LCD_Group::skinChanged();
    setGroupButtonColours(*this, findColour(Colour::groupBackground, true),
                          findColour(Colour::groupText, true));
}

void GUI_MIDI::resized() {
    layout.setLayout({"constants.json", "usersamples_midi.json"});
}

juce::Component* GUI_MIDI::findControl(const juce::String& name) {
    const auto found = std::ranges::find(controls, name, &juce::Component::getName);
    return found != controls.end() ? *found : nullptr;
}

void GUI_MIDI::exportNow() {
    if (host == nullptr)
        host = &dialogHostOf(*this);
    // The panel goes with its dialog before the answer comes; the chooser goes with the dialog
    // host, and its answer reaches the editor only while that host stands.
    launchHeldChooser(
        makeFileChooser(*host, "Export", "*.midi"), *host,
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
        [&set = engine, editor = &editor, host = host](const Kivo::EditorChooser& chooser) {
            if (chooser.getResults().isEmpty() || host == nullptr)
                return;
            const auto run = set.getSettings().midiExport;
            const auto target = withExtension(chooser.getResult());
            if (!target.exists())
                return write(*editor, run, target);
            editor->getDialogs().showDialog(
                "File Exists", "The file *{name}* exists already. Do you want to replace it?",
                "Cancel | Replace",
                [editor, run, target, host](int answer) {
                    if (answer == 1 && host != nullptr)
                        write(*editor, run, target);
                },
                false, {{"name", target.getFileName()}});
        });
}

void GUI_MIDI::showDialog(EditorContext& editor, juce::Component& origin,
                          SampleEditorEngine& engine) {
    auto dialog = std::make_unique<ModalDialog>("Export MIDI", juce::String(),
                                                juce::StringArray{"Cancel", "Export"});
    auto* panel = new GUI_MIDI(editor, engine);
    auto& host = dialogHostOf(origin);
    panel->host = &host;
    dialog->addComponent(panel, false);
    // The panel and its bindings go with the dialog: after the answer, or with the editor.
    OSHelpers::Samples::showHeldDialog(std::move(dialog), host, [panel](int result) {
        if (result == exportButton)
            panel->exportNow();
    });
}

} // namespace UserSamples
