/*
 * Builds the controls of one arpeggiator, ties them to its records, and moves patterns in and out
 * as MIDI or preset files. The constructor places the widgets, binds them, fills the tool bar and
 * then hooks the pattern editors up to it, so that order has to stay. Edits reach the records
 * through the bindings; watches on the same fields then set what is enabled, pick the editor that
 * shows and request a commit. Zoom, play position and enablement go to both editors, though one of
 * them is hidden. File choosers answer through callbacks that check a SafePointer, since the
 * instance may be gone by then.
 */
#include "ui/pages/arpeggiator/GUI_ArpeggiatorInstance.h"

#include "base/text/TypedNumbers.h"
#include "engine/edits/PartPresets.h"
#include "engine/services/ContentCaches.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "model/tables/TempoSync.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/actions/SaveFlow.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/arpeggiator/PatternMidi.h"
#include "ui/parts/patterns/ArpeggiatorCommit.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

namespace {

using Kivo::GUI_DropdownMenu;

// The numbers are the values that the menu exchanges with arp.mode, which it is bound to, so an
// item can move in the list but must keep its number.
constexpr GUI_DropdownMenu::TokenItem modeItems[] = {
    {"up", 0}, {"down", 1}, {"alter", 2}, {"order", 3}, {"random", 4}, {"poly", 5}, {"seq", 6},
};

// Three groups of seven note lengths in the same order: plain from 0, T from 7, D from 14. So 1/8
// is 3, 1/8T is 7 + 3 = 10 and 1/8D is 14 + 3 = 17.
constexpr GUI_DropdownMenu::TokenItem speedItems[] = {
    {"1/64", 0},  {"1/32", 1},  {"1/16", 2},   {"1/8", 3},    {"1/4", 4},    {"1/2", 5},
    {"1/1", 6},   {"1/64T", 7}, {"1/32T", 8},  {"1/16T", 9},  {"1/8T", 10},  {"1/4T", 11},
    {"1/2T", 12}, {"1/1T", 13}, {"1/64D", 14}, {"1/32D", 15}, {"1/16D", 16}, {"1/8D", 17},
    {"1/4D", 18}, {"1/2D", 19}, {"1/1D", 20},
};
constexpr int speedColumns = 3, filterColumns = 2;
// Has to match the highest value in speedItems: it is both the top of the speedMod range and the
// limit that shuffles() clamps to.
constexpr int lastSpeed = 20;

/// The key filters before the five fixed notes.
constexpr const char* filterNames[] = {"none", "first", "last", "lowest", "highest"};
constexpr int fixedNotes = 5;
/// The octaves of the fixed notes follow the octave that the preferences give middle C.
constexpr int lowestMiddleC = 2, highestMiddleC = 4;

// The field counts the octaves from 0, so indices 0 to 3 show as 1 to 4.
constexpr int highestOctaveIndex = 3;
constexpr int longestPattern = ARP_PATTERN_PRESET::maxSteps;
constexpr int highestByte = 127;

constexpr float toolIcon = 12.0f, zoomIcon = 15.0f;

// The name becomes the button's component name, and "Export" also makes setUpToolbar create an
// ExportButton, which later casts rely on.
struct ToolButton {
    const char* name;
    const char* icon;
    float iconSize;
    const char* tooltip;
};

/// In the order of the tool bar; the four tools come first, in the order of their values.
constexpr ToolButton toolButtons[] = {
    {"pencil", Kivo::Icons::arpPencil, toolIcon, "Draw notes"},
    {"brush", Kivo::Icons::arpPaint, toolIcon, "Paint notes"},
    {"select", Kivo::Icons::arpSelect, toolIcon, "Select notes"},
    {"delete", Kivo::Icons::arpDelete, toolIcon, "Erase notes"},
    {"Preset", Kivo::Icons::boreal_solid_dice_d6, toolIcon, ""},
    {"Import", Kivo::Icons::arpImport, toolIcon, ""},
    {"Export", Kivo::Icons::arpExport, toolIcon, ""},
    {"Lock Pattern", Kivo::Icons::arpLock, toolIcon, ""},
    {"follow", Kivo::Icons::arpFollow, toolIcon, "View follows playhead"},
    {"preview", Kivo::Icons::arpPreview, toolIcon, "Preview notes"},
    {"zoomIn", Kivo::Icons::arpZoomIn, zoomIcon, ""},
    {"zoomOut", Kivo::Icons::arpZoomOut, zoomIcon, ""},
    {"zoomAll", Kivo::Icons::arpZoomFit, zoomIcon, ""},
};
// These buttons' positions are cast straight to PatternEditTool and back, so nothing may be put
// between or before them in the table.
constexpr size_t numTools = 4;
// Positions in toolButtons, and so in the toolbar vector. A button added to or moved in the table
// needs the same change here.
enum ToolbarIndex : size_t {
    presetButton = 4,
    importButton,
    exportButton,
    lockButton,
    followButton,
    previewButton,
    zoomInButton,
    zoomOutButton,
    zoomAllButton
};

/// Shuffle needs a speed that swings, or the sequence.
bool shuffles(const ARP_PRESET& arp) {
    // Seq mode passes at any speed. Otherwise the speed is clamped before the lookup, so a stored
    // 25 is looked up as 20; group 0 means that the speed does not swing.
    return arp.mode == Kivo::ArpMode::sequence ||
           Kivo::arpSwingGroup(std::clamp(static_cast<int>(arp.speed), 0, lastSpeed)) != 0;
}

// Lists the five key filters, then five fixed notes an octave apart. With middle C at 3 the first
// is 3 - 2 + 0 = 1, giving "fixed c1" to "fixed c5"; at 2 they run from c0 to c4. An octave
// outside 2 to 4 gives an empty string, for which the constructor adds no items.
juce::String filterMenu(int middleCOctave) {
    if (middleCOctave < lowestMiddleC || middleCOctave > highestMiddleC)
        return {};
    // The count is passed because the array has no null at its end to stop at.
    juce::StringArray items(filterNames, static_cast<int>(std::size(filterNames)));
    for (int note = 0; note < fixedNotes; ++note)
        items.add("fixed c" + juce::String(middleCOctave - lowestMiddleC + note));
    return items.joinIntoString(" | ");
}

} // namespace

