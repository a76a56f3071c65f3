/*
 * Draws one tab of the layer bar and turns mouse and menu input on it into layer actions.
 * setLayerIndex sets watches on the preset, and these lead to refresh, which picks the thumbnail,
 * or to followSwitches, which copies mute and solo and lets updateState decide which switches
 * show. Mute and solo clicks go to LayerTabActions, while copy, paste, delete and rename leave
 * through callbacks set from outside. Painting and layout share getThumbnailArea and getTextArea,
 * so a change of geometry there moves both. A small button with a plus sign closes the code.
 */
#include "ui/pages/layers/GUI_LayerButton.h"
#include "engine/sound/Clipboards.h"

#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "services/DisplayTexts.h"
#include "services/images/SvgIcons.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/layertabs/LayerTabActions.h"
#include "ui/editor/menus/DestinationMenus.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"
#include "ui/widgets/menus/MenuText.h"

namespace {

constexpr float corner = 3.0f;
constexpr int cardTop = 32;         ///< the lighter part of an unselected plain tab
constexpr float lowerShade = 0.3f;  ///< black over the lower part
constexpr int switchInset = 5;      ///< around the switches
constexpr int switchRoom = 25;      ///< of the height, that the switches leave free
constexpr int thumbnailHeight = 15; ///< the strip of the pattern or oscillator thumbnail
constexpr int meterStrip = 4;       ///< the coloured strip of the meters style
constexpr int labelInset = 10;      ///< left and right of the label row
constexpr float labelRowHeight = 17.0f;
constexpr int iconSide = 17, iconInset = 2, iconGap = 3, textGap = 3;
constexpr float textHeight = 12.0f;
constexpr int textWeight = 600;
constexpr float narrowestText = 0.8f; ///< of the letters' width, where a name still reads well
constexpr float addTextHeight = 14.0f;
constexpr int addTextWeight = 500;

/// The colour that the icons are drawn in, replaced by the colour they are shown in.
const juce::Colour iconInk(0xFFACBDD5);

// The ids start at 1 because a popup menu reports 0 when it is dismissed. A name's id is
// firstNameItem plus its place in the list of offered names.
enum MenuItem { copyItem = 1, pasteItem, deleteItem, firstNameItem = 100, firstDestItem = 1000 };

// A negative index would turn into a huge number here, so the callers test isLayerTab or the sign
// of the index first.
size_t at(int layer) {
    return static_cast<size_t>(layer);
}

juce::String iconFileOf(const juce::String& id) {
    return "svg/layer-icons/" + Kivo::getScopeIconName(id.toLowerCase()) + ".svg";
}

std::unique_ptr<juce::Drawable> makeIcon(const juce::String& id, juce::Colour colour) {
    auto icon = Kivo::createAssetDrawable(iconFileOf(id));
    // Swaps one exact colour, so parts of a drawing in another ink keep theirs. A missing drawable
    // is passed on as null, which leaves the menu item without a picture.
    if (icon != nullptr)
        icon->replaceColour(iconInk, colour);
    return icon;
}

} // namespace

