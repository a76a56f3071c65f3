/*
 * Builds a panel of toggle buttons from the preset category table and turns clicks on them into
 * the librarian's filter. `entries` and `buttons` are filled together and share one index, which
 * the selection methods also take and return. A click goes from the button to `clicked`, which
 * sets the toggle states itself and then has the librarian store and apply the filter.
 * `updateButtons` changes only what can be clicked, so a selected category can be disabled and
 * still count as selected.
 */
#include "ui/pages/librarian/GUI_LibCategories.h"

#include "model/tables/PresetCategories.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/pages/librarian/GUI_Librarian.h"

namespace {

constexpr int buttonHeight = 25, gap = 6;
// The width is measured with a medium font at 11.36, but the name is drawn with a regular one at
// 12; the padding has to absorb the difference.
constexpr float measureHeight = 11.36f, textHeight = 12.0f;
constexpr int textPadding = 34;
constexpr float corner = 5.0f;
constexpr int allCorners = 15;
constexpr float outlineAlpha = 0.05f, offTextAlpha = 0.5f, disabledAlpha = 0.5f;
constexpr float disabledOpacity = 0.3f;
constexpr int nameStart = 3;

} // namespace

class GUI_LibCategories::CategoryButton : public juce::Button {
public:
    CategoryButton(GUI_LibCategories& panel, int position, const juce::String& label)
        : Button(label), owner(panel), index(position) {
        setButtonText(label);
        // `clicked` works out the new state from the old one; a button that toggled itself first
        // would show it the state already inverted.
        setClickingTogglesState(false);
        setWantsKeyboardFocus(false);
        onClick = [this] { owner.clicked(index); };
    }

    void sizeToFit() {
        const auto font = Kivo::getFontFor(*this, Kivo::FontWeight::medium, measureHeight);
        const auto width = juce::GlyphArrangement::getStringWidth(font, getButtonText());
        setSize(int(std::ceil(width)) + textPadding, buttonHeight);
    }

    // This fade comes on top of the paler colours in `paintButton`: text at 0.5 in a button at 0.3
    // ends up at 0.15.
    void enablementChanged() override { setAlpha(isEnabled() ? 1.0f : disabledOpacity); }

    void paintButton(juce::Graphics& g, bool, bool) override {
        const auto text = findColour(Kivo::Colour::text, true);
        const auto outline = text.withMultipliedAlpha(outlineAlpha);
        const auto textbox = findColour(Kivo::Colour::textbox, true);
        juce::Colour fill = textbox, line = outline, ink = text.withMultipliedAlpha(offTextAlpha);
        if (!isEnabled()) {
            fill = textbox.withMultipliedAlpha(disabledAlpha);
            line = outline.withMultipliedAlpha(disabledAlpha);
            ink = text.withMultipliedAlpha(disabledAlpha);
        } else if (getToggleState()) {
            fill = findColour(Kivo::Colour::buttonsCategorySelected, true);
            ink = text;
        }
        const auto area = getLocalBounds().toFloat();
        Kivo::drawRoundedRectangle(g, fill, allCorners, line, area, corner, 1.0f);
        g.setColour(ink);
        g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::regular, textHeight));
        g.drawText(getButtonText(), area, juce::Justification::centred, false);
    }

private:
    GUI_LibCategories& owner;
    const int index;
};

