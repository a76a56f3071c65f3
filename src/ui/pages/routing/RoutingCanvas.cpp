/*
 * Draws the preset's routing as cards joined by wires and lets the user cut, drag, zoom and scroll
 * it. layoutCards reads the preset, makes and measures the cards it needs, then has Routing
 * compute places and wires. A click on a wire writes the preset and asks for an async update; a
 * wire being dragged is drawn by an overlay that polls until the drag is over. The frame centres
 * the canvas in a scrollable area and gives canvas and overlay the same transform, so both use one
 * coordinate space. The zoom is kept in the instance's routing record, which canvas and frame both
 * write.
 */
#include "ui/pages/routing/RoutingCanvas.h"

#include "engine/OS.h"
#include "engine/edits/FxGroupEdits.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/Shadows.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr float wireWidth = 3.5f;
constexpr float dragCornerRadius = 15.0f, dragRise = 16.0f;
constexpr int dragPollMs = 20, fadeMs = 300;
constexpr int dotPitch = 10;
constexpr juce::uint32 dotColour = 0xff25282b;
constexpr float wireAlpha = 0.15f;
// The reach is one pixel more than the blur, so a repaint that touches only the faint rim of a
// shadow still draws it.
constexpr int shadowBlur = 8, shadowReach = 9;
// That is 224 pixels for a delta of 1, so a delta of 0.5 scrolls by 112.
constexpr float wheelScrollPixels =
    14.0f * 16.0f; ///< for a wheel delta of 1, as a viewport scrolls
constexpr float shadowCorner = 4.0f, shadowAlpha = 0.5f;

/// Blurred once per card size; only the part outside the card shows.
void drawCardShadow(Kivo::LookAndFeel& look, juce::Graphics& g, juce::Rectangle<int> card) {
    Kivo::drawCachedShadow(look, g, card, {}, shadowBlur,
                           juce::Colours::black.withAlpha(shadowAlpha), shadowCorner);
}

// Looks through the component, its parents and their looks, then the default look. findColour
// alone cannot tell a missing colour from a fallback, and a skin without the focus colours is to
// get no rings.
bool hasColour(juce::Component& component, int id) {
    for (auto* at = &component; at != nullptr; at = at->getParentComponent())
        if (at->isColourSpecified(id) || at->getLookAndFeel().isColourSpecified(id))
            return true;
    return juce::LookAndFeel::getDefaultLookAndFeel().isColourSpecified(id);
}

} // namespace

// The dragged wire
// ----------------------------------------------------------------------------------

GUI_RoutingDragWire::GUI_RoutingDragWire(EditorContext& owner) : editor(owner) {
    setAccessible(false);
    // The overlay covers the whole frame, so it lets the mouse through to the cards below, while
    // its own children, such as the proposed card, can still be hit.
    setInterceptsMouseClicks(false, true);
}

GUI_RoutingDragWire::~GUI_RoutingDragWire() {
    // The top-level component outlives the overlay and must not keep it as a listener.
    stopListening();
    ghostCard.reset();
    stopTimer();
}

void GUI_RoutingDragWire::startDrag(GUI_RoutingWireSrc& from) {
    // The fade that ended the previous drag leaves the alpha at 0, so without this the next wire
    // would be invisible.
    setAlpha(1.0f);
    startTimer(dragPollMs);
    setVisible(true);
    toFront(false);
    // Leaving the old component first keeps a repeated start from registering the listener twice.
    stopListening();
    if (auto* top = getTopLevelComponent()) {
        // With nested children included, mouse events anywhere in the window reach the overlay,
        // although it takes no clicks itself.
        top->addMouseListener(this, true);
        listeningTo = top;
    }
    source = &from;
    // For the length of the drag, only the inputs that would take this wire are shown.
    for (auto* destination : destinations)
        destination->setVisible(destination->acceptsCurrentDrag());

    // Only a wire from a layer yields an index here. If that layer may have a group of its own and
    // one is free, the first free group is proposed at once, before the wire is dropped.
    const auto layer = Routing::parseDragIndex(from.description, "layer", Kivo::numLayers);
    const auto& preset = editor.image();
    if (layer && OSHelpers::FX::canGetOwnFxGroup(preset, *layer))
        if (const auto free = OSHelpers::FX::getFreeFxGroups(preset); !free.isEmpty())
            createGroupFromWire(*layer, free.getFirst());
}

