/*
 * Builds the cards of the routing canvas for oscillators, layers and effect groups, together with
 * the wire ends that a drag starts from and drops on. A card's two ends are its members but become
 * children of its parent, because they reach past the card's edges. A drag carries a short text
 * such as "osc2" or "layer0"; the destination's callbacks parse it and edit the sound. Controls
 * are bound to fields in the editor's image, the mute and solo handlers write through OSHelpers,
 * and build() then reads names and button states back. The constructors of the derived cards set
 * up callbacks and controls first, then call applyLayout(), and build() last.
 */
#include "ui/pages/routing/RoutingCards.h"

#include "base/files/Paths.h"
#include "base/product/Resources.h"
#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "model/effects/EffectUnits.h"
#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "model/tables/OscillatorNames.h"
#include "services/DisplayTexts.h"
#include "services/images/SvgIcons.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/menus/DestinationMenus.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/routing/GUI_RoutingFXEditor.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"

namespace {

constexpr float cardCorner = 7.0f;
constexpr int wireEndMargin = 6, handleSize = 12, iconBox = 13;
constexpr int panCentre = 64;
constexpr double detentWidth = 0.15;
// Height of a group card beyond its chain editor. heightFor() adds it and build() takes it off
// again, so the two must keep using the same value.
constexpr int groupCardExtra = 48;
constexpr char layerIconFolder[] = "layer-icons/";

// Gives a dial whole steps from 0 to 127. The wheel is switched off so that turning it over a dial
// goes on to the parents, where GUI_RoutingMatrixFrame handles it. A bipolar dial rests at 64,
// returns there on a double click, and reads and writes its value as pan text.
void setUpDial(Kivo::GUI_Dial& dial, const juce::String& caption, bool bipolar) {
    dial.setRange(0.0, 127.0, 1.0);
    dial.setScrollWheelEnabled(false);
    dial.getBackground().setText(caption);
    if (bipolar) {
        dial.setDefaultValue(panCentre, detentWidth);
        dial.setDoubleClickReturnValue(true, panCentre);
        // Rounded first, so the text names the whole step the dial stands for.
        dial.textFromValueFunction = [](double value) {
            return Kivo::getPanText(double(juce::roundToInt(value)));
        };
        dial.valueFromTextFunction = Kivo::getPanValueFromText;
    }
}

} // namespace

// Picks the icon for a layer from its name. A key "bass" is looked up as
// "svg/layer-icons/bass.svg", among the embedded assets first and then on disk. If found, the
// result is "layer-icons/bass", without the "svg/" and the extension; otherwise it is
// "layer-icons/layer".
juce::String GUI_RoutingLayerItem::iconFor(const juce::String& layerName) {
    constexpr char plain[] = "layer";
    const auto key = Kivo::getScopeIconName(layerName.toLowerCase());
    const auto file = "svg/" + juce::String(layerIconFolder) + key + ".svg";
    const auto onDisk = Kivo::childInside(Kivo::Paths::assetFolder(), file);
    // childInside() may yield nothing, so the result is tested before the file is asked for. The
    // disk counts too, so an icon needs no embedded copy to be found.
    const bool known = Kivo::findEmbeddedAsset(file.toStdString()) != nullptr ||
                       (onDisk && onDisk->existsAsFile());
    return layerIconFolder + (known ? key : juce::String(plain));
}

namespace {

// True for a click that should open a card's menu. The Ctrl test adds Ctrl with the left button on
// platforms where JUCE does not already count that as a popup click. A press that turned into a
// drag does not qualify.
bool isMenuClick(const juce::MouseEvent& event) {
    return !event.mouseWasDraggedSinceMouseDown() &&
           (event.mods.isPopupMenu() || event.mods.isCtrlDown());
}

} // namespace

// Wire ends
// -----------------------------------------------------------------------------------------

GUI_RoutingWireSrc::GUI_RoutingWireSrc(GUI_RoutingDragWire& wire) : dragWire(wire) {
    // Keeps a viewport above from scrolling by a drag that starts here, as that drag pulls a wire.
    setViewportIgnoreDragFlag(true);
    // The list holds plain pointers, so the destructor has to take this one out again, and the
    // drag wire has to outlive its ends. GUI_RoutingMatrixFrame sees to that by declaring dragWire
    // before canvas: members go in reverse order, so the canvas and its cards go first.
    dragWire.sources.push_back(this);
}

GUI_RoutingWireSrc::~GUI_RoutingWireSrc() {
    std::erase(dragWire.sources, this);
}

void GUI_RoutingWireSrc::paint(juce::Graphics& g) {
    if (!isMouseOver())
        return;
    g.setColour(findColour(Kivo::Colour::containerFG, true).overlaidWith(colour.withAlpha(0.8f)));
    g.fillEllipse(getLocalBounds().toFloat());
}