GUI_LayerButton::GUI_LayerButton(EditorContext& context, Style tabStyle)
    : LayerTab("layer"), editor(context), style(tabStyle), watches(context) {
    setWantsKeyboardFocus(false);
    setFocusContainerType(FocusContainerType::focusContainer);
    // The tab does not select itself on a click; the toggle state is set from outside, as
    // GUI_Layer::selectLayer does for its bar.
    setClickingTogglesState(false);
    getNameMenu = [](int layer) {
        return Kivo::getLayerCategoryMenu(Kivo::getDefaultLayerName(layer));
    };
    // The switches show the preset's state, which followSwitches sets, so a click must not toggle
    // them directly. They are added hidden, and updateState brings them up.
    for (auto* toggle : {&muteSwitch, &soloSwitch}) {
        toggle->setAccessible(false);
        toggle->setClickingTogglesState(false);
        addChildComponent(*toggle);
    }
    muteSwitch.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        if (isLayerTab())
            LayerTabActions::clickMute(editor, getLayerIndex(), keys);
    };
    soloSwitch.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        if (isLayerTab())
            LayerTabActions::clickSolo(editor, getLayerIndex(), keys);
    };
    // Fully transparent and closed to the mouse, so a click on its pixel reaches the tab behind
    // it. The title is what assistive software can read out.
    menuButton.setAlpha(0.0f);
    menuButton.setInterceptsMouseClicks(false, false);
    menuButton.setTitle("layer menu");
    // It is reached by the keyboard for the menu; a ring round its one pixel would only show as a
    // stray mark in the corner of the tab whenever a click hands the focus on to it.
    menuButton.getProperties().set("enableFocusHighlighter", false);
    menuButton.onClick = [this] {
        if (isLayerTab())
            showMenu();
    };
    addAndMakeVisible(menuButton);
    menuButton.setBounds(0, 0, 1, 1);

    // Both thumbnails let the mouse through, so a click on them counts as a click on the tab.
    arpThumbnail.setInterceptsMouseClicks(false, false);
    addChildComponent(arpThumbnail);
    // The 0 is just a starting index; refreshThumbnails sets the real oscillator before it makes
    // the viewer visible.
    oscThumbnail = std::make_unique<GUI_OSCViewer>(editor, 0);
    oscThumbnail->setShowLivePlayback(true);
    oscThumbnail->setShowDetails(false);
    oscThumbnail->setBackgroundColourId(-1);
    oscThumbnail->setInterceptsMouseClicks(false, false);
    oscThumbnail->setWantsKeyboardFocus(false);
    oscThumbnail->setAccessible(false);
    addChildComponent(*oscThumbnail);
    // The second argument also brings in the mouse events of nested children, so movement over the
    // switches is heard too.
    addMouseListener(&hover, true);
}

GUI_LayerButton::~GUI_LayerButton() {
    // The Component base holds a raw pointer to the listener, so it is taken off before the base
    // is torn down.
    removeMouseListener(&hover);
}

void GUI_LayerButton::setLayerIndex(int index) {
    LayerTab::setLayerIndex(index);
    // A tab can be given another layer. Without this the callbacks for the former layer's fields
    // would stay active beside the new ones.
    watches.clear();
    auto& preset = editor.image();
    const auto watch = [this](Kivo::BoundField field, std::function<void()> then) {
        watches.watch(field, std::move(then));
    };
    // The preset's own arpeggiator is watched for Main and for layers alike, because it takes the
    // place of a layer's arpeggiator in the thumbnail.
    watch(Kivo::BoundField(preset.arp.enabled), [this] { refresh(); });
    watch(Kivo::BoundField(preset.arp.mode), [this] { refresh(); });
    if (isLayerTab()) {
        auto& layer = preset.layers[at(index)];
        watch(Kivo::BoundField(layer.arp.enabled), [this] { refresh(); });
        watch(Kivo::BoundField(layer.arp.mode), [this] { refresh(); });
        watch(Kivo::BoundField(layer.properties.mute), [this] { followSwitches(); });
        // One mask holds the solo state of the layers together, so a tab also hears of changes
        // made for another layer and simply reads its own state again.
        watch(Kivo::BoundField::block(preset.properties.layerSoloMask),
              [this] { followSwitches(); });
    }
    refresh();
}

void GUI_LayerButton::followSwitches() {
    if (isLayerTab()) {
        const auto& preset = editor.image();
        muteSwitch.setToggleState(OSHelpers::Layer::isMuted(preset, getLayerIndex()),
                                  juce::dontSendNotification);
        soloSwitch.setToggleState(OSHelpers::Layer::isSoloed(preset, getLayerIndex()),
                                  juce::dontSendNotification);
    }
    // Needed for Main too: updateState is what hides the switches when the tab stands for no
    // layer.
    updateState();
}

void GUI_LayerButton::refresh() {
    refreshThumbnails();
    followSwitches();
    repaint();
}