GUI_FocusRect::GUI_FocusRect() : Component("focusRect") {
    // Lets the frame itself take the focus that its mouseDown asks for.
    setWantsKeyboardFocus(true);
    getProperties().set("focus", focusMargin);
    // A correction on top of the general margin: 3 - 13 = -10, which leaves 3 pixels above the
    // frame while the other sides keep 13.
    getProperties().set("focusTop", focusMarginAbove - focusMargin);
}

// Keeps references to the three records, not copies, so they must outlive the instance.
GUI_ArpeggiatorInstance::GUI_ArpeggiatorInstance(EditorContext& context, ARP_PRESET& settings,
                                                 ARP_PATTERN_PRESET& steps, SEQUENCE_PRESET& notes,
                                                 int arpLayer)
    : GUI_ModulationValue(static_cast<juce::Component&>(*this)), editor(context),
      commits(ArpeggiatorCommit::of(context.getOS())), arp(settings), pattern(steps),
      sequence(notes), layer(static_cast<int8_t>(arpLayer)),
      patternEditor(context, settings, steps, arpLayer),
      sequenceEditor(context, settings, notes, arpLayer),
      bindings(context, Kivo::ModulationPage::arpeggiator, Kivo::BindingSet::Commit::own) {
    // Added before the controls, because JUCE draws later children over earlier ones. They are
    // mere decoration, so screen readers skip them.
    for (juce::Component* decoration :
         std::initializer_list<juce::Component*>{&dummy, &outer, &inner, &patternCard, &bk1}) {
        decoration->setAccessible(false);
        disabler.addAndMakeVisible(decoration);
    }
    // The cards lie under everything; the tab frame joins its tab to the panel.
    outer.toBack();
    inner.colourId = Kivo::Colour::containerFG;
    // Stays on for good: it is set here without a notification, and the next line lets clicks pass
    // through it.
    dummy.setToggleState(true, juce::dontSendNotification);
    dummy.setInterceptsMouseClicks(false, false);
    inner.addTab(dummy);
    arpToggle.setClickingTogglesState(true);
    header.setName("arpeggiator");
    // Acts as a click on the switch itself, so the bound field changes by the same route.
    header.onClick = [this] { arpToggle.triggerClick(); };

    mode.addTokenItems(modeItems);
    mode.onChange = [this] { updateEnablement(); };
    speed.addTokenItems(speedItems);
    speed.numColumns = speedColumns;
    speed.onChange = [this] { updateEnablement(); };
    speedMod.setName("speedMod");
    speedMod.setRange(0.0f, static_cast<float>(lastSpeed));
    if (const auto menu = filterMenu(editor.getPreferences().middleCOctave); menu.isNotEmpty())
        filter.addItems(menu);
    filter.numColumns = filterColumns;
    octaves.setRange(0.0, highestOctaveIndex, 1.0);
    // Text and value differ by one: value 0 reads "1". The way back rounds first, so a typed "2.6"
    // becomes 3 - 1 = 2, which reads "3".
    octaves.textFromValueFunction = [](double value) { return juce::String(int(value) + 1); };
    octaves.valueFromTextFunction = [](const juce::String& text) {
        return std::round(Kivo::typedValue(text)) - 1.0;
    };
    length.setRange(0.0, longestPattern, 1.0);
    for (auto* dial : {&gate, &strum, &shuffle})
        dial->setRange(0.0, highestByte, 1.0);
    gate.setNameAndLabel("gate", "Gate");
    strum.setNameAndLabel("strum", "Strum");
    shuffle.setNameAndLabel("shuffle", "Shuffle");

    // The switch and its heading are children of the instance and not of the disabler, so they
    // still work while the arpeggiator is off and everything in the disabler is disabled.
    addAndMakeVisible(disabler);
    addAndMakeVisible(arpToggle);
    addAndMakeVisible(header);
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &mode, &octaves, &speed, &speedMod, &gate, &length, &filter, &strum, &shuffle})
        disabler.addAndMakeVisible(control);
    for (const char* caption : {"Mode", "Speed", "Octaves", "Length", "Filter"}) {
        // The vector holds pointers, so octavesLabel stays valid when later captions make it grow.
        auto& label =
            *labels.emplace_back(std::make_unique<Kivo::GUI_DialLabel>("editor", caption));
        label.setAccessible(false);
        disabler.addAndMakeVisible(label);
        if (juce::String(caption) == "Octaves")
            octavesLabel = &label;
    }

    bindControls();
    setUpToolbar();
    disabler.addAndMakeVisible(focusRect);
    focusRect.addAndMakeVisible(patternEditor);
    // Added hidden; showEditorForMode below decides which of the two editors shows.
    focusRect.addChildComponent(sequenceEditor);
    // A cast to a reference throws if the button at this position is not an ExportButton, so table
    // and enum must agree before this point.
    auto& exporter = dynamic_cast<ExportButton&>(*toolbar[exportButton]);
    // While the pattern is being dragged out, the grid refuses files, so the exported file cannot
    // be dropped back onto its own source.
    sequenceEditor.getGrid().acceptsFileDrop = [&exporter] { return !exporter.isDragging(); };
    sequenceEditor.getGrid().onImportFailed = [this](const juce::String& reason) {
        showImportError(reason);
    };
    showEditorForMode();
    showToolStates();
}