// Starts the drag once the pointer has moved dragThreshold from the press; the flag keeps later
// moves from starting it again. An end without a description cannot be dragged.
void GUI_RoutingWireSrc::mouseDrag(const juce::MouseEvent& event) {
    if (dragging || event.getDistanceFromDragStart() < dragThreshold || description.isEmpty())
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;
    // A single clear pixel stands in for the drag image. Without an image JUCE would drag a
    // snapshot of this component, while here the wire itself is drawn by GUI_RoutingDragWire.
    juce::Image transparent(juce::Image::ARGB, 1, 1, true);
    container->startDragging(description, this, juce::ScaledImage(transparent));
    // Set only once a container has been found, so an attempt without one leaves the end ready to
    // try again on the next move.
    dragging = true;
    dragWire.startDrag(*this);
}

// A click without a drag offers the same connections as a menu. buildMenu fills the menu and can
// return false to have none shown.
void GUI_RoutingWireSrc::mouseUp(const juce::MouseEvent& event) {
    if (dragging || event.mouseWasDraggedSinceMouseDown() || !buildMenu)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    if (!buildMenu(menu))
        return;
    // Inside the editor, so that the menu goes with it when the host closes the window.
    auto options = juce::PopupMenu::Options().withTargetComponent(this);
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    menu.showMenuAsync(options);
}

GUI_RoutingWireDst::GUI_RoutingWireDst(GUI_RoutingDragWire& wire) : dragWire(wire) {
    setViewportIgnoreDragFlag(true);
    dragWire.destinations.push_back(this);
}

GUI_RoutingWireDst::~GUI_RoutingWireDst() {
    std::erase(dragWire.destinations, this);
}

// Tells whether the drag now in progress could end here. A destination without an accepts callback
// takes nothing, and one whose card is hidden is disabled by visibilityChanged() and takes nothing
// either. The cast is there because JUCE's lookup wants a non-const component.
bool GUI_RoutingWireDst::acceptsCurrentDrag() const {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(
        const_cast<GUI_RoutingWireDst*>(this));
    if (container == nullptr || !accepts || !isEnabled())
        return false;
    return accepts(container->getCurrentDragDescription().toString());
}

bool GUI_RoutingWireDst::isInterestedInDragSource(const SourceDetails& details) {
    return accepts && accepts(details.description.toString());
}

void GUI_RoutingWireDst::itemDragEnter(const SourceDetails&) {
    hover = true;
    repaint();
}

void GUI_RoutingWireDst::itemDragExit(const SourceDetails&) {
    hover = false;
    repaint();
}

void GUI_RoutingWireDst::itemDropped(const SourceDetails& details) {
    // JUCE sends no itemDragExit() after a drop, so the highlight has to be cleared here.
    hover = false;
    repaint();
    // The callback comes last because it may change the routing, and the canvas is laid out afresh
    // after that. No member is touched once it has returned.
    if (dropped)
        dropped(details.description.toString());
}

// Draws the dot at the top centre of the end. The end reaches 6 pixels beyond the card, so for a
// card whose top is at 100 it starts at 94 and the 12 pixel dot spans 94 to 106, centred on the
// card's edge. The whole enlarged rectangle takes the drop, not just the dot.
void GUI_RoutingWireDst::paint(juce::Graphics& g) {
    if (!acceptsCurrentDrag())
        return;
    const float alpha = hover || isMouseOver() ? 0.8f : 0.6f;
    g.setColour(findColour(Kivo::Colour::containerFG, true).overlaidWith(colour.withAlpha(alpha)));
    g.fillEllipse(float(getWidth() / 2 - handleSize / 2), 0.0f, float(handleSize),
                  float(handleSize));
}

// The card base
// -------------------------------------------------------------------------------------

GUI_RoutingItem::GUI_RoutingItem(EditorContext& owner, GUI_RoutingDragWire& dragWire,
                                 Routing::CardRef card)
    : wireSource(dragWire), wireDestination(dragWire), editor(owner), ref(card),
      name("name", "name", Kivo::Colour::text, Kivo::FontStyle::normal,
           juce::Justification::centredLeft),
      bindings(owner, Kivo::ModulationPage::routing) {
    setViewportIgnoreDragFlag(true);
    setFocusContainerType(FocusContainerType::focusContainer);
    // A click on the card's body opens its menu; it hands the focus to none of its controls.
    setMouseClickGrabsKeyboardFocus(false);
    frame.setMouseClickGrabsKeyboardFocus(false);
    edit.setName("edit");
    edit.setAlpha(0.0f);
    addAndMakeVisible(edit);
    frame.addComponentListener(this);
    addAndMakeVisible(frame);
    icon.setName("icon");
    icon.setInterceptsMouseClicks(false, false);
    icon.setAccessible(false);
    frame.addAndMakeVisible(icon);
    name.setInterceptsMouseClicks(false, false);
    frame.addAndMakeVisible(name);
    bypass.setName("bypass");
    bypass.setClickingTogglesState(true);
    // Added after the frame, so that the button lies above it and gets its own clicks.
    addAndMakeVisible(bypass);
    // Both ends start hidden; visibilityChanged() shows the source when the card itself is shown.
    wireSource.setVisible(false);
    wireDestination.setVisible(false);
}