void GUI_LayerButton::refreshThumbnails() {
    auto& preset = editor.image();
    const bool presetArp = preset.arp.enabled != 0;
    const ARP_PRESET* arp = nullptr;
    const ARP_PATTERN_PRESET* pattern = nullptr;
    const SEQUENCE_PRESET* sequence = nullptr;
    // Fills the record and one of the two sources. In sequence mode the notes are set and the
    // pattern stays null; in the other modes it is the reverse.
    const auto choose = [&](const ARP_PRESET& record, const ARP_PATTERN_PRESET& steps,
                            const SEQUENCE_PRESET& notes) {
        arp = &record;
        if (record.mode == Kivo::ArpMode::sequence)
            sequence = &notes;
        else
            pattern = &steps;
    };
    // The preset's arpeggiator wins over the layer's. On Main with the preset's switched off,
    // neither branch runs and the thumbnail receives three null pointers.
    if (presetArp)
        choose(preset.arp, preset.arpPattern, preset.sequence);
    else if (isLayerTab()) {
        const auto& layer = preset.layers[at(getLayerIndex())];
        choose(layer.arp, layer.arpPattern, layer.sequence);
    }
    arpThumbnail.setPattern(arp, pattern, sequence, presetArp ? 1 : 0);
    const bool showsArp =
        presetArp || (isLayerTab() && preset.layers[at(getLayerIndex())].arp.enabled != 0);
    // A layer tab overrides the thumbnail's green with the colour of its key zone. Main drops that
    // override, so a tab that was a layer before does not keep the old zone's colour.
    if (isLayerTab())
        arpThumbnail.setColour(Kivo::Colour::green,
                               Kivo::layerColourOf(preset.layers[at(getLayerIndex())].keyZone));
    else
        arpThumbnail.removeColour(Kivo::Colour::green);
    arpThumbnail.setVisible(showsArp);

    const auto oscillators = isLayerTab()
                                 ? OSHelpers::Layer::getOscillators(preset, getLayerIndex())
                                 : std::vector<int>{};
    // The layer's first oscillator stands for the layer. With none, the viewer keeps its former
    // index, which does no harm to the display because it is hidden below.
    if (!oscillators.empty()) {
        oscThumbnail->setOscIndex(oscillators.front());
        oscThumbnail->setLayerIndex(getLayerIndex());
    }
    // At most one thumbnail is visible, since both occupy the same area; the arpeggiator goes
    // first.
    oscThumbnail->setVisible(!oscillators.empty() && !showsArp);
}

void GUI_LayerButton::setPlayPosition(float position) {
    arpThumbnail.setPlayPosition(position);
}

void GUI_LayerButton::updateState() {
    // Counting the children as part of the tab keeps a switch from vanishing when the pointer
    // moves onto it.
    const bool hovered = isLayerTab() && isMouseOver(true);
    // A switch that is on stays in view without the pointer, so a muted or soloed layer can be
    // recognised at any time. Visibility also matters to getTextArea, which gives up room for a
    // visible switch.
    muteSwitch.setVisible(isLayerTab() && (hovered || muteSwitch.getToggleState()));
    soloSwitch.setVisible(isLayerTab() && (hovered || soloSwitch.getToggleState()));
    repaint();
}

void GUI_LayerButton::updateAlpha() {
    if (oscThumbnail->isVisible())
        oscThumbnail->updateVisibleView();
    // Dimming applies to layer tabs in the meters style; a plain tab and Main stay fully opaque
    // even when the layer is off.
    const bool off = style == Style::meters && isLayerTab() &&
                     editor.image().featureMatrix[at(getLayerIndex())].layerOff != 0;
    setAlpha(off ? dimmedAlpha : 1.0f);
}

void GUI_LayerButton::setLevel(float newLevel) {
    if (style != Style::meters)
        return;
    // The approximate comparison is used for two finite levels. Otherwise plain inequality
    // decides: minus infinity after minus infinity causes no repaint, and minus infinity after -20
    // does.
    const bool changed = std::isfinite(newLevel) && std::isfinite(level)
                             ? !juce::approximatelyEqual(newLevel, level)
                             : newLevel != level;
    if (changed) {
        level = newLevel;
        repaint();
    }
}

