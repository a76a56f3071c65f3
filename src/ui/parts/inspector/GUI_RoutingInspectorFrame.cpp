/*
 * Puts the inspector's column into a scrolling view below a header, and binds the header's
 * controls to the group on show. The inspector drives the header: it calls the setters while it
 * shows a group and clearHeader() when it clears. close() runs the other way, clearing the
 * inspector before it drops the modulation section. The title, power and lock setters remember the
 * address they are bound to, so a repeated call with the same field costs nothing, and null
 * unbinds. Those fields must stay where they are in memory while they are bound.
 */
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"

#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "model/tables/OscillatorNames.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/inspector/GUI_Group_ModInspector.h"
#include "ui/parts/inspector/UnitColours.h"

namespace {

constexpr float outerCorner = 10.0f, innerCorner = 7.0f, frameInset = 3.0f;
constexpr float bypassedShade = 0.33f;
constexpr int scrollBarThickness = 4;
constexpr float addEffectCorner = 5.0f;
constexpr float addEffectFontHeight = 8.0f;
constexpr float plusSide = 13.0f, plusGap = 18.0f;
constexpr char altTextProperty[] = "altText";
constexpr char drawArrowProperty[] = "drawArrow";

// A combo box keeps its text in a child label that it does not hand out, so the label is searched
// for among the children. Null when there is none, which the callers check.
juce::Label* innerLabel(juce::ComboBox& box) {
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

} // namespace

GUI_AddEffectButton::GUI_AddEffectButton(const juce::String& text) : Button(text) {
    setButtonText(text);
}

void GUI_AddEffectButton::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const auto bounds = getLocalBounds().toFloat();
    auto ground = findColour(Kivo::Colour::containerBG, true);
    if (isHighlighted)
        ground = ground.brighter(0.1f);
    g.setColour(ground);
    g.fillRoundedRectangle(bounds, addEffectCorner);
    const auto font = Kivo::getFontFor(*this, Kivo::FontWeight::medium, addEffectFontHeight);
    const float textWidth = juce::GlyphArrangement::getStringWidth(font, getButtonText());
    // Icon and text are centred as one block. With text 60 wide in a button of 200, the block is
    // 78 wide and starts at 61, and the text follows at 79.
    const float left = (bounds.getWidth() - (textWidth + plusGap)) / 2.0f;
    g.setColour(findColour(Kivo::Colour::text, true));
    g.fillPath(
        Kivo::getIconImage(Kivo::Icons::plusCircle, 0,
                           {left, bounds.getCentreY() - plusSide / 2.0f, plusSide, plusSide}));
    g.setFont(font);
    g.drawText(
        getButtonText(),
        juce::Rectangle<float>(left + plusGap, 0.0f, textWidth + plusGap, bounds.getHeight()),
        juce::Justification::centredLeft, false);
}