// The ends sit in the card's parent, so both are taken out of it here, before the members are
// destroyed. The frame's listener is removed for the same reason.
GUI_RoutingItem::~GUI_RoutingItem() {
    frame.removeComponentListener(this);
    for (juce::Component* end : {static_cast<juce::Component*>(&wireSource),
                                 static_cast<juce::Component*>(&wireDestination)})
        if (auto* parent = end->getParentComponent())
            parent->removeChildComponent(end);
}

// Ties one flag to both the button and the frame. The flag means "off" when set, hence the
// inverted sense for the frame, whose enablement should be the opposite of the flag.
void GUI_RoutingItem::bindBypass(uint8_t& flag) {
    bindings.bind(bypass, Kivo::BoundField::onOff(flag));
    frame.invert = true;
    frame.watch(bindings, Kivo::BoundField::onOff(flag));
}

void GUI_RoutingItem::bindDial(Kivo::GUI_Dial& dial, Kivo::BoundField field,
                               const Kivo::FieldDescriptor& described) {
    bindings.bind(dial, field);
    bindings.registerTarget(dial, described.destinationOf(field));
}

// Loads the card's layout document and notes the height it gives the frame. The callback is set
// before setLayout() so that it is in place for this layout as well as later ones.
void GUI_RoutingItem::applyLayout(const char* document) {
    layout.onLayoutFinished = [this] {
        preferredHeight = frame.getHeight();
        // No canvas is found while the card is still being built, and then nothing is asked for.
        // Otherwise the request is asynchronous, so several cards finishing together lead to one
        // layoutCards() call.
        if (auto* canvas = findParentComponentOfClass<GUI_RoutingMatrix>())
            canvas->triggerAsyncUpdate();
    };
    // Read before the layout runs. A card without a size takes the frame's; one that the canvas
    // has already sized keeps its bounds.
    const auto bounds = getBounds();
    layout.setLayout({"constants.json", document});
    preferredHeight = frame.getHeight();
    if (bounds.isEmpty())
        setSize(frame.getWidth(), frame.getHeight());
}

void GUI_RoutingItem::showCardMenu(juce::PopupMenu menu) {
    menu.setLookAndFeel(&getLookAndFeel());
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this).withParentComponent(
        findParentComponentOfClass<juce::Viewport>()));
}

// Passes on a change of the frame's enablement, which follows the flag given to bindBypass().
void GUI_RoutingItem::componentEnablementChanged(juce::Component&) {
    if (onEnablementChanged)
        onEnablementChanged();
}

// Moves the ends to the card's new parent. JUCE clips children to their parent's bounds, so as
// children of the card they would lose the half that sticks out.
void GUI_RoutingItem::parentHierarchyChanged() {
    for (juce::Component* end : {static_cast<juce::Component*>(&wireSource),
                                 static_cast<juce::Component*>(&wireDestination)}) {
        auto* parent = getParentComponent();
        // JUCE also calls this when a component further up is moved to another parent. The ends
        // are then already in the right place and are left alone.
        if (end->getParentComponent() == parent)
            continue;
        if (auto* old = end->getParentComponent())
            old->removeChildComponent(end);
        // addChildComponent() leaves the visibility as it is, so a hidden end stays hidden.
        if (parent != nullptr)
            parent->addChildComponent(end);
    }
    // The ends are placed in the parent's coordinates and need their bounds set for the new
    // parent.
    resized();
}

// While the middle button is down the card lets the pointer through to whatever lies beneath it.
bool GUI_RoutingItem::hitTest(int x, int y) {
    if (juce::ModifierKeys::currentModifiers.isMiddleButtonDown())
        return false;
    return Component::hitTest(x, y);
}

void GUI_RoutingItem::paint(juce::Graphics& g) {
    const auto area = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillRoundedRectangle(area, cardCorner);
    g.setColour(findColour(Kivo::Colour::text, true).withMultipliedAlpha(0.05f));
    // Drawn half a pixel inside, so that the one pixel line falls wholly within the card.
    g.drawRoundedRectangle(area.reduced(0.5f), cardCorner, 1.0f);
}