void GUI_LayerButton::mouseDown(const juce::MouseEvent& event) {
    // The menu click ends here and does not reach LayerTab. On Main there is no layer menu, so the
    // same click falls through to the handling below.
    if (isLayerTab() && (event.mods.isRightButtonDown() || event.mods.isCtrlDown())) {
        showMenu();
        return;
    }
    // Shift with the left button runs its callback in addition to the normal click, not in place
    // of it.
    if (event.mods.isShiftDown() && event.mods.isLeftButtonDown() && onShiftClick)
        onShiftClick();
    LayerTab::mouseDown(event);
}

juce::String GUI_LayerButton::getIconId() const {
    if (!isLayerTab())
        return "main";
    // A layer's stored name doubles as the id of its icon, so renaming a layer changes its picture
    // as well.
    return editor.image().layers[at(getLayerIndex())].properties.name.toString();
}

juce::Colour GUI_LayerButton::getMainColour() const {
    return findColour(Kivo::Colour::green, true);
}

// Builds the submenu and fills offered with the names in id order. The tokens a, -, b give ids 100
// and 101 and the list a, b, because separators and column breaks take neither an id nor a place.
juce::PopupMenu GUI_LayerButton::buildNameMenu(juce::StringArray& offered) const {
    juce::PopupMenu names;
    const int layer = getLayerIndex();
    if (layer < 0 || !getNameMenu)
        return names;
    const auto current = getIconId();
    const auto ticked = Kivo::layerColourOf(editor.image().layers[at(layer)].keyZone);
    const auto plain = getLookAndFeel().findColour(juce::PopupMenu::textColourId);
    for (const auto& token : Kivo::tokeniseMenuText(getNameMenu(layer))) {
        if (token == "-") {
            names.addSeparator();
        } else if (token == "^") {
            names.addColumnBreak();
        } else if (token.isNotEmpty()) {
            const bool isCurrent = token == current;
            juce::PopupMenu::Item item(Kivo::getLayerIconName(token));
            // The id is taken from the list's size before the token is added; adding first would
            // shift each id by one against the list.
            item.itemID = firstNameItem + offered.size();
            item.isTicked = isCurrent;
            item.image = makeIcon(token, isCurrent ? ticked : plain);
            names.addItem(std::move(item));
            // The raw token is kept, not the text shown in the menu, since onRename receives it
            // and buildNameMenu compares it with the current name.
            offered.add(token);
        }
    }
    return names;
}

void GUI_LayerButton::showMenu(juce::Component* parent) {
    const int layer = getLayerIndex();
    if (layer < 0)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    // Copy and Paste appear when both callbacks are set. Paste is greyed out while the clipboard
    // holds no layer.
    if (onCopy && onPaste) {
        menu.addItem(copyItem, "Copy");
        menu.addItem(pasteItem, "Paste", editor.getLayerClipboard().hasLayer);
        menu.addSeparator();
    }
    // Greyed out unless there is a delete callback and canDelete is set and agrees.
    menu.addItem(deleteItem, "Delete", onDelete && canDelete && canDelete());

    juce::StringArray offered;
    menu.addSubMenu("Name", buildNameMenu(offered));

    juce::PopupMenu destinations;
    OSHelpers::Layer::buildLayerDestMenu(editor, destinations, layer);
    menu.addSubMenu("Destination", destinations);

    // The menu runs asynchronously and showMenu returns at once. The callback therefore holds its
    // own copy of the offered names and a SafePointer, as the tab may be gone by the time an item
    // is chosen.
    menu.showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(this).withParentComponent(
            parent != nullptr ? parent : findParentComponentOfClass<juce::AudioProcessorEditor>()),
        [tab = SafePointer<GUI_LayerButton>(this), offered](int chosen) {
            if (tab == nullptr || chosen == 0)
                return;
            if (chosen == copyItem && tab->onCopy)
                tab->onCopy();
            else if (chosen == pasteItem && tab->onPaste)
                tab->onPaste();
            else if (chosen == deleteItem && tab->onDelete)
                tab->onDelete();
            else if (chosen >= firstNameItem && chosen - firstNameItem < offered.size() &&
                     tab->onRename)
                tab->onRename(offered[chosen - firstNameItem]);
        });
}