GUI_ArpeggiatorInstance::~GUI_ArpeggiatorInstance() = default;

// Searches depth first and ignores case; a child is compared before its own children, and the
// first match wins. Hidden controls are found too, the instance itself is not. The std::function
// lets the lambda call itself.
juce::Component* GUI_ArpeggiatorInstance::findControl(const juce::String& name) const {
    std::function<juce::Component*(const juce::Component&)> find =
        [&](const juce::Component& parent) -> juce::Component* {
        for (auto* child : parent.getChildren()) {
            if (child->getName().equalsIgnoreCase(name))
                return child;
            if (auto* found = find(*child))
                return found;
        }
        return nullptr;
    };
    return find(*this);
}

void GUI_ArpeggiatorInstance::commitArpeggiators() {
    commits->request();
}

// Binds first the controls, then the reactions to changes, then the modulation targets. Reactions
// hang on the fields and not on the widgets, so they also run for changes that come from
// elsewhere.
void GUI_ArpeggiatorInstance::bindControls() {
    bindings.bind(arpToggle, Kivo::BoundField::onOff(arp.enabled));
    bindings.bind(mode, Kivo::BoundField(arp.mode));
    bindings.bind(octaves, Kivo::BoundField(arp.extraOctaves));
    bindings.bind(speed, Kivo::BoundField(arp.speed));
    // Shares the field with the speed menu: the menu picks a value, while this bar is what gets
    // registered as the modulation target below.
    bindings.bind(speedMod, Kivo::BoundField(arp.speed));
    bindings.bind(gate, Kivo::BoundField(arp.gate));
    bindings.bind(filter, Kivo::BoundField(arp.keyFilter));
    bindings.bind(strum, Kivo::BoundField(arp.strum));
    bindings.bind(shuffle, Kivo::BoundField(arp.shuffle));
    bindings.bind(length, Kivo::BoundField(arp.length));

    const auto commit = [this] { commitArpeggiators(); };
    // Which controls apply hangs on the mode and the speed, whoever changes them: the menus, an
    // import that switches to seq mode, the host.
    bindings.watch(Kivo::BoundField(arp.mode), [this] {
        showEditorForMode();
        updateEnablement();
        commitArpeggiators();
    });
    bindings.watch(Kivo::BoundField(arp.speed), [this] {
        updateEnablement();
        commitArpeggiators();
    });
    // These fields change neither the layout nor what is enabled, so a commit is all they need.
    for (const auto field :
         {Kivo::BoundField(arp.extraOctaves), Kivo::BoundField(arp.keyFilter),
          Kivo::BoundField(arp.gate), Kivo::BoundField(arp.strum), Kivo::BoundField(arp.shuffle)})
        bindings.watch(field, commit);
    bindings.watch(
        Kivo::BoundField::onOff(arp.enabled),
        [this] {
            commitArpeggiators();
            updateEnablement();
        },
        true);
    // The length sets how many steps there are to show, so both editors fit their range anew, the
    // hidden one included.
    bindings.watch(Kivo::BoundField(arp.length), [this] {
        patternEditor.setZoomRange();
        sequenceEditor.setZoomRange();
        commitArpeggiators();
    });

    // Needed just to look up the destination numbers of gate, shuffle and speed; the registrations
    // keep the numbers, not the descriptor.
    const auto described = Kivo::FieldDescriptor::ofArpeggiator(arp, editor.image(),
                                                                editor.instanceRecords().midiLearn);
    const int gateDestination = described.destinationOf(Kivo::BoundField(arp.gate));
    bindings.registerTarget(gate, gateDestination);
    // The instance follows the live modulation of the gate too.
    bindings.registerTarget(*this, gateDestination);
    bindings.registerTarget(shuffle, described.destinationOf(Kivo::BoundField(arp.shuffle)));
    bindings.registerTarget(speedMod, described.destinationOf(Kivo::BoundField(arp.speed)));
}