void GUI_RoutingDragWire::createGroupFromWire(int layer, int group) {
    if (canvas == nullptr)
        return;
    ghostCard.reset();
    // The proposal is written into the preset itself and comes back as the memory ranges it
    // touched, each of which the bound controls must read again.
    for (const auto& [start, size] : OSHelpers::FX::proposeFxGroup(editor.getOS(), layer, group))
        editor.getDirectMemory().refreshRange(start, size);
    editor.requestUndoSnapshot(false);

    const auto& layout = canvas->getLayout();
    // The new card has to find a place among the group cards already laid out, and the main card
    // counts as one of them.
    std::vector<std::pair<int, juce::Rectangle<int>>> groups;
    for (int index = 0; index < Routing::numGroupCards; ++index)
        if (const auto& card = layout.groups[size_t(index)])
            groups.emplace_back(index, *card);
    groups.emplace_back(Routing::mainGroup, layout.main);
    // Without a card for the layer there is nothing to place the proposed card against.
    const auto layerCard = layout.layers[size_t(layer)];
    if (!layerCard)
        return;

    ghostCard = std::make_unique<GUI_RoutingGroupItem>(editor, *this, group);
    addAndMakeVisible(*ghostCard);
    // The card's height is known only once its content is built, and the placement needs that
    // height.
    ghostCard->build();
    const int height = ghostCard->getPreferredHeight();
    const auto place = Routing::placeProposedCard(*layerCard, height, groups);
    // Canvas points, in this overlay's own pixels.
    ghostCard->setBounds(juce::Rectangle<int>(place.x, place.y, Routing::cardWidth, height) -
                         getBounds().getPosition());
    ghostCard->setAlpha(0.75f);
    // The proposed card arrives after startDrag has shown the matching inputs, so its own input is
    // shown here and brought above the card's other children.
    auto& input = ghostCard->wireDestination;
    input.colour = findColour(Kivo::Colour::text, false).withAlpha(0.15f);
    input.setVisible(true);
    input.toFront(false);
}

void GUI_RoutingDragWire::stopListening() {
    if (listeningTo != nullptr)
        listeningTo->removeMouseListener(this);
    listeningTo = nullptr;
}

void GUI_RoutingDragWire::timerCallback() {
    // The end of the drag is found by polling the container every 20 ms. An overlay that has no
    // container counts as finished too.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container != nullptr && container->isDragAndDropActive())
        return;
    // fadeOut animates a snapshot of the overlay. The proposed card goes before it, so it is not
    // in that picture, and source is cleared after it, so the wire still is.
    ghostCard.reset();
    juce::Desktop::getInstance().getAnimator().fadeOut(this, fadeMs);
    source = nullptr;
    stopTimer();
    setVisible(false);
    stopListening();
    for (auto* destination : destinations) {
        destination->hover = false;
        destination->setVisible(false);
    }
}

void GUI_RoutingDragWire::paint(juce::Graphics& g) {
    if (auto* look = dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel());
        ghostCard != nullptr && look != nullptr)
        drawCardShadow(*look, g, ghostCard->getBounds());
    // A handle that has been taken off its card has no position to draw from.
    if (source == nullptr || source->getParentComponent() == nullptr)
        return;
    // The handle's bounds are relative to its card, so they are converted from there into the
    // overlay's pixels.
    const auto handle = getLocalArea(source->getParentComponent(), source->getBounds());
    const float startX = float(handle.getX() + handle.getWidth() / 2);
    const float startY = float(handle.getBottom());
    const auto pointer = getMouseXYRelative().toFloat();
    // The wire drops from the middle of the handle's lower edge, crosses 16 pixels above the
    // pointer and comes down on it. From (100, 50) to a pointer at (200, 150) it passes (100, 134)
    // and (200, 134).
    juce::Path path;
    path.startNewSubPath(startX, startY);
    path.lineTo(startX, pointer.y - dragRise);
    path.lineTo(pointer.x, pointer.y - dragRise);
    path.lineTo(pointer.x, pointer.y);
    bool overTarget = false;
    // The pointer must be over an input that both hovers and accepts; only then does the wire take
    // its full colour instead of a darker, half transparent one.
    if (auto* under = dynamic_cast<GUI_RoutingWireDst*>(editor.getComponentUnderMouse()))
        overTarget = under->hover && under->acceptsCurrentDrag();
    const auto colour = source->colour.withAlpha(0.5f);
    g.setColour(overTarget ? source->colour : colour.interpolatedWith(juce::Colours::black, 0.3f));
    g.strokePath(path.createPathWithRoundedCorners(dragCornerRadius),
                 juce::PathStrokeType(wireWidth));
}

