/// The face of the editor window: the header bar, one page area that shows one of the seven pages,
/// the footer and the on-screen keyboard. It builds every page once, switches between them,
/// remembers the current page in the instance state, keeps hidden pages to be refreshed when next
/// shown, and runs the 60 Hz timer that drives live displays and the message side of the engine's
/// task queue. For the message thread.
#pragma once

#include "ui/editor/BlockPace.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/EditorRest.h"
#include "ui/editor/FrontPage.h"
#include "ui/editor/LoadingOverlay.h"
#include "ui/editor/base/RestAlarm.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/editor/modulation/Front_ModulationOverlay.h"
#include "ui/editor/roles/LayersPageRole.h"
#include "ui/editor/roles/LibrarianBase.h"
#include "ui/editor/roles/LibrarianFrameRole.h"
#include "ui/editor/roles/ModulationPageRole.h"
#include "ui/editor/roles/PanelRoles.h"
#include "ui/editor/roles/RetroPanelRole.h"
#include "ui/editor/roles/RoutingPageRole.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/views/MoraComponentPages.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraListener.h"

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>

class FrontActionHandler;
namespace Kivo {
class SkinSupport;
}
class TelemetryEditor;

class PluginEditor_Front final : public Kivo::SkinnedComponent,
                                 public Front_ModulationManager,
                                 private juce::Timer,
                                 public Kivo::MoraListener,
                                 public juce::ActionListener,
                                 public juce::DragAndDropContainer,
                                 private juce::ComponentListener {
public:
    static constexpr int timerHz = 60;

    /// The active-time counter must exist first: showing the panel sets its interval.
    PluginEditor_Front(EditorContext& editor, TelemetryEditor& activeTime);
    ~PluginEditor_Front() override;

    /// The page that the instance state names; the librarian when it names none.
    PageId getCurrentPageId() const;
    /// The page that the page host shows now.
    PageId getShownPageId() const;
    /// An id out of range only closes the layers page's sample editor.
    void showPage(PageId id);
    void showPage(int id);
    void selectLayer(int layer);

    /// Refreshes the page that shows, and marks the others to be refreshed when next shown. While
    /// a load or the host holds the state, the timer does it once the state is free.
    void refreshAll();
    void refreshIfStale();
    void invalidatePage(PageId id);
    bool isStale(PageId id) const { return stale.test(size_t(id)); }

    /// From the engine's event queue; each does nothing unless the preset worker is idle.
    void selectPresetRelative(int step);
    void selectRandomPreset();
    void selectFolderRelative(int step);
    bool isPresetLoading() const;

    /// The retro panel's browser while the retro page is current, else the main librarian.
    Kivo::GUI_LibrarianBase& getCurrentLibrarian();
    Kivo::GUI_LibrarianBase& getMainLibrarian();

    GUI_LibrarianSettings getLibrarianSettings();
    void reloadLibrarianSettings();
    /// An editor that opens on the retro page enters it as a page switch does: its browser is
    /// built from the retro view state that the instance keeps.
    void enterStoredPage();

    /// Registers the header's and the page area's shadows with the skin root that holds the panel.
    void addShadows(Kivo::SkinSupport& skin);

    /// Freezes the pages for an operation of the preset worker; not while the worker is busy, which
    /// refuses a load then.
    void showLoadingOverlay();
    LoadingOverlay& getLoadingOverlay() { return overlay; }
    FrontPage& getPage(PageId id) { return *pages[size_t(id)]; }
    /// For tests and measurements: puts a face made over the page in its slot, such as one that
    /// counts the calls it passes on; it shows the page's own component.
    template <typename Face>
    Face& wrapPage(PageId id) {
        auto& slot = pages[size_t(id)];
        auto face = std::make_unique<Face>(std::move(slot));
        auto& made = *face;
        slot = std::move(face);
        return made;
    }
    Kivo::MoraComponentPages& getPageHost() { return pageHost; }
    HeaderRole& getHeader() { return *header; }
    FooterRole& getFooter() { return *footer; }
    KeyboardRole& getKeyboard() { return *keyboard; }

    // The pages' own calls.
    LayersPageRole& layersPage() { return *layers; }
    RoutingPageRole& routingPage() { return *routing; }
    ModulationPageRole& modulationPage() { return *modulation; }
    RetroPanelRole& retroPanel() { return *retro; }
    LibrarianFrameRole& librarianFrame() { return *librarianPage; }

    /// Receives the action messages of the preset worker after the panel's own handling; set by
    /// the editor. Messages that arrive while the panel is not showing are not passed on.
    FrontActionHandler* actions = nullptr;

    /// One tick of the timer, for tests and measurements.
    void tick() { step(); }
    /// Whether the last tick let the pages rest.
    bool isResting() const { return rest.isResting(); }
    /// Whether the panel's clocks have stopped: it rests and nothing on the page moves by itself.
    /// The engine's first stir, or any sign on the message thread, starts them again.
    bool isAsleep() const { return asleep; }
    /// While it sleeps: in how many milliseconds it steps a page that has something to move by
    /// itself then; none while only a stir wakes it.
    std::optional<int> getRestAlarm() const {
        return restAlarm.isRunning() ? std::optional(restAlarm.getInterval()) : std::nullopt;
    }
    /// Keeps the pages stepping for a while, as a pointer event does; for tests and measurements.
    void stirRest() { rest.stir(); }

    void paint(juce::Graphics& g) override;
    void skinChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void componentChanged(juce::Component& component) override;
    void actionListenerCallback(const juce::String& message) override;

private:
    /// While the display's frames arrive they drive the steps, which then cost the process no
    /// wake-up of its own; the timer only stands guard, and steps again once they stop.
    void timerCallback() override;
    /// A window that is minimised or shown again tells its own component alone: the panel hears
    /// it there, so that a page that stopped what moves on it while it did not show starts again.
    void componentVisibilityChanged(juce::Component& window) override;
    void frameArrived();
    /// A whole step, or one of a page that sleeps between the moves of what runs on it by itself.
    enum class Step { whole, whatMovesByItself };
    void step(Step kind = Step::whole);
    /// The header's and the footer's timer steps.
    void stepBars();
    /// Stops the frames and the timer once the page has nothing left to move, and arms the
    /// engine's wake; `report` is the one that let the page rest.
    void fallAsleep(const Kivo::RestReport& report);
    /// Starts the clocks again; they step within a frame.
    void wakeUp();
    /// What a resting page asked of the clocks after its step: frames, a sleep, or a sleep until
    /// its next move.
    void restUntil(const Kivo::RestReport& report, FrontPage::RestDue due);
    void restAlarmRang();
    /// The keyboards' polls of their keys, which no key can change while the pages rest.
    void pollKeys(bool poll);
    void addPages();
    void refreshPage(PageId id);
    void enterRetro();
    void leaveRetro();
    /// The main librarian's scroll positions into the instance's view state.
    void keepLibrarianScroll();
    void storeCurrentPage(PageId id);

    EditorContext& editor;
    OS& engine;
    TelemetryEditor& activeTime;

    std::unique_ptr<HeaderRole> header;
    std::unique_ptr<FooterRole> footer;
    std::unique_ptr<KeyboardRole> keyboard;
    Kivo::MoraComponentPages pageHost{true};
    LoadingOverlay overlay{pageHost};

    std::bitset<numPages> stale;
    bool refreshAllWanted = false;

    /// Any pointer or key event over the panel keeps the displays awake.
    struct InputWatch final : juce::MouseListener, juce::KeyListener {
        explicit InputWatch(EditorRest& rest) : rest(rest) {}
        void mouseMove(const juce::MouseEvent&) override { rest.stir(); }
        void mouseEnter(const juce::MouseEvent&) override { rest.stir(); }
        void mouseExit(const juce::MouseEvent&) override { rest.stir(); }
        void mouseDown(const juce::MouseEvent&) override { rest.stir(); }
        void mouseDrag(const juce::MouseEvent&) override { rest.stir(); }
        void mouseUp(const juce::MouseEvent&) override { rest.stir(); }
        void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {
            rest.stir();
        }
        bool keyPressed(const juce::KeyPress&, juce::Component*) override {
            rest.stir();
            return false;
        }
        bool keyStateChanged(bool, juce::Component*) override {
            rest.stir();
            return false;
        }
        EditorRest& rest;
    };
    EditorRest rest;
    InputWatch input{rest};
    /// The picture is up and the worker has not yet begun an operation since.
    bool waitingForProgress = false;
    std::array<std::unique_ptr<FrontPage>, numPages> pages;

    // What the pages do not implement falls to these, which do nothing.
    LayersPageRole noLayers;
    RoutingPageRole noRouting;
    ModulationPageRole noModulation;
    RetroPanelRole noRetro;
    LibrarianFrameRole noLibrarianFrame;
    Kivo::GUI_LibrarianBase noLibrarian;

    LayersPageRole* layers = &noLayers;
    RoutingPageRole* routing = &noRouting;
    ModulationPageRole* modulation = &noModulation;
    RetroPanelRole* retro = &noRetro;
    LibrarianFrameRole* librarianPage = &noLibrarianFrame;

    Kivo::LayoutSupport layout{*this};
    /// The cables of source drags, over everything else.
    Front_ModulationOverlays cables{*this, *this, editor};

    juce::Component::SafePointer<juce::Component> window; ///< the top of the panel's window
    std::optional<juce::VBlankAttachment> frames;
    bool followsFrames = false;
    bool asleep = false, keysPolled = true, stepping = false;
    double lastFrame = 0.0, lastStep = 0.0; ///< seconds
    /// Steps a page that sleeps between the moves of what runs on it by itself.
    Kivo::RestAlarm restAlarm{[this] { restAlarmRang(); }};
    /// What a resting page moves shows with the host's blocks: it sleeps until the block after.
    BlockPace blockPace;
    /// The librarian follows the preview switch through it, and the footer the vibrato's source;
    /// it goes before the pages.
    Kivo::BindingSet watches{editor};
};

/// What the front panel does with the messages it hears besides its own: the saves, the likes and
/// the content properties. For the message thread.
class FrontActionHandler {
public:
    virtual ~FrontActionHandler() = default;
    virtual void handle(const juce::String& message) = 0;
};