// Creates the buttons in table order, so that ToolbarIndex fits, and wires them up afterwards.
void GUI_ArpeggiatorInstance::setUpToolbar() {
    auto& views = editor.instanceRecords().arpSeq;
    for (const auto& tool : toolButtons) {
        auto& button = *toolbar.emplace_back(
            std::string_view(tool.name) == "Export"
                ? std::make_unique<ExportButton>(tool.name, tool.icon, 0, tool.iconSize)
                : std::make_unique<Kivo::GUI_ToggleToolbarButton>(tool.name, tool.icon, 0,
                                                                  tool.iconSize));
        button.setTooltip(tool.tooltip);
        disabler.addAndMakeVisible(button);
    }
    // A click writes the tool and announces the change; the watch below then lights the right
    // button. `views` is a reference, so the handlers refer to the record itself and stay valid
    // after this method returns.
    for (size_t tool = 0; tool < numTools; ++tool)
        toolbar[tool]->onClick = [this, tool, &views] {
            views.patternEditTool = static_cast<Kivo::PatternEditTool>(tool);
            editor.getDirectMemory().refresh(&views.patternEditTool);
        };
    bindings.watch(Kivo::BoundField(views.patternEditTool), [this] { showToolStates(); });

    auto& preset = *toolbar[presetButton];
    preset.onClick = [this, &preset] { showFXPresetsMenu(preset); };
    auto& exporter = dynamic_cast<ExportButton&>(*toolbar[exportButton]);
    exporter.onClick = [this, &exporter] {
        // Releasing the mouse over the button after a drag also counts as a click. The flag is
        // still set at that moment, so no save dialog follows the drag.
        if (!exporter.isDragging())
            chooseExportFile();
    };
    exporter.onDragOut = [this] { dragPatternOut(); };
    toolbar[importButton]->onClick = [this] { importMidiFile(); };
    auto& lock = *toolbar[lockButton];
    // Replaces the table's "Lock Pattern" as the component name, which findControl searches by.
    lock.setName("lock");
    lock.setClickingTogglesState(true);
    // The lock is a single field of the whole sound, so the preset's own instance (layer -1) binds
    // it and the layers hide the button.
    if (layer < 0)
        bindings.bind(lock, Kivo::BoundField(editor.instanceRecords().sound.arpLock));
    else
        lock.setVisible(false);
    for (auto index : {followButton, previewButton})
        toolbar[index]->setClickingTogglesState(true);
    bindings.bind(*toolbar[followButton], Kivo::BoundField::onOff(views.followPlayPosition));
    bindings.bind(*toolbar[previewButton], Kivo::BoundField::onOff(views.auditionPatternNotes));
    toolbar[zoomInButton]->onClick = [this] {
        patternEditor.zoomIn();
        sequenceEditor.zoomIn();
    };
    toolbar[zoomOutButton]->onClick = [this] {
        patternEditor.zoomOut();
        sequenceEditor.zoomOut();
    };
    toolbar[zoomAllButton]->onClick = [this] {
        patternEditor.setZoomRange();
        sequenceEditor.setZoomRange();
    };
}

