/*
 * Draws one tab and keeps its mute and solo switches in step with the preset. Giving the tab a
 * layer index registers refresh callbacks on the preset fields it depends on; when a mute or solo
 * field changes, the toggles are read again from the preset, and their visibility and the repaint
 * follow. Clicks on the switches go out as edits through LayerTabActions, so the shown state comes
 * back from the preset. Menu choices reach the owner through the hooks.
 */
#include "ui/editor/layertabs/PlainLayerTab.h"

#include "engine/OS.h"
#include "model/Queries.h"
#include "model/tables/DisplayNames.h"
#include "services/DisplayTexts.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/UnitColours.h"
#include "ui/editor/layertabs/LayerTabActions.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/menus/MenuText.h"

namespace {

constexpr float corner = 4.0f;
constexpr float textHeight = 13.0f;
constexpr float selectionWidth = 1.5f;
constexpr int textInset = 8;
constexpr int switchWidth = 16, switchHeight = 14, switchInset = 4;

// A menu result is told apart by its range, so the names start at 100, clear of the fixed items.
// No item may use 0, which JUCE reports for a dismissed menu.
enum MenuItem { copyItem = 1, pasteItem, deleteItem, firstNameItem = 100 };

size_t at(int layer) {
    return static_cast<size_t>(layer);
}

} // namespace

juce::String defaultLayerNameMenu(int layer) {
    return Kivo::getLayerCategoryMenu(Kivo::getDefaultLayerName(layer));
}

PlainLayerTab::PlainLayerTab(EditorContext& context, Style tabStyle)
    : LayerTab("layer"), editor(context), style(tabStyle) {
    getNameMenu = defaultLayerNameMenu;
    for (auto* toggle : {&muteSwitch, &soloSwitch}) {
        toggle->setAccessible(false);
        // The click must not flip the switch itself: the edit changes the preset, and
        // followSwitches() sets the toggle from there.
        toggle->setClickingTogglesState(false);
        // Added hidden; updateState() decides when a switch shows.
        addChildComponent(*toggle);
    }
    // The index is read at the click, so the callback needs no renewal when setLayerIndex() moves
    // the tab to another layer.
    muteSwitch.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        LayerTabActions::clickMute(editor, getLayerIndex(), keys);
    };
    soloSwitch.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        LayerTabActions::clickSolo(editor, getLayerIndex(), keys);
    };
}

PlainLayerTab::~PlainLayerTab() {
    // The callbacks capture this, so they have to go before the tab does. The editor context must
    // therefore outlive the tab.
    unwatch();
}

void PlainLayerTab::unwatch() {
    auto& binder = editor.getDirectMemory();
    for (const auto* address : watched)
        binder.removeRefreshCallback(this, address);
    watched.clear();
}

// The old watches go first, so a tab moved from layer 2 to layer 5 stops following layer 2. Main
// keeps none and returns before its index of -1 could reach the layer array.
void PlainLayerTab::setLayerIndex(int index) {
    LayerTab::setLayerIndex(index);
    unwatch();
    if (!isLayerTab())
        return;
    auto& preset = editor.getOS().preset;
    auto& binder = editor.getDirectMemory();
    const auto watch = [&](Kivo::BoundField field, std::function<void()> then) {
        binder.addRefreshCallback(std::move(then), this, field, false);
        watched.push_back(field.address);
    };
    auto& layer = preset.layers[at(index)];
    watch(Kivo::BoundField(layer.properties.mute), [this] { followSwitches(); });
    // The mask belongs to the whole preset, so this tab also wakes when another layer is soloed,
    // as an exclusive solo may clear its own.
    watch(Kivo::BoundField::block(preset.properties.layerSoloMask), [this] { followSwitches(); });
    for (auto* arp : {&layer.arp, &preset.arp}) {
        watch(Kivo::BoundField(arp->enabled), [this] { refresh(); });
        watch(Kivo::BoundField(arp->mode), [this] { refresh(); });
    }
    refresh();
}

void PlainLayerTab::followSwitches() {
    if (!isLayerTab())
        return;
    const auto& preset = editor.getOS().preset;
    // Set without notification, because this mirrors the preset and must not act like a click.
    muteSwitch.setToggleState(OSHelpers::Layer::isMuted(preset, getLayerIndex()),
                              juce::dontSendNotification);
    soloSwitch.setToggleState(OSHelpers::Layer::isSoloed(preset, getLayerIndex()),
                              juce::dontSendNotification);
    updateState();
}

void PlainLayerTab::refresh() {
    followSwitches();
    repaint();
}

void PlainLayerTab::updateState() {
    // Passing true counts the child components, so a switch does not vanish when the pointer moves
    // from the tab onto it.
    const bool hovered = isLayerTab() && isMouseOver(true);
    muteSwitch.setVisible(isLayerTab() && (hovered || muteSwitch.getToggleState()));
    soloSwitch.setVisible(isLayerTab() && (hovered || soloSwitch.getToggleState()));
    repaint();
}

void PlainLayerTab::updateAlpha() {
    // The layer test has to come before the matrix is indexed, since Main's index is -1.
    const bool off = style == Style::meters && isLayerTab() &&
                     editor.getOS().preset.featureMatrix[at(getLayerIndex())].layerOff != 0;
    setAlpha(off ? dimmedAlpha : 1.0f);
}

