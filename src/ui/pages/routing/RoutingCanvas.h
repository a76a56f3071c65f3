/// The routing canvas: the cards of a sound joined by wires, laid out afresh from the routing
/// after every change, with its zoom and the frame that scrolls it. For the message thread.
#pragma once

#include "ui/pages/routing/RoutingCards.h"
#include "ui/parts/inspector/InspectedGroupView.h"
#include "ui/parts/routing/RoutingCursor.h"

#include <array>
#include <memory>

struct INSTANCE_UI_ROUTING_PRESET;
class GUI_RoutingMatrix;

/// Draws the wire that follows the pointer while a wire is dragged, and shows the targets that
/// would take it.
class GUI_RoutingDragWire : public juce::Component, private juce::Timer {
public:
    explicit GUI_RoutingDragWire(EditorContext& editor);
    ~GUI_RoutingDragWire() override;

    void startDrag(GUI_RoutingWireSrc& source);
    /// Sets up a free group for the layer that a wire is dragged from, and shows its card
    /// half-transparent where the layer's wire would go.
    void createGroupFromWire(int layer, int group);
    GUI_RoutingGroupItem* getGhostCard() { return ghostCard.get(); }
    void paint(juce::Graphics& g) override;
    void mouseDrag(const juce::MouseEvent&) override { repaint(); }
    void mouseMove(const juce::MouseEvent&) override { repaint(); }

    std::vector<GUI_RoutingWireSrc*> sources;
    std::vector<GUI_RoutingWireDst*> destinations;
    GUI_RoutingMatrix* canvas = nullptr;

private:
    void timerCallback() override;
    void stopListening();

    EditorContext& editor;
    GUI_RoutingWireSrc* source = nullptr;
    juce::Component* listeningTo = nullptr;
    std::unique_ptr<GUI_RoutingGroupItem> ghostCard;
};

/// Paints the wires and the cards' shadows, behind the cards.
class GUI_RoutingWires : public juce::Component {
public:
    GUI_RoutingWires();
    void paint(juce::Graphics& g) override;
    void setWires(std::vector<Routing::Wire> wires);
    const std::vector<Routing::Wire>& getWires() const { return wires; }
    /// Index into the wires, or -1.
    void setHovered(int index);
    int getHovered() const { return hovered; }

    std::function<bool(const Routing::CardRef&)> isActive;

private:
    juce::Rectangle<int> areaOf(int index) const;

    std::vector<Routing::Wire> wires;
    int hovered = -1;
};

class GUI_RoutingMatrix : public juce::Component,
                          public juce::AsyncUpdater,
                          public InspectedGroupView {
public:
    GUI_RoutingMatrix(EditorContext& editor, GUI_RoutingDragWire& dragWire);
    ~GUI_RoutingMatrix() override;

    /// Places every card again from the sound and routes the wires.
    void layoutCards();
    void handleAsyncUpdate() override { layoutCards(); }
    void timerUpdate();

    void applyZoom();
    void zoomToFit();
    void zoomStep(bool zoomIn);
    float getFitZoom() const;

    void setSelectedGroup(int group) override;
    void clearSelectedGroup() override;

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override { wires.setBounds(getLocalBounds()); }
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent&) override { wires.setHovered(-1); }
    void mouseDown(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override;

    /// Cuts the wire under the canvas point; false when there is none that may be cut.
    bool cutWireAt(juce::Point<float> point);

    GUI_RoutingItem* getCard(Routing::CardRef ref);
    const Routing::CanvasLayout& getLayout() const { return layout; }
    GUI_RoutingWires& getWires() { return wires; }
    juce::Point<int> getContentSize() const { return {layout.width, layout.height}; }

    std::function<void()> onZoomChanged;
    std::function<void(int group)> onGroupChosen;
    /// After a cut has changed the routing, so that the inspector shows what is still fed.
    std::function<void()> onWireCut;

private:
    GUI_RoutingItem& cardFor(Routing::CardRef ref);
    void updateHover(juce::Point<float> point);
    INSTANCE_UI_ROUTING_PRESET& view();
    juce::Viewport* findViewport() const;
    void storeView(juce::Point<int> position, bool fit);

    EditorContext& editor;
    GUI_RoutingDragWire& dragWire;
    GUI_RoutingWires wires;
    std::array<std::unique_ptr<GUI_RoutingOSCItem>, Kivo::numOscillators> oscillators;
    std::array<std::unique_ptr<GUI_RoutingLayerItem>, Kivo::numLayers> layers;
    std::array<std::unique_ptr<GUI_RoutingGroupItem>, Routing::numGroupCards> groups;
    std::unique_ptr<GUI_RoutingGroupItem> mainCard;
    Routing::CanvasLayout layout;
    int selectedGroup = -1;
};

/// What the page's viewport scrolls: the canvas with room around it, on a dotted background; it
/// zooms about the pointer and offers "Add Layer".
class GUI_RoutingMatrixFrame : public juce::Component {
public:
    explicit GUI_RoutingMatrixFrame(EditorContext& editor);
    ~GUI_RoutingMatrixFrame() override;

    void updateSize();
    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    void mouseMagnify(const juce::MouseEvent& event, float scale) override;

    GUI_RoutingMatrix& getCanvas() { return canvas; }

private:
    void zoomAbout(const juce::MouseEvent& event, float factor);

    EditorContext& editor;
    GUI_RoutingDragWire dragWire;
    GUI_RoutingMatrix canvas;
    juce::Point<int> lastWheelScreenPos{-1, -1};
    juce::Point<float> zoomAnchor{-1.0f, -1.0f};
    juce::Image dotTile;
};
