/*
 * Fills a combo box from menu text or a value table, translates between stored and displayed
 * texts, and runs the popup. Opening copies the root menu, sets the ticks on the copy and shows it
 * without blocking; the result comes back through popupFinished, which clears the popup state
 * before it selects the item. The wheel skips the popup and steps the selection directly. The
 * accessibility handler listens to the box and can outlive part of it, so the two share a flag
 * that the destructor clears.
 */
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include "ui/graphics/LookAndFeel.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {
namespace {

const juce::Identifier mapToDisplayProperty("mapToDisplay"),
    mapFromDisplayProperty("mapFromDisplay"), drawArrowProperty("drawArrow");

constexpr float smallestWheelDelta = 0.001f;

/// Ticks the sub-menu entries on the way to the first ticked item; true when there is one.
bool tickPathToTickedItem(juce::PopupMenu& menu) {
    // The iterator stays on one level and the function calls itself for each sub-menu, so a parent
    // is ticked only on the way back from a ticked item inside it. The search ends at the first
    // one found.
    for (juce::PopupMenu::MenuItemIterator entries(menu); entries.next();) {
        auto& entry = entries.getItem();
        if (entry.subMenu == nullptr) {
            if (entry.isTicked)
                return true;
        } else if (tickPathToTickedItem(*entry.subMenu)) {
            entry.isTicked = true;
            return true;
        }
    }
    return false;
}

} // namespace

// Presents the box to screen readers as a combo box that expands, opens the popup for both press
// and show-menu actions, and speaks changes of the selection.
class GUI_DropdownMenu::AccessibilityHandler final : public juce::AccessibilityHandler,
                                                     private juce::ComboBox::Listener {
public:
    explicit AccessibilityHandler(GUI_DropdownMenu& owner)
        : juce::AccessibilityHandler(owner, juce::AccessibilityRole::comboBox, actionsFor(owner)),
          dropdown(owner), alive(owner.alive) {
        dropdown.addListener(this);
    }

    // The base class deletes this handler after the drop-down's own destructor has run. The flag
    // is then false, and the listener list of a half-destroyed box must not be touched.
    ~AccessibilityHandler() override {
        if (*alive)
            dropdown.removeListener(this);
    }

    juce::AccessibleState getCurrentState() const override {
        const auto state = juce::AccessibilityHandler::getCurrentState().withExpandable();
        return dropdown.isShowingPopup() ? state.withExpanded() : state.withCollapsed();
    }

    juce::String getTitle() const override {
        // The choice is read before the title: "soft" in a box titled "shape" gives "soft shape".
        return dropdown.getText() + " " + dropdown.getTitle();
    }

private:
    static juce::AccessibilityActions actionsFor(GUI_DropdownMenu& owner) {
        const auto show = [&owner] { owner.showPopup(); };
        return juce::AccessibilityActions()
            .addAction(juce::AccessibilityActionType::press, show)
            .addAction(juce::AccessibilityActionType::showMenu, show);
    }

    void comboBoxChanged(juce::ComboBox*) override {
        // Only a box that holds the keyboard focus, itself or through a child, speaks. Changes to
        // other boxes, such as when many are refreshed at once, stay silent.
        if (dropdown.hasKeyboardFocus(true))
            postAnnouncement(dropdown.getText(), AnnouncementPriority::high);
    }

    GUI_DropdownMenu& dropdown;
    std::shared_ptr<bool> alive;
};

GUI_DropdownMenu::GUI_DropdownMenu(const juce::String& name) : KeyboardAccessible(name) {
    setJustificationType(juce::Justification::centred);
}

GUI_DropdownMenu::~GUI_DropdownMenu() {
    *alive = false;
}

void GUI_DropdownMenu::addItems(const juce::String& itemList, int idToSelect,
                                const OptionsCallback& options) {
    // Ids continue after the items already present, so a box with five items starts the new ones
    // at 6.
    addMenuText(*getRootMenu(), itemList, getNumItems() + 1, options);
    // Id 0 means no selection in the toolkit, so here it can stand for leaving the selection
    // alone.
    if (idToSelect != 0)
        setSelectedId(idToSelect, juce::dontSendNotification);
}

