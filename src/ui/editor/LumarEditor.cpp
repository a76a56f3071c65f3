#include "ui/editor/LumarEditor.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/Messages.h"
#include "framework/Settings.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/preset/Queries.h"
#include "services/Preferences.h"
#include "services/online/CurlManager.h"
#include "tools/ContentTools.h"
#include "ui/dialogs/Modal.h"
#include "ui/editor/ComponentLookup.h"
#include "ui/editor/DialogTexts.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/UnitColours.h"
#include "ui/editor/commands/EditorCommands.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

/// The product, date, computer, content and host lines come once per process.
std::atomic<bool> processLinesLogged = false;

/// The arpeggiator page's tab of the preset's own arpeggiator.
constexpr int mainArpTab = 0;

} // namespace

LumarEditor::LumarEditor(LumarAudioProcessor& owner)
    : GUI_AudioProcessorEditor(owner, owner.getEngine()), processor(owner), os(owner.getEngine()),
      commands(
          *this, [this] { undo(); }, [this] { redo(); }),
      activeTime(*this, *Telemetry::getInstance()),
      engineEvents(owner.getEngine().getEditorEvents(),
                   [this](Kivo::EngineEvent event) { handleEngineEvent(event); }) {
    logWhereItRuns();
    setUpWindow();
    listenForMessages();
    logTheProcessOnce();
    buildFaces();
    loadSkinDefinitions();
    joinEngine();
    applyStoredScale();
    loadStoredSkins();
    registerCommands();
    readTheState();
    setUpUndoSnapshots();
    showFront();
    followKeyboardSetting();
    stateHold.addTo(*this);
    stateHold.release();
}

void LumarEditor::logWhereItRuns() {
    // The program, then the plug-in's own file.
    for (const auto location :
         {juce::File::currentExecutableFile, juce::File::currentApplicationFile})
        Kivo::Logging::log(juce::File::getSpecialLocation(location).getFullPathName(),
                           Kivo::LogLevel::info);
}

void LumarEditor::setUpWindow() {
    heightReduction = [this] {
        applySizeLimits();
        return keyboardShown() ? 0 : EditorSizes::keyboardHeight;
    };

    setOpaque(true);
    focusHighlighter.setEnabled(false); // until the first Tab
    setContentComponent(&skinHost);
    crashReporterHolder = &os.getCrashReporterSlot();

    DialogTexts::installUnlessPresent();

    setLookAndFeel(&mainLook);
    spinner.setSize(90, 90);
}

void LumarEditor::listenForMessages() {
    addActionListener(this);
    processor.addActionListener(this);
    processor.getPresetIO().addActionListener(this);
}

void LumarEditor::logTheProcessOnce() {
    if (processLinesLogged.exchange(true))
        return;
    const auto now = juce::Time::getCurrentTime();
    Kivo::Logging::log(juce::String(Kivo::Product::name) + " " + Kivo::Product::version + " (" +
                           Kivo::getCurlVersionString() + ")",
                       Kivo::LogLevel::info);
    Kivo::Logging::log(now.toString(true, false), Kivo::LogLevel::info);
    Kivo::Logging::log("Computer Name: " + juce::SystemStats::getComputerName(),
                       Kivo::LogLevel::info);
    Kivo::Logging::log("Content path: " + Kivo::Paths::libraryFolder().getFullPathName(),
                       Kivo::LogLevel::info);
    Kivo::Logging::log(
        "Host: " +
            juce::File::getSpecialLocation(juce::File::hostApplicationPath).getFullPathName(),
        Kivo::LogLevel::info);
}

void LumarEditor::buildFaces() {
    skinHost.addChildComponent(front);
    backSide = makeBackSide(*this);
    skinHost.addChildComponent(backSide->getComponent());
    backSide->setOnClose([this] { hideBackSide(); });
    front.addShadows(skinHost);
}

void LumarEditor::loadSkinDefinitions() {
    skinHost.getDefinitions("skin-definitions.json");
    skinHost.loadDefinitions(mainLook);
    skinHost.applyColours(mainLook);
    skinHost.applyDerivedColours(mainLook);
}

void LumarEditor::joinEngine() {
    directMemory.addAutoParameters(processor);
    os.initLibraryCaches();
    os.setEditorOpen(true);
}

