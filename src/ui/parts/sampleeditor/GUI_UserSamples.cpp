/*
 * Holds the sample editor page together: it builds the panels around one shared set, opens and
 * saves set files, and keeps an oscillator slot playing what is being edited. While live update is
 * on, each change to a zone restarts a short timer, and when it runs out pushToEngine() sends the
 * set to the slot. Changing sets follows a fixed order, which is to end the live update, save, and
 * only then replace the engine's file, because the ending compares that file with the slot. A drop
 * leads to openSetFile() or to an import. Callbacks that arrive later hold a weak token to alive.
 */
#include "ui/parts/sampleeditor/GUI_UserSamples.h"

#include "base/files/FolderWatcher.h"
#include "engine/OS.h"
#include "engine/edits/SampleUpdateTask.h"
#include "samples/sets/SetFile.h"
#include "samples/sources/SourceFiles.h"
#include "samples/usersets/SetNames.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FocusOrder.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace UserSamples {
namespace {

namespace Samples = OSHelpers::Samples;

/// After the last edit of a burst, so that a drag is pushed once it rests.
constexpr int liveUpdateDelay = 100; ///< ms
constexpr float dropTint = 0.3f;
constexpr float infoTint = 0.1f;

bool isSetFile(const juce::String& path) {
    return juce::File(path).hasFileExtension(Samples::setFileExtension);
}

} // namespace

void GUI_UserSamples::GUI_Background::paint(juce::Graphics& g) {
    g.setColour(colour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 2.0f);
}

GUI_UserSamples::GUI_UserSamples(EditorContext& context)
    : editor(context), os(context.getOS()), engine(os.getSampleEditor()),
      settings(engine.getSettings()), tree(context, engine, *this), toolbar(context, engine),
      variations(context, engine), display(context, engine), keyboard(context, engine),
      zones(context, engine, keyboard), info(context, engine), liveEdits(context) {
    setName("usersamples");
    setComponentID("usersamples");
    setTitle("user samples");
    tabs.colourId = Kivo::Colour::display;
    for (auto* decoration :
         std::initializer_list<juce::Component*>{&lOuter, &lInner, &rOuter, &rInner, &infoBack})
        decoration->setAccessible(false);
    for (auto* child : std::initializer_list<juce::Component*>{
             &lOuter, &lInner, &rOuter, &rInner, &infoBack, &audioFilesLabel, &sampleInfoLabel,
             &line1, &line2, &toolbar, &tabs, &variations, &display, &zones, &keyboard, &tree,
             &info})
        addAndMakeVisible(*child);
    for (int index = 0; index < GUI_Variations::numButtons; ++index)
        tabs.addTab(variations.getButton(index));
    assignFocusOrder(*this);
    // GUI_Info calls this with the zone's colour, or with its parent's text colour when no zone is
    // selected, so that the backing and the caption match the panel.
    info.onColourChange = [this](juce::Colour colour) {
        infoBack.colour = colour.withMultipliedAlpha(infoTint);
        infoBack.repaint();
        sampleInfoLabel.setColour(Kivo::Colour::text, colour);
        sampleInfoLabel.repaint();
    };

    auto& watcher = editor.getFolderWatcher();
    watcher.addFolder(Samples::userSamplesFolder());
    watcher.addListener(this);
    engine.addListener(this);
}

GUI_UserSamples::~GUI_UserSamples() {
    *alive = false;
    closing = true; // the dialogs may be going with the editor
    engine.removeListener(this);
    editor.getFolderWatcher().removeListener(this);
    // Noted first because endLiveUpdate() resets the flag. Without a live edit the slot is left as
    // it is.
    const bool wasLive = liveUpdate;
    endLiveUpdate(true);
    if (!wasLive || !engine.hasFile())
        return;
    // The oscillator goes on playing the set that was edited for it.
    const auto name = Samples::sampleNameOf(engine.getFile());
    // A slot that names this set was already finished by endLiveUpdate(true), so only one that
    // names something else gets the set loaded here.
    if (oscillator >= 0 && oscillator < Kivo::numOscillators &&
        os.image().oscillatorNames[size_t(oscillator)].path.toString() != name)
        os.loadOscillatorSample(oscillator, name);
}

