#include "ui/editor/FrontPanel.h"

#include "engine/AsyncPresetIO.h"
#include "engine/Messages.h"
#include "engine/OS.h"
#include "framework/Settings.h"
#include "library/catalogue/PresetNameCache.h"
#include "services/DisplayTexts.h"
#include "services/Preferences.h"
#include "services/Telemetry.h"
#include "ui/editor/PageFactories.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int designWidth = 1466, designHeight = 1112;
constexpr int activeTimeInterval = 10; ///< seconds
/// Frames come at the display's rate; a step takes one when about a 60th of a second has passed,
/// so that a display of 100 Hz or more gives no more steps than the timer would.
constexpr double shortestStep = 1.0 / 80.0; ///< seconds
constexpr int guardHz = 5;                  ///< the timer's rate while frames drive the steps
constexpr double longestFrameGap = 0.25;    ///< seconds without a frame before the timer steps
/// A resting page sleeps at least a tick of the timer between its steps, so that it steps no more
/// often than the timer would: what it moves follows the blocks, which come a hundredth of a second
/// or more apart, and one that is due again before the next block would be looked at in vain.
constexpr double shortestSleep = 1.0 / PluginEditor_Front::timerHz; ///< seconds

double nowSeconds() {
    return Kivo::DisplayClock::seconds();
}

juce::String nameOf(PageId id) {
    const auto name = pageNameOf(id);
    return juce::String(name.data(), name.size());
}

template <typename Role>
void takeRole(Role*& role, FrontPage& page) {
    if (auto* implemented = dynamic_cast<Role*>(&page))
        role = implemented;
}

} // namespace

PluginEditor_Front::PluginEditor_Front(EditorContext& context, TelemetryEditor& counter)
    : Front_ModulationManager(context.getOS(), context.getDirectMemory()), editor(context),
      engine(context.getOS()), activeTime(counter), header(makeHeader(context)),
      footer(makeFooter(context)), keyboard(makeKeyboard(context)) {
    addMouseListener(&input, true);
    addKeyListener(&input);
    frames.emplace(this, [this] { frameArrived(); });
    rest.onStir = [this] { wakeUp(); };
    // A note, a controller or an edit that comes while the panel sleeps: step at once.
    engine.getRestWake().addListener(this, [this] {
        if (!asleep || stepping)
            return;
        wakeUp();
        lastStep = nowSeconds();
        step();
    });
    pages[size_t(PageId::librarian)] = makeLibrarianPage(editor, getLibrarianSettings());
    pages[size_t(PageId::routing)] = makeRoutingPage(editor);
    pages[size_t(PageId::modulation)] = makeModulationPage(editor);
    pages[size_t(PageId::arpeggiator)] = makeArpeggiatorPage(editor);
    pages[size_t(PageId::instance)] = makeInstancePage(editor);
    pages[size_t(PageId::layers)] = makeLayersPage(editor);
    pages[size_t(PageId::retro)] = makeRetroPage(editor);

    takeRole(librarianPage, *pages[size_t(PageId::librarian)]);
    takeRole(routing, *pages[size_t(PageId::routing)]);
    takeRole(modulation, *pages[size_t(PageId::modulation)]);
    takeRole(layers, *pages[size_t(PageId::layers)]);
    takeRole(retro, *pages[size_t(PageId::retro)]);

    setSize(designWidth, designHeight);
    setVisible(true);

    editor.getPresetIO().addActionListener(this);
    editor.getPresetCatalogue().addActionListener(this);
    if (auto* news = librarianPage->getActionBroadcaster())
        news->addActionListener(this);
    if (auto* news = header->getActionBroadcaster())
        news->addActionListener(this);
    watches.watch(Kivo::BoundField(engine.instanceRecords().sound.previewEnabled), [this] {
        getMainLibrarian().setPreviewEnabled(engine.instanceRecords().sound.previewEnabled != 0);
    });
    // A layer switched off stops its notes at once, whichever page's switch did it; the other
    // layers play on.
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        auto& off = engine.image().featureMatrix[size_t(layer)].layerOff;
        watches.watch(Kivo::BoundField::onOff(off), [this, &off, layer] {
            if (off != 0)
                engine.releaseLayerVoices(layer);
        });
    }

    // A macro chosen as the vibrato's source is marked in use, whichever page chose it.
    watches.watch(Kivo::BoundField(engine.image().vibrato.source),
                  [this] { footer->refreshMacroMarks(); });

    // A dropped modulation may bring a macro into use, and is a step to undo.
    onModulationAssigned = [this] {
        footer->refreshMacroMarks();
        editor.requestUndoSnapshot(false);
    };

    onDragStarted = [this](juce::Component& handle) { cables.startDrag(handle); };

    header->onLikeClicked = [this] {
        const auto name = editor.getPresetIO().getPresetName();
        if (name.isEmpty())
            return;
        auto& catalogue = editor.getPresetCatalogue();
        catalogue.toggleLike(name);
        getMainLibrarian().refreshResultTable();
        header->setLiked(catalogue.isLiked(name));
    };

    addAndMakeVisible(header->getComponent());
    addAndMakeVisible(footer->getComponent());
    addAndMakeVisible(keyboard->getComponent());
    addPages();
    layout.setLayout({"constants.json", "main_front.json"});
    // Every listener fills its content properties once the message loop runs.
    editor.getPresetCatalogue().sendActionMessage("propertiesReady");
}