// The wires
// -----------------------------------------------------------------------------------------

GUI_RoutingWires::GUI_RoutingWires() {
    setInterceptsMouseClicks(false, false);
    setAccessible(false);
}

void GUI_RoutingWires::setWires(std::vector<Routing::Wire> newWires) {
    wires = std::move(newWires);
    // The hovered index counts into the old list and could point to a different wire, or past the
    // end, in the new one.
    hovered = -1;
    repaint();
}

juce::Rectangle<int> GUI_RoutingWires::areaOf(int index) const {
    const auto bounds = wires[size_t(index)].path.getBounds();
    // The path's bounds leave out the stroke, which reaches half its width, 1.75 pixels, to each
    // side.
    return bounds.expanded(wireWidth * 0.5f).getSmallestIntegerContainer();
}

void GUI_RoutingWires::setHovered(int index) {
    if (index == hovered)
        return;
    // Only the old and the new wire are repainted, not the whole canvas.
    if (hovered >= 0 && hovered < int(wires.size()))
        repaint(areaOf(hovered));
    hovered = index;
    if (hovered >= 0)
        repaint(areaOf(hovered));
}

void GUI_RoutingWires::paint(juce::Graphics& g) {
    const auto clip = g.getClipBounds();
    const auto colour = findColour(Kivo::Colour::text).withAlpha(wireAlpha);
    const auto hoveredColour = juce::Colours::red.withAlpha(0.5f);
    // Inactive wires are drawn first, so that active ones lie on top where they cross.
    for (const bool activePass : {false, true})
        for (size_t i = 0; i < wires.size(); ++i) {
            const auto& wire = wires[i];
            // Without an isActive function, every wire counts as active.
            const bool active = !isActive || isActive(wire.source);
            if (active != activePass || !areaOf(int(i)).intersects(clip))
                continue;
            const bool isHovered = int(i) == hovered;
            if (active) {
                g.setColour(isHovered ? hoveredColour : colour);
                g.strokePath(wire.path, juce::PathStrokeType(wireWidth));
            } else {
                // createDashedStroke returns the outline of the dashes, 7 long with gaps of 4, so
                // the result is filled rather than stroked.
                juce::Path dashed;
                const float dashes[] = {7.0f, 4.0f};
                juce::PathStrokeType(wireWidth).createDashedStroke(dashed, wire.path, dashes, 2, {},
                                                                   1.0f);
                g.setColour(isHovered ? hoveredColour
                                      : colour.interpolatedWith(juce::Colours::black, 0.2f));
                g.fillPath(dashed);
            }
        }
    // The cards' shadows, of which only the part outside each card shows.
    auto* look = dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel());
    // The shadows are drawn in this layer because it lies behind the cards. Card bounds are in
    // canvas coordinates, so this layer has to start at the canvas's origin.
    if (auto* canvas = getParentComponent(); canvas != nullptr && look != nullptr)
        for (auto* child : canvas->getChildren())
            if (auto* card = dynamic_cast<GUI_RoutingItem*>(child);
                card != nullptr && card->isVisible() &&
                card->getBounds().expanded(shadowReach).intersects(clip))
                drawCardShadow(*look, g, card->getBounds());
}

// The canvas
// ----------------------------------------------------------------------------------------

GUI_RoutingMatrix::GUI_RoutingMatrix(EditorContext& owner, GUI_RoutingDragWire& wire)
    : editor(owner), dragWire(wire) {
    setName("maxtrix");
    // A click on the background cuts or pans; it hands the keyboard focus to no card.
    setMouseClickGrabsKeyboardFocus(false);
    // Added first, the wire layer stays behind all cards, which are added later.
    addAndMakeVisible(wires);
    // A wire is drawn as its source card stands: dashed when that card is inactive. A source
    // without a card counts as active.
    wires.isActive = [this](const Routing::CardRef& ref) {
        auto* card = getCard(ref);
        return card == nullptr || card->isActive();
    };
    mainCard = std::make_unique<GUI_RoutingGroupItem>(editor, dragWire, Routing::mainGroup);
    // Whether a card is active decides how its wires are drawn, so they are repainted when that
    // changes.
    mainCard->onEnablementChanged = [this] { wires.repaint(); };
    addAndMakeVisible(*mainCard);
}

GUI_RoutingMatrix::~GUI_RoutingMatrix() {
    // cutWireAt may have left an update pending, which must not run on a destroyed canvas.
    cancelPendingUpdate();
}