// Places the ends around the card. For a card at x 100 that is 120 wide, the source handle runs
// from 154 to 166, and its centre lies on the card's bottom edge. An override must call this too,
// or the ends stay behind.
void GUI_RoutingItem::resized() {
    const auto bounds = getBounds();
    wireDestination.setBounds(bounds.expanded(wireEndMargin));
    wireSource.setBounds(bounds.getX() + bounds.getWidth() / 2 - handleSize / 2,
                         bounds.getBottom() - handleSize / 2, handleSize, handleSize);
}

// The source handle shows only with a visible card that has a description to drag. The destination
// is merely enabled here, not shown.
void GUI_RoutingItem::visibilityChanged() {
    wireSource.setVisible(isVisible() && wireSource.description.isNotEmpty());
    wireDestination.setEnabled(isVisible());
    // A visible destination covers the entire card, so it must not stay behind when the card goes.
    if (!isVisible())
        wireDestination.setVisible(false);
}

// The layer card
// ------------------------------------------------------------------------------------

namespace {

// A menu entry and the type number handed to setOscillatorType(). The numbers do not follow the
// menu order: Grain is 7 but stands before Cloud, 5. An entry that is moved has to take its number
// along.
struct OscillatorTypeItem {
    const char* text;
    int type;
};

/// In the order of the card's menu.
constexpr OscillatorTypeItem addOscillatorItems[] = {
    {"Virtual Analog", 0}, {"Sampler", 1}, {"Timestretcher", 2}, {"Wavetable", 3},
    {"Retro", 4},          {"Grain", 7},   {"Cloud", 5},         {"FM", 6},
};

} // namespace

GUI_RoutingLayerItem::GUI_RoutingLayerItem(EditorContext& owner, GUI_RoutingDragWire& dragWire,
                                           int index)
    : GUI_RoutingItem(owner, dragWire, {Routing::CardKind::layer, index}), layer(index),
      accent(&owner, Kivo::GUI_AccentBar::Mode::layer, index) {
    auto& os = editor.getOS();
    auto& record = os.image().layers[size_t(layer)];
    setTitle("layer " + juce::String(layer + 1));
    setDescription(getTitle());
    // The text counts from 0 while the title counts from 1, so the card titled "layer 1" drags as
    // "layer0". The group cards parse the same prefix, so a change to it has to be made on both
    // sides.
    wireSource.description = "layer" + juce::String(layer);
    wireSource.buildMenu = [this](juce::PopupMenu& menu) {
        OSHelpers::Layer::buildLayerDestMenu(editor, menu, layer);
        return true;
    };
    wireDestination.setComponentID("layer" + juce::String(layer));
    wireDestination.accepts = [](const juce::String& text) {
        return Routing::parseDragIndex(text, "osc", Kivo::numOscillators).has_value();
    };
    wireDestination.dropped = [this](const juce::String& text) {
        // The drop brings only the text, so the slot is parsed again. Dropping "osc2" makes the
        // oscillator at index 2 a member of this layer.
        if (const auto slot = Routing::parseDragIndex(text, "osc", Kivo::numOscillators))
            OSHelpers::OSC::setOscillatorMembership(editor, layer, *slot, true);
    };

    auto& off = os.image().featureMatrix[size_t(layer)].layerOff;
    bindBypass(off);
    edit.onClick = [this] {
        editor.showPage(PageId::layers);
        editor.selectLayer(layer);
    };

    scope.setName("scope");
    scope.setDisplayRange(Kivo::CornerMask::top, 3.0f);
    scope.setInterceptsMouseClicks(false, false);
    frame.addAndMakeVisible(scope);
    frame.addAndMakeVisible(card);
    card.setRoundedCorners(Kivo::CornerMask::bottom);
    for (auto [meter, id] : {std::pair{&meterL, "meterL"}, {&meterR, "meterR"}}) {
        meter->setName(id);
        meter->verticalBar = true;
        meter->setInterceptsMouseClicks(false, false);
        frame.addAndMakeVisible(*meter);
    }
    setUpDial(vol, "Vol", false);
    setUpDial(pan, "Pan", true);
    frame.addAndMakeVisible(vol);
    frame.addAndMakeVisible(pan);
    frame.addAndMakeVisible(accent);
    // The buttons do not flip themselves. The handlers change the sound, and build() then sets the
    // buttons from it, so they show what the sound holds.
    mute.setClickingTogglesState(false);
    solo.setClickingTogglesState(false);
    // A plain click mutes or unmutes this layer alone; with Shift it takes the exclusive call. The
    // value passed on is the new state, the opposite of the present one.
    mute.onClickWithModifiers = [this](const juce::ModifierKeys& mods) {
        const bool muted = !OSHelpers::Layer::isMuted(editor.image(), layer);
        if (mods.isShiftDown())
            OSHelpers::Layer::setMutedExclusive(editor, layer, muted);
        else
            OSHelpers::Layer::setMuted(editor, layer, muted);
        build();
    };
    // The other way round from mute: a plain click takes the exclusive call, while Shift or the
    // right button changes this layer's solo alone.
    solo.onClickWithModifiers = [this](const juce::ModifierKeys& mods) {
        const bool soloed = !OSHelpers::Layer::isSoloed(editor.image(), layer);
        if (mods.isShiftDown() || mods.isRightButtonDown())
            OSHelpers::Layer::setSoloed(editor, layer, soloed);
        else
            OSHelpers::Layer::setSoloedExclusive(editor, layer, soloed);
        build();
    };
    frame.addAndMakeVisible(mute);
    frame.addAndMakeVisible(solo);

    const auto described =
        Kivo::FieldDescriptor::ofLayer(editor.image(), editor.instanceRecords().midiLearn, layer);
    bindDial(vol, Kivo::BoundField(record.amp.volume), described);
    bindDial(pan, Kivo::BoundField(record.amp.pan), described);
    // A renamed layer shows its new name and icon at once.
    bindings.watch(Kivo::BoundField(record.properties.name), [this] { build(); });
    // Reads iconName at each paint, so build() need only change the name and repaint.
    icon.onPaint = [this](juce::Graphics& g) {
        const auto box = icon.getLocalBounds().toFloat().withSizeKeepingCentre(iconBox, iconBox);
        g.setColour(findColour(Kivo::Colour::text, true));
        g.fillPath(Kivo::getAssetSvgIcon(iconName, juce::RectanglePlacement::centred, box));
    };
    applyLayout("routing_item_layer.json");
    updateColours();
    build();
}