// What the layers page asks
// ------------------------------------------------------------------------

void GUI_UserSamples::openSample(int slot, const juce::String& sampleName) {
    // Every edit since the last save would be lost with the set.
    endLiveUpdate(true);
    // endLiveUpdate() saves only when an edit was live, so this call covers a set that was open
    // without one.
    saveOpenSet();
    // Changed only after the live edit has ended, as endLiveUpdate() compares the open set with
    // the slot it was edited for.
    oscillator = slot;
    engine.clear();
    const auto setFile = Samples::setFileOfSampleName(sampleName);
    // A name without an existing set file leaves the editor cleared, with no dialog.
    if (setFile != juce::File() && setFile.existsAsFile()) {
        engine.setFile(setFile);
        if (const auto loaded = engine.loadFile(true); !loaded)
            editor.getDialogs().showDialog("Sample Editor", loaded.error(), "OK");
        else
            initLiveUpdate();
    }
    editor.getDirectMemory().refreshAll();
}

void GUI_UserSamples::setOscillator(int layer, int slot) {
    // The tree, the toolbar, the keyboard and the engine are each told the slot separately, so a
    // new slot has to reach all of them.
    oscillator = slot;
    tree.setOscillator(slot);
    toolbar.setOscillator(layer, slot);
    keyboard.setOscillator(layer, slot);
    engine.setSelection(&os, layer, slot);
}

void GUI_UserSamples::clearSelection() {
    engine.setSelection(nullptr, -1, -1);
}

void GUI_UserSamples::setLiveUpdate(bool on) {
    // Passed on even when no set is open: fileChanged() asks for it later and starts the live
    // update once there is a file.
    os.setSampleEditorPreviewHeard(on);
    if (!on)
        endLiveUpdate(true);
    else if (engine.hasFile())
        initLiveUpdate();
}

void GUI_UserSamples::refresh() {
    toolbar.refresh();
    variations.refresh();
    display.triggerUpdates();
    keyboard.updateRange();
    info.update();
    repaint();
}

void GUI_UserSamples::updateMeters() {
    // Playback display is skipped while the page or a parent of it is hidden.
    if (isShowing())
        display.updatePlayback();
}

// The open set ------------------------------------------------------------------------------------

bool GUI_UserSamples::saveOpenSet() {
    // Having no open file counts as saved, so only a failed write gives false.
    if (!engine.hasFile())
        return true;
    const auto saved = engine.saveFile();
    if (!saved && !closing)
        editor.getDialogs().showErrorDialog("Sample Editor", saved.error(), "OK");
    return bool(saved);
}

void GUI_UserSamples::openSetFile(const juce::File& setFile) {
    // An oscillator names a set only as the folder of that name in "User Samples": a set file
    // elsewhere would leave the slot without a sound, and its edits would be saved outside.
    if (Samples::setFileOfSampleName(Samples::sampleNameOf(setFile)) != setFile) {
        editor.getDialogs().showDialog(
            "Sample Editor",
            "*{name}* lies outside its own folder in User Samples, where no oscillator can play "
            "it. Drop its audio files here to import them instead.",
            "OK", nullptr, false, {{"name", setFile.getFileName()}});
        return;
    }
    // A set that can't be read leaves the open one open, live and bound to its slot.
    if (const auto readable = Kivo::readSampleSet(setFile); !readable) {
        editor.getDialogs().showDialog("Sample Editor", readable.error(), "OK");
        return;
    }
    // endLiveUpdate() clears the flag, so it is noted here to start again with the new set.
    const bool wasLive = liveUpdate;
    // Must come before setFile(): the test for the playing slot and the save both work on the
    // engine's current file.
    endLiveUpdate(true);
    saveOpenSet();
    engine.setFile(setFile);
    if (const auto loaded = engine.loadFile(true); !loaded) {
        editor.getDialogs().showDialog("Sample Editor", loaded.error(), "OK");
        editor.getDirectMemory().refreshAll();
        return;
    }
    // Names the new set in the slot before the live update starts, so that endLiveUpdate() later
    // finds the slot and the file in agreement.
    reloadOscillator(Samples::sampleNameOf(setFile));
    if (wasLive)
        initLiveUpdate();
    tree.showCurrentSet();
}

