// Slot 1 of the front panel: the routing page. The layer tabs on top, the canvas in a viewport
// with the zoom buttons over it, and on the right the place of the inspector.

#include "model/preset/Instance.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/editor/roles/RoutingPageRole.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

// Width given to the viewport's scroll bars, which are overlaid on the canvas.
constexpr int scrollBarThickness = 8;

/// The four zoom buttons, on a rounded background of their own.
class ZoomWrapper : public juce::Component {
public:
    ZoomWrapper() : Component("zoomWrapper") {
        setTitle("zoom buttons");
        setDescription("zoom buttons");
        setFocusContainerType(FocusContainerType::focusContainer);
        // The wrapper takes no clicks itself but its buttons do, so a press between two buttons
        // reaches what lies under it.
        setInterceptsMouseClicks(false, true);
        for (auto* button : {&zoomIn, &zoomOut, &zoomFit, &collapse}) {
            button->setViewportIgnoreDragFlag(true);
            button->setInset(0.0f);
            addAndMakeVisible(*button);
        }
        collapse.setClickingTogglesState(true);
    }

    void parentHierarchyChanged() override { updateColours(); }
    void lookAndFeelChanged() override { updateColours(); }

    void paint(juce::Graphics& g) override {
        constexpr float pad = 4.0f, corner = 3.0f;
        g.setColour(findColour(Kivo::Colour::text, true).withMultipliedAlpha(0.1f));
        // Paints the background behind a run of buttons, widened by the padding on both sides:
        // buttons from x 10 to 50 get a rectangle from 6 to 54, over the full height.
        const auto column = [&](float left, float right) {
            g.fillRoundedRectangle(left - pad, 0.0f, right - left + 2 * pad, float(getHeight()),
                                   corner);
        };
        // The two zoom steps share one background, which needs zoomOut to lie to the left of
        // zoomIn; the other two buttons have their own.
        column(float(zoomOut.getX()), float(zoomIn.getRight()));
        column(float(zoomFit.getX()), float(zoomFit.getRight()));
        column(float(collapse.getX()), float(collapse.getRight()));
    }

    // The button backgrounds are made transparent in each state, so that only the columns from
    // paint show behind the icons. The text colour is looked up through the parents, hence the
    // calls on a change of hierarchy or look.
    void updateColours() {
        const auto text = findColour(Kivo::Colour::text, true);
        Kivo::setTextEditorColours(*this, text, text.brighter(0.6f), text);
        for (auto* button : {&zoomIn, &zoomOut, &zoomFit, &collapse})
            for (const int id : {Kivo::PathButton::backgroundOffColourId,
                                 Kivo::PathButton::backgroundOffOverColourId,
                                 Kivo::PathButton::backgroundOnColourId,
                                 Kivo::PathButton::backgroundOnOverColourId})
                button->setColour(id, juce::Colours::transparentBlack);
        repaint();
    }

    Kivo::PathButton zoomIn{"zoomIn", Kivo::Icons::routing_zoomIn, true, 0.0f};
    Kivo::PathButton zoomOut{"zoomOut", Kivo::Icons::routing_zoomOut, true, 0.0f};
    Kivo::PathButton zoomFit{"zoomFit", Kivo::Icons::routing_zoomFit, true, 0.0f};
    Kivo::PathButton collapse{"collapse", Kivo::Icons::boreal_caretLeft,
                              Kivo::Icons::boreal_caretRight, true, 0.0f};
};