// Brings the card in line with the sound. The buttons are set without notification, so that a
// refresh is not reported as a change made by the user.
void GUI_RoutingLayerItem::build() {
    const auto& preset = editor.image();
    name.setText(OSHelpers::Layer::getLayerName(preset, layer));
    iconName = iconFor(preset.layers[size_t(layer)].properties.name.toString());
    mute.setToggleState(OSHelpers::Layer::isMuted(preset, layer), juce::dontSendNotification);
    solo.setToggleState(OSHelpers::Layer::isSoloed(preset, layer), juce::dontSendNotification);
    repaint();
}

// Moves the meters, the scope and the activity bar on by one step. A channel with a new peak jumps
// to it; without one it decays by one step per call, so the fall depends on how often this is
// called.
void GUI_RoutingLayerItem::tick() {
    constexpr float percent = 0.01f;
    auto& os = editor.getOS();
    auto& peaks = os.getLayerPeaks(layer);
    bool fresh = false;
    for (auto [meter, peak] : {std::pair{&meterL, &peaks.left}, {&meterR, &peaks.right}}) {
        // The audio thread raises the peak, the reader lowers it again.
        const float level = peak->get();
        if (level > 0.0f) {
            *peak = 0.0f;
            meter->setLevel(level);
            fresh = true;
        } else {
            meter->decay();
        }
    }
    // Updated when either channel had a peak. In silence the scope is not fed.
    if (fresh)
        scope.update(os.getLayerScope(layer));
    // Scales the activity from percent: 50 becomes 0.5.
    accent.setValue(float(os.getActivity().ofLayer(layer)) * percent);
}

// Copies the present colours into the scope and the meters. A new look or layer colour therefore
// needs another call before it shows there.
void GUI_RoutingLayerItem::updateColours() {
    const auto display = findColour(Kivo::Colour::display, true);
    const auto text = findColour(Kivo::Colour::text, true);
    const auto own = editor.getLayerColour(layer, true, false, 0.0f).first;
    scope.setColour(Kivo::GUI_AudioVisualization::backgroundColourId, display);
    scope.setColour(Kivo::GUI_AudioVisualization::drawColour1Id, own);
    scope.setColour(Kivo::GUI_AudioVisualization::drawColour2Id,
                    own.interpolatedWith(display, 0.5f));
    for (auto* meter : {&meterL, &meterR}) {
        meter->setColour(Kivo::GUI_IndicatorBar::filledColourId, own);
        meter->setColour(Kivo::GUI_IndicatorBar::unfilledColourId, display);
        meter->setColour(Kivo::GUI_IndicatorBar::disabledColourId, text.withMultipliedAlpha(0.2f));
    }
    scope.reset();
}