PluginEditor_Front::~PluginEditor_Front() {
    if (window != nullptr)
        window->removeComponentListener(this);
    stopTimer();
    restAlarm.stop();
    engine.getRestWake().removeListener(this);
    rest.onStir = nullptr;
    removeKeyListener(&input);
    removeMouseListener(&input);
    editor.getPresetIO().removeActionListener(this);
    editor.getPresetCatalogue().removeActionListener(this);
    if (auto* news = librarianPage->getActionBroadcaster())
        news->removeActionListener(this);
    if (auto* news = header->getActionBroadcaster())
        news->removeActionListener(this);
}

void PluginEditor_Front::addPages() {
    for (int id = 0; id < numPages; ++id) {
        auto& page = pages[size_t(id)]->getComponent();
        page.setName(nameOf(PageId(id)));
        pageHost.addPage(&page);
    }
    pageHost.setName("pageContainer");
    // A page that is left while one of its controls has the focus hands it to its parent, which
    // would pass it on to the first control of the header or the footer and ring it. The host
    // keeps it instead, unseen, and keys still travel up to the editor.
    pageHost.setWantsKeyboardFocus(true);
    pageHost.getProperties().set("enableFocusHighlighter", false);
    addAndMakeVisible(pageHost);
    addAndMakeVisible(overlay);
    pageHost.showPage(nameOf(PageId::librarian));
}

// Pages ---------------------------------------------------------------------------------------

PageId PluginEditor_Front::getCurrentPageId() const {
    const uint64_t stored = engine.instanceRecords().ui.currentPage;
    for (int id = 0; id < numPages; ++id)
        if (Kivo::hashString(nameOf(PageId(id))) == stored)
            return PageId(id);
    return PageId::librarian;
}

PageId PluginEditor_Front::getShownPageId() const {
    const int index = pageHost.getCurrentIndex();
    return isPageId(index) ? PageId(index) : PageId::librarian;
}

void PluginEditor_Front::showPage(int id) {
    layers->closeSampleEditor();
    if (!isPageId(id))
        return;
    showPage(PageId(id));
}

void PluginEditor_Front::showPage(PageId id) {
    rest.stir();
    layers->closeSampleEditor();
    const PageId current = getCurrentPageId();
    if (id == PageId::retro && current != PageId::retro)
        enterRetro();
    else if (id != PageId::retro && current == PageId::retro)
        leaveRetro();

    storeCurrentPage(id);
    pageHost.showPage(nameOf(id));
    activeTime.setCounterIndex(int(id));
    refreshIfStale();
}

void PluginEditor_Front::storeCurrentPage(PageId id) {
    engine.instanceRecords().ui.currentPage = Kivo::hashString(nameOf(id));
    editor.getDirectMemory().refresh(&engine.instanceRecords().ui.currentPage);
}

