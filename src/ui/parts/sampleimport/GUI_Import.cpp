/*
 * Shows the options for importing audio and reports whether the user went ahead. Each control is
 * bound to a field of the set's importOptions, so the panel keeps no copy of the values; a watch
 * over the whole struct enables or disables the controls that depend on a switch. showDialog puts
 * a new panel into a dialog and hands the answer to the caller, who does the import.
 */
#include "ui/parts/sampleimport/GUI_Import.h"

#include "samples/sets/SampleEditorEngine.h"
#include "services/Preferences.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/sampleimport/HeldDialog.h"
#include "ui/widgets/menus/NoteNameItems.h"
#include "ui/widgets/panels/GroupButtonColours.h"

using namespace Kivo;

namespace {

constexpr int panelWidth = 400, panelHeight = 333;
constexpr const char* switchItems = "no | yes";
constexpr const char* rootSteps = " 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12";
constexpr int cancelButton = 0, importButton = 1;

/// An id for the layout, which takes no blanks: "start sensitivity" is "startsensitivity".
juce::String layoutIdOf(const juce::String& name) {
    return name.removeCharacters(" ");
}

// Whole percents with a "%" after them. The text cuts fractions off, so 49.9 reads "49%", and
// negative values are raised to 0 first because the conversion is to an unsigned number.
void setUpPercent(GUI_NumberSlider& slider, double low, double high) {
    slider.setRange(low, high, 1.0);
    slider.textFromValueFunction = [](double value) {
        return juce::String(juce::truncatePositiveToUnsignedInt(std::max(value, 0.0))) + "%";
    };
}

} // namespace

GUI_Import::GUI_Import(EditorContext& owner, SampleEditorEngine& set)
    : GUI_LCD_Group("import", Colour::groupBackground), options(set.getSettings().importOptions),
      bindings(owner, Kivo::BindingSet::Commit::own) {
    for (auto* toggle : {&normalize, &slice, &loop, &xfade, &detectRoot})
        toggle->setItems(switchItems);
    setUpPercent(startSensitivity, 0, 100);
    setUpPercent(endSensitivity, 0, 100);
    setUpPercent(loopAttack, 1, 99);
    setUpPercent(xfadeLen, 1, 99);
    setNoteNameItems(firstRoot, owner.getPreferences().middleCOctave);
    rootStep.addItems(rootSteps);

    struct Row {
        juce::Component* control;
        const char* label;
        BoundField field;
    };
    // One row ties a control to its caption and its field. The switches go through onOff, while
    // numbers and menus bind to the field itself.
    const Row rows[] = {
        {&normalize, "Normalize", BoundField::onOff(options.normalize)},
        {&slice, "Slice", BoundField::onOff(options.slice)},
        {&startSensitivity, "Start sensitivity", options.startSensitivity},
        {&endSensitivity, "End sensitivity", options.endSensitivity},
        {&loop, "Loop", BoundField::onOff(options.loop)},
        {&loopAttack, "Loop attack", options.loopAttack},
        {&xfade, "Xfade", BoundField::onOff(options.xfade)},
        {&xfadeLen, "Xfade len", options.xfadeLen},
        {&detectRoot, "Detect root", BoundField::onOff(options.detectRoot)},
        {&firstRoot, "First root", options.firstRoot},
        {&rootStep, "Root step", options.rootStep},
    };
    for (const auto& [control, label, field] : rows) {
        // Ids lose their blanks but names keep them, and findControl searches the names. The
        // caption "Loop attack" gets the name "Loop attackL" and the id "LoopattackL"; the added L
        // keeps it apart from its control.
        control->setComponentID(layoutIdOf(control->getName()));
        addAndMakeVisible(*control);
        auto& caption = addLabel(label);
        caption.setName(juce::String(label) + "L");
        caption.setComponentID(layoutIdOf(caption.getName()));
        bindings.bind(*control, field);
        controls.push_back(control);
    }
    // Comes after the loop because setting the size calls resized, and the layout there needs the
    // children and their ids in place.
    setSize(panelWidth, panelHeight);
    // One watch stands for all the switches, at the price of running on changes to the other
    // options too. The call after it brings the controls in line with the values already stored.
    bindings.watchRange(&options, sizeof(IMPORT_SETTINGS), [this] { updateEnablement(); }, true);
    updateEnablement();
}

GUI_Import::~GUI_Import() = default;

// Only enablement changes here; the stored values stay, so a switch turned on again finds its old
// settings. With loop off and xfade on, both xfade and its length are disabled, since the length
// needs both switches. Detecting the root turns off the two controls that would set it by hand.
void GUI_Import::updateEnablement() {
    startSensitivity.setEnabled(options.slice != 0);
    endSensitivity.setEnabled(options.slice != 0);
    loopAttack.setEnabled(options.loop != 0);
    xfade.setEnabled(options.loop != 0);
    xfadeLen.setEnabled(options.loop != 0 && options.xfade != 0);
    firstRoot.setEnabled(options.detectRoot == 0);
    rootStep.setEnabled(options.detectRoot == 0);
}

void GUI_Import::skinChanged() {
    // The base class goes first, so that the button colours set below come last.
    GUI_LCD_Group::skinChanged();
    setGroupButtonColours(*this, findColour(Colour::groupBackground),
                          findColour(Colour::groupText));
}

void GUI_Import::resized() {
    layout.setLayout({"constants.json", "usersamples_import.json"});
}

// Matches the exact name, blanks included, and gives null when no control has it. Captions are not
// in the list.
juce::Component* GUI_Import::findControl(const juce::String& name) {
    const auto found = std::ranges::find(controls, name, &juce::Component::getName);
    return found != controls.end() ? *found : nullptr;
}

// Returns without waiting for the answer. Nothing here puts the options back on Cancel: the panel
// works on the set's own importOptions.
void GUI_Import::showDialog(EditorContext& editor, juce::Component& host, SampleEditorEngine& set,
                            std::function<void(bool)> onDone) {
    auto dialog = std::make_unique<ModalDialog>("Import Audio", juce::String(),
                                                juce::StringArray{"Cancel", "Import"});
    dialog->addComponent(new GUI_Import(editor, set), false);
    // The panel and its bindings go with the dialog: after the answer, or with the editor.
    OSHelpers::Samples::showHeldDialog(std::move(dialog), host,
                                       [onDone = std::move(onDone)](int result) {
                                           // The callback may be empty. It gets true for the
                                           // Import button alone; each other result counts as
                                           // false.
                                           if (onDone)
                                               onDone(result == importButton);
                                       });
    juce::ignoreUnused(cancelButton);
}