// The page keeps its scroll position, fit mode and inspector flag in the routing record of the
// instance, and follows them both ways: refreshPage applies the stored view, while
// viewportAreaChanged stores what the user scrolls. inUpdate separates the two directions.
class GUI_Routing : public GUI_Page,
                    public FrontPage,
                    public RoutingPageRole,
                    private Kivo::ViewportEx::Listener {
public:
    explicit GUI_Routing(EditorContext& owner)
        : GUI_Page("routing"), editor(owner), header(owner, LayerTab::Style::meters), frame(owner),
          inspector(PageId::routing, owner, &frame.getCanvas()) {
        header.setName("header");
        // Tab 0 is always listed, and a layer has the tab one above its index: layers 0 and 2 give
        // the tabs 0, 1 and 3.
        header.getVisibleTabs = [this] {
            std::vector<int> tabs{0};
            for (const int layer : OSHelpers::Layer::getLayerList(editor.image()))
                tabs.push_back(layer + 1);
            return tabs;
        };
        addAndMakeVisible(outerFrame);
        outerFrame.setAccessible(false);
        addChildComponent(innerFrame);
        addAndMakeVisible(header);
        for (int layer = 0; layer < Kivo::numLayers; ++layer) {
            auto& tab = header.getTab(layer + 1);
            // A tab switches its layer off and on here; it does not choose a layer.
            auto& off = editor.image().featureMatrix[size_t(layer)].layerOff;
            tab.setClickingTogglesState(true);
            tab.onClick = [] {};
            bindings.bind(tab, Kivo::BoundField::onOff(off));
            bindings.watch(Kivo::BoundField::onOff(off), [&tab] { tab.updateAlpha(); });
            // A layer can be deleted only while at least two exist, so the tabs can't remove the
            // last one.
            tab.canDelete = [this] {
                return OSHelpers::Layer::getSortedLayers(editor.image()).size() >= 2;
            };
            tab.onDelete = [this, layer] { OSHelpers::Layer::deleteLayer(editor, layer); };
        }

        viewport.setName("viewport");
        viewport.setOverlayScrollBars(true);
        viewport.setScrollBarThickness(scrollBarThickness);
        viewport.setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::all);
        // The false leaves ownership with the page, since frame is a member that the viewport must
        // not delete.
        viewport.setViewedComponent(&frame, false);
        viewport.addListener(this);
        addAndMakeVisible(viewport);
        frame.setName("canvasFrame");
        // The page listens to the frame and the canvas themselves, not to their children, so
        // pressing a card doesn't bring the hand cursor.
        frame.addMouseListener(this, false);
        canvas().addMouseListener(this, false);
        canvas().onGroupChosen = [this](int group) { showGroup(group); };
        canvas().onWireCut = [this] {
            // A cut can switch a layer off, whose tab then goes.
            header.refresh();
            checkInspectorGroup();
        };

        addAndMakeVisible(inspector);
        zoom.zoomIn.onClick = [this] { canvas().zoomStep(true); };
        zoom.zoomOut.onClick = [this] { canvas().zoomStep(false); };
        zoom.zoomFit.onClick = [this] { canvas().zoomToFit(); };
        addAndMakeVisible(zoom);

        auto& shown = view().showInspector;
        // The button and the callbacks share the stored flag. Both watches may report the same
        // change; inspectorShownChanged compares with the last value and acts once.
        bindings.bind(zoom.collapse, Kivo::BoundField::onOff(shown));
        bindings.watch(Kivo::BoundField::onOff(shown), [this] { inspectorShownChanged(); });
        bindings.watchEdits(Kivo::BoundField::onOff(shown), [this] { inspectorShownChanged(); });
    }

    // The listeners are removed in the body, while viewport, frame and canvas still exist; members
    // are destroyed only afterwards.
    ~GUI_Routing() override {
        viewport.removeListener(this);
        frame.removeMouseListener(this);
        canvas().removeMouseListener(this);
    }

    // FrontPage.
    juce::Component& getComponent() override { return *this; }
    void refresh() override { refreshPage(); }
    void timerStep() override {
        header.updateMeters();
        canvas().timerUpdate();
        inspector.refreshPanels();
    }
    /// The inspected group's LFOs run without notes: their dots move on while the page rests.
    RestDue restStep() override { return inspector.moveLfoDots(); }
    bool wantsLayerMeters() const override { return true; }

    // RoutingPageRole.
    void closeInspectorFrame() override { inspector.close(); }
    // An enabled effect group that is already selected stays; a layer, an oscillator, a disabled
    // group or no selection gives way to the main effects.
    void showCurrentFX() override {
        if (!isEnabledGroupSelected())
            showGroup(Routing::mainGroup);
    }
    /// After a load: the cards of the sound that came in. A canvas that follows the fit fits
    /// them while it shows; one that the user zoomed or scrolled keeps the stored view, which
    /// belongs to the state that came in.
    void layoutMatrix() override {
        canvas().layoutCards();
        if (view().autoFit != 0 && isShowing())
            canvas().zoomToFit();
    }
    void showInspectorFor() override { refreshPage(); }
    void highlightSlot(int position) override { inspector.getInspector().highlightSlot(position); }

    // Brings the whole page in line with the records. The guard must cover all of it: a viewport
    // move caused by the layout or zoom would otherwise overwrite the stored position before it is
    // read below, and end the fit mode.
    void refreshPage() {
        const juce::ScopedValueSetter<bool> updating(inUpdate, true);
        const bool wasShown = view().showInspector != 0;
        header.refresh();
        canvas().layoutCards();
        inspector.getInspector().refresh();
        canvas().applyZoom();
        // The position is applied after layout and zoom, because a viewport limits its position to
        // the size its content has at that moment.
        const juce::Point<int> stored(view().viewX, view().viewY);
        if (viewport.getViewPosition() != stored)
            viewport.setViewPosition(stored);
        if (wasShown && !isEnabledGroupSelected())
            showGroup(Routing::mainGroup);
    }

    void resized() override {
        // The setter restores the previous value, not false, so a resize in the middle of
        // refreshPage leaves that method's guard in place.
        const juce::ScopedValueSetter<bool> updating(inUpdate, true);
        // Both constants must be set before setLayout, which places the components from them.
        layout.setConstant("showInspector", view().showInspector != 0 ? 1 : 0);
        layout.setConstant("expanded", inspector.isExpanded() ? 1 : 0);
        layout.setLayout({"constants.json", "page_routing.json"});
        frame.updateSize();
    }

    void skinChanged() override {
        // Without a parent the inherited colours can't be found yet; visibilityChanged and the
        // hierarchy callback catch up later.
        if (getParentComponent() == nullptr)
            return;
        zoom.updateColours();
        canvas().layoutCards();
    }

    void visibilityChanged() override {
        zoom.updateColours();
        if (!isVisible())
            return;
        refreshPage();
        // In fit mode the fit replaces the stored view that refreshPage has just applied.
        if (view().autoFit != 0)
            canvas().zoomToFit();
    }

    void mouseDown(const juce::MouseEvent& event) override {
        if (event.mods.isLeftButtonDown())
            setCursors(routingCursor("cursor-hand-rock.svg"));
    }
    // In JUCE the modifiers of a release still name the released button. Letting go of the left
    // button therefore restores the cursor, a right button alone doesn't, and an event without
    // button flags restores it too.
    void mouseUp(const juce::MouseEvent& event) override {
        if (event.mods.isLeftButtonDown() || !event.mods.isAnyMouseButtonDown())
            setCursors(juce::MouseCursor::NormalCursor);
    }

