/*
 * Puts the sample editor's commands on a strip of buttons and names the zone or audio file that is
 * selected. Stepping and octave shifts write to the shared set and then announce the changed
 * addresses through the direct memory. The watches set up in the constructor answer by renewing
 * the file label, so those handlers do not set it themselves. Choosing and importing files finish
 * later, and their callbacks hold a weak token to alive, which expires with the toolbar.
 */
#include "ui/parts/sampleeditor/GUI_Toolbar.h"

#include "engine/services/ContentCaches.h"
#include "samples/ContentPacks.h"
#include "samples/import/SetEditing.h"
#include "samples/import/SetExport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sources/SourceFiles.h"
#include "samples/usersets/ZoneSteps.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/roles/LayersPageRole.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/sampleeditor/GUI_Variations.h"
#include "ui/parts/sampleeditor/display/ZoomToZone.h"
#include "ui/parts/sampleeditor/midi/GUI_MIDI.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace UserSamples {
namespace {

namespace Samples = OSHelpers::Samples;
namespace Corner = Kivo::CornerMask;

constexpr int octave = 12;
constexpr float toggleIconSize = 12.0f;

} // namespace

GUI_Toolbar::GUI_Toolbar(EditorContext& context, SampleEditorEngine& setEngine)
    : prevSample("Prev Sample", Kivo::Icons::boreal_solid_caret_left,
                 Corner::topLeft | Corner::bottomLeft),
      nextSample("Next Sample", Kivo::Icons::boreal_solid_caret_right,
                 Corner::topRight | Corner::bottomRight),
      octDown("Oct-down", {}, Corner::topLeft | Corner::bottomLeft),
      octUp("Oct-up", {}, Corner::topRight | Corner::bottomRight),
      import("Import", {}, Corner::all), createMidi("Create Midi", {}, Corner::all),
      file("file", "File", Kivo::Colour::text, Kivo::FontStyle::normal,
           juce::Justification::centredLeft),
      root("root", "Root", Kivo::Colour::text, Kivo::FontStyle::normal,
           juce::Justification::centredLeft),
      fullKeyboard("Full Keyboard", Kivo::Icons::keyboard, 0, toggleIconSize),
      follow("Follow", Kivo::Icons::arpFollow, 0, toggleIconSize),
      close("Close", "fx/light_times.svg", Corner::all),
      exportButton("export", "solid_download.svg", true, 0.15f), editor(context), engine(setEngine),
      settings(setEngine.getSettings()), bindings(context, Kivo::BindingSet::Commit::own) {
    setName("toolbar");
    setComponentID("toolbar");
    setTitle("toolbar");
    setDescription("toolbar");
    setFocusContainerType(FocusContainerType::focusContainer);
    exportButton.setInset(-2.0f);
    for (auto* child : std::initializer_list<juce::Component*>{
             &prevSample, &nextSample, &octDown, &octUp, &import, &createMidi, &file, &root,
             &fullKeyboard, &follow, &close, &dest, &exportButton})
        addAndMakeVisible(*child);

    prevSample.onClick = [this] { stepSample(-1); };
    nextSample.onClick = [this] { stepSample(1); };
    octDown.onClick = [this] { shiftOctave(-octave); };
    octUp.onClick = [this] { shiftOctave(octave); };
    import.onClick = [this] { chooseFilesToImport(); };
    createMidi.onClick = [this] { GUI_MIDI::showDialog(editor, *this, engine); };
    close.onClick = [this] {
        // The strip only asks the page it sits on to close the editor; without such a parent the
        // click does nothing.
        if (auto* layers = findParentComponentOfClass<LayersPageRole>())
            layers->closeSampleEditor();
    };
    exportButton.onClick = [this] { exportToLibrary(); };

    fullKeyboard.setClickingTogglesState(true);
    follow.setClickingTogglesState(true);
    fullKeyboard.setTooltip("Full keyboard");
    follow.setTooltip("View follows playhead");
    bindings.bind(fullKeyboard, Kivo::BoundField::onOff(settings.prop.fullKeyboard));
    bindings.bind(follow, Kivo::BoundField::onOff(settings.prop.follow));
    // The user's own folder, which a new set names, stays within reach beside the libraries.
    juce::StringArray destinations{Kivo::userSamplesName};
    destinations.addArray(engine.getLibraryNames());
    // The entries go over as one text joined by bars, the user's folder first and the libraries
    // after it in the engine's order.
    dest.addItems(destinations.joinIntoString(" | "));
    bindings.bind(dest, Kivo::BoundField(settings.prop.exportDestination));

    // The set's selection: its variation, its audio file and its zone.
    const auto followSelection = [this] { updateFileLabel(); };
    // updateFileLabel() reads all three: the variation picks the list of zones, and a file index
    // of 0 or more takes precedence over the zone.
    for (const auto field : {Kivo::BoundField(settings.prop.currentVariation),
                             Kivo::BoundField(settings.prop.currentAudioFile),
                             Kivo::BoundField::counter(settings.prop.currentZone)})
        bindings.watch(field, followSelection, true);
}

GUI_Toolbar::~GUI_Toolbar() {
    *alive = false;
    // The watches call back into this object, so they end before the label and buttons they reach
    // are destroyed.
    bindings.clear();
}

