/*
 * Holds one tab for every oscillator slot, built once, and shows those of the slots that the
 * current layer plays. A press on a tab is only reported through `onSelectOscillator`;
 * `selectOscillator()` is what moves the on state. Adding and deleting change the layer's
 * membership in the preset, after which `resized()` reads the slots again and lays out the row. It
 * therefore has to be called after changes of layer or membership, not only after changes of size.
 */
#include "ui/parts/oscillators/GUI_OscHeader.h"

#include "engine/edits/OscillatorEdits.h"
#include "engine/sound/Clipboards.h"
#include "model/preset/Queries.h"
#include "model/tables/OscillatorNames.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/menus/DestinationMenus.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr float cornerSize = 3.0f;
constexpr float iconLeft = 10.0f, iconHalf = 8.5f, iconGap = 3.0f, labelRight = 10.0f;
constexpr float labelHeight = 12.0f;

GeneratorClipboard& clipboardOf(EditorContext& editor) {
    return editor.getGeneratorClipboard();
}

} // namespace

// A button ----------------------------------------------------------------------------------------

GUI_OscHeader::GUI_OscButton::GUI_OscButton(EditorContext& context, int oscillator)
    : GUI_FX_Toggle({}), editor(context), slot(oscillator), watches(context) {
    // The on state marks the selected slot and is set from outside, so a click must not flip it.
    setClickingTogglesState(false);
    // One transparent pixel that ignores the mouse: it neither shows nor takes clicks meant for
    // the tab, but it stays a visible component in JUCE's sense, as a hidden one could not take
    // the focus.
    menu.setSize(1, 1);
    menu.setAlpha(0.0f);
    menu.setInterceptsMouseClicks(false, false);
    menu.setTitle("oscillator menu");
    // It is reached by the keyboard for the menu; a ring round its one pixel would only show as a
    // stray mark in the corner of the tab whenever a click hands the focus on to it.
    menu.getProperties().set("enableFocusHighlighter", false);
    menu.onClick = [this] {
        if (onMenu)
            onMenu();
    };
    addAndMakeVisible(menu);

    auto& record = editor.image().oscillators[size_t(slot)];
    watches.watch({Kivo::BoundField(record.solo), Kivo::BoundField(record.mute)},
                  [this] { repaint(); });
    // A new name needs the button text set as well, because `getLabel()` reads the text and not
    // the preset; solo and mute are read while painting, so a repaint is enough for them.
    watches.watch(Kivo::BoundField(editor.image().oscillatorNames[size_t(slot)].path), [this] {
        setButtonText(OSHelpers::OSC::getDisplayName(editor.image(), slot));
        repaint();
    });
    setButtonText(OSHelpers::OSC::getDisplayName(editor.image(), slot));
}

// At 59 pixels wide the tab of slot 4 reads "5"; from 60 on it reads its name.
juce::String GUI_OscHeader::GUI_OscButton::getLabel() const {
    // A type that no version writes has no name: the number still tells the tab apart.
    const bool named = getWidth() >= narrowWidth && getButtonText().isNotEmpty();
    return named ? getButtonText() : juce::String(slot + 1);
}

void GUI_OscHeader::GUI_OscButton::mouseDown(const juce::MouseEvent& event) {
    GUI_FX_Toggle::mouseDown(event);
    if (onMouseDown)
        onMouseDown(event);
}

void GUI_OscHeader::GUI_OscButton::paintButton(juce::Graphics& g, bool, bool) {
    const auto bounds = getLocalBounds().toFloat();
    // Only tabs that are off are filled. The selected one lets the background behind it show
    // through.
    if (!getToggleState())
        Kivo::fillRoundedRectangle(g, findColour(Kivo::Colour::containerBG, true), bounds,
                                   cornerSize);
    const float height = bounds.getHeight();
    // The icon is a square of at most 17 pixels, centred in the height: a height of 30 gives an
    // inset of 6.5. At 17 or less the inset is 0 and the icon takes the full height.
    const float inset = std::max(height * 0.5f - iconHalf, 0.0f);
    const auto iconArea =
        juce::Rectangle<float>(iconLeft, inset, height - 2 * inset, height - 2 * inset);
    const auto text = findColour(Kivo::Colour::text, true);
    const auto& preset = editor.image();
    const auto& record = preset.oscillators[size_t(slot)];
    // This colour serves both the icon and the label, so muting dims the two together.
    g.setColour(record.mute != 0 ? text.withMultipliedAlpha(0.5f) : text);
    // A type beyond the known ones gets no icon, but the space for it stays and the label does not
    // move.
    if (int(record.type) < Kivo::numOscillatorTypes)
        g.fillPath(OSHelpers::OSC::getTypeIcon(preset, slot, iconArea));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::semiBold, labelHeight));
    // With the 17 pixel icon the label starts at 10 + 17 + 3 = 30 and leaves 10 free on the right,
    // so a tab of 40 or less has no room for it. The `max` keeps the width from going negative
    // there.
    const float left = iconArea.getRight() + iconGap;
    g.drawText(Kivo::drawableText(getLabel()),
               juce::Rectangle<float>(
                   left, 0.0f, std::max(bounds.getWidth() - left - labelRight, 0.0f), height),
               juce::Justification::centredLeft, true);
    if (record.solo != 0) {
        // A soloed slot shows the solo colour as a thin rule under its label.
        g.setColour(findColour(Kivo::Colour::orange, true));
        g.fillRect(juce::Rectangle<float>(
            left, height - 3.0f, std::max(bounds.getWidth() - left - labelRight, 0.0f), 1.5f));
    }
}