GUI_LibCategories::GUI_LibCategories(GUI_Librarian& owner)
    : Component("categories"), librarian(owner) {
    setTitle("categories");
    setDescription("categories");
    setFocusContainerType(FocusContainerType::focusContainer);
    for (const auto category : Kivo::presetCategories) {
        const juce::String text(category.data(), category.size());
        entries.push_back({text, idOfCode(text), 0});
        // `buttons.size()` is read before the push, so it is the position this button is about to
        // take, the same as its entry's.
        auto button =
            std::make_unique<CategoryButton>(*this, int(buttons.size()), text.substring(nameStart));
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
}

// Defined here because the header only declares `CategoryButton`, and deleting the buttons needs
// the full type.
GUI_LibCategories::~GUI_LibCategories() = default;

juce::Button& GUI_LibCategories::getButton(int index) {
    return *buttons[size_t(index)];
}

uint16_t GUI_LibCategories::idOfCode(const juce::String& code) {
    // The first letter is the high byte and the second the low one: "Ab" gives 0x41 * 256 + 0x62 =
    // 16738. The code must have both letters.
    return uint16_t((uint16_t(code[0]) & 0xff) * 256 + (uint16_t(code[1]) & 0xff));
}

void GUI_LibCategories::updateButtons(const std::vector<Entry>& counts) {
    for (auto& entry : entries)
        entry.count = 0;
    // An id without a button is ignored, and for an id that comes twice the last count holds.
    // Entries not named here stay at 0, which disables their buttons.
    for (const auto& record : counts)
        for (auto& entry : entries)
            if (entry.id == record.id)
                entry.count = record.count;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(entries[i].count > 0);
    resized();
}

std::vector<int> GUI_LibCategories::getSelection() const {
    std::vector<int> selected;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            selected.push_back(int(i));
    return selected;
}

juce::StringArray GUI_LibCategories::getSelectedEntries() const {
    juce::StringArray texts;
    for (const int index : getSelection())
        texts.add(entries[size_t(index)].text.substring(0, int(Kivo::categoryCodeLength)));
    return texts;
}

// Sets disabled buttons too. No click message is sent, so `clicked` does not run, the filter is
// not applied and the anchor stays where it was.
void GUI_LibCategories::setSelection(const std::vector<int>& indices) {
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState(std::ranges::find(indices, int(i)) != indices.end(),
                                   juce::dontSendNotification);
}

void GUI_LibCategories::clicked(int index) {
    const auto modifiers = juce::ModifierKeys::getCurrentModifiers();
    auto& clickedButton = *buttons[size_t(index)];
    if (modifiers.isShiftDown() && anchor >= 0) {
        // A range from the last plain or Ctrl click; disabled categories keep their state.
        const int from = std::min(anchor, index), to = std::max(anchor, index);
        // With the anchor at 5, a click on 2 selects 2 to 5 and clears the other enabled ones. The
        // anchor does not move, so a Shift click on 7 then gives 5 to 7.
        for (int i = 0; i < int(buttons.size()); ++i)
            if (buttons[size_t(i)]->isEnabled())
                buttons[size_t(i)]->setToggleState(i >= from && i <= to,
                                                   juce::dontSendNotification);
    } else if (modifiers.isCtrlDown()) {
        clickedButton.setToggleState(!clickedButton.getToggleState(), juce::dontSendNotification);
        anchor = index;
    } else {
        // Alone; a click on the only selected category selects none.
        const auto selected = getSelection().size();
        for (auto& button : buttons)
            if (button.get() != &clickedButton)
                button->setToggleState(false, juce::dontSendNotification);
        // `selected` was counted before the others were cleared. From two or more, the clicked one
        // ends up on; from one or none, it flips. A selected but disabled category counts too.
        clickedButton.setToggleState(selected > 1 || !clickedButton.getToggleState(),
                                     juce::dontSendNotification);
        anchor = index;
    }
    if (librarian.isReady()) {
        librarian.storeFilterState();
        librarian.applyFilter();
    }
}

void GUI_LibCategories::resized() {
    // In category order, row by row, each as wide as its name.
    int x = 0, y = 0;
    for (auto& button : buttons) {
        button->sizeToFit();
        // In a width of 200 with buttons of 90, the second fits (96 + 90 + 6 = 192) and the third
        // wraps to y = 31. The test on `x` keeps a button wider than the panel from leaving an
        // empty row above it.
        if (x > 0 && x + button->getWidth() + gap >= getWidth()) {
            x = 0;
            y += button->getHeight() + gap;
        }
        button->setTopLeftPosition(x, y);
        x += button->getWidth() + gap;
    }
}