GUI_RoutingInspectorFrame::GUI_RoutingInspectorFrame(PageId pageId, EditorContext& context,
                                                     InspectedGroupView* matrix)
    : SkinnedComponent("frame"), inspector(pageId, *this, context, matrix), page(pageId),
      editor(context), header("header", Kivo::Colour::containerBG, 3.0f, 1.0f),
      presets("presets", Kivo::Icons::boreal_solid_dice_d6, true, 0.0f),
      expand("expand", Kivo::Icons::chevronDown, Kivo::Icons::chevronUp, true, 0.0f),
      lock("lock", Kivo::Icons::lock, true, 0.0f),
      modulationLabel("Modulation", "Modulation", Kivo::Colour::text, Kivo::FontStyle::normal,
                      juce::Justification::centredLeft),
      titleBindings(context), bypassBindings(context), lockBindings(context) {
    setTitle("inspector frame");
    setDescription("inspector frame");
    // Clicks on the frame's own areas hand the keyboard focus to none of its controls.
    for (juce::Component* area : std::initializer_list<juce::Component*>{this, &header, &disabler})
        area->setMouseClickGrabsKeyboardFocus(false);
    setFocusContainerType(FocusContainerType::focusContainer);

    // False leaves the ownership with the frame: the inspector is a member, and the viewport must
    // not delete it.
    viewport.setViewedComponent(&inspector, false);
    viewport.setScrollBarsShown(true, false, true, false);
    viewport.setScrollBarThickness(scrollBarThickness);
    // A chain longer than the view says so at once: its bar does not wait for the user to scroll.
    constexpr bool fading = false;
    viewport.setOverlayScrollBars(true, fading);
    viewport.setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::all);
    viewport.addComponentListener(this);
    disabler.addAndMakeVisible(viewport);
    disabler.addChildComponent(addEffect);
    disabler.invert = true;
    addAndMakeVisible(disabler);

    addAndMakeVisible(header);
    bypass.setTitle("bypass");
    presets.setTitle("effect presets");
    lock.setTitle("lock");
    lock.setClickingTogglesState(true);
    expand.setClickingTogglesState(true);
    for (auto* child : std::initializer_list<juce::Component*>{&bypass, &lock, &presets})
        header.addChildComponent(child);
    for (auto* child :
         std::initializer_list<juce::Component*>{&modulationLabel, &expand, &expandExtra, &name})
        header.addAndMakeVisible(child);
    expand.setVisible(false);
    name.setJustificationType(juce::Justification::centredLeft);
    for (const int id : {juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId,
                         juce::ComboBox::arrowColourId, juce::ComboBox::backgroundColourId})
        name.setColour(id, juce::Colours::transparentBlack);

    addEffect.onClick = [this] { showAddEffectMenu(); };
    // A click opens the menu and leaves no focus ring behind it; the keyboard still reaches it.
    addEffect.setMouseClickGrabsKeyboardFocus(false);
    expand.onClick = [this] { relayoutParent(); };
    // Forwarded as a click on the expander, so that the toggle state lives in that one button and
    // the relayout above runs for both.
    expandExtra.onClick = [this] { expand.triggerClick(); };
    // Half the header wide, it would frame the modulation section in a focus ring; the keyboard
    // reaches the expander itself.
    expandExtra.setWantsKeyboardFocus(false);
    presets.onClick = [this] {
        if (presetsCallback)
            presetsCallback(presets);
    };
}

GUI_RoutingInspectorFrame::~GUI_RoutingInspectorFrame() {
    // Taken off first, so that no size change of the viewport reaches the inspector while its rows
    // are being deleted.
    viewport.removeComponentListener(this);
    groupLfos.reset();
    inspector.clear();
}

void GUI_RoutingInspectorFrame::relayoutParent() {
    if (auto* parent = getParentComponent())
        parent->resized();
}

void GUI_RoutingInspectorFrame::componentMovedOrResized(juce::Component& component, bool,
                                                        bool wasResized) {
    // The host may size the viewport after the frame's own resized() has run. The column takes its
    // width from the viewport, so it is measured again here.
    if (&component == &viewport && wasResized)
        inspector.updateSize();
}

void GUI_RoutingInspectorFrame::resized() {
    // The host's document places the children; the column follows the viewport.
    inspector.updateSize();
}

// The header -----------------------------------------------------------------------------------

void GUI_RoutingInspectorFrame::setInspectorTitle(char* buffer, int size,
                                                  const juce::String& suggestions) {
    // A buffer that is already bound keeps its bindings and menu. Null is not caught here, so a
    // call with null does the full reset, which setInspectorTitleText() and clearHeader() build
    // on.
    if (buffer != nullptr && buffer == titleBuffer)
        return;
    // Unbound before the box is emptied, so that the clearing cannot be taken for an edit of the
    // old group's name.
    titleBindings.clear();
    titleBuffer = buffer;
    titleText = {};
    name.clear(juce::dontSendNotification);
    name.setVisible(true);
    name.setInterceptsMouseClicks(buffer != nullptr, buffer != nullptr);
    name.getProperties().set(drawArrowProperty, true);
    name.setDrawArrow(true);
    name.onChange = nullptr;
    if (auto* label = innerLabel(name))
        label->getProperties().remove(altTextProperty);
    if (buffer == nullptr)
        return;

    // Ids start at 1 because a combo box uses 0 for "nothing selected". Separators and column
    // breaks take no id: "fxgrp4|-|claps" gives fxgrp4 the id 1 and claps the id 2.
    int id = 1;
    for (const auto& token : juce::StringArray::fromTokens(suggestions, "|", {})) {
        if (token == "-")
            name.addSeparator();
        else if (token == "^")
            name.getRootMenu()->addColumnBreak();
        else
            name.addItem(token, id++);
    }
    const auto field = Kivo::BoundField::text(buffer, size);
    titleBindings.bind(name, field);
    titleBindings.watch(field, [this] { refreshTitle(); });
    refreshTitle();
}