// The header --------------------------------------------------------------------------------------

GUI_OscHeader::GUI_OscHeader(EditorContext& context, std::unique_ptr<juce::Button> add)
    : editor(context), addButton(std::move(add)) {
    setName("oscHeader");
    setTitle("oscillator header");
    setDescription("oscillator header");
    // The position in `buttons` equals the slot number, and `resized()` relies on that. The
    // handlers can hold a reference to their button because the vector stores pointers: when it
    // grows, the pointers move and the buttons stay where they are.
    for (int slot = 0; slot < Kivo::numOscillators; ++slot) {
        auto& button = *buttons.emplace_back(std::make_unique<GUI_OscButton>(editor, slot));
        button.onMouseDown = [this, &button, slot](const juce::MouseEvent& event) {
            // Control held counts as the right button here too, as it does on other systems.
            if (event.mods.isPopupMenu() || event.mods.isCtrlDown()) {
                showMenu(&button, slot);
                return;
            }
            // Selection happens on the press, not on the release.
            select(slot, false);
            resized();
        };
        button.onMenu = [this, &button, slot] { showMenu(&button, slot); };
        button.setToggleState(slot == 0, juce::dontSendNotification);
        addAndMakeVisible(button);
    }
    addButton->setComponentID("add");
    addButton->setButtonText("Add Oscillator");
    addButton->setTitle("Add Oscillator");
    addButton->onClick = [this] {
        addClicked(juce::ModifierKeys::getCurrentModifiers().isShiftDown());
    };
    addAndMakeVisible(*addButton);
}

GUI_OscHeader::~GUI_OscHeader() {
    addButton.reset();
    while (!buttons.empty())
        buttons.pop_back();
}

// The on state is left alone, so the caller has to select a slot of the new layer itself.
void GUI_OscHeader::setLayer(int index) {
    layer = index;
    resized();
}

// Sends no notification, so setting the state does not act like a click. A slot without a button
// turns all tabs off.
void GUI_OscHeader::selectOscillator(int slot) {
    for (auto& button : buttons)
        button->setToggleState(button->getSlot() == slot, juce::dontSendNotification);
}

// Reads the on state alone, so the answer can be a tab that is hidden because the current layer
// does not play its slot.
int GUI_OscHeader::getSelectedOsc() const {
    for (const auto& button : buttons)
        if (button->getToggleState())
            return button->getSlot();
    return -1;
}

// Entries past the last button are null.
std::array<GUI_OscHeader::GUI_OscButton*, 64> GUI_OscHeader::getButtons() const {
    std::array<GUI_OscButton*, 64> all{};
    for (size_t i = 0; i < buttons.size(); ++i)
        all[i] = buttons[i].get();
    return all;
}

void GUI_OscHeader::select(int slot, bool refresh) {
    if (onSelectOscillator)
        onSelectOscillator(slot, refresh);
}

void GUI_OscHeader::resized() {
    // Everything is hidden first, so that slots which have left the layer disappear.
    for (auto& button : buttons)
        button->setVisible(false);
    juce::FlexBox row;
    const float height = float(getHeight());
    const auto& preset = editor.image();
    for (const int slot : OSHelpers::Layer::getOscillators(preset, layer)) {
        auto& button = *buttons[size_t(slot)];
        button.setVisible(true);
        button.setButtonText(OSHelpers::OSC::getDisplayName(preset, slot));
        button.repaint();
        // Tabs want 200 pixels and shrink evenly when there is less. Three tabs in a row 400 wide
        // and 30 high share 400 - 3 * 3 - 30 = 361, about 120 each.
        row.items.add(juce::FlexItem(button)
                          .withWidth(float(buttonWidth))
                          .withHeight(height)
                          .withFlex(1.0f)
                          .withMinWidth(float(minimumWidth))
                          .withMaxWidth(float(buttonWidth)));
        // A fixed gap follows each tab, the last one too, which separates it from the add button.
        row.items.add(juce::FlexItem(float(spacing), height).withFlex(0.0f, 0.0f));
    }
    // The tabs give way before the add button does, so that it stays whole.
    row.items.add(juce::FlexItem(*addButton)
                      .withWidth(height)
                      .withHeight(height)
                      .withFlex(1.0f)
                      .withMinWidth(height)
                      .withMaxWidth(height));
    row.performLayout(getLocalBounds().toFloat());
}

// The menus ---------------------------------------------------------------------------------------