void GUI_UserSamples::startNewSet() {
    endLiveUpdate(true);
    saveOpenSet();
    engine.clear();
    // Without this the slot would go on naming the set that has just been closed.
    reloadOscillator(Samples::noUserSample);
}

// Only the file's place is handed over; nothing is saved, loaded or pushed here.
void GUI_UserSamples::setRenamed(const juce::File& setFile) {
    engine.setFile(setFile);
}

void GUI_UserSamples::setDeleting(const juce::File&) {
    // No save is asked for, since it would write to a set that is about to be deleted.
    endLiveUpdate(false);
    engine.clear();
}

void GUI_UserSamples::reloadOscillator(const juce::String& sampleName) {
    if (oscillator >= 0 && oscillator < Kivo::numOscillators) {
        os.loadOscillatorSample(oscillator, sampleName);
        // Refreshes go by address, so the slot's new name is announced by the address of its
        // characters.
        editor.getDirectMemory().refresh(
            os.image().oscillatorNames[size_t(oscillator)].path.chars.data());
    }
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
}

void GUI_UserSamples::reportImport(const Kivo::Result<>& result, const juce::String& sampleName) {
    if (!result) {
        if (result.error() != Samples::cancelled)
            editor.getDialogs().showDialog("Import Failed", result.error(), "OK");
        editor.getDirectMemory().refreshAll();
        return;
    }
    Samples::playImportedSet(editor, oscillator, sampleName);
    editor.getDirectMemory().refreshAll();
}

// Live update -------------------------------------------------------------------------------------

void GUI_UserSamples::initLiveUpdate() {
    // Ends an edit that is already running, so that a second call still leaves one watch and one
    // timer.
    endLiveUpdate(false);
    liveUpdate = true;
    // One watch over every zone slot of every variation: each edit restarts the delay.
    liveEdits.watchRange(settings.variations.data(), sizeof(settings.variations),
                         [this] { startTimer(liveUpdateDelay); });
    // Sends the set once even if nothing is edited. After that each edit restarts the countdown:
    // edits at 0, 60 and 120 ms lead to one push at about 220 ms.
    startTimer(liveUpdateDelay);
}

// Without a live edit this does nothing, not even save. With finish set and the slot naming the
// open set, the slot goes over to the saved file. In the other cases a push that is still due is
// sent, the preview ends, and the set is saved only if finish is set.
void GUI_UserSamples::endLiveUpdate(bool finish) {
    if (!liveUpdate)
        return;
    liveUpdate = false;
    liveEdits.clear();
    // Has to be read before stopTimer(), after which it would be false.
    const bool pending = isTimerRunning();
    stopTimer();
    const bool plays = engine.hasFile() && oscillator >= 0 && oscillator < Kivo::numOscillators &&
                       os.image().oscillatorNames[size_t(oscillator)].path.toString() ==
                           Samples::sampleNameOf(engine.getFile());
    if (finish && plays) {
        // The preview plays the zones as decoded for editing, without their crossfades: the slot
        // goes on with them rendered, as its file gives them, and the held notes sound on.
        saveOpenSet();
        // The save comes first because the slot goes on with what the file holds. It also covers
        // an edit whose push was still waiting.
        Samples::finishEngineSampleEdit(os, oscillator);
        return;
    }
    // A push still waiting would switch the preview on again after its end.
    if (pending && engine.hasFile())
        Samples::updateEngineSample(os, oscillator);
    Samples::endEngineSampleEdit(os);
    if (finish)
        saveOpenSet();
}