// The strip along the bottom edge, clear of the coloured strip in the meters style. A tab of 100
// by 40 gives x 4, y 25, width 96 and height 15 there, and x 0 with width 100 in the plain style.
// A tab lower than 15 is taken up by the strip completely.
juce::Rectangle<int> GUI_LayerButton::getThumbnailArea() const {
    const auto bounds = getLocalBounds();
    const int height = std::min(bounds.getHeight(), thumbnailHeight);
    const int inset = style == Style::meters ? meterStrip : 0;
    return {bounds.getX() + inset, bounds.getBottom() - height,
            std::max(0, bounds.getWidth() - inset), height};
}

void GUI_LayerButton::resized() {
    auto area = getLocalBounds().reduced(switchInset);
    // In a tab of 100 by 40 the side is 40 - 25 = 15: solo spans x 80 to 95 and mute, one pixel
    // further left, 64 to 79. At a height of 25 or less the switches shrink to nothing.
    const int side = std::max(0, getHeight() - switchRoom);
    const auto square = [&] {
        const int width = std::min(area.getWidth(), side);
        return juce::Rectangle<int>(area.getRight() - width, area.getY(), width,
                                    std::min(area.getHeight(), side));
    };
    soloSwitch.setBounds(square());
    // Solo's room is taken away whether or not it is visible, so mute keeps its place when solo
    // comes and goes.
    area.removeFromRight(soloSwitch.getWidth() + 1);
    muteSwitch.setBounds(square());
    arpThumbnail.setBounds(getThumbnailArea());
    oscThumbnail->setBounds(getThumbnailArea());
}

// The room for the name, between the icon and the leftmost visible switch. In a plain tab of 100
// by 40 it runs from 10 + 17 + 3 = 30 to 90. Solo at x 80 moves the right end to 77, and mute at
// 64 moves it to 61, leaving 31. The width never drops below zero.
juce::Rectangle<int> GUI_LayerButton::getTextArea() const {
    const int offset = style == Style::meters ? meterStrip : 0;
    const int rowTop = getThumbnailArea().getY() / 2 - 8;
    const int inner = std::max(0, getWidth() - 2 * labelInset - offset);
    const int iconRight = labelInset + offset + std::min(inner, iconSide);
    const int left = iconRight + std::min(textGap, inner - (iconRight - labelInset - offset));
    int right = labelInset + offset + inner;
    for (const auto* toggle : {&soloSwitch, &muteSwitch})
        if (toggle->isVisible() && toggle->getX() - iconGap < right)
            right = toggle->getX() - iconGap;
    return {left, rowTop, std::max(0, right - left), static_cast<int>(labelRowHeight)};
}

juce::Font GUI_LayerButton::getLabelFont() const {
    const auto font = Kivo::getFontFor(*this, textWeight, textHeight);
    const float width = juce::GlyphArrangement::getStringWidth(font, getButtonText());
    const auto room = static_cast<float>(getTextArea().getWidth());
    // The second test keeps an empty name away from the division below.
    if (width <= room || width <= 0.0f)
        return font;
    // Squeezes the letters down to a limit: a name 50 wide in a room of 47 is scaled to 0.94,
    // while one 80 wide would need about 0.59 and stops at 0.8. What still does not fit is not
    // given an ellipsis when drawn.
    return font.withHorizontalScale(std::max(narrowestText, room / width));
}