INSTANCE_UI_ROUTING_PRESET& GUI_RoutingMatrix::view() {
    return editor.instanceRecords().routing;
}

GUI_RoutingItem* GUI_RoutingMatrix::getCard(Routing::CardRef ref) {
    // The result is null for a card that was never needed. The main card has a member of its own
    // and is not in the groups array. An index out of range throws.
    switch (ref.kind) {
    case Routing::CardKind::oscillator:
        return oscillators.at(size_t(ref.index)).get();
    case Routing::CardKind::layer:
        return layers.at(size_t(ref.index)).get();
    case Routing::CardKind::group:
        return ref.index == Routing::mainGroup ? mainCard.get()
                                               : groups.at(size_t(ref.index)).get();
    }
    return nullptr;
}

GUI_RoutingItem& GUI_RoutingMatrix::cardFor(Routing::CardRef ref) {
    if (auto* existing = getCard(ref))
        return *existing;
    GUI_RoutingItem* made = nullptr;
    switch (ref.kind) {
    case Routing::CardKind::oscillator:
        made = (oscillators[size_t(ref.index)] =
                    std::make_unique<GUI_RoutingOSCItem>(editor, dragWire, ref.index))
                   .get();
        break;
    case Routing::CardKind::layer:
        made = (layers[size_t(ref.index)] =
                    std::make_unique<GUI_RoutingLayerItem>(editor, dragWire, ref.index))
                   .get();
        break;
    case Routing::CardKind::group:
        made = (groups[size_t(ref.index)] =
                    std::make_unique<GUI_RoutingGroupItem>(editor, dragWire, ref.index))
                   .get();
        break;
    }
    // A new card starts hidden, because layoutCards shows it only once it has a place. Cards stay
    // alive after their first use and are just hidden when the routing no longer needs them.
    made->onEnablementChanged = [this] { wires.repaint(); };
    addChildComponent(*made);
    return *made;
}

juce::Viewport* GUI_RoutingMatrix::findViewport() const {
    return findParentComponentOfClass<juce::Viewport>();
}

void GUI_RoutingMatrix::layoutCards() {
    if (findViewport() == nullptr)
        return;
    const auto& preset = editor.image();
    const auto input = Routing::RoutingInput::of(preset);

    // The cards that will show, made on first use and refreshed, so that their heights are known.
    Routing::CardHeights heights;
    std::bitset<Kivo::numOscillators> shownOscillators;
    std::bitset<Routing::numGroupCards> shownGroups;
    // Only what the ordered layers use gets a card: the oscillators each layer plays and the group
    // it feeds. The main group is kept out of the bit set, which has room for the other groups
    // only.
    for (const int layer : input.layerOrder) {
        shownOscillators |= input.plays[size_t(layer)];
        if (const int group = input.group[size_t(layer)]; group != Routing::mainGroup)
            shownGroups.set(size_t(group));
        // Layer cards share a single height, the one measured last, and so do the oscillator
        // cards. Groups are measured one by one, since their chains differ in length.
        heights.layer = cardFor({Routing::CardKind::layer, layer}).getPreferredHeight();
    }
    for (int slot = 0; slot < Kivo::numOscillators; ++slot)
        if (shownOscillators[size_t(slot)])
            heights.oscillator =
                cardFor({Routing::CardKind::oscillator, slot}).getPreferredHeight();
    for (int group = 0; group <= Routing::mainGroup; ++group)
        if (group == Routing::mainGroup || shownGroups[size_t(group)]) {
            auto& card = cardFor({Routing::CardKind::group, group});
            // The height of a group's card depends on its content, so it is built before it is
            // measured.
            card.build();
            heights.group[size_t(group)] = card.getPreferredHeight();
        }

    layout = Routing::layOutCanvas(input, heights);
    // A card that was never made is skipped, and one without a place in this layout is hidden. The
    // build follows setBounds so that the content fits the new size.
    const auto place = [](GUI_RoutingItem* card, const auto& bounds) {
        if (card == nullptr)
            return;
        if (bounds) {
            card->setBounds(*bounds);
            card->build();
        }
        card->setVisible(bounds.has_value());
    };
    for (int slot = 0; slot < Kivo::numOscillators; ++slot)
        place(oscillators[size_t(slot)].get(), layout.oscillators[size_t(slot)]);
    for (int layer = 0; layer < Kivo::numLayers; ++layer)
        place(layers[size_t(layer)].get(), layout.layers[size_t(layer)]);
    for (int group = 0; group < Routing::numGroupCards; ++group)
        place(groups[size_t(group)].get(), layout.groups[size_t(group)]);
    // The main card has a place in every layout, so it is wrapped in an optional to use the same
    // helper.
    place(mainCard.get(), std::optional(layout.main));

    // Each wire end takes the wire colour.
    const auto colour = findColour(Kivo::Colour::text).withAlpha(wireAlpha);
    for (const auto& wire : layout.wires) {
        if (auto* from = getCard(wire.source))
            from->wireSource.colour = colour;
        if (auto* to = getCard(wire.destination))
            to->wireDestination.colour = colour;
    }
    wires.setWires(layout.wires);
    // The size comes before the callback, because the frame measures the canvas there to set its
    // own size.
    setSize(layout.width, layout.height);
    if (onZoomChanged)
        onZoomChanged();
    repaint();
}