juce::PopupMenu GUI_RoutingLayerItem::makeMenu() {
    auto& os = editor.getOS();
    const bool roomForTwo = OSHelpers::OSC::getFreeOscillators(os.image()).size() >= 2;
    juce::PopupMenu add;
    for (const auto& item : addOscillatorItems)
        add.addItem(item.text, roomForTwo, false, [this, type = item.type] {
            // The menu is asynchronous, so the free slots are looked up again when an entry is
            // chosen, and nothing happens if none is left. Both edits below use this one list, so
            // they reach the same slot even though the first edit takes it into use.
            const auto free = OSHelpers::OSC::getFreeOscillators(editor.image());
            if (free.empty())
                return;
            OSHelpers::OSC::setOscillatorMembership(editor, layer, free.front(), true);
            OSHelpers::OSC::setOscillatorType(editor, free.front(), type);
        });
    juce::PopupMenu menu;
    menu.addSubMenu("Add OSC", add);
    menu.addSeparator();
    auto& clipboard = editor.getLayerClipboard();
    auto& record = os.image().layers[size_t(layer)];
    // The copy entries hold references, so they copy the layer as it is when the entry is chosen,
    // not as it was when the menu opened. The paste entries are enabled by what the clipboard held
    // when the menu was built.
    menu.addItem("Copy layer", [&clipboard, &record] { clipboard.copy(record); });
    menu.addItem("Copy filter / amp", [&clipboard, &record] { clipboard.copyFilterAmp(record); });
    menu.addItem("Copy properties", [&clipboard, &record] { clipboard.copyProperties(record); });
    menu.addSeparator();
    // Shared end of the three paste entries. It is captured by value, as this local is gone by the
    // time an entry is chosen. The undo snapshot is asked for last, after the pasted values have
    // gone through the refreshes and the engine update.
    const auto pasted = [this] {
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
        editor.getOS().update();
        editor.requestUndoSnapshot(false);
    };
    menu.addItem("Paste layer", clipboard.hasLayer, false, [this, &clipboard, pasted] {
        clipboard.paste(editor.getOS(), editor.image(), layer);
        pasted();
    });
    menu.addItem("Paste filter / amp", clipboard.hasFilterAmp, false, [this, &clipboard, pasted] {
        clipboard.pasteFilterAmp(editor.getOS(), editor.image(), layer);
        pasted();
    });
    menu.addItem("Paste properties", clipboard.hasProperties, false, [this, &clipboard, pasted] {
        clipboard.pasteProperties(editor.getOS(), editor.image(), layer);
        pasted();
    });
    return menu;
}

void GUI_RoutingLayerItem::mouseUp(const juce::MouseEvent& event) {
    if (isMenuClick(event))
        showCardMenu(makeMenu());
}

// The oscillator card
// -------------------------------------------------------------------------------