void GUI_LayerButton::paintLabelRow(juce::Graphics& g, juce::Colour iconColour,
                                    juce::Colour textColour, int offset) {
    const float area = static_cast<float>(getThumbnailArea().getY());
    const float rowTop = area / 2.0f - labelRowHeight / 2.0f;
    const int inner = std::max(0, getWidth() - 2 * labelInset - offset);
    const juce::Rectangle<float> iconBox(static_cast<float>(labelInset + offset), rowTop,
                                         static_cast<float>(std::min(inner, iconSide)),
                                         labelRowHeight);
    // Without an icon the name keeps its position, because getTextArea reserves the icon's room
    // regardless.
    if (!iconBox.isEmpty() && Kivo::hasLayerIcon(getIconId())) {
        const auto& outline = Kivo::getAssetSvgIcon(
            "layer-icons/" + Kivo::getScopeIconName(getIconId().toLowerCase()),
            juce::RectanglePlacement::centred, iconBox.reduced(static_cast<float>(iconInset)));
        g.setColour(iconColour);
        g.fillPath(outline);
    }
    // Takes the horizontal extent from getTextArea but replaces its whole-pixel top with the
    // fractional one used for the icon, so both sit on the same row.
    auto text = getTextArea().toFloat().withY(rowTop).withHeight(labelRowHeight);
    g.setColour(textColour);
    g.setFont(getLabelFont());
    g.drawText(getButtonText(), text, juce::Justification::centredLeft, false);
}

void GUI_LayerButton::paintButton(juce::Graphics& g, bool, bool) {
    const bool on = getToggleState();
    const auto bounds = getLocalBounds().toFloat();
    const auto background = findColour(Kivo::Colour::containerBG, true);
    const int layer = getLayerIndex();
    if (style == Style::plain) {
        // A selected plain tab paints no background, so whatever lies behind it shows through. An
        // unselected one is drawn in two parts: at a height of 40, the upper 32 pixels in the
        // background colour and the lower 8 darkened.
        if (!on) {
            const auto top = bounds.withHeight(std::min(bounds.getHeight(), float(cardTop)));
            Kivo::drawRoundedRectangle(g, background, Kivo::CornerMask::top,
                                       juce::Colours::transparentBlack, top, corner, 1.0f);
            Kivo::drawRoundedRectangle(
                g, background.overlaidWith(juce::Colours::black.withAlpha(lowerShade)),
                Kivo::CornerMask::bottom, juce::Colours::transparentBlack,
                bounds.withTop(top.getBottom()), corner, 1.0f);
        }
        const auto icon =
            isLayerTab() ? editor.getLayerColour(layer, true, on, 1.0f).second : getMainColour();
        // The name takes on the icon's colour when the tab is selected and the ordinary text
        // colour otherwise.
        const auto text = on ? icon : findColour(Kivo::Colour::text, true);
        paintLabelRow(g, icon, text, 0);
    } else {
        // The card ends where the thumbnail begins, leaving that strip without a background of its
        // own.
        Kivo::drawRoundedRectangle(g, findColour(Kivo::Colour::containerFG, true),
                                   Kivo::CornerMask::all, juce::Colours::transparentBlack,
                                   bounds.withBottom(float(getThumbnailArea().getY())), corner,
                                   1.0f);
        // The level goes into the colour lookup, which is why setLevel has to repaint. True stands
        // where the plain style passes the toggle state, so selection does not change the look of
        // this style.
        const auto colour =
            isLayerTab() ? editor.getLayerColour(layer, false, true, level).first : getMainColour();
        Kivo::drawRoundedRectangle(g, colour, Kivo::CornerMask::left,
                                   juce::Colours::transparentBlack,
                                   bounds.withWidth(float(meterStrip)), corner, 1.0f);
        paintLabelRow(g, colour, colour, meterStrip);
    }
}

// GUI_Layer hands one of these to its OscPanel. It declines keyboard focus, so a click on it does
// not take the focus from another component.
GUI_AddButton::GUI_AddButton() : juce::Button("add") {
    setWantsKeyboardFocus(false);
}

// Both state flags are ignored, so the button looks the same when hovered or pressed.
void GUI_AddButton::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(findColour(Kivo::Colour::textbox, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), corner);
    g.setColour(findColour(Kivo::Colour::text, true));
    g.setFont(Kivo::getFontFor(*this, addTextWeight, addTextHeight));
    g.drawText("+", getLocalBounds(), juce::Justification::centred, false);
}