void PluginEditor_Front::enterRetro() {
    auto& main = getMainLibrarian();
    main.commitViewState();
    auto& from = engine.instanceRecords().librarian;
    auto& to = engine.instanceRecords().retroLibrarian;
    to.selectedFolderHashes = from.selectedFolderHashes;
    to.selectedPresetHash = from.selectedPresetHash;
    retro->applyLibrarianSettings();
    retro->centreLists();
}

void PluginEditor_Front::enterStoredPage() {
    if (getCurrentPageId() == PageId::retro)
        retro->applyLibrarianSettings();
}

void PluginEditor_Front::leaveRetro() {
    retro->storeSelection();
    const auto& from = engine.instanceRecords().retroLibrarian;
    auto& to = engine.instanceRecords().librarian;
    to.selectedFolderHashes = from.selectedFolderHashes;
    to.selectedPresetHash = from.selectedPresetHash;
    reloadLibrarianSettings();
}

void PluginEditor_Front::selectLayer(int layer) {
    if (layer < -1 || layer >= Kivo::numLayers)
        return;
    engine.instanceRecords().arpSeq.selectedTab = layer + 1;
    layers->selectLayer(layer);
    invalidatePage(PageId::arpeggiator);
    invalidatePage(PageId::layers);
}

// Refresh -------------------------------------------------------------------------------------

void PluginEditor_Front::refreshPage(PageId id) {
    pages[size_t(id)]->refresh();
}

void PluginEditor_Front::refreshAll() {
    rest.stir();
    const auto held = engine.tryHoldState();
    refreshAllWanted = !held;
    if (!held)
        return;

    header->refresh();
    footer->refreshInfoLine();
    footer->refreshMacroMarks();
    keyboard->refreshKeyRanges();

    const PageId current = getCurrentPageId();
    for (int id = 0; id < numPages; ++id) {
        if (PageId(id) == current) {
            stale.reset(size_t(id));
            refreshPage(current);
        } else {
            stale.set(size_t(id));
        }
    }
    updateTargets();

    // The page host's own order is the table's, so the chosen page is the current one.
    if (getShownPageId() != current || pageHost.getCurrentIndex() < 0) {
        pageHost.showPage(nameOf(current));
        refreshIfStale();
    }
    editor.requestUndoSnapshot(false);
    repaint();
}

void PluginEditor_Front::refreshIfStale() {
    const PageId current = getCurrentPageId();
    if (!stale.test(size_t(current)))
        return;
    stale.reset(size_t(current));
    refreshPage(current);
}

void PluginEditor_Front::invalidatePage(PageId id) {
    if (!isPageId(int(id)))
        return;
    stale.set(size_t(id));
    refreshIfStale();
}

// Navigation ----------------------------------------------------------------------------------

bool PluginEditor_Front::isPresetLoading() const {
    return editor.getPresetIO().getRunningOperation() == AsyncPresetIO::Running::load;
}

void PluginEditor_Front::selectPresetRelative(int step) {
    if (editor.getPresetIO().getRunningOperation() == AsyncPresetIO::Running::nothing)
        getCurrentLibrarian().stepPreset(step);
}

void PluginEditor_Front::selectRandomPreset() {
    if (editor.getPresetIO().getRunningOperation() == AsyncPresetIO::Running::nothing)
        getCurrentLibrarian().selectRandomPreset();
}

void PluginEditor_Front::selectFolderRelative(int step) {
    if (editor.getPresetIO().getRunningOperation() == AsyncPresetIO::Running::nothing)
        getCurrentLibrarian().stepFolder(step);
}

Kivo::GUI_LibrarianBase& PluginEditor_Front::getMainLibrarian() {
    auto* main = librarianPage->getLibrarian();
    return main != nullptr ? *main : noLibrarian;
}

Kivo::GUI_LibrarianBase& PluginEditor_Front::getCurrentLibrarian() {
    if (getCurrentPageId() == PageId::retro)
        if (auto* browser = retro->getLibrarian())
            return *browser;
    return getMainLibrarian();
}