void PlainLayerTab::setLevel(float newLevel) {
    if (style != Style::meters)
        return;
    // Repaints only on a change, as meter updates come in a steady stream.
    if (std::abs(newLevel - level) > std::numeric_limits<float>::epsilon()) {
        level = newLevel;
        repaint();
    }
}

void PlainLayerTab::mouseDown(const juce::MouseEvent& event) {
    // Returns before the base class sees the press, so opening the menu does not also click the
    // tab.
    if (isLayerTab() && (event.mods.isRightButtonDown() || event.mods.isCtrlDown())) {
        showMenu();
        return;
    }
    // Shift-click adds to the ordinary press and does not replace it: the base class still gets
    // the event below.
    if (event.mods.isShiftDown() && event.mods.isLeftButtonDown() && onShiftClick)
        onShiftClick();
    LayerTab::mouseDown(event);
}

void PlainLayerTab::mouseEnter(const juce::MouseEvent& event) {
    LayerTab::mouseEnter(event);
    // Besides reading the switches again, this ends in updateState(), which shows or hides them
    // for the new hover state.
    followSwitches();
}

void PlainLayerTab::mouseExit(const juce::MouseEvent& event) {
    LayerTab::mouseExit(event);
    followSwitches();
}

// Call it only on a layer tab, since the index goes straight into the layer array. Copy and Paste
// appear only when both hooks are set, Delete only with its hook and canDelete.
void PlainLayerTab::showMenu() {
    const int layer = getLayerIndex();
    auto& engine = editor.getOS();
    juce::PopupMenu menu;
    if (onCopy && onPaste) {
        menu.addItem(copyItem, "Copy");
        menu.addItem(pasteItem, "Paste", engine.services->layerClipboard.hasLayer);
    }
    if (onDelete && canDelete)
        menu.addItem(deleteItem, "Delete", canDelete());
    juce::PopupMenu names;
    const auto current = engine.preset.layers[at(layer)].properties.name.toString();
    juce::StringArray offered;
    if (getNameMenu) {
        // A chosen id is turned back into a name as offered[id - firstNameItem], so 102 means the
        // third name. That relies on the entries with an id of 0 or more arriving in order,
        // without gaps from 100.
        Kivo::addMenuText(names, getNameMenu(layer), firstNameItem,
                          [&](int id, const juce::String& text) {
                              if (id >= 0)
                                  offered.add(text);
                              return Kivo::MenuEntryOptions{.ticked = text == current};
                          });
        menu.addSubMenu("Name", names);
    }
    // The callback runs after showMenu() has returned, when the tab may already be deleted, hence
    // the safe pointer and the copied list of names. Hooks are tested again because the owner can
    // change them meanwhile.
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this),
                       [tab = SafePointer<PlainLayerTab>(this), offered](int chosen) {
                           if (tab == nullptr || chosen == 0)
                               return;
                           if (chosen == copyItem && tab->onCopy)
                               tab->onCopy();
                           else if (chosen == pasteItem && tab->onPaste)
                               tab->onPaste();
                           else if (chosen == deleteItem && tab->onDelete)
                               tab->onDelete();
                           else if (chosen >= firstNameItem &&
                                    chosen - firstNameItem < offered.size() && tab->onRename)
                               tab->onRename(offered[chosen - firstNameItem]);
                       });
}

void PlainLayerTab::resized() {
    const auto area = getLocalBounds().reduced(switchInset, 0);
    const int top = (getHeight() - switchHeight) / 2;
    // Placed from the right edge: in a tab 100 wide and 30 high, solo starts at x 80 and mute at x
    // 64, both at y 8.
    soloSwitch.setBounds(area.getRight() - switchWidth, top, switchWidth, switchHeight);
    muteSwitch.setBounds(soloSwitch.getX() - switchWidth, top, switchWidth, switchHeight);
}

void PlainLayerTab::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const bool selected = getToggleState();
    const bool asButton = style == Style::plain;
    const float intensity = asButton ? 1.0f : level;
    juce::Colour text, fill;
    if (isLayerTab()) {
        std::tie(text, fill) =
            editor.getLayerColour(getLayerIndex(), asButton, selected, intensity);
    } else {
        // Main has no colour of its own; it is drawn as a layer of the skin's secondary text.
        std::tie(text, fill) =
            Kivo::makeUnitColours(findColour(Kivo::Colour::textSecondary, true), false, asButton,
                                  selected, intensity, Kivo::UnitColourBase::of(*this));
    }
    if (isHighlighted && !selected)
        fill = fill.brighter(0.15f);

    const auto area = getLocalBounds().toFloat();
    g.setColour(fill);
    g.fillRoundedRectangle(area, corner);
    // Tabs that show activity keep their colours for it, so the chosen one is outlined.
    if (selected && style == Style::meters) {
        g.setColour(text);
        // Drawn half a line's width inside the edge, because a stroke is centred on its outline
        // and its outer half would be clipped.
        g.drawRoundedRectangle(area.reduced(selectionWidth / 2), corner, selectionWidth);
    }

    auto textArea = getLocalBounds().reduced(textInset, 0);
    // Mute is the left one of the two switches, so text that ends before it clears both.
    if (muteSwitch.isVisible())
        textArea.setRight(muteSwitch.getX() - switchInset);
    g.setColour(text);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, textHeight));
    g.drawFittedText(getButtonText(), textArea, juce::Justification::centredLeft, 1, 0.8f);
}