GUI_RoutingOSCItem::GUI_RoutingOSCItem(EditorContext& owner, GUI_RoutingDragWire& dragWire,
                                       int index)
    : GUI_RoutingItem(owner, dragWire, {Routing::CardKind::oscillator, index}),
      GUI_SamplesTarget(owner, index), slot(index),
      accent(&owner, Kivo::GUI_AccentBar::Mode::oscillator, index) {
    auto& os = editor.getOS();
    auto& record = os.image().oscillators[size_t(slot)];
    setTitle("osc" + juce::String(slot + 1));
    setDescription(getTitle());
    // Matches the "osc" prefix that the layer cards parse. No accepts callback is set on this
    // card's destination, so it takes no wires; audio files arrive through GUI_SamplesTarget
    // instead.
    wireSource.description = "osc" + juce::String(slot);
    wireSource.buildMenu = [this](juce::PopupMenu& menu) {
        OSHelpers::OSC::buildOSCDestMenu(editor, menu, slot);
        return true;
    };
    bindBypass(os.image().oscillatorMatrix[size_t(slot)].off);
    edit.onClick = [this] { editor.showOscillator(slot); };

    // A picture of what the slot plays, read only: clicks and dropped files go to the card.
    viewer = std::make_unique<GUI_OSCViewer>(editor, slot);
    viewer->setShowDetails(false);
    viewer->setShowLivePlayback(true);
    viewer->setBackgroundColourId(Kivo::Colour::display);
    viewer->setCornerFlags(Kivo::CornerMask::top);
    viewer->setInterceptsMouseClicks(false, false);
    viewer->setAccessible(false);
    frame.addAndMakeVisible(*viewer);
    card.setRoundedCorners(Kivo::CornerMask::bottomRight);
    frame.addAndMakeVisible(card);
    setUpDial(vol, "Vol", false);
    setUpDial(pan, "Pan", true);
    frame.addAndMakeVisible(pan);
    frame.addAndMakeVisible(vol);
    frame.addAndMakeVisible(accent);
    mute.setClickingTogglesState(false);
    solo.setClickingTogglesState(false);
    // The click rules are those of the layer card: a plain click on mute touches this slot alone,
    // while a plain click on solo takes the exclusive call.
    mute.onClickWithModifiers = [this](const juce::ModifierKeys& mods) {
        const bool muted = !OSHelpers::OSC::isMuted(editor.image(), slot);
        if (mods.isShiftDown())
            OSHelpers::OSC::setMutedExclusive(editor, slot, muted);
        else
            OSHelpers::OSC::setMuted(editor, slot, muted);
        build();
    };
    solo.onClickWithModifiers = [this](const juce::ModifierKeys& mods) {
        const bool soloed = !OSHelpers::OSC::isSoloed(editor.image(), slot);
        if (mods.isShiftDown() || mods.isRightButtonDown())
            OSHelpers::OSC::setSoloed(editor, slot, soloed);
        else
            OSHelpers::OSC::setSoloedExclusive(editor, slot, soloed);
        build();
    };
    frame.addAndMakeVisible(solo);
    frame.addAndMakeVisible(mute);

    const auto described = Kivo::FieldDescriptor::ofOscillator(
        editor.image(), editor.instanceRecords().midiLearn, slot);
    bindDial(vol, Kivo::BoundField(record.level), described);
    bindDial(pan, Kivo::BoundField(record.pan), described);
    const auto repaintCard = [this] { build(); };
    // The type decides the icon, and a newly loaded path can change the name, so either one
    // refreshes the card.
    bindings.watch(Kivo::BoundField(record.type), repaintCard);
    bindings.watch(Kivo::BoundField(os.image().oscillatorNames[size_t(slot)].path), repaintCard);
    icon.onPaint = [this](juce::Graphics& g) {
        const auto box = icon.getLocalBounds().toFloat().withSizeKeepingCentre(iconBox, iconBox);
        g.setColour(findColour(Kivo::Colour::text, true));
        g.fillPath(OSHelpers::OSC::getTypeIcon(editor.image(), slot, box));
    };
    applyLayout("routing_item_osc.json");
    build();
}

// Defined here because destroying the viewer needs the complete GUI_OSCViewer type.
GUI_RoutingOSCItem::~GUI_RoutingOSCItem() = default;

void GUI_RoutingOSCItem::build() {
    const auto& preset = editor.image();
    name.setText(OSHelpers::OSC::getOscillatorName(preset, slot));
    mute.setToggleState(OSHelpers::OSC::isMuted(preset, slot), juce::dontSendNotification);
    solo.setToggleState(OSHelpers::OSC::isSoloed(preset, slot), juce::dontSendNotification);
    repaint();
}

// Puts the slot back to a default record with the default waveform, then refreshes the editor and
// the engine before asking for an undo snapshot.
void GUI_RoutingOSCItem::resetOscillator() {
    auto& os = editor.getOS();
    {
        // The lock covers just the assignment and is released before the sample is loaded. The
        // record is overwritten in place, so the references that the constructor took for the
        // dials still point at it.
        const std::scoped_lock held(os);
        os.image().oscillators[size_t(slot)] = OSC_PRESET{};
    }
    os.loadOscillatorSample(slot, Kivo::defaultWaveform);
    editor.refreshAll();
    editor.getDirectMemory().refreshAll();
    os.update();
    editor.requestUndoSnapshot(false);
}

void GUI_RoutingOSCItem::paintOverChildren(juce::Graphics& g) {
    // Audio files held over the card whiten it.
    constexpr float dragAlpha = 0.3f;
    if (isDragOver()) {
        g.setColour(juce::Colours::white.withAlpha(dragAlpha));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), cardCorner);
    }
}

void GUI_RoutingOSCItem::tick() {
    viewer->updateVisibleView();
}

void GUI_RoutingOSCItem::pasteOscillator() {
    OSHelpers::OSC::pasteOscillator(editor.getOS(), slot);
    editor.refreshAll();
    editor.getDirectMemory().refreshAll();
    editor.requestUndoSnapshot(false);
}

juce::PopupMenu GUI_RoutingOSCItem::makeMenu() {
    auto& clipboard = editor.getGeneratorClipboard();
    juce::PopupMenu menu;
    // These entries look up the image and the clipboard when chosen. Only the enabled state of
    // "Paste osc" is fixed when the menu is built.
    menu.addItem("Reset osc", [this] { resetOscillator(); });
    menu.addItem("Copy osc", [this] { editor.getGeneratorClipboard().copy(editor.image(), slot); });
    menu.addItem("Paste osc", clipboard.valid, false, [this] { pasteOscillator(); });
    return menu;
}

