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

/// The editor's dialogs while the editor that `chooser` opened in stands.
DialogService* dialogsOf(const EditorChooser& chooser) {
    auto* host = chooser.getHost();
    if (host == nullptr)
        return nullptr;
    if (auto* dialogs = dynamic_cast<DialogService*>(host))
        return dialogs;
    return host->findParentComponentOfClass<DialogService>();
}

void write(DialogService* dialogs, const MIDIEXPORT_PRESET& run, const juce::File& target) {
    if (const auto written = OSHelpers::Samples::exportMidi(run, target);
        !written && dialogs != nullptr)
        dialogs->showErrorDialog("Export Failed", written.error(), "OK");
}

/// Writes the set's run where the chooser says. A file that is there is replaced only when the
/// user says so, which nobody can once the editor has gone.
void exportChosen(SampleEditorEngine& set, const EditorChooser& chooser) {
    if (chooser.getResults().isEmpty())
        return;
    auto* dialogs = dialogsOf(chooser);
    const auto run = set.getSettings().midiExport;
    const auto target = withExtension(chooser.getResult());
    if (!target.exists())
        return write(dialogs, run, target);
    if (dialogs == nullptr)
        return;
    constexpr int replace = 1;
    // Answered through the editor's own dialog, which goes with the editor.
    dialogs->showDialog("File Exists",
                        "The file *{name}* exists already. Do you want to replace it?",
                        "Cancel | Replace",
                        [dialogs, run, target](int answer) {
                            if (answer == replace)
                                write(dialogs, run, target);
                        },
                        false, {{"name", target.getFileName()}});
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
    // The panel goes with its dialog before the answer comes: the answer holds only the chooser,
    // which is held on the dialog host and closes with it, unanswered, and the set's engine.
    launchHeldChooser(
        makeFileChooser(*host, "Export", "*.midi"), *host,
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
        [&set = engine](const Kivo::EditorChooser& chooser) { exportChosen(set, chooser); });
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
