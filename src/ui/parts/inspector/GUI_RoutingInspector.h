/// The routing inspector: the column of one effect group's unit panels in chain order, which the
/// user reorders by their title strips, empties by their close buttons and saves or loads as a
/// rack. It keeps what it shows and how far it was scrolled in the instance's view records: the
/// routing page's when it is that page's, else the overview's. For the message thread.
#pragma once

#include "model/InstanceView.h"
#include "ui/editor/PageIds.h"
#include "ui/parts/routing/RoutingGeometry.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"
#include "ui/widgets/visuals/DisplayFlagClaim.h"

#include <memory>

class EditorContext;
class GUI_Group_FXInspector;
class GUI_RoutingInspectorFrame;
class InspectedGroupView;

namespace Kivo {
class GUI_PresetListboxFrame;
}

class GUI_RoutingInspector : public Kivo::GUI_ComponentArranger, private juce::ComponentListener {
public:
    /// `matrix` is the canvas of the routing page; null beside the librarian.
    GUI_RoutingInspector(PageId page, GUI_RoutingInspectorFrame& frame, EditorContext& editor,
                         InspectedGroupView* matrix);
    ~GUI_RoutingInspector() override;

    /// Shows group 0..15, or the main effects for 16 (and for a negative number).
    void showFXInspector(int group);
    /// Closes whatever shows, keeping its scroll position.
    void clearInspector();
    /// After the sound changed outside: builds the shown group again, or closes the frame when
    /// what it showed is gone.
    void refresh();
    /// Whether what the view record names still exists.
    bool isInspectedValid();
    /// Sizes the column to its rows and brings back the stored scroll position.
    void updateSize();
    /// Centres the panel of that chain position in the view; others are ignored. A position that
    /// the chain has but the column not yet (a unit just added) is centred once it is built.
    void highlightSlot(int index);
    /// The display tick of the panels, while the column shows.
    void refreshPanels();
    /// Opens the rack browser beside the anchor, or closes it when it shows.
    void showFXPresetsMenu(juce::Button& anchor);
    Kivo::GUI_PresetListboxFrame* getRackBrowser() { return rackBrowser.get(); }

    /// The group whose panels are built, or -1.
    int getShownGroup() const { return shownGroup; }
    std::vector<GUI_Group_FXInspector*> getPanels() const;
    PageId getPageId() const { return page; }

    /// What the view record holds, checked.
    Routing::Selection getSelection();
    bool isOpen();

    std::vector<juce::Rectangle<int>> computeRowBounds() override;
    void mouseDrag(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override;

    static constexpr int spacing = 2;
    static constexpr int titleStrip = 23; ///< where a press may start a reorder
    static constexpr int dragThreshold = 4;
    static constexpr int autoScrollEdge = 20, autoScrollSpeed = 50;
    static constexpr int rackBrowserHeight = 500;

private:
    /// A panel that changes its height, as an insert that shows another type, lengthens the column.
    void componentMovedOrResized(juce::Component& row, bool wasMoved, bool wasResized) override;
    struct State {
        uint8_t& open;
        Kivo::InspectedKind& kind;
        int8_t& index;
    };
    State state();
    /// Where the scroll position of what shows is kept; null when nowhere.
    int16_t* scrollSlot();
    void storeScroll();
    juce::Viewport* findViewport() const;

    void addFXEditor(int group, int position);
    void removeUnit(GUI_Group_FXInspector& panel);
    /// Writes the order of the rows into the chain.
    void storeChainOrder();
    void closeRackBrowser();
    void saveRack(const juce::String& name);
    void loadRack(const juce::File& file);

    const PageId page;
    GUI_RoutingInspectorFrame& frame;
    EditorContext& editor;
    InspectedGroupView* const matrix;
    int shownGroup = -1;
    int pendingHighlight = -1;
    Kivo::DisplayFlagClaim metering;
    std::unique_ptr<Kivo::GUI_PresetListboxFrame> rackBrowser;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