void GUI_RoutingMatrix::timerUpdate() {
    // Only visible oscillator and layer cards tick; group cards have no part in this.
    for (auto& card : oscillators)
        if (card != nullptr && card->isVisible())
            card->tick();
    for (auto& card : layers)
        if (card != nullptr && card->isVisible())
            card->tick();
}

float GUI_RoutingMatrix::getFitZoom() const {
    auto* viewport = findViewport();
    if (viewport == nullptr)
        return 1.0f;
    // The scroll bar's thickness is taken off both sides, so the fit does not depend on whether
    // the bars show.
    const int bar = viewport->getScrollBarThickness();
    return Routing::fitZoom({viewport->getWidth() - bar, viewport->getHeight() - bar},
                            getContentSize());
}

void GUI_RoutingMatrix::applyZoom() {
    auto& stored = view().zoom;
    // The cleaned value is written back, so an unusable stored zoom is replaced in the record too.
    stored = Routing::sanitizeZoom(stored);
    setTransform(juce::AffineTransform::scale(stored));
    // The scale must be set before this call: the frame measures the scaled canvas, then sets the
    // transform again with the offset that centres it.
    if (onZoomChanged)
        onZoomChanged();
    wires.repaint();
}

void GUI_RoutingMatrix::storeView(juce::Point<int> position, bool fit) {
    auto& record = view();
    record.viewX = position.x;
    record.viewY = position.y;
    record.autoFit = fit ? 1 : 0;
    // Only the autoFit field is refreshed for the controls bound to it; the position is merely
    // stored.
    editor.getDirectMemory().refresh(&record.autoFit);
}

void GUI_RoutingMatrix::zoomToFit() {
    auto* viewport = findViewport();
    // Before the first layout the canvas has no size, and there is nothing to fit.
    if (viewport == nullptr || layout.width <= 0 || layout.height <= 0)
        return;
    view().zoom = getFitZoom();
    setTransform(juce::AffineTransform::scale(view().zoom));
    if (onZoomChanged)
        onZoomChanged();
    const int bar = viewport->getScrollBarThickness();
    auto* viewed = viewport->getViewedComponent();
    // The canvas sits in the middle of the frame, so centring the view on the frame centres the
    // cards. A frame 2000 wide in a viewport of 810 with a bar of 10 gives x 1000 - 400 = 600. The
    // frame's new size must be in place by now.
    const juce::Point<int> position(viewed->getWidth() / 2 - (viewport->getWidth() - bar) / 2,
                                    viewed->getHeight() / 2 - (viewport->getHeight() - bar) / 2);
    viewport->setViewPosition(position);
    // The position is read back, because the viewport may have limited the one it was given.
    storeView(viewport->getViewPosition(), true);
}

void GUI_RoutingMatrix::zoomStep(bool zoomIn) {
    auto* viewport = findViewport();
    if (viewport == nullptr)
        return;
    auto* viewed = viewport->getViewedComponent();
    const auto centre = viewport->getViewArea().getCentre();
    // This is the canvas point in the middle of the view, which is to stay there while the zoom
    // changes.
    const auto before = getLocalPoint(viewed, centre.toFloat());
    const float zoom = Routing::clampZoom(
        view().zoom * (zoomIn ? Routing::zoomInStep : Routing::zoomOutStep), getFitZoom());
    view().zoom = zoom;
    setTransform(juce::AffineTransform::scale(zoom));
    if (onZoomChanged)
        onZoomChanged();
    const auto after = getLocalPoint(viewed, viewport->getViewArea().getCentre().toFloat());
    // The difference is in canvas units, and the zoom turns it into frame pixels. If the centre
    // was 100 and is now 90 at zoom 2, the shift is -20 and the view moves 20 to the right.
    const auto shift = (after - before) * zoom;
    if (shift != juce::Point<float>())
        viewport->setViewPosition(viewport->getViewPosition() -
                                  juce::Point<int>(int(shift.x), int(shift.y)));
    // A zoom picked by hand ends the automatic fit.
    storeView(viewport->getViewPosition(), false);
}