void GUI_ArpeggiatorInstance::showToolStates() {
    const auto tool = static_cast<size_t>(editor.instanceRecords().arpSeq.patternEditTool);
    // Set without notification, as showing the tool must not count as choosing it again.
    for (size_t index = 0; index < numTools; ++index)
        toolbar[index]->setToggleState(index == tool, juce::dontSendNotification);
    // The cursor can depend on the tool; this updates it even when the mouse stays still.
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
}

void GUI_ArpeggiatorInstance::showEditorForMode() {
    const bool sequenced = arp.mode == Kivo::ArpMode::sequence;
    patternEditor.setVisible(!sequenced);
    sequenceEditor.setVisible(sequenced);
}

// The disabler's state reaches its children, so the lines for single controls need not ask whether
// the arpeggiator is on: octaves may be enabled by itself and still be out of action. Call it
// after each change of the switch, mode or speed.
void GUI_ArpeggiatorInstance::updateEnablement() {
    const bool on = arp.enabled != 0;
    patternEditor.setEnabled(on);
    sequenceEditor.setEnabled(on);
    disabler.setEnabled(on);
    const bool sequenced = arp.mode == Kivo::ArpMode::sequence;
    octaves.setEnabled(!sequenced);
    if (octavesLabel != nullptr)
        octavesLabel->setEnabled(!sequenced);
    strum.setEnabled(arp.mode == Kivo::ArpMode::chord);
    shuffle.setEnabled(shuffles(arp));
}

void GUI_ArpeggiatorInstance::refresh() {
    updateEnablement();
    showEditorForMode();
    showToolStates();
    patternEditor.rebuild();
    sequenceEditor.rebuild();
    // The first call leaves the zoom alone, later ones fit it to the pattern. loadPreset fits it
    // itself and so does not depend on which call this is.
    if (!firstRefresh) {
        patternEditor.setZoomRange();
        sequenceEditor.setZoomRange();
    }
    firstRefresh = false;
    // The preset's own arpeggiator has layer -1, which must not be used as an index.
    if (layer >= 0) {
        const auto& record = editor.image().layers[size_t(layer)];
        setColour(Kivo::Colour::tint, Kivo::layerColourOf(record.keyZone));
    }
}

void GUI_ArpeggiatorInstance::setPlayPosition(float position) {
    patternEditor.setPlayPosition(position);
    sequenceEditor.setPlayPosition(position);
}

void GUI_ArpeggiatorInstance::parentHierarchyChanged() {
    GUI_Disabler::parentHierarchyChanged();
    // Components inherit their look and feel from their parents, so a new parent may bring another
    // one.
    lookAndFeelChanged();
}

