#include "ui/pages/librarian/GUI_LibCategories.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/pages/librarian/GUI_Librarian.h"

namespace {

constexpr int buttonHeight = 22, gap = 3;
constexpr float countWidth = 22.0f; ///< room for the count at the right, before the name
constexpr float corner = 4.0f;
constexpr int codeLength = 2, nameStart = 3;

} // namespace

class GUI_LibCategories::CategoryButton : public juce::Button {
public:
    CategoryButton(GUI_LibCategories& panel, int position)
        : Button("category"), owner(panel), index(position) {}

    void clicked(const juce::ModifierKeys& modifiers) override { owner.clicked(index, modifiers); }

    void paintButton(juce::Graphics& g, bool isHighlighted, bool) override {
        const auto area = getLocalBounds().toFloat().reduced(0.5f);
        const auto text = findColour(Kivo::Colour::text, true);
        if (getToggleState())
            g.setColour(findColour(Kivo::Colour::buttonsCategorySelected, true));
        else
            g.setColour(findColour(Kivo::Colour::containerFG, true)
                            .withMultipliedAlpha(isHighlighted && isEnabled() ? 1.0f : 0.6f));
        g.fillRoundedRectangle(area, corner);
        g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, 12.0f));
        const auto& entry = owner.entries[size_t(index)];
        auto inside = area.reduced(6.0f, 0.0f);
        const auto number = juce::String(entry.count);
        g.setColour(text.withMultipliedAlpha(0.5f));
        g.drawText(number, inside.removeFromRight(countWidth), juce::Justification::centredRight,
                   false);
        g.setColour(isEnabled() ? text : text.withMultipliedAlpha(0.3f));
        g.drawText(entry.text.substring(nameStart), inside, juce::Justification::centredLeft, true);
    }

private:
    GUI_LibCategories& owner;
    const int index;
};

GUI_LibCategories::GUI_LibCategories(GUI_Librarian& owner)
    : Component("categories"), librarian(owner) {}

GUI_LibCategories::~GUI_LibCategories() = default;

uint16_t GUI_LibCategories::idOfCode(const juce::String& code) {
    return uint16_t((uint16_t(code[0]) & 0xff) * 256 + (uint16_t(code[1]) & 0xff));
}

void GUI_LibCategories::updateButtons(std::vector<Entry> newEntries) {
    std::vector<uint16_t> selectedIds;
    for (const int index : getSelection())
        selectedIds.push_back(entries[size_t(index)].id);
    entries = std::move(newEntries);
    buttons.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto button = std::make_unique<CategoryButton>(*this, int(i));
        button->setTitle(entries[i].text);
        button->setEnabled(entries[i].count > 0);
        button->setToggleState(std::ranges::find(selectedIds, entries[i].id) != selectedIds.end(),
                               juce::dontSendNotification);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    resized();
    repaint();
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
        texts.add(entries[size_t(index)].text.substring(0, codeLength));
    return texts;
}

void GUI_LibCategories::setSelection(const std::vector<int>& indices) {
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState(std::ranges::find(indices, int(i)) != indices.end(),
                                   juce::dontSendNotification);
    repaint();
}

void GUI_LibCategories::clicked(int index, const juce::ModifierKeys& modifiers) {
    auto selection = getSelection();
    const bool isSelected = std::ranges::find(selection, index) != selection.end();
    if (modifiers.isCommandDown()) {
        if (isSelected)
            std::erase(selection, index);
        else
            selection.push_back(index);
    } else if (modifiers.isShiftDown() && anchor >= 0) {
        selection.clear();
        for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
            if (buttons[size_t(i)]->isEnabled())
                selection.push_back(i);
    } else {
        selection =
            isSelected && selection.size() == 1 ? std::vector<int>{} : std::vector<int>{index};
    }
    if (!modifiers.isShiftDown())
        anchor = index;
    setSelection(selection);
    librarian.applyFilter();
    librarian.storeFilterState();
}

void GUI_LibCategories::resized() {
    // As many rows as the panel's height holds, filled column by column.
    const int rows = std::max(1, (getHeight() + gap) / (buttonHeight + gap));
    const int columns = std::max(1, (int(buttons.size()) + rows - 1) / rows);
    const int width = (getWidth() - gap * (columns - 1)) / columns;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int column = int(i) / rows, row = int(i) % rows;
        buttons[i]->setBounds(column * (width + gap), row * (buttonHeight + gap), width,
                              buttonHeight);
    }
}