void GUI_RoutingInspectorFrame::refreshTitle() {
    const auto& preset = editor.image();
    // The name comes from the inspector's record and not from the buffer, so the record has to
    // name the new group before the title is set, as showFXInspector() sees to.
    const auto selection = inspector.getSelection();
    juce::String shown;
    switch (selection.kind) {
    case Routing::SelectionKind::layer:
        shown = OSHelpers::Layer::getLayerName(preset, selection.index);
        break;
    case Routing::SelectionKind::oscillator:
        shown = OSHelpers::OSC::getOscillatorName(preset, selection.index);
        break;
    case Routing::SelectionKind::fxGroup:
        shown = OSHelpers::FX::getFxGroupName(preset, selection.index);
        break;
    case Routing::SelectionKind::nothing:
        break;
    }
    // The name is kept as a property of the label and not as its text, so showing it writes
    // nothing into the bound buffer. A property change draws nothing by itself, hence the repaint.
    if (auto* label = innerLabel(name)) {
        if (shown.isNotEmpty())
            label->getProperties().set(altTextProperty, shown);
        else
            label->getProperties().remove(altTextProperty);
        label->repaint();
    }
}

void GUI_RoutingInspectorFrame::setInspectorTitleText(const juce::String& text) {
    setInspectorTitle(nullptr, 0, {});
    // Set after the reset, which empties titleText. The one item then serves as a fixed caption,
    // without an arrow and deaf to the mouse.
    titleText = text;
    name.addItem(text, 1);
    name.setSelectedId(1, juce::sendNotificationAsync);
    name.getProperties().set(drawArrowProperty, false);
    name.setDrawArrow(false);
    name.setInterceptsMouseClicks(false, false);
}

void GUI_RoutingInspectorFrame::setInspectorPower(uint8_t* flag) {
    // Compares addresses, not values: a changed value arrives through the bindings, and only
    // another flag needs binding anew.
    if (flag == bypassFlag)
        return;
    if (bypassFlag != nullptr) {
        bypassBindings.clear();
        disabler.unwatchAll();
    }
    bypassFlag = flag;
    if (flag != nullptr) {
        const auto field = Kivo::BoundField::onOff(*flag);
        // paint() reads the flag to choose its shade, so each change has to draw the frame again.
        bypassBindings.watch(field, [this] { repaint(); });
        bypass.setClickingTogglesState(true);
        // Its binding commits the engine after a click.
        bypassBindings.bind(bypass, field);
        // The flag is 1 while the chain is bypassed, the reverse of an on/off switch, so the area
        // has to grey on 1 and not on 0.
        disabler.invert = true;
        disabler.watch(bypassBindings, field);
    }
    bypass.setVisible(flag != nullptr);
    repaint();
}

void GUI_RoutingInspectorFrame::setInspectorLock(uint8_t* flag) {
    if (flag == lockFlag)
        return;
    // The old flag is let go before the new one is bound, so one click cannot change two flags.
    // Without a flag the button is hidden.
    lockBindings.clear();
    lockFlag = flag;
    if (flag != nullptr)
        lockBindings.bind(lock, Kivo::BoundField::onOff(*flag));
    lock.setVisible(flag != nullptr);
}

void GUI_RoutingInspectorFrame::setInspectorPresets(std::function<void(juce::Button&)> callback) {
    // An empty callback hides the button, and the click handler tests for it as well.
    presetsCallback = std::move(callback);
    presets.setVisible(presetsCallback != nullptr);
}

void GUI_RoutingInspectorFrame::setGroup(int shown) {
    group = shown;
    addEffect.setVisible(true);
}