juce::PopupMenu GUI_OscHeader::buildMenu(int slot) {
    const auto& preset = editor.image();
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    menu.addItem(copyItem, "Copy");
    menu.addItem(pasteItem, "Paste", clipboardOf(editor).valid);
    menu.addSeparator();
    // Needs two oscillators, so this item can not empty the layer.
    menu.addItem(deleteItem, "Delete", OSHelpers::Layer::getOscillators(preset, layer).size() >= 2);
    menu.addSeparator();
    juce::PopupMenu destinations;
    OSHelpers::OSC::buildOSCDestMenu(editor, destinations, slot);
    menu.addSubMenu("Destinations", destinations);
    return menu;
}

void GUI_OscHeader::showMenu(juce::Component* target, int slot) {
    auto menu = buildMenu(slot);
    auto* parent = findParentComponentOfClass<juce::AudioProcessorEditor>();
    // The deletion check dismisses the menu if the tab it belongs to is deleted while it is open.
    auto options =
        juce::PopupMenu::Options().withTargetComponent(target).withDeletionCheck(*target);
    if (parent != nullptr)
        options = options.withParentComponent(parent);
    // The answer comes later, when the header may already be gone, hence the safe pointer.
    menu.showMenuAsync(options, [header = SafePointer<GUI_OscHeader>(this), slot](int chosen) {
        if (header != nullptr)
            header->runMenuItem(slot, chosen);
    });
}

void GUI_OscHeader::runMenuItem(int slot, int item) {
    switch (item) {
    case copyItem:
        copy(slot);
        break;
    case pasteItem:
        paste(slot);
        break;
    case deleteItem:
        remove(slot);
        break;
    // Covers 0, which JUCE reports when the menu is dismissed without a choice.
    default:
        break;
    }
}

void GUI_OscHeader::copy(int slot) {
    clipboardOf(editor).copy(editor.image(), slot);
}

void GUI_OscHeader::paste(int slot) {
    // Tested again although the menu greys the item out, because `runMenuItem()` can be called
    // without the menu.
    if (!clipboardOf(editor).valid)
        return;
    OSHelpers::OSC::pasteOscillator(editor.getOS(), slot);
    // The paste goes to the sound directly, so the views and the direct memory are refreshed here
    // and the undo snapshot is requested after them.
    editor.refreshAll();
    editor.getDirectMemory().refreshAll();
    editor.requestUndoSnapshot(false);
}

void GUI_OscHeader::remove(int slot) {
    // Noted before the edit, so that the comparison below does not depend on what the refresh does
    // to the tabs.
    const int selected = getSelectedOsc();
    OSHelpers::OSC::setOscillatorMembership(editor, layer, slot, false);
    resized();
    editor.refreshAll();
    // Deleting the selected slot moves the selection to the first one left in the layer. Deleting
    // another slot keeps the selection.
    if (slot == selected) {
        const auto left = OSHelpers::Layer::getOscillators(editor.image(), layer);
        if (!left.empty())
            select(left.front(), false);
    }
}

juce::PopupMenu GUI_OscHeader::buildShiftAddMenu() {
    const auto& preset = editor.image();
    const auto inLayer = OSHelpers::Layer::getOscillators(preset, layer);
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    // The id is slot + 1 because 0 stands for a dismissed menu: slot 0 gets id 1, and the answer
    // handler subtracts the 1 again.
    for (const int slot : OSHelpers::OSC::getUsedOscillators(preset))
        if (std::ranges::find(inLayer, slot) == inLayer.end())
            menu.addItem(slot + 1, "Add " + OSHelpers::OSC::getOscillatorName(preset, slot));
    return menu;
}

void GUI_OscHeader::addClicked(bool withShift) {
    const auto& preset = editor.image();
    if (withShift) {
        auto options = juce::PopupMenu::Options().withTargetComponent(addButton.get());
        if (auto* parent = findParentComponentOfClass<juce::AudioProcessorEditor>())
            options = options.withParentComponent(parent);
        buildShiftAddMenu().showMenuAsync(options,
                                          [header = SafePointer<GUI_OscHeader>(this)](int chosen) {
                                              if (header != nullptr && chosen > 0)
                                                  header->addFromOtherLayer(chosen - 1);
                                          });
        return;
    }
    const auto free = OSHelpers::OSC::getFreeOscillators(preset);
    // With all slots in use a plain click does nothing.
    if (free.empty())
        return;
    const int slot = free.front();
    OSHelpers::OSC::setOscillatorMembership(editor, layer, slot, true);
    resized();
    editor.refreshAll();
    // The slot may have been shown before it was freed, so its panel is asked to read the values
    // again.
    select(slot, true);
}

void GUI_OscHeader::addFromOtherLayer(int slot) {
    if (slot < 0 || slot >= Kivo::numOscillators)
        return;
    // The slot itself joins this layer and nothing is copied, so later edits to it are heard in
    // each layer that plays it. Its values do not change here, and the selection below asks for no
    // new reading.
    OSHelpers::OSC::setOscillatorMembership(editor, layer, slot, true);
    editor.refreshAll();
    select(slot, false);
    resized();
}
