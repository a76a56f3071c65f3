/// The plug-in's editor window: the one component that a host embeds. It owns the skin root, the
/// look-and-feels, the tooltip window and the front panel with all pages; everything is laid out
/// at the design size and scaled as a whole. Made by the processor's editor factory; for the
/// message thread.
#pragma once

#include "base/LambdaTimer.h"
#include "engine/tasks/EventFIFO.h"
#include "services/Telemetry.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FrontPanel.h"
#include "ui/editor/PointerTooltips.h"
#include "ui/editor/StateHold.h"
#include "ui/editor/actions/FrontActions.h"
#include "ui/editor/actions/UndoSnapshots.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"
#include "ui/editor/commands/CommandTargets.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/skin/LumarSkinSupport.h"
#include "ui/widgets/binding/BindingSet.h"

#include <chrono>
#include <vector>

class LumarEditor final : public Kivo::GUI_AudioProcessorEditor,
                          public EditorContext,
                          public juce::ActionBroadcaster,
                          public juce::ActionListener {
public:
    explicit LumarEditor(LumarAudioProcessor& processor);
    ~LumarEditor() override;

    // Kivo::GUI_AudioProcessorEditor
    juce::String getSkinFolder() override;
    juce::String getSkinName() override;
    void setSkin(const juce::String& name) override;
    bool shouldConfirmFileOperations() override;

    // Kivo::WidgetContext
    Kivo::MoraDirectMemory& getDirectMemory() override { return directMemory; }
    void commit() override;
    Kivo::Mora* getEngine() override;
    void registerModulationTarget(Kivo::GUI_ModulationValue& target, int index,
                                  Kivo::ModulationPage page) override;
    void unregisterModulationTarget(const Kivo::GUI_ModulationValue* target,
                                    Kivo::ModulationPage page) override;
    Kivo::DialogService& getDialogs() override { return *this; }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int layer, bool buttonForm, bool selected,
                                                         float intensity) override;
    std::pair<juce::Colour, juce::Colour>
    getOscillatorColour(int slot, bool buttonForm, bool selected, float intensity) override;

    // EditorContext
    LumarAudioProcessor& getProcessor() override { return processor; }
    OS& getOS() override { return os; }
    void showPage(PageId id) override { front.showPage(id); }
    void selectLayer(int layer) override { front.selectLayer(layer); }
    void showOscillator(int slot) override;
    void refreshAll() override { front.refreshAll(); }
    void invalidatePage(PageId id) override { front.invalidatePage(id); }
    PageId getCurrentPageId() override { return front.getCurrentPageId(); }
    void setModulationTargetEnabled(int index, Kivo::ModulationPage page, bool enabled) override {
        front.setTargetEnabled(index, page, enabled);
    }
    bool isContentFolderSelected() override { return frontActions.isContentFolderSelected(); }
    bool isEditableContentFolderSelected() override {
        return frontActions.isEditableContentFolderSelected();
    }
    void highlightChainSlot(int position) override;
    void showLoadingOverlay() override;
    void hideLoadingOverlay() override { front.getLoadingOverlay().hide(); }
    void requestUndoSnapshot(bool slow) override;
    void undo() override { undoSteps.undo(); }
    void redo() override { undoSteps.redo(); }
    void registerCommandTarget(juce::ApplicationCommandTarget& target,
                               juce::Component& shownBy) override;
    void unregisterCommandTarget(juce::ApplicationCommandTarget& target) override;
    juce::ApplicationCommandTarget*
    getNextCommandTargetAfter(juce::ApplicationCommandTarget& target) override;
    juce::ActionBroadcaster& getActionBroadcaster() override { return *this; }
    void setupKeyMappings() override;
    GUI_LumarLookAndFeel& getMainLookAndFeel() override { return mainLook; }
    GUI_RetroLookAndFeel& getRetroLookAndFeel() override { return retroLook; }
    void showBackSide() override;
    juce::Component* getComponentUnderMouse() override;
    void showStartupNotices() override;

    /// The load refresh: the whole shell follows a loaded preset or bank.
    void refreshAfterLoad(bool bank);
    /// Runs the next undo snapshot when the timer fires; empty takes none.
    std::function<void()> onUndoSnapshot;
    /// Whether an edit's undo step is still to be taken.
    bool isUndoSnapshotPending() const { return undoSnapshotTimer.isTimerRunning(); }
    /// Whether a refresh after a load or an undo waits for the engine's state to be free.
    bool isRefreshPending() const { return pendingRefreshRetry.isTimerRunning(); }

    PluginEditor_Front& getFront() { return front; }
    juce::Component& getBackSide() { return backSide->getComponent(); }
    /// Back to the front panel, with the focus where it was.
    void hideBackSide();
    LumarSkinSupport& getSkinHost() { return skinHost; }
    PointerTooltips& getTooltips() { return tooltips; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;
    void actionListenerCallback(const juce::String& message) override;

private:
    // The steps of the constructor, in their order.

    /// Logs the program and the plug-in's file.
    void logWhereItRuns();
    /// The window's size rule, opacity, content, tooltips, look and spinner.
    void setUpWindow();
    /// The shell's own messages, the host's states and the preset worker's.
    void listenForMessages();
    /// The product, date, computer, content and host lines, once per process.
    void logTheProcessOnce();
    /// The front panel and the back side inside the skin host.
    void buildFaces();
    void loadSkinDefinitions();
    /// Host parameters, library caches and the engine's editor-open flag.
    void joinEngine();
    /// The stored skins of the main and the retro panel, followed when their names change.
    void loadStoredSkins();
    /// Once the pages are built, so that every pattern editor's command is known.
    void registerCommands();
    /// Every page and control reads the engine's state, and the page that it left open shows.
    void readTheState();
    /// The undo snapshot timer, and the front panel's actions.
    void setUpUndoSnapshots();
    /// Shows the front panel, sets the first focus and asks for the start-up notices, which wait
    /// until the window shows.
    void showFront();
    /// The keyboard strip shows as the instance's records say, and follows them.
    void followKeyboardSetting();

    void applySizeLimits();
    void applyStoredScale();
    /// After a load or an undo, which may bring another scale.
    void followStoredScale();
    void handleEngineEvent(Kivo::EngineEvent event);
    bool keyboardShown() const;

    /// What the preset worker's messages asked the shell to read again. The worker may already be
    /// replacing the state for its next job when a message arrives; the refresh then waits until
    /// the state is free, and reads it whole once.
    struct PendingRefresh {
        bool load = false, bank = false, undo = false;
    };
    void requestRefresh(PendingRefresh wanted);
    void runPendingRefresh();
    void refreshAfterUndo();

    LumarAudioProcessor& processor;
    OS& os;
    /// Before every member that reads the image, so that it is taken first and given up last.
    EditorStateHold stateHold{os};
    /// Before the front panel, whose pattern editors register as they are built.
    juce::ApplicationCommandManager commandManager;
    Kivo::EditorCommandTarget commands;
    GUI_LumarLookAndFeel mainLook;
    GUI_RetroLookAndFeel retroLook;
    LumarSkinSupport skinHost;
    PointerTooltips tooltips{skinHost, mainLook, tooltipDelay};
    TelemetryEditor activeTime;
    PluginEditor_Front front{*this, activeTime};
    EventFIFO_Listener engineEvents;
    Kivo::LambdaTimer undoSnapshotTimer;
    /// When the last snapshot was asked for, and the wait that it asked for: the timer may run out
    /// early, since the framework counts a restarted timer's time from when its thread last woke.
    std::chrono::steady_clock::time_point undoSnapshotRequested;
    int undoSnapshotWaitMs = 0;
    PendingRefresh pendingRefresh;
    Kivo::LambdaTimer pendingRefreshRetry{[this] { runPendingRefresh(); }};
    Kivo::UndoSnapshots undoSteps{*this, front};
    Kivo::FrontActions frontActions{*this, front};
    std::unique_ptr<BackSideRole> backSide;
    juce::Component::SafePointer<juce::Component> focusBeforeBackSide;
    bool sizeUpdate = false; ///< the editor is rewriting its own limits
    /// The interface scale of the instance records as the editor last left it: another one there
    /// was restored since, and waits for the refresh after the load.
    float followedScale = 0.0f;
    /// The notices were asked for before the window showed; they are looked for once it does.
    bool noticesWaiting = false;
    /// The skins and the keyboard follow the instance's settings through it, also after a load.
    Kivo::BindingSet settingWatches{*this};

    static constexpr int tooltipDelay = 700;     ///< milliseconds
    static constexpr int refreshRetryDelay = 10; ///< milliseconds
};
