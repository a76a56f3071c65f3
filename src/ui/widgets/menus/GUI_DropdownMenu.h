/// The drop-down of every editor page: items from one line of menu text, texts mapped between what
/// a field stores and what the user reads, ticks along the path to the chosen item, the wheel, MIDI
/// learn on a right click, and a hover look that goes once the pointer has gone, however it went.
/// For the message thread.
#pragma once

#include "ui/graphics/Fonts.h"
#include "ui/graphics/KeyboardAccessible.h"
#include "ui/widgets/PointerLeaveCheck.h"
#include "ui/widgets/menus/MenuText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

namespace Kivo {

class Mora;

class GUI_DropdownMenu : public KeyboardAccessible<juce::ComboBox>, public HasFontStyle {
public:
    using Options = MenuEntryOptions;
    using OptionsCallback = MenuOptionsCallback;
    /// Keys and values are texts; see `addValueMapping`.
    using TextMap = std::unordered_map<juce::String, juce::String>;

    /// One row of a fixed table: a text in the menu-text syntax, and the value the field stores.
    struct TokenItem {
        const char* text;
        int value;
    };

    explicit GUI_DropdownMenu(const juce::String& name);
    ~GUI_DropdownMenu() override;

    /// Appends the items of a menu text. A non-zero `idToSelect` is then selected quietly.
    void addItems(const juce::String& itemList, int idToSelect = 0,
                  const OptionsCallback& options = {});

    /// Each item's id is its value plus one. "#", "^" and "-" mean what they mean in menu text.
    void addTokenItems(std::span<const TokenItem> items);
    void addTokenItems(std::initializer_list<TokenItem> items) {
        addTokenItems(std::span(items.begin(), items.size()));
    }

    /// The user reads `displayText` where the field stores `storedValue`.
    void addValueMapping(const juce::String& displayText, const juce::String& storedValue);
    /// Asked when the own maps do not know a text. Both belong to the caller and must outlive this.
    void setSharedMappings(const TextMap* toDisplay, const TextMap* fromDisplay);

    juce::String mapToDisplay(const juce::String& storedValue) const;
    juce::String mapFromDisplay(const juce::String& displayText) const;
    /// The stored value for the current text.
    juce::String getMappedValue() const;

    /// False lets the text take the arrow's room.
    void setDrawArrow(bool shouldDraw);

    void setMidiLearnTarget(Mora* engine, uint8_t* controllerByte);

    /// True from `showPopup` until the popup closes.
    bool isShowingPopup() const { return popupShowing; }
    /// Clears the popup state, for whatever closed the popup.
    void popupClosed();
    /// What the popup's closing does: the popup state is cleared, and a chosen id (not 0) is
    /// selected with an asynchronous change message.
    void popupFinished(int result);

    void showPopup() override;
    /// The menu as it would be shown now, with its ticks set.
    juce::PopupMenu getMenuToShow() const;

    FontStyle getFontStyle() const override { return fontStyle; }

    /// The box is drawn hovered while the pointer is over it or its text, whose enter and exit the
    /// toolkit does not redraw it for.
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /// Runs first whenever the popup is about to open.
    std::function<void()> onShowPopup;
    /// Columns at least; also at most, unless it is 1.
    int numColumns = 1;
    FontStyle fontStyle = FontStyle::sliderText;

    /// Wheel steps closer together than this are ignored.
    static constexpr int wheelStepMs = 50;

private:
    class AccessibilityHandler;

    void addNativeFuncs();

    juce::Time lastWheelTime;
    Mora* midiLearnEngine = nullptr;
    uint8_t* midiLearnController = nullptr;
    TextMap toDisplay;   ///< by the lower-cased stored value
    TextMap fromDisplay; ///< by the exact display text
    const TextMap* sharedToDisplay = nullptr;
    const TextMap* sharedFromDisplay = nullptr;
    bool popupShowing = false;
    /// A menu, its own or another's, or a dialog keeps the exit from it.
    PointerLeaveCheck leaveCheck{*this, [this] { repaint(); }};
    /// Lets the accessibility handler, which the base class deletes later, know that this is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Kivo