// The toolkit reserves id 0, hence the plus one: value 0 becomes id 1. Values must therefore not
// be negative.
void GUI_DropdownMenu::addTokenItems(std::span<const TokenItem> items) {
    auto& menu = *getRootMenu();
    for (const auto& [text, value] : items) {
        const juce::String token(text);
        // Only "#" is tested as a prefix, and the header loses it. "^" and "-" must be the whole
        // text, so "-12 dB" is still an item.
        if (token.startsWithChar('#'))
            menu.addSectionHeader(token.substring(1));
        else if (token == "^")
            menu.addColumnBreak();
        else if (token == "-")
            menu.addSeparator();
        else
            menu.addItem(value + 1, token);
    }
}

// The stored side is matched without regard to case, the display side exactly. After mapping "Low
// Pass" to "LP", mapToDisplay("lp") gives "Low Pass", but mapFromDisplay("low pass") finds nothing
// and returns its input. A repeated key replaces the earlier entry.
void GUI_DropdownMenu::addValueMapping(const juce::String& displayText,
                                       const juce::String& storedValue) {
    // Read before the insertion below, which makes the map non-empty. The native functions need
    // installing just once, since they look into the maps at each call.
    const bool first = toDisplay.empty();
    toDisplay[storedValue.toLowerCase()] = displayText;
    fromDisplay[displayText] = storedValue;
    if (first)
        addNativeFuncs();
}

// Either pointer may be null, which drops that fallback.
void GUI_DropdownMenu::setSharedMappings(const TextMap* toDisplayMap,
                                         const TextMap* fromDisplayMap) {
    sharedToDisplay = toDisplayMap;
    sharedFromDisplay = fromDisplayMap;
    addNativeFuncs();
}

// Publishes the two mappings as callable properties of the component, so that code without this
// type can use them. The functions capture this, so a copy taken from the properties must not be
// called once the box is gone. A call without arguments maps the empty text.
void GUI_DropdownMenu::addNativeFuncs() {
    const auto native = [this](auto map) {
        return juce::var::NativeFunction([this, map](const juce::var::NativeFunctionArgs& args) {
            const auto text = args.numArguments > 0 ? args.arguments[0].toString() : juce::String();
            return juce::var((this->*map)(text));
        });
    };
    getProperties().set(mapToDisplayProperty, native(&GUI_DropdownMenu::mapToDisplay));
    getProperties().set(mapFromDisplayProperty, native(&GUI_DropdownMenu::mapFromDisplay));
}

// The box's own map wins over the shared one. A text in neither comes back lower-cased, because
// the key itself is returned.
juce::String GUI_DropdownMenu::mapToDisplay(const juce::String& storedValue) const {
    const auto key = storedValue.toLowerCase();
    if (const auto found = toDisplay.find(key); found != toDisplay.end())
        return found->second;
    if (sharedToDisplay != nullptr)
        if (const auto found = sharedToDisplay->find(key); found != sharedToDisplay->end())
            return found->second;
    return key;
}

juce::String GUI_DropdownMenu::mapFromDisplay(const juce::String& displayText) const {
    if (const auto found = fromDisplay.find(displayText); found != fromDisplay.end())
        return found->second;
    if (sharedFromDisplay != nullptr)
        if (const auto found = sharedFromDisplay->find(displayText);
            found != sharedFromDisplay->end())
            return found->second;
    return displayText;
}

juce::String GUI_DropdownMenu::getMappedValue() const {
    const auto text = getText();
    if (const auto found = fromDisplay.find(text); found != fromDisplay.end())
        return found->second;
    return text;
}

void GUI_DropdownMenu::setDrawArrow(bool shouldDraw) {
    getProperties().set(drawArrowProperty, shouldDraw);
    // Lays the text out again now; otherwise the new setting would wait for the next change of
    // size.
    resized();
}

void GUI_DropdownMenu::setMidiLearnTarget(Mora* engine, uint8_t* controllerByte) {
    // Both pointers are kept as they are and used at a later right click, so their targets must
    // live as long as the box or be replaced first.
    midiLearnEngine = engine;
    midiLearnController = controllerByte;
}