private:
    INSTANCE_UI_ROUTING_PRESET& view() { return editor.instanceRecords().routing; }
    GUI_RoutingMatrix& canvas() { return frame.getCanvas(); }

    // The stored selection goes through validSelection first, and the kind is tested before the
    // index is used, so the index of a layer or oscillator never reaches the group array.
    bool isEnabledGroupSelected() {
        const auto selection =
            Routing::validSelection(int(view().selectionType), view().selectionIndex);
        return selection.kind == Routing::SelectionKind::fxGroup &&
               editor.image().fxGroups[size_t(selection.index)].properties.enabled != 0;
    }

    void showGroup(int group) { inspector.getInspector().showFXInspector(group); }

    /// After a cut: a group that no layer feeds any more leaves the inspector, which falls back
    /// to the main effects.
    void checkInspectorGroup() {
        const auto selection =
            Routing::validSelection(int(view().selectionType), view().selectionIndex);
        if (selection.kind != Routing::SelectionKind::fxGroup)
            return;
        const auto& preset = editor.image();
        // If group 3 is inspected and the cut took its last layer, 3 is missing from the used
        // groups and the inspector is cleared. The main group is exempt from that test.
        // showCurrentFX then reads the selection afresh.
        if (selection.index != Routing::mainGroup &&
            !OSHelpers::Layer::getUsedFxGroups(preset).contains(selection.index))
            inspector.getInspector().clearInspector();
        showCurrentFX();
    }

    // With a stored 1, the first call only records it and lays out the page. A change to 0 then
    // lays out, fits and clears the inspector, and a repeated call with 0 returns at once.
    void inspectorShownChanged() {
        const auto shown = view().showInspector;
        if (lastShowInspector == shown)
            return;
        // The first value is the stored one, which keeps the stored view.
        const bool changed = lastShowInspector.has_value();
        lastShowInspector = shown;
        // The layout comes before the fit, because showing or hiding the inspector changes the
        // arrangement around the canvas.
        resized();
        if (!changed)
            return;
        canvas().zoomToFit();
        if (shown != 0) {
            if (!isEnabledGroupSelected())
                showGroup(Routing::mainGroup);
        } else {
            inspector.getInspector().clearInspector();
        }
    }

    // Frame and canvas both need the cursor, as the mouse can be over either. The forced update
    // shows it without waiting for the mouse to move.
    void setCursors(juce::MouseCursor cursor) {
        frame.setMouseCursor(cursor);
        canvas().setMouseCursor(cursor);
        juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
    }

    // Stores movements that the page didn't cause under its guard. The first one in fit mode also
    // ends that mode: a scroll to x 120 stores 120 and sets autoFit to 0, and the refresh tells
    // the controls bound to that field.
    void viewportAreaChanged(Kivo::ViewportEx& source, const juce::Rectangle<int>& area) override {
        if (&source != &viewport || inUpdate)
            return;
        view().viewX = area.getX();
        view().viewY = area.getY();
        if (view().autoFit != 0) {
            view().autoFit = 0;
            editor.getDirectMemory().refresh(&view().autoFit);
        }
    }

    EditorContext& editor;
    GUI_LayerButtonBar header;
    Kivo::ViewportEx viewport;
    // Must stay ahead of inspector, whose constructor receives a pointer to this frame's canvas.
    GUI_RoutingMatrixFrame frame;
    GUI_RoutingInspectorFrame inspector;
    ZoomWrapper zoom;
    Kivo::LayoutSupport layout{*this};
    // True while the page itself moves the viewport, so that those moves aren't stored.
    bool inUpdate = false;
    // Empty until the first report of the flag, which tells the stored value from a later change.
    std::optional<uint8_t> lastShowInspector;
    /// After everything that its callbacks touch, so that it lets go of them first.
    Kivo::BindingSet bindings{editor};
};

} // namespace

// The caller owns the page, which keeps a reference to the editor and so must not outlive it.
std::unique_ptr<FrontPage> makeRoutingPage(EditorContext& editor) {
    return std::make_unique<GUI_Routing>(editor);
}