// The slot is -1 until this is called. importChosen() passes it on when an import has succeeded.
void GUI_Toolbar::setOscillator(int, int slot) {
    oscillator = slot;
}

void GUI_Toolbar::refresh() {
    updateFileLabel();
}

// A file index below 0 means that a zone is selected, and the label shows the zone's path. From 0
// up it shows the name of that file in the open set's list. An index past the end of either list
// gives an empty label.
void GUI_Toolbar::updateFileLabel() {
    const auto& variation = settings.variations[std::min<size_t>(
        settings.prop.currentVariation, SAMPLE_SETTINGS::maxVariations - 1)];
    if (settings.prop.currentAudioFile < 0) {
        const auto zones = variation.usedZones();
        file.setText(settings.prop.currentZone < zones.size()
                         ? zones[settings.prop.currentZone].path.toString()
                         : juce::String());
        return;
    }
    const auto files = Samples::getAudioFileNames(engine.getFile());
    file.setText(settings.prop.currentAudioFile < files.size()
                     ? files[settings.prop.currentAudioFile].getFileName()
                     : juce::String());
}

void GUI_Toolbar::stepSample(int step) {
    // The zone and the file index are both written before either refresh, because the label's
    // watcher reads both: with the old file index still in place it would name that file instead
    // of the zone stepped to.
    settings.prop.currentZone = uint16_t(Samples::stepZone(settings, step));
    settings.prop.currentAudioFile = -1;
    auto& binder = editor.getDirectMemory();
    binder.refresh(&settings.prop.currentAudioFile);
    binder.refresh(&settings.prop.currentZone);
    zoomToZone(editor, engine, settings.prop.currentZone);
}

// The reference is to the variation and not to a zone, so it still holds after the sort. If
// shiftRoots() gives false, the records are not announced one by one, but refreshAll() still runs.
void GUI_Toolbar::shiftOctave(int semitones) {
    const auto& variation = settings.variations[std::min<size_t>(
        settings.prop.currentVariation, SAMPLE_SETTINGS::maxVariations - 1)];
    auto& binder = editor.getDirectMemory();
    if (Samples::shiftRoots(settings, semitones))
        // Every zone's record may have moved with the sort: the oscillator hears them all.
        binder.refreshRange(variation.zones.data(),
                            sizeof(SAMPLE_PRESET) * variation.prop.numZones);
    binder.refreshAll();
}

void GUI_Toolbar::chooseFilesToImport() {
    // Held in a member because the dialog stays open after this function returns; a local chooser
    // would be destroyed at once. Opening another one replaces the earlier chooser.
    chooser = Kivo::makeFileChooser(*this, "Import", Kivo::audioFileWildcard());
    Kivo::launchFileChooser(
        *chooser,
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles |
            juce::FileBrowserComponent::canSelectMultipleItems,
        [this, token = std::weak_ptr<bool>(alive)](const Kivo::EditorChooser& done) {
            // The token is tested first, since importChosen() uses the toolbar's members. A
            // dismissed dialog gives an empty list, which must not start an import.
            if (!token.expired() && !done.getResults().isEmpty())
                importChosen(done.getResults());
        });
}

void GUI_Toolbar::importChosen(const juce::Array<juce::File>& files) {
    Samples::importFiles(editor, *this, engine, files, -1,
                         [this, token = std::weak_ptr<bool>(alive)](
                             Kivo::Result<> result, const juce::String& sampleName) {
                             if (token.expired())
                                 return;
                             // There are three outcomes: a success plays the set in the slot last
                             // given to setOscillator(), a cancelled import stays silent because
                             // the user asked for it, and any other error is shown.
                             if (result)
                                 Samples::playImportedSet(editor, oscillator, sampleName);
                             else if (result.error() != Samples::cancelled)
                                 editor.getDialogs().showDialog("Import Failed", result.error(),
                                                                "OK");
                             // Runs after success, cancellation and failure alike, so that the
                             // widgets show the set in whatever state the import left it.
                             editor.getDirectMemory().refreshAll();
                         });
}

void GUI_Toolbar::exportToLibrary() {
    // The export checks the set first and words each refusal itself, naming the set.
    auto& dialogs = editor.getDialogs();
    const auto written = Samples::exportToLibrary(engine);
    if (!written) {
        dialogs.showErrorDialog("Export Failed", written.error(), "ok");
        return;
    }
    // The sample browser lists the new bank at once: the pack's folder may be new, and the pack's
    // names are otherwise read only once.
    const auto& caches = editor.getContentCaches();
    // The scan comes first, so that a new pack's folder is known before the remembered names are
    // dropped and the file names are read again. A failed export has already returned above and
    // rescans nothing.
    caches.expansions->scan();
    caches.samples->forgetExpansions();
    editor.getFilenameCachePool().rescanAll();
    dialogs.showDialog("Export Complete", "*{name}* sample set exported successfully.", "ok", {},
                       false, {{"name", engine.getFile().getFileNameWithoutExtension()}});
}

void GUI_Toolbar::paint(juce::Graphics& g) {
    // The second argument lets the colour come from a parent when the strip has none of its own.
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
}

// parentHierarchyChanged() leads here too, so the button colours are set again once the strip has
// a parent to take them from.
void GUI_Toolbar::lookAndFeelChanged() {
    setGroupButtonColours(*this);
}

} // namespace UserSamples