juce::PopupMenu GUI_DropdownMenu::getMenuToShow() const {
    // Works on a copy, so the root menu keeps its own ticks. Sub-menu entries are cleared before
    // the path is ticked; otherwise a leftover tick could stay on a branch without the selected
    // item. With nothing selected the id is 0, which matches no item, as only ids from 1 are
    // compared.
    auto menu = *getRootMenu();
    const int selected = getSelectedId();
    for (juce::PopupMenu::MenuItemIterator entries(menu, true); entries.next();) {
        auto& entry = entries.getItem();
        if (entry.subMenu != nullptr)
            entry.isTicked = false;
        else if (entry.itemID >= 1)
            entry.isTicked = entry.itemID == selected;
    }
    tickPathToTickedItem(menu);
    return menu;
}

void GUI_DropdownMenu::popupClosed() {
    popupShowing = false;
    // Resets the combo box's own record of an active popup, without which it would ignore the next
    // press.
    hidePopup();
    repaint();
    leaveCheck.watch();
}

void GUI_DropdownMenu::showPopup() {
    // Runs before the menu is copied, so the callback can still change the items that are about to
    // show.
    if (onShowPopup)
        onShowPopup();
    auto menu = getMenuToShow();
    menu.setLookAndFeel(&getLookAndFeel());
    // Without an editor above it the parent is null and the menu gets its own desktop window. A
    // column count of 3 is both minimum and maximum; 1 passes 0 as the maximum, which leaves the
    // limit to the toolkit.
    const auto options =
        juce::PopupMenu::Options()
            .withParentComponent(findParentComponentOfClass<juce::AudioProcessorEditor>())
            .withTargetComponent(this)
            .withDeletionCheck(*this)
            .withItemThatMustBeVisible(getSelectedId())
            .withMinimumWidth(getWidth())
            .withMinimumNumColumns(numColumns)
            .withMaximumNumColumns(numColumns == 1 ? 0 : numColumns);
    popupShowing = true;
    // The callback runs on a later turn of the message loop, when the box may already be deleted;
    // the safe pointer is null in that case.
    menu.showMenuAsync(options, [dropdown = SafePointer(this)](int result) {
        if (dropdown != nullptr)
            dropdown->popupFinished(result);
    });
}

void GUI_DropdownMenu::popupFinished(int result) {
    popupClosed();
    if (result != 0)
        setSelectedId(result, juce::sendNotificationAsync);
}

void GUI_DropdownMenu::mouseEnter(const juce::MouseEvent& event) {
    ComboBox::mouseEnter(event);
    repaint();
    leaveCheck.watch();
}

void GUI_DropdownMenu::mouseExit(const juce::MouseEvent& event) {
    ComboBox::mouseExit(event);
    repaint();
    leaveCheck.stop();
}

void GUI_DropdownMenu::mouseUp(const juce::MouseEvent& event) {
    ComboBox::mouseUp(event);
    if (!event.mouseWasDraggedSinceMouseDown() && event.mods.isPopupMenu())
        showMidiLearnMenu(*this, midiLearnEngine, midiLearnController);
}

void GUI_DropdownMenu::mouseWheelMove(const juce::MouseEvent& event,
                                      const juce::MouseWheelDetails& wheel) {
    // With the property off or unset, the event goes to the plain component handler, which passes
    // it to the parent, so a surrounding view can scroll.
    if (!static_cast<bool>(getProperties()[ViewportEx::wheelEnabledProperty])) {
        Component::mouseWheelMove(event, wheel);
        return;
    }
    const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    const int count = getNumItems();
    if (wheel.isInertial || std::abs(delta) <= smallestWheelDelta || count == 0)
        return;
    // The time is stored only for accepted steps, so steady scrolling keeps moving: events at 0,
    // 30 and 60 ms step at 0 and 60.
    if (event.eventTime - lastWheelTime < juce::RelativeTime::milliseconds(wheelStepMs))
        return;
    lastWheelTime = event.eventTime;
    // Wraps at both ends. Adding the count keeps the remainder from going negative: with four
    // items, up from 0 gives (0 - 1 + 4) % 4 = 3, and down from 3 gives 8 % 4 = 0.
    const int index = (getSelectedItemIndex() + (delta > 0.0f ? -1 : 1) + count) % count;
    setSelectedItemIndex(index, juce::sendNotificationAsync);
}

std::unique_ptr<juce::AccessibilityHandler> GUI_DropdownMenu::createAccessibilityHandler() {
    return std::make_unique<AccessibilityHandler>(*this);
}

} // namespace Kivo