void GUI_RoutingInspectorFrame::createGroupLfos(int shown) {
    // The section that edits the group already stays, with its menus and scroll position, as
    // long as the group offers the same destinations: every refresh of the page shows the group
    // again, and building the eight destination menus is most of the inspector's work.
    const auto offered = Kivo::getFxGroupModDestList(editor.image(), shown,
                                                     GUI_Group_ModInspector::destinationOptions);
    if (auto* section = dynamic_cast<GUI_Group_ModInspector*>(groupLfos.get());
        section == nullptr || !section->isBuiltFor(shown, offered)) {
        // Deleted before the new section is made; a plain assignment would build the second one
        // while the first still exists.
        groupLfos.reset();
        groupLfos = std::make_unique<GUI_Group_ModInspector>(editor, shown, page);
    }
    // Also needed for a section that was kept, because clearHeader() has hidden it in the
    // meantime.
    header.addAndMakeVisible(*groupLfos);
    expand.setVisible(true);
    relayoutParent();
}

void GUI_RoutingInspectorFrame::clearHeader() {
    // Resetting the title makes the box visible, so it is hidden after this call and not before.
    setInspectorTitle(nullptr, 0, {});
    name.setVisible(false);
    name.clear(juce::dontSendNotification);
    name.onChange = nullptr;
    setInspectorPower(nullptr);
    setInspectorLock(nullptr);
    setInspectorPresets({});
    // The modulation section goes with close() or the next group; until then it hides.
    if (groupLfos != nullptr)
        groupLfos->setVisible(false);
    expand.setVisible(false);
}

void GUI_RoutingInspectorFrame::close() {
    // Goes first because it calls clearHeader(), which still hides the modulation section that is
    // deleted below.
    inspector.clearInspector();
    addEffect.setVisible(false);
    groupLfos.reset();
    expand.setVisible(false);
    relayoutParent();
}

FrontPage::RestDue GUI_RoutingInspectorFrame::moveLfoDots() {
    auto* section = dynamic_cast<GUI_Group_ModInspector*>(groupLfos.get());
    // Without a section there are no dots to move, and the empty result says that no further step
    // is due.
    return section != nullptr ? section->moveLfoDots() : std::nullopt;
}

void GUI_RoutingInspectorFrame::refreshPanels() {
    if (groupLfos != nullptr)
        groupLfos->refreshDisplay();
    inspector.refreshPanels();
}

void GUI_RoutingInspectorFrame::showAddEffectMenu() {
    if (group < 0)
        return;
    const auto& chain = editor.image().fxGroups[size_t(group)].chain;
    OSHelpers::FX::showAddEffectMenu(editor, addEffect, group, chain.properties.length());
}

void GUI_RoutingInspectorFrame::mouseUp(const juce::MouseEvent& event) {
    const bool menuClick = event.mods.isPopupMenu() || event.mods.isCtrlDown();
    // A right click or a Ctrl click opens the menu, but not at the end of a drag. The add button's
    // visibility stands for "a group is shown": setGroup() turns it on and close() turns it off.
    if (event.mouseWasDraggedSinceMouseDown() || !menuClick || !addEffect.isVisible())
        return;
    showAddEffectMenu();
}

void GUI_RoutingInspectorFrame::paint(juce::Graphics& g) {
    if (page != PageId::routing)
        return;
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRoundedRectangle(bounds, outerCorner);
    const auto inner = bounds.reduced(frameInset);
    // The inset takes 3 pixels from each side, so a frame no more than 6 pixels wide or high has
    // no inner area to fill.
    if (inner.isEmpty())
        return;
    const bool bypassed = bypassFlag != nullptr && *bypassFlag != 0;
    g.setColour(bypassed ? juce::Colours::black.withAlpha(bypassedShade)
                         : findColour(Kivo::Colour::frame, true));
    g.fillRoundedRectangle(inner, innerCorner);
}

void GUI_RoutingInspectorFrame::skinChanged() {
    // The buttons are given finished colour values and not references to the skin, so they have to
    // be set again whenever it changes.
    const auto text = findColour(Kivo::Colour::text, true);
    for (auto* button : {&presets, &expand})
        Kivo::setTextEditorColours(*button, text, text, text);
    Kivo::setTextEditorColours(lock, findColour(Kivo::Colour::textSecondary, true), text, text);
    for (auto* button : {&presets, &expand, &lock})
        Routing::clearButtonBackgrounds(*button);
    repaint();
}