// MIDI files --------------------------------------------------------------------------------------

void ExportButton::mouseDown(const juce::MouseEvent& event) {
    GUI_ToggleToolbarButton::mouseDown(event);
    dragging = false;
}

void ExportButton::mouseDrag(const juce::MouseEvent& event) {
    GUI_ToggleToolbarButton::mouseDrag(event);
    // A distance of 6 pixels is still a click, 7 starts the drag. Once it has started, further
    // movement is ignored, so one press carries out one file at most.
    if (dragging || event.getDistanceFromDragStart() < dragDistance)
        return;
    // Set before the callback, because the sequence grid asks for it while the file is on its way.
    dragging = true;
    if (onDragOut)
        onDragOut();
}

void ExportButton::mouseUp(const juce::MouseEvent& event) {
    // The base class comes first: it fires onClick, which must still see the flag of the drag that
    // is ending.
    GUI_ToggleToolbarButton::mouseUp(event);
    dragging = false;
}

bool GUI_ArpeggiatorInstance::exportMidiFile(const juce::File& file) {
    if (PatternMidi::exportMidiFile(arp, pattern, sequence, file))
        return true;
    editor.getDialogs().showErrorDialog("Export MIDI File",
                                        "The pattern could not be written to *{name}*.", "OK", {},
                                        false, {{"name", file.getFullPathName()}});
    return false;
}

void GUI_ArpeggiatorInstance::chooseExportFile() {
    // Kept in a member because the dialog outlives this call; a new chooser replaces the one
    // before.
    chooser = makeFileChooser(*this, "Export MIDI File", "*.mid");
    constexpr int flags = juce::FileBrowserComponent::saveMode |
                          juce::FileBrowserComponent::canSelectFiles |
                          juce::FileBrowserComponent::warnAboutOverwriting;
    Kivo::launchFileChooser(*chooser, flags,
                            [safe = SafePointer(this)](const Kivo::EditorChooser& chosen) {
                                const auto file = chosen.getResult();
                                // A cancelled dialog gives an empty file, and then nothing
                                // happens.
                                if (safe != nullptr && file != juce::File())
                                    safe->exportToChosenFile(file);
                            });
}

void GUI_ArpeggiatorInstance::exportToChosenFile(const juce::File& chosen) {
    // The dialog asked about the name as typed; a name it never saw is asked about here.
    const auto file = PatternMidi::withMidiExtension(chosen);
    // "riff.mid" comes back unchanged, and the save dialog has already warned about overwriting
    // it. "riff" becomes "riff.mid", so if that exists the user is asked below.
    if (file == chosen || !file.exists()) {
        exportMidiFile(file);
        return;
    }
    // The position of "Overwrite" in the button list, with "Cancel" at 0.
    constexpr int overwrite = 1;
    editor.getDialogs().showDialog("Export MIDI File",
                                   "The file *{name}* exists already. Do you want to replace it?",
                                   "Cancel|Overwrite",
                                   [safe = SafePointer(this), file](int button) {
                                       if (safe != nullptr && button == overwrite)
                                           safe->exportMidiFile(file);
                                   },
                                   false, {{"name", file.getFileName()}});
}

void GUI_ArpeggiatorInstance::importMidiFile() {
    chooser = makeFileChooser(*this, "Import MIDI File", "*.mid;*.midi");
    constexpr int flags =
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    Kivo::launchFileChooser(*chooser, flags,
                            [safe = SafePointer(this)](const Kivo::EditorChooser& chosen) {
                                const auto file = chosen.getResult();
                                if (safe != nullptr && file != juce::File())
                                    safe->importMidiFile(file);
                            });
}

bool GUI_ArpeggiatorInstance::importMidiFile(const juce::File& file) {
    auto midi = SeqNotes::readMidiFile(file);
    // Joins both ways to fail, reading the file and loading its notes, into one result, so that
    // the mode is not touched unless both succeed.
    const auto loaded =
        midi ? sequenceEditor.loadMidiFile(*midi) : Kivo::Result<>(Kivo::Error{midi.error()});
    if (!loaded) {
        showImportError(loaded.error());
        return false;
    }
    if (arp.mode != Kivo::ArpMode::sequence) {
        arp.mode = Kivo::ArpMode::sequence;
        // Announces the direct write, so that the watch on the mode swaps the editors, updates the
        // controls and commits.
        editor.getDirectMemory().refresh(&arp.mode);
    }
    sequenceEditor.setZoomRange();
    // Comes last, so that the snapshot holds the new notes together with the new mode.
    editor.requestUndoSnapshot(false);
    return true;
}