void GUI_RoutingMatrix::setSelectedGroup(int group) {
    selectedGroup = group;
    repaint();
}

void GUI_RoutingMatrix::clearSelectedGroup() {
    selectedGroup = -1;
    repaint();
}

void GUI_RoutingMatrix::paintOverChildren(juce::Graphics& g) {
    if (selectedGroup < 0)
        return;
    // The selected group may have lost its card in a later layout; then no ring is drawn, though
    // the selection stays.
    auto* card = getCard({Routing::CardKind::group, selectedGroup});
    if (card == nullptr || !card->isVisible())
        return;
    auto* look = dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel());
    if (look == nullptr || !hasColour(*this, Kivo::Colour::focusFrameInner))
        return;
    struct Ring {
        int colourId;
        float grow, extraCorner, width;
    };
    // Outside in, as the skin's focus rings are drawn everywhere else.
    static constexpr Ring rings[] = {{Kivo::Colour::focusFrameOuter, 9.0f, 7.5f, 4.0f},
                                     {Kivo::Colour::focusFrameInner, 3.0f, 2.0f, 2.0f},
                                     {Kivo::Colour::focusFrame, 5.0f, 4.0f, 2.0f}};
    // A stroke lies half inside and half outside its rectangle: a grow of 3 with a width of 2
    // covers the band from 2 to 4 pixels outside the card.
    const auto area = card->getBounds().toFloat();
    const float corner = look->getCornerSize(Kivo::Corner::rounded);
    for (const auto& ring : rings) {
        g.setColour(findColour(ring.colourId, true));
        g.drawRoundedRectangle(area.expanded(ring.grow), corner + ring.extraCorner, ring.width);
    }
}

void GUI_RoutingMatrix::updateHover(juce::Point<float> point) {
    const auto& list = wires.getWires();
    const auto* wire = Routing::findWireAt(list, point);
    // Only a wire that can be cut lights up, and the scissors cursor follows the same index. The
    // wire points into the list, so subtracting the list's start gives that index.
    if (wire != nullptr && Routing::canCutWire(*wire, editor.image()))
        wires.setHovered(int(wire - list.data()));
    else
        wires.setHovered(-1);
}

void GUI_RoutingMatrix::mouseMove(const juce::MouseEvent& event) {
    // The position is converted because the event may belong to another component.
    updateHover(event.getEventRelativeTo(this).position);
}

juce::MouseCursor GUI_RoutingMatrix::getMouseCursor() {
    return wires.getHovered() >= 0 ? routingCursor("cursor-scissors.svg")
                                   : juce::MouseCursor(juce::MouseCursor::NormalCursor);
}

void GUI_RoutingMatrix::mouseDown(const juce::MouseEvent& event) {
    // A press that began on a card must not cut a wire running behind it.
    if (event.originalComponent == this)
        cutWireAt(event.position);
}