// The timer -----------------------------------------------------------------------------------

void PluginEditor_Front::visibilityChanged() {
    if (isVisible()) {
        if (!asleep)
            startTimerHz(followsFrames ? guardHz : timerHz);
        else if (!restAlarm.isRunning())
            restAlarm.start(1); // the page says again what it has to move
        activeTime.setIntervalSeconds(activeTimeInterval);
    } else {
        stopTimer();
        restAlarm.stop();
    }
}

void PluginEditor_Front::parentHierarchyChanged() {
    Kivo::SkinnedComponent::parentHierarchyChanged();
    auto* top = getTopLevelComponent();
    if (top == this)
        top = nullptr;
    if (top == window.getComponent())
        return;
    if (window != nullptr)
        window->removeComponentListener(this);
    window = top;
    if (top != nullptr)
        top->addComponentListener(this);
}

void PluginEditor_Front::componentVisibilityChanged(juce::Component&) {
    visibilityChanged();
}

void PluginEditor_Front::timerCallback() {
    if (followsFrames) {
        if (nowSeconds() - lastFrame < longestFrameGap)
            return;
        followsFrames = false;
        startTimerHz(timerHz);
    }
    step();
}

void PluginEditor_Front::frameArrived() {
    if (!isVisible())
        return;
    const double now = nowSeconds();
    lastFrame = now;
    if (!std::exchange(followsFrames, true))
        startTimerHz(guardHz);
    if (now - lastStep < shortestStep)
        return;
    lastStep = now;
    step();
}

void PluginEditor_Front::fallAsleep(const Kivo::RestReport& report) {
    auto& wake = engine.getRestWake();
    if (asleep || !wake.canWake())
        return;
    asleep = true;
    frames.reset();
    followsFrames = false;
    stopTimer();
    wake.arm();
    // A block or a commit since the report found the wake not yet armed.
    if (const auto now = engine.getRestReport();
        now.stirs != report.stirs || (now.blocks != report.blocks && !now.still))
        wakeUp();
}

void PluginEditor_Front::restUntil(const Kivo::RestReport& report, FrontPage::RestDue due) {
    // What moves on every frame rides the frames; anything later sleeps until it is due, since the
    // window's frames sleep too while nothing is drawn.
    if (due && *due <= FrontPage::nextFrame) {
        wakeUp();
        return;
    }
    fallAsleep(report);
    if (due && asleep) {
        constexpr double millisecondsPerSecond = 1000.0;
        // The block after the move shows it; no later than the timer would show it, however
        // long the host's blocks.
        const double untilShown = *due + std::min(blockPace.interval(), shortestSleep);
        restAlarm.start(
            int(std::ceil(std::max(untilShown, shortestSleep) * millisecondsPerSecond)));
    }
}

void PluginEditor_Front::restAlarmRang() {
    if (!asleep)
        return;
    lastStep = nowSeconds();
    step(Step::whatMovesByItself);
}

void PluginEditor_Front::wakeUp() {
    restAlarm.stop();
    if (!std::exchange(asleep, false))
        return;
    frames.emplace(this, [this] { frameArrived(); });
    if (isVisible())
        startTimerHz(timerHz);
}

void PluginEditor_Front::pollKeys(bool poll) {
    if (std::exchange(keysPolled, poll) == poll)
        return;
    const std::function<void(juce::Component&)> visit = [&](juce::Component& component) {
        if (auto* keys = dynamic_cast<juce::MidiKeyboardComponent*>(&component))
            Kivo::setKeyPolling(*keys, poll);
        else if (auto* zones = dynamic_cast<Kivo::Keyzones*>(&component))
            zones->setPolling(poll);
        for (auto* child : component.getChildren())
            visit(*child);
    };
    visit(*this);
}

void PluginEditor_Front::stepBars() {
    header->timerStep();
    footer->timerStep();
}