void GUI_ArpeggiatorInstance::showImportError(const juce::String& reason) {
    editor.getDialogs().showErrorDialog("Import MIDI File", reason, "OK", {}, false, {});
}

// Another program can only take a real file, so the pattern is written to disk before the drag
// begins. Without a file name, or after a failed export, no drag starts.
void GUI_ArpeggiatorInstance::dragPatternOut() {
    const auto& image = editor.image();
    const auto layerName =
        layer < 0 ? juce::String("main") : image.layers[size_t(layer)].properties.name.toString();
    const auto file = PatternMidi::dragFileFor(image.properties.name.toString(), layerName);
    if (file == juce::File() || !exportMidiFile(file))
        return;
    // The false keeps the receiver from moving the file away; it gets a copy.
    juce::DragAndDropContainer::performExternalDragDropOfFiles({file.getFullPathName()}, false,
                                                               toolbar[exportButton].get());
}

// Preset files ------------------------------------------------------------------------------------

void GUI_ArpeggiatorInstance::showFXPresetsMenu(juce::Button& anchor) {
    // A click while the list shows just hides it. The next click discards the hidden list and
    // builds a fresh one.
    if (presetMenu != nullptr && presetMenu->isVisible()) {
        presetMenu->setVisible(false);
        return;
    }
    closePresetMenu();
    presetMenu = std::make_unique<Kivo::GUI_PresetListboxFrame>(
        editor.getDialogs(), *editor.getContentCaches().arps, "Arp Presets", 500);
    presetMenu->onClose = [this] { closePresetMenu(); };
    presetMenu->onSave = [this](const juce::String& name) {
        // Cut to 31 characters, so a name of 40 keeps its first 31. It is stored in the record
        // first because savePreset takes the name from there.
        arp.name.assign(name.substring(0, 31).toStdString());
        savePreset();
    };
    presetMenu->onPresetChosen = [this](const juce::File& file) {
        loadPreset(file, file.getFileNameWithoutExtension());
    };
    presetMenu->setHeading({});
    presetMenu->showNextTo(anchor, false, true);
}

// Empties presetMenu at once, so a second call does nothing, and leaves the deletion to the
// message queue. The queued function has no body: the menu goes when its captured pointer does,
// and that is a shared_ptr because the function must be copyable.
void GUI_ArpeggiatorInstance::closePresetMenu() {
    // The menu may be the caller: it goes once the call has returned.
    if (presetMenu != nullptr)
        juce::MessageManager::callAsync(
            [doomed = std::shared_ptr<Kivo::GUI_PresetListboxFrame>(presetMenu.release())] {});
}

void GUI_ArpeggiatorInstance::savePreset() {
    auto& engine = editor.getOS();
    const auto name = arp.name.toString();
    // The callback takes the engine and a copy of the layer number but not `this`, so it does not
    // rely on the instance.
    Kivo::savePartPreset(editor.getDialogs(), editor.getPreferences().confirmFileOps, name, ".lap",
                         [&engine, arpLayer = int(layer)](const juce::File& file) {
                             return Kivo::parts::writeArpPreset(engine, arpLayer, file);
                         });
}

void GUI_ArpeggiatorInstance::loadPreset(const juce::File& file, const juce::String& name) {
    auto& engine = editor.getOS();
    // On failure the error is shown and the method ends before anything is refreshed or an undo
    // step requested.
    if (const auto loaded = Kivo::parts::loadArpPreset(engine, layer, file); !loaded) {
        editor.getDialogs().showLocalisedErrorDialog(loaded.error(), "button_ok", {}, false,
                                                     {{"name", name}});
        return;
    }
    // The load changes the records behind the controls' backs, so the bound fields are announced
    // first, then the editor and this instance read them again. The undo snapshot follows once all
    // that is done.
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    refresh();
    patternEditor.setZoomRange();
    sequenceEditor.setZoomRange();
    editor.requestUndoSnapshot(false);
}