void GUI_RoutingOSCItem::mouseUp(const juce::MouseEvent& event) {
    if (isMenuClick(event))
        showCardMenu(makeMenu());
}

// The effect-group card
// -----------------------------------------------------------------------------

GUI_RoutingGroupItem::GUI_RoutingGroupItem(EditorContext& owner, GUI_RoutingDragWire& dragWire,
                                           int index)
    : GUI_RoutingItem(owner, dragWire, {Routing::CardKind::group, index}), group(index) {
    auto& os = editor.getOS();
    auto& record = os.image().fxGroups[size_t(group)];
    // The main effects use this same class, with mainGroup as the index. Other groups are titled
    // from 1, so index 0 reads "effects group1".
    setTitle(group == Routing::mainGroup ? juce::String("main effects")
                                         : "effects group" + juce::String(group + 1));
    setDescription(getTitle());
    wireDestination.setComponentID("group" + juce::String(group));
    // The first layer colour until a wire into the card gives it the wire colour.
    wireDestination.colour = juce::Colour(Kivo::layerColours.front()).withAlpha(0.4f);
    wireDestination.repaint();
    wireDestination.accepts = [](const juce::String& text) {
        return Routing::parseDragIndex(text, "layer", Kivo::numLayers).has_value();
    };
    wireDestination.dropped = [this](const juce::String& text) {
        const auto layer = Routing::parseDragIndex(text, "layer", Kivo::numLayers);
        if (!layer)
            return;
        // The proposed card lies on the overlay, beside the canvas rather than on it.
        juce::Component::SafePointer frame(findParentComponentOfClass<GUI_RoutingMatrixFrame>());
        // Creating the group may lay the canvas out again and remove this card, so the index is
        // copied first. After the call only this copy and the frame pointer are used, and the
        // pointer turns null if the frame has gone.
        const int target = group;
        OSHelpers::FX::createFxGroup(editor, *layer, target);
        if (frame != nullptr && frame->getCanvas().onGroupChosen)
            frame->getCanvas().onGroupChosen(target);
    };
    bindBypass(record.chain.properties.bypass);
    edit.onClick = [this] {
        // A card outside a canvas, such as the half-transparent one on the overlay, finds none
        // here, and the click does nothing.
        if (auto* canvas = findParentComponentOfClass<GUI_RoutingMatrix>())
            if (canvas->onGroupChosen)
                canvas->onGroupChosen(group);
    };
    icon.setVisible(false);
    frame.addAndMakeVisible(chainCard);
    chain = std::make_unique<GUI_RoutingFXEditor>(editor, group);
    frame.addAndMakeVisible(*chain);
    bindings.watch(Kivo::BoundField(record.properties.name), [this] { build(); });
    // The order matters: applyLayout() takes preferredHeight from the frame, and build() then
    // replaces it with the height that the chain needs.
    applyLayout("routing_item_group.json");
    build();
}

// Defined here because destroying the chain needs the complete GUI_RoutingFXEditor type.
GUI_RoutingGroupItem::~GUI_RoutingGroupItem() = default;

void GUI_RoutingGroupItem::resized() {
    GUI_RoutingItem::resized();
    // The frame covers the whole card, however long the chain.
    frame.setSize(getWidth(), getHeight());
}

// Height of a card for a chain of this many units. It needs no card, so a height can be worked out
// before one exists.
int GUI_RoutingGroupItem::heightFor(int units) {
    return GUI_RoutingFXEditor::contentHeightFor(units) + groupCardExtra;
}

// Fits the inner parts to the present length of the chain. With a content height of 100,
// preferredHeight is 148, the chain card spans 30 to 144 and the editor 37 to 137. That leaves 4
// pixels below the chain card, the same as at its sides. The card's own size is not changed here.
void GUI_RoutingGroupItem::build() {
    const auto& record = editor.image().fxGroups[size_t(group)];
    name.setText(OSHelpers::FX::getFxGroupName(editor.image(), group));
    preferredHeight = heightFor(record.chain.properties.length());
    const int content = preferredHeight - groupCardExtra;
    constexpr int cardX = 4, cardY = 30, editorInset = 7;
    chainCard.setBounds(cardX, cardY, Routing::cardWidth - 2 * cardX, content + 2 * editorInset);
    chain->setBounds(cardX + editorInset, cardY + editorInset,
                     Routing::cardWidth - 2 * (cardX + editorInset), content);
    // Called after setBounds(), so that the slots are laid out in an editor that already has its
    // new size.
    chain->layoutSlots();
    repaint();
}