bool GUI_RoutingMatrix::cutWireAt(juce::Point<float> point) {
    auto& os = editor.getOS();
    auto& preset = os.image();
    const auto* found = Routing::findWireAt(wires.getWires(), point);
    if (found == nullptr || !Routing::canCutWire(*found, preset))
        return false;
    // The edits below rebuild the wire list, so keep what the wire joins first.
    const auto kind = found->kind;
    const int from = found->source.index, to = found->destination.index;
    wires.setHovered(-1);
    auto& binder = editor.getDirectMemory();
    switch (kind) {
    case Routing::WireKind::oscillatorToLayer:
        // The wire runs from oscillator to layer, so to is the layer. If that was its last
        // oscillator, the layer is switched off as well.
        OSHelpers::OSC::setOscillatorMembership(editor, to, from, false);
        if (OSHelpers::Layer::getOscillators(preset, to).empty()) {
            preset.layers[size_t(to)].properties.enabled = 0;
            binder.refresh(&preset.layers[size_t(to)].properties.enabled);
            os.update();
        }
        break;
    case Routing::WireKind::layerToGroup:
        // A layer cut from its group is not left without an output; it goes to the main group.
        preset.layers[size_t(from)].properties.fxGroup = Kivo::mainFxGroup;
        binder.refresh(&preset.layers[size_t(from)].properties.fxGroup);
        os.update();
        break;
    case Routing::WireKind::groupToMain:
        // Cutting a group's output leaves the group itself alone and sends each layer that feeds
        // it to main. If layers 0 and 2 go into the group, both are changed.
        for (auto& layer : preset.layers)
            if (Routing::outputGroupOf(layer.properties.fxGroup) == from) {
                layer.properties.fxGroup = Kivo::mainFxGroup;
                binder.refresh(&layer.properties.fxGroup);
            }
        os.update();
        break;
    case Routing::WireKind::layerToMain:
        // A layer's direct wire to main has no other place to go. Nothing has been changed, so no
        // snapshot is taken.
        return false;
    }
    if (onWireCut)
        onWireCut();
    editor.requestUndoSnapshot(false);
    editor.invalidatePage(PageId::layers);
    // The update runs after the mouse event has returned, not in the middle of it.
    triggerAsyncUpdate();
    return true;
}

// The frame
// -----------------------------------------------------------------------------------------

GUI_RoutingMatrixFrame::GUI_RoutingMatrixFrame(EditorContext& owner)
    : editor(owner), dragWire(owner), canvas(owner, dragWire) {
    setOpaque(true);
    setMouseClickGrabsKeyboardFocus(false);
    addAndMakeVisible(canvas);
    // Added after the canvas, the overlay lies above it; it stays hidden until a drag starts.
    addChildComponent(dragWire);
    dragWire.canvas = &canvas;
    canvas.onZoomChanged = [this] { updateSize(); };
}

GUI_RoutingMatrixFrame::~GUI_RoutingMatrixFrame() {
    // The callback captures the frame and must not be called while the frame is being destroyed.
    canvas.onZoomChanged = nullptr;
}

void GUI_RoutingMatrixFrame::updateSize() {
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    if (viewport == nullptr)
        return;
    const int bar = viewport->getScrollBarThickness();
    const int visibleW = viewport->getWidth() - bar, visibleH = viewport->getHeight() - bar;
    // These bounds include the canvas's current scale, so callers set a new zoom on the canvas
    // first. The offset set below does not change the size, so calling this again gives the same
    // result.
    const auto drawn = canvas.getBoundsInParent();
    const int margin = Routing::fitMargin;
    // Almost a full view of empty space is left on each side, so any card can be scrolled to the
    // middle. A canvas drawn 600 wide in a view of 800 gives 2200 less the margin.
    setSize(drawn.getWidth() + 2 * visibleW - margin, drawn.getHeight() + 2 * visibleH - margin);
    const float zoom = Routing::sanitizeZoom(editor.instanceRecords().routing.zoom);
    const int left = getWidth() / 2 - drawn.getWidth() / 2;
    const int top = getHeight() / 2 - drawn.getHeight() / 2;
    const auto transform = juce::AffineTransform::scale(zoom).translated(float(left), float(top));
    canvas.setTransform(transform);
    // The overlay covers the whole frame, in the canvas's own pixels.
    dragWire.setTransform(transform);
    // The inverse transform gives the bounds before scaling. A frame 1000 wide at zoom 0.5 with
    // the canvas at 200 yields x -400 and a width of 2000, which is why createGroupFromWire
    // subtracts the overlay's position.
    dragWire.setBounds(getLocalBounds()
                           .toFloat()
                           .transformedBy(transform.inverted())
                           .getSmallestIntegerContainer());
}

void GUI_RoutingMatrixFrame::paint(juce::Graphics& g) {
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The tile is sized in physical pixels so that the dots stay sharp: 15 at a scale of 1.5. The
    // minimum of 1 prevents an empty image.
    const int tile = juce::jmax(1, int(float(dotPitch) * scale));
    // The tile is kept between paints and made again only when the display scale changes its size.
    if (!dotTile.isValid() || dotTile.getWidth() != tile) {
        dotTile = juce::Image(juce::Image::ARGB, tile, tile, true);
        juce::Graphics tileGraphics(dotTile);
        tileGraphics.fillAll(findColour(Kivo::Colour::containerBG, true));
        tileGraphics.setColour(juce::Colour(dotColour));
        tileGraphics.fillEllipse(float(tile / 2), float(tile / 2), 2.0f * scale, 2.0f * scale);
    }
    g.saveState();
    // Undoing the display scale makes one tile pixel cover one physical pixel. The clip is then
    // read in that same space.
    g.addTransform(juce::AffineTransform::scale(1.0f / scale));
    g.setTiledImageFill(dotTile, 0, 0, 1.0f);
    g.fillRect(g.getClipBounds());
    g.restoreState();
}