void LumarEditor::loadStoredSkins() {
    os.getFolderWatcher().addListener(&skinHost);
    addAndMakeVisible(skinHost);

    skinHost.loadSkin(os.instanceRecords().ui.skin.toString());
    // A restored state or bank brings its own skin names, and a load refreshes every field at once.
    settingWatches.watch(
        Kivo::BoundField(os.instanceRecords().ui.skin),
        [this] {
            if (const auto name = os.instanceRecords().ui.skin.toString();
                name != skinHost.getSkinName())
                skinHost.loadSkin(name);
        },
        true);

    if (auto* retroSkin = front.retroPanel().getSkinHost()) {
        retroSkin->getDefinitions("retro-skin-definitions.json");
        front.retroPanel().loadSkinDefinitions();
        os.getFolderWatcher().addListener(retroSkin);
        retroSkin->loadSkin(os.instanceRecords().ui.retroSkin.toString());
        settingWatches.watch(
            Kivo::BoundField(os.instanceRecords().ui.retroSkin),
            [this, retroSkin] {
                if (const auto name = os.instanceRecords().ui.retroSkin.toString();
                    name != retroSkin->getSkinName())
                    retroSkin->loadSkin(name);
            },
            true);
    }

    skinHost.nameScreenshot = [this] {
        const auto name = pageNameOf(front.getCurrentPageId());
        return juce::String(name.data(), name.size());
    };
}

void LumarEditor::registerCommands() {
    // The pages have registered their pattern editors by now, so every command is known.
    commandManager.setFirstCommandTarget(&commands);
    commandManager.registerAllCommandsForTarget(&commands);
    setupKeyMappings();
    addKeyListener(commandManager.getKeyMappings());
}

void LumarEditor::readTheState() {
    front.modulationPage().refreshMatrix();
    directMemory.refreshAll();
    front.refreshAll();
    front.reloadLibrarianSettings();
    front.enterStoredPage();
}

void LumarEditor::setUpUndoSnapshots() {
    undoSnapshotTimer.onTimer = [this] {
        using namespace std::chrono;
        const auto waited = steady_clock::now() - undoSnapshotRequested;
        if (waited < milliseconds(undoSnapshotWaitMs)) {
            const auto rest =
                milliseconds(undoSnapshotWaitMs) - duration_cast<milliseconds>(waited);
            undoSnapshotTimer.startTimer(int(std::max(rest, milliseconds(1)).count()));
            return;
        }
        undoSnapshotTimer.stopTimer();
        if (onUndoSnapshot)
            onUndoSnapshot();
    };
    onUndoSnapshot = [this] { undoSteps.takeSnapshot(); };
    front.actions = &frontActions;
}

void LumarEditor::showFront() {
    front.setVisible(true);
    sendActionMessage("setInitialFocus");
    showStartupNotices();
}

void LumarEditor::followKeyboardSetting() {
    front.getKeyboard().getComponent().setVisible(keyboardShown());
    settingWatches.watch(Kivo::BoundField(os.instanceRecords().ui.keyboardShown), [this] {
        front.getKeyboard().getComponent().setVisible(keyboardShown());
        // At the scale that the window was made for: the one its whole pixels give is a
        // little smaller, and the window would lose a pixel with each show of the keyboard.
        setScale(getScaleOfThisSize().value_or(skinHost.getScale()));
        front.getKeyboard().layoutAgain();
    });
}

LumarEditor::~LumarEditor() {
    // A content tool that runs holds the engine and its image: it ends after its file, and puts the
    // user's sound back, before anything here reads the image or waits for the engine.
    cancelContentTool(os);
    // Given up when the last member has gone.
    stateHold.holdToTheEnd();
    front.actions = nullptr;
    removeKeyListener(commandManager.getKeyMappings());
    commandManager.setFirstCommandTarget(nullptr);
    undoSnapshotTimer.stopTimer();
    pendingRefreshRetry.stopTimer();
    dialog.setLookAndFeel(nullptr);
    setConstrainer(nullptr);
    setLookAndFeel(nullptr);
    os.setEditorOpen(false);

    os.getFolderWatcher().removeListener(&skinHost);
    if (auto* retroSkin = front.retroPanel().getSkinHost())
        os.getFolderWatcher().removeListener(retroSkin);
    settingWatches.clear();
    processor.getPresetIO().removeActionListener(this);
    processor.removeActionListener(this);
    removeActionListener(this);
    directMemory.onFieldChanged = nullptr;
    for (auto* parameter : processor.getParameters())
        if (auto* automated = dynamic_cast<juce::ChangeBroadcaster*>(parameter))
            automated->removeChangeListener(&directMemory);
}

void LumarEditor::showOscillator(int slot) {
    if (slot < 0 || slot >= Kivo::numOscillators)
        return;
    front.showPage(PageId::layers);
    auto& page = front.layersPage();
    const auto users = OSHelpers::Layer::getLayersUsingOscillator(os.image(), slot);
    if (!users.empty() && std::ranges::find(users, page.getSelectedLayer()) == users.end())
        front.selectLayer(users.front());
    page.selectOscillator(slot);
}