void PluginEditor_Front::step(Step kind) {
    const juce::ScopedValueSetter<bool> inStep(stepping, true);
    // While the panel sleeps the header's and the footer's figures stand; a step that only moves
    // what runs by itself on the page leaves them so, until the step finds that it must wake.
    bool barsStepped = kind == Step::whole;
    const auto stepBarsOnce = [&] {
        if (!std::exchange(barsStepped, true))
            stepBars();
    };
    if (barsStepped)
        stepBars();
    if (isPresetLoading()) {
        stepBarsOnce();
        if (getShownPageId() == PageId::retro)
            retro->advanceLoading();
        return;
    }

    // Set-chunk holds this while it replaces the whole state; never wait for it here.
    const auto held = engine.tryHoldState();
    if (!held)
        return;

    const bool tasks = engine.runMessageTaskSteps();
    if (refreshAllWanted)
        refreshAll();

    const PageId shown = getShownPageId();
    // While nothing that the pages show can change, they do only what moves by itself; a note, a
    // controller or an edit wakes them on the next tick.
    const auto report = engine.getRestReport();
    blockPace.saw(report.blocks, nowSeconds());
    if (rest.tick(report, tasks || isDragging())) {
        pollKeys(false);
        restUntil(report, pages[size_t(shown)]->restStep());
        return;
    }
    stepBarsOnce();
    wakeUp();
    pollKeys(true);
    updateModulationValues(Kivo::ModulationPage(shown));
    // The drop hints follow a source while it is dragged.
    if (isDragging())
        repaintTargets();
    auto& page = *pages[size_t(shown)];
    engine.setLayerMetering(page.wantsLayerMeters());
    page.timerStep();
}

// Components ----------------------------------------------------------------------------------

void PluginEditor_Front::paint(juce::Graphics& g) {
    g.fillAll(keptColour(Kivo::Colour::frame));
}

void PluginEditor_Front::skinChanged() {
    // The icon buttons of the header and the pages, where nothing nearer sets them.
    using namespace Kivo::Colour;
    const auto labelColour = findColour(label, true);
    const auto backgroundColour = findColour(background, true);
    setColour(pathButtonIcon, labelColour.interpolatedWith(backgroundColour, 0.5f));
    setColour(pathButtonIconHover, backgroundColour);
    setColour(pathButtonBackgroundHover, labelColour);
    visibilityChanged();
}

void PluginEditor_Front::addShadows(Kivo::SkinSupport& skin) {
    skin.clearShadows();
    skin.addShadow(0, {&header->getComponent(), header->getComponent().getBounds(),
                       Kivo::Colour::headerBackground});
    skin.addShadow(0, {&pageHost, pageHost.getBounds(), Kivo::Colour::themeBackground});
}

void PluginEditor_Front::componentChanged(juce::Component& component) {
    editor.getDirectMemory().mapFromDisplay(component);
    editor.commit();
}

void PluginEditor_Front::showLoadingOverlay() {
    // The worker refuses a load while it is busy, and nothing would take the picture down.
    if (editor.getPresetIO().isBusy())
        return;
    overlay.show();
    waitingForProgress = true;
}

void PluginEditor_Front::actionListenerCallback(const juce::String& message) {
    // A load that failed sends no "presetLoaded"; the picture must not stay. The end of an
    // operation that ran before the picture was taken does not count.
    const bool progress = message == Kivo::Message::showProgress;
    if (progress)
        waitingForProgress = false;
    else if (message == Kivo::Message::hideProgress && !waitingForProgress)
        overlay.hide();
    // The pages show the worker's operations, and may have fallen asleep during a long one, such
    // as a save that renders the sound's preview: its end lets the retro disk lamp fade.
    if (progress || message == Kivo::Message::hideProgress)
        rest.stir();
    if (actions != nullptr && isShowing())
        actions->handle(message);
}

// Librarian settings --------------------------------------------------------------------------