void GUI_RoutingMatrixFrame::mouseUp(const juce::MouseEvent& event) {
    // The menu opens on release, and only when the mouse has not been dragged since the press.
    if (event.mouseWasDraggedSinceMouseDown() ||
        !(event.mods.isPopupMenu() || event.mods.isCtrlDown()))
        return;
    // The menu entry is enabled only while at least two layers are free. The first free one is
    // picked now, and -1 stands for none.
    const auto free = OSHelpers::Layer::getFreeLayers(editor.image());
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    // The item acts only while the frame is still there.
    menu.addItem("Add Layer", free.size() >= 2, false,
                 [frame = juce::Component::SafePointer(this), first = free.empty() ? -1 : free[0]] {
                     if (frame != nullptr && first >= 0)
                         OSHelpers::Layer::addLayer(frame->editor, first);
                 });
    auto options = juce::PopupMenu::Options().withTargetComponent(this).withMousePosition();
    // Inside a plugin window the menu becomes a child of that window instead of a desktop window
    // of its own.
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    menu.showMenuAsync(options);
}

void GUI_RoutingMatrixFrame::mouseWheelMove(const juce::MouseEvent& event,
                                            const juce::MouseWheelDetails& wheel) {
    if (event.mods.isCtrlDown() || event.mods.isCommandDown()) {
        // A viewport leaves a wheel with Ctrl alone, so the canvas scrolls itself, as far as a
        // plain wheel scrolls a list.
        lastWheelScreenPos = {-1, -1};
        if (auto* viewport = findParentComponentOfClass<juce::Viewport>()) {
            const auto distance = [](float delta) {
                return juce::roundToInt(delta * wheelScrollPixels);
            };
            juce::Point<int> by(distance(wheel.deltaX), distance(wheel.deltaY));
            // With Shift held, a wheel that turns only vertically scrolls sideways.
            if (event.mods.isShiftDown() && by.x == 0)
                by = {by.y, 0};
            viewport->setViewPosition(viewport->getViewPosition() - by);
        }
        return;
    }
    // A deltaY of 0.1 gives a factor of 1.07 and one of -0.1 gives 0.93. A reversed wheel is
    // turned back first, so that the same turn zooms the same way.
    zoomAbout(event, 1.0f + 0.7f * (wheel.isReversed ? -wheel.deltaY : wheel.deltaY));
}

void GUI_RoutingMatrixFrame::mouseMagnify(const juce::MouseEvent& event, float scale) {
    zoomAbout(event, scale);
}

void GUI_RoutingMatrixFrame::zoomAbout(const juce::MouseEvent& event, float factor) {
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    if (viewport == nullptr)
        return;
    const auto screen = event.getScreenPosition();
    // Steps made at one screen position share an anchor, so rounding in the scroll position does
    // not add up over many steps. Moving the pointer, or scrolling with Ctrl, which resets the
    // stored position, takes a new anchor.
    if (screen != lastWheelScreenPos) {
        lastWheelScreenPos = screen;
        zoomAnchor = canvas.getLocalPoint(nullptr, screen.toFloat());
    }
    auto& record = editor.instanceRecords().routing;
    const float zoom =
        Routing::clampZoom(factor * Routing::sanitizeZoom(record.zoom), canvas.getFitZoom());
    record.zoom = zoom;
    // updateSize measures the canvas in its parent, so the new scale has to be on it before that
    // call.
    canvas.setTransform(juce::AffineTransform::scale(zoom));
    updateSize();
    // After the zoom another canvas point lies under the pointer. The view moves by the
    // difference, turned into frame pixels, which brings the anchor back under it.
    const auto shift = canvas.getLocalPoint(nullptr, screen.toFloat()) - zoomAnchor;
    if (shift != juce::Point<float>())
        viewport->setViewPosition(viewport->getViewPosition() -
                                  juce::Point<int>(int(shift.x * zoom), int(shift.y * zoom)));
    // Zooming with the wheel or a pinch ends the automatic fit, as zoomStep does.
    record.autoFit = 0;
    editor.getDirectMemory().refresh(&record.autoFit);
}