void GUI_UserSamples::pushToEngine() {
    // A juce::Timer repeats until it is stopped; without this the set would be sent again every
    // 100 ms.
    stopTimer();
    if (engine.hasFile())
        Samples::updateEngineSample(os, oscillator);
}

void GUI_UserSamples::timerCallback() {
    pushToEngine();
}

void GUI_UserSamples::fileChanged(SampleEditorEngine&) {
    // Put off until the caller that changed the file has returned. openSample() and openSetFile()
    // may start the live update themselves, and the check of liveUpdate then keeps this from
    // starting it a second time.
    juce::MessageManager::callAsync([this, token = std::weak_ptr<bool>(alive)] {
        if (token.expired())
            return;
        if (os.isSampleEditorPreviewHeard() && engine.hasFile() && !liveUpdate)
            initLiveUpdate();
    });
}

void GUI_UserSamples::fileChanged(const juce::File& file) {
    const auto userSamples = Samples::userSamplesFolder();
    const bool inUserSamples = file.isAChildOf(userSamples);
    // The open set's own folder is tested as well, in case it does not lie below the user samples
    // folder.
    const bool inOpenSet =
        engine.hasFile() && file.isAChildOf(engine.getFile().getParentDirectory());
    if (inUserSamples || inOpenSet)
        tree.refreshSoon();
}

// Drops -------------------------------------------------------------------------------------------

bool GUI_UserSamples::isInterestedInFileDrag(const juce::StringArray& files) {
    // Takes one set file by itself, or a list in which every file is audio; a sound together with
    // a text file is refused. An empty list passes the second test, which is why filesDropped()
    // checks for it.
    if (files.size() == 1 && isSetFile(files[0]))
        return true;
    return std::ranges::all_of(
        files, [](const auto& path) { return Kivo::isAudioFile(juce::File(path)); });
}

void GUI_UserSamples::fileDragEnter(const juce::StringArray&, int, int) {
    dragOver = true;
    repaint();
}

void GUI_UserSamples::fileDragExit(const juce::StringArray&) {
    dragOver = false;
    repaint();
}

void GUI_UserSamples::filesDropped(const juce::StringArray& files, int, int) {
    // The tint is taken off before any of the early returns below, so that it cannot stay on after
    // the drop.
    dragOver = false;
    repaint();
    if (files.isEmpty())
        return;
    if (files.size() == 1 && isSetFile(files[0])) {
        openSetFile(juce::File(files[0]));
        return;
    }
    // The import may end after the page has gone, so the token is checked before reportImport()
    // touches any member.
    Samples::importFilePaths(editor, *this, engine, files, -1,
                             [this, token = std::weak_ptr<bool>(alive)](
                                 Kivo::Result<> result, const juce::String& sampleName) {
                                 if (!token.expired())
                                     reportImport(result, sampleName);
                             });
}

// The component -----------------------------------------------------------------------------------

void GUI_UserSamples::paint(juce::Graphics& g) {
    g.fillAll(findColour(Kivo::Colour::browserSelected, true));
}

// Drawn after the children, so that the tint covers the panels and not just the background between
// them.
void GUI_UserSamples::paintOverChildren(juce::Graphics& g) {
    if (dragOver)
        g.fillAll(
            findColour(Kivo::Colour::eventSelectedPlaying, true).withMultipliedAlpha(dropTint));
}

void GUI_UserSamples::resized() {
    layout.setLayout({"constants.json", "page_usersamples.json"});
}

void GUI_UserSamples::visibilityChanged() {
    // Coming into view brings the tree to the open set. Going out of view saves it, so that edits
    // do not wait in memory while the page is hidden.
    if (isVisible())
        tree.showCurrentSet();
    else
        saveOpenSet();
}

} // namespace UserSamples

// The caller owns the page and knows it only as a SampleEditorRole, so it does not depend on the
// class behind it.
std::unique_ptr<SampleEditorRole> makeSampleEditor(EditorContext& editor) {
    return std::make_unique<UserSamples::GUI_UserSamples>(editor);
}