// Size ----------------------------------------------------------------------------------------

bool LumarEditor::keyboardShown() const {
    return os.instanceRecords().ui.keyboardShown != 0;
}

void LumarEditor::applySizeLimits() {
    const bool wasUpdating = std::exchange(sizeUpdate, true);
    const bool shown = keyboardShown();
    const int height = EditorSizes::visibleDesignHeight(shown);
    Kivo::setupResizeLimits(constrainer, EditorSizes::designWidth, height);
    const auto limits = EditorSizes::windowLimits(shown);
    constrainer.setSizeLimits(limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
    constrainer.setFixedAspectRatio(double(EditorSizes::designWidth) / height);
    sizeUpdate = wasUpdating;
}

void LumarEditor::applyStoredScale() {
    auto& stored = os.instanceRecords().ui.scale;
    const auto usable = EditorSizes::usableStoredScale(stored);
    if (!usable)
        stored = INSTANCE_UI_PRESET::scaleNotSet;
    const float scale =
        usable ? *usable : applyHostScaleFactor(Kivo::Settings::getSharedInstance()->defaultScale);

    followedScale = stored;
    applySizeLimits();
    setConstrainer(&constrainer);
    setResizable(true, true); // a host that resizes its window is followed as the corner is
    setScale(scale);
    if (auto* corner = resizableCorner.get())
        corner->addMouseListener(this, false);
}

void LumarEditor::resized() {
    if (!sizeUpdate) {
        const int height = EditorSizes::visibleDesignHeight(keyboardShown());
        const float widthScale = float(getWidth()) * (1.0f / float(EditorSizes::designWidth));
        const float scale = std::min(widthScale, float(getHeight()) / float(height));
        if (scale != skinHost.getScale() && scale > 0.0f) {
            skinHost.setScale(scale);
            // A size that the stored scale gives keeps that scale: storing the one worked out
            // from the rounded pixels would shrink the window a little at every reopening.
            auto& stored = os.instanceRecords().ui.scale;
            const auto usable = EditorSizes::usableStoredScale(stored);
            const bool storedGivesThisSize =
                usable &&
                int(std::nearbyint(float(EditorSizes::designWidth) * *usable)) == getWidth() &&
                int(std::nearbyint(*usable * float(height))) == getHeight();
            // A scale that a restored state brought is the window's next one: a resize before
            // the refresh after the load (the first fit to the screen) leaves it in place.
            const bool restoredMeanwhile =
                std::bit_cast<uint32_t>(stored) != std::bit_cast<uint32_t>(followedScale);
            // A size made for a scale (the size menu, the fit to the screen) keeps that scale.
            if (!storedGivesThisSize && !restoredMeanwhile)
                stored = followedScale = getScaleOfThisSize().value_or(scale);
        }
        skinHost.setBounds(0, 0, EditorSizes::designWidth, height);
    }
    GUI_AudioProcessorEditor::resized();
}

void LumarEditor::parentHierarchyChanged() {
    // Every control below follows the new parent, reading its field.
    stateHold.holdWhileChildrenFollow();
    GUI_AudioProcessorEditor::parentHierarchyChanged();
    if (noticesWaiting && isShowing())
        showStartupNotices();
}

void LumarEditor::visibilityChanged() {
    GUI_AudioProcessorEditor::visibilityChanged();
    if (noticesWaiting && isShowing())
        showStartupNotices();
}

void LumarEditor::paint(juce::Graphics& g) {
    g.fillAll(juce::Colours::black);
}

// Skins ---------------------------------------------------------------------------------------

juce::String LumarEditor::getSkinFolder() {
    auto& caches = os.getContentCaches();
    const auto folders = front.getCurrentPageId() == PageId::retro ? caches.retroSkins->getFolders()
                                                                   : caches.mainSkins->getFolders();
    return folders.isEmpty() ? juce::String() : folders.getFirst().getFullPathName();
}

juce::String LumarEditor::getSkinName() {
    return front.getCurrentPageId() == PageId::retro ? os.instanceRecords().ui.retroSkin.toString()
                                                     : os.instanceRecords().ui.skin.toString();
}

void LumarEditor::setSkin(const juce::String& name) {
    auto& preferences = os.getPreferences();
    if (front.getCurrentPageId() == PageId::retro) {
        os.instanceRecords().ui.retroSkin.assign(name);
        preferences.defaultRetroSkin.set(name);
        preferences.save();
        if (auto* retroSkin = front.retroPanel().getSkinHost())
            retroSkin->loadSkin(name);
        return;
    }
    os.instanceRecords().ui.skin.assign(name);
    preferences.defaultSkin.set(name);
    preferences.save();
    skinHost.loadSkin(name);
}

bool LumarEditor::shouldConfirmFileOperations() {
    return os.getPreferences().confirmFileOps;
}

// Widget context ------------------------------------------------------------------------------

void LumarEditor::commit() {
    os.update();
}

Kivo::Mora* LumarEditor::getEngine() {
    return &os;
}

void LumarEditor::registerModulationTarget(Kivo::GUI_ModulationValue& target, int index,
                                           Kivo::ModulationPage page) {
    front.registerTarget(target, index, page);
}

void LumarEditor::unregisterModulationTarget(const Kivo::GUI_ModulationValue* target,
                                             Kivo::ModulationPage page) {
    front.unregisterTarget(target, page);
}

std::pair<juce::Colour, juce::Colour> LumarEditor::getLayerColour(int layer, bool buttonForm,
                                                                  bool selected, float intensity) {
    return Kivo::getLayerColours(os.image(), layer, buttonForm, selected, intensity, *this);
}

std::pair<juce::Colour, juce::Colour>
LumarEditor::getOscillatorColour(int slot, bool buttonForm, bool selected, float intensity) {
    return Kivo::getOscillatorColours(os.image(), slot, buttonForm, selected, intensity, *this);
}

// Editor context ------------------------------------------------------------------------------

void LumarEditor::highlightChainSlot(int position) {
    if (front.getCurrentPageId() == PageId::routing)
        front.routingPage().highlightSlot(position);
    else
        front.librarianFrame().highlightChainSlot(position);
}

void LumarEditor::requestUndoSnapshot(bool slow) {
    undoSnapshotRequested = std::chrono::steady_clock::now();
    undoSnapshotWaitMs =
        slow ? Kivo::UndoSnapshots::slowStepWaitMs : Kivo::UndoSnapshots::stepWaitMs;
    undoSnapshotTimer.startTimer(undoSnapshotWaitMs);
}

void LumarEditor::registerCommandTarget(juce::ApplicationCommandTarget& target,
                                        juce::Component& shownBy) {
    commands.getTargets().add(target, shownBy, commandManager);
}

void LumarEditor::unregisterCommandTarget(juce::ApplicationCommandTarget& target) {
    commands.getTargets().remove(target);
}

juce::ApplicationCommandTarget*
LumarEditor::getNextCommandTargetAfter(juce::ApplicationCommandTarget& target) {
    return commands.getTargets().nextAfter(target);
}

void LumarEditor::setupKeyMappings() {
    Kivo::installEditorKeyPresses(commandManager, os.getPreferences().keyHookMode);
}

void LumarEditor::showBackSide() {
    auto& page = backSide->getComponent();
    if (page.isVisible())
        return;
    focusBeforeBackSide = getCurrentlyFocusedComponent();
    // The back has no keyboard: the window shrinks to the height without it.
    if (auto& shown = os.instanceRecords().ui.keyboardShown; shown != 0) {
        shown = 0;
        directMemory.refresh(&shown);
    }
    page.setBounds(0, 0, EditorSizes::designWidth,
                   EditorSizes::visibleDesignHeight(keyboardShown()));
    front.setVisible(false);
    page.setVisible(true);
}

void LumarEditor::hideBackSide() {
    backSide->getComponent().setVisible(false);
    front.setVisible(true);
    if (focusBeforeBackSide != nullptr && focusBeforeBackSide->isShowing())
        focusBeforeBackSide->grabKeyboardFocus();
}

juce::Component* LumarEditor::getComponentUnderMouse() {
    return Kivo::findComponentUnderMouse(*this);
}

void LumarEditor::showLoadingOverlay() {
    // Every librarian load passes here; its step is stored on the worker, with this selection.
    undoSteps.noteSelection();
    front.showLoadingOverlay();
}

void LumarEditor::showStartupNotices() {
    // A notice counts as told once it has been found, and a host may build an editor that it
    // drops unseen (to ask whether there is one): notices are looked for once the window shows.
    noticesWaiting = !isShowing();
    if (noticesWaiting)
        return;
    const auto notice = processor.getStartupNotices();
    if (notice.kind != StartupNotice::Kind::none) {
        if (!Kivo::Modal::isAnyOpen()) {
            Placeholders placeholders;
            for (const auto& [name, value] : notice.parameters)
                placeholders[name] = value;
            showLocalisedErrorDialog(notice.key, "button_ok", {}, false, placeholders);
        }
        return;
    }
    skinHost.setBusy(Kivo::SkinSupport::Activity::idle);
    clearLastError();
    if (!Kivo::Modal::isAnyOpen())
        uploadCrashes();
}

// Messages ------------------------------------------------------------------------------------

void LumarEditor::handleEngineEvent(Kivo::EngineEvent event) {
    using Kivo::EngineEvent;
    switch (event) {
    case EngineEvent::previousPreset:
        front.selectPresetRelative(-1);
        break;
    case EngineEvent::nextPreset:
        front.selectPresetRelative(1);
        break;
    case EngineEvent::previousFolder:
        front.selectFolderRelative(-1);
        break;
    case EngineEvent::nextFolder:
        front.selectFolderRelative(1);
        break;
    case EngineEvent::randomPreset:
        front.selectRandomPreset();
        break;
    case EngineEvent::none:
        break;
    }
}

void LumarEditor::followStoredScale() {
    const float stored = os.instanceRecords().ui.scale;
    followedScale = stored;
    const auto usable = EditorSizes::usableStoredScale(stored);
    if (getWidth() > 0 && usable && *usable != skinHost.getScale())
        setScale(*usable);
}

void LumarEditor::refreshAfterLoad(bool bank) {
    front.routingPage().closeInspectorFrame();
    followStoredScale();
    directMemory.refreshAll();
    front.modulationPage().refreshMatrix();
    front.refreshAll();
    showStartupNotices();
    // The preset name's tooltip and pack badge follow the sound that came in.
    os.getPresetCatalogue().sendActionMessage(Kivo::CatalogueMessage::propertiesReady);
    front.routingPage().showCurrentFX();
    front.routingPage().layoutMatrix();
    front.layersPage().selectOscillator(0);
    front.selectLayer(0);
    // The preset's own arpeggiator plays for every layer: its page opens on the Main tab.
    if (os.image().arp.enabled != 0) {
        os.instanceRecords().arpSeq.selectedTab = mainArpTab;
        front.invalidatePage(PageId::arpeggiator);
    }
    if (bank) {
        front.reloadLibrarianSettings();
        front.getKeyboard().layoutAgain();
    } else {
        // The browser marks what plays, wherever it was loaded from, and steps on from there; the
        // other takes the mark when its page is entered.
        front.getCurrentLibrarian().markLoadedPreset(getPresetIO().getPresetFile());
    }
    front.getLoadingOverlay().hide();
}

void LumarEditor::requestRefresh(PendingRefresh wanted) {
    pendingRefresh.load = pendingRefresh.load || wanted.load;
    pendingRefresh.bank = pendingRefresh.bank || wanted.bank;
    pendingRefresh.undo = pendingRefresh.undo || wanted.undo;
    runPendingRefresh();
}

void LumarEditor::runPendingRefresh() {
    const auto held = os.tryHoldState();
    if (!held) {
        pendingRefreshRetry.startTimer(refreshRetryDelay);
        return;
    }
    pendingRefreshRetry.stopTimer();
    const auto wanted = std::exchange(pendingRefresh, {});
    if (wanted.load)
        refreshAfterLoad(wanted.bank);
    if (wanted.undo)
        refreshAfterUndo();
}

void LumarEditor::refreshAfterUndo() {
    followStoredScale();
    front.modulationPage().refreshMatrix();
    directMemory.refreshAll();
    front.refreshAll();
}

void LumarEditor::actionListenerCallback(const juce::String& message) {
    if (message == Kivo::Message::bankLoaded)
        requestRefresh({.load = true, .bank = true});
    else if (message == Kivo::Message::presetLoaded)
        requestRefresh({.load = true});
    else if (message == Kivo::Message::clearMidiLearn) {
        // The control that was waiting has learnt its controller.
        auto& ring = getMidiLearnRing();
        ring.highlight(ring.getWatchedTarget(), Kivo::MidiLearnHighlighter::Mode::learned);
    } else if (message == Kivo::Message::undoState)
        front.getHeader().updateUndoButtons();
    else if (message == Kivo::Message::undoFinished) {
        undoSnapshotTimer.stopTimer();
        undoSteps.undoFinished();
    } else if (message == Kivo::Message::chainChanged) {
        front.invalidatePage(PageId::routing);
        front.librarianFrame().refreshOverview();
    } else if (message == "setInitialFocus")
        front.getCurrentLibrarian().setInitialFocus();
    else if (message == Kivo::Message::undo)
        requestRefresh({.undo = true});
}