GUI_LibrarianSettings PluginEditor_Front::getLibrarianSettings() {
    const auto& preferences = editor.getPreferences();
    const auto& stored = engine.instanceRecords().librarian;
    const auto& sound = engine.instanceRecords().sound;

    GUI_LibrarianSettings record;
    record.splitMetadata = preferences.splitMetaData;
    record.confirmFileOperations = &editor.getPreferences().confirmFileOps;
    record.flag = true;
    record.contentEditing = true;
    record.previewEnabled = sound.previewEnabled != 0;
    record.searchText = stored.searchText.chars;
    record.resultRowHeight = stored.resultRowHeight;
    record.previewVolume = uint8_t(sound.previewVolume);
    record.folderScrollY = stored.folderScrollY;
    record.spareScrollY = stored.spareScrollY;
    record.resultScrollY = stored.resultScrollY;
    record.tagFilter = stored.tagFilter;
    record.selectedPresetHash = stored.selectedPresetHash;
    record.selectedFolderHashes = stored.selectedFolderHashes;
    record.selectedCategoryIds = stored.selectedCategoryIds;
    record.history = &editor.getLibrarianHistory();

    record.onLoadPreset = [this](const juce::File& file) {
        editor.showLoadingOverlay();
        editor.getPresetIO().loadPreset(file);
    };
    record.onPreviewStart = [this](const juce::String& preset) { engine.playPreview(preset); };
    record.onPreviewStop = [this] { engine.stopPreview(); };
    record.onSettingsChanged = [this] {
        const auto& own = getMainLibrarian().getSettings();
        engine.instanceRecords().librarian.resultRowHeight = int8_t(own.resultRowHeight);
        engine.instanceRecords().sound.previewEnabled = own.previewEnabled ? 1 : 0;
        const auto settings = Kivo::Settings::getSharedInstance();
        settings->defaultFontSize = int8_t(own.resultRowHeight);
        settings->save();
        auto& preferences = editor.getPreferences();
        preferences.defaultPreview = own.previewEnabled;
        preferences.save();
    };
    record.onViewChanged = [this] {
        const auto& librarian = getMainLibrarian();
        const auto& own = librarian.getSettings();
        auto& stored = engine.instanceRecords().librarian;
        keepLibrarianScroll();
        stored.tagFilter = own.tagFilter;
        stored.selectedPresetHash = own.selectedPresetHash;
        stored.searchText.chars = own.searchText;
        stored.searchText.terminate();
        stored.selectedFolderHashes = own.selectedFolderHashes;
        stored.selectedCategoryIds = own.selectedCategoryIds;
        // Written only for new columns: a write of unchanged preferences would put back what
        // another instance may have changed in the file since they were read.
        auto& preferences = editor.getPreferences();
        if (const auto columns = librarian.getColumnLayout();
            columns.isNotEmpty() && columns != preferences.librarianHeaderOrder.get()) {
            preferences.librarianHeaderOrder.set(columns);
            preferences.save();
        }
    };
    record.onScrollChanged = [this] { keepLibrarianScroll(); };
    record.onSetDefaultPreviewVolume = [this] {
        const auto volume = getMainLibrarian().getSettings().previewVolume;
        engine.instanceRecords().sound.previewVolume = int8_t(volume);
        auto& preferences = editor.getPreferences();
        preferences.defaultPreviewVolume = int8_t(volume);
        preferences.save();
    };
    record.onExpansionPopupMenu =
        makeContentToolsMenu(editor, [this] { return &getMainLibrarian(); });
    record.onSortChanged = [this] {
        editor.getActionBroadcaster().sendActionMessage("sortOrder_changed");
    };
    record.onPresetMoved = [this](const juce::File& from, const juce::File& to) {
        editor.presetFileMoved(from, to);
    };
    return record;
}

void PluginEditor_Front::keepLibrarianScroll() {
    const auto& own = getMainLibrarian().getSettings();
    auto& stored = engine.instanceRecords().librarian;
    stored.folderScrollY = own.folderScrollY;
    stored.spareScrollY = own.spareScrollY;
    stored.resultScrollY = own.resultScrollY;
}

void PluginEditor_Front::reloadLibrarianSettings() {
    auto& librarian = getMainLibrarian();
    librarian.setSettings(getLibrarianSettings());
    librarian.build();
    librarian.refreshAll();
}
