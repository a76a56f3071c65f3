/*
 * Draws a row of tabs of which at most one is on, and reports a change through one delayed
 * callback. Each click toggles its button through the radio group and then only requests an
 * update; the selected index is read from the buttons when that update runs. Several clicks before
 * then therefore give a single call with the latest state.
 */
#include "ui/pages/layers/GUI_TabSelector.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

namespace {

constexpr int tabGroup = 1;
constexpr float corner = 3.0f;
constexpr float offFill = 0.03f, offText = 0.3f;
constexpr float disabledBrightness = 0.375f;
constexpr float textHeight = 12.0f;
constexpr int textWeight = 500;

} // namespace

GUI_TabSelector::GUI_TabSelectorButton::GUI_TabSelectorButton(const juce::String& text)
    : juce::Button(text) {
    setButtonText(text);
    setTitle(text);
    // The keyboard still reaches it; a click leaves the focus, and its ring, where they were.
    setMouseClickGrabsKeyboardFocus(false);
    // A radio group reaches only buttons with the same parent, so selectors can share this number
    // without switching each other off.
    setRadioGroupId(tabGroup, juce::sendNotification);
    setClickingTogglesState(true);
    addChildComponent(power);
}

void GUI_TabSelector::GUI_TabSelectorButton::paintButton(juce::Graphics& g, bool, bool) {
    auto text = findColour(Kivo::Colour::text, true);
    if (!getToggleState()) {
        g.setColour(text.withMultipliedAlpha(offFill));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), corner);
        text = text.withMultipliedAlpha(offText);
    }
    if (!isEnabled())
        text = text.withSaturation(0.0f).withMultipliedBrightness(disabledBrightness);
    g.setColour(text);
    g.setFont(Kivo::getFontFor(*this, textWeight, textHeight));
    // The switch's 22 pixels stay free even while it is hidden, so the text does not jump when it
    // appears: a tab 100 wide centres its text in 78.
    const auto area = getLocalBounds().withWidth(std::max(0, getWidth() - switchRoom));
    g.drawText(getButtonText(), area, juce::Justification::centred, false);
}

GUI_TabSelector::GUI_TabSelector(const juce::StringArray& names) {
    for (int i = 0; i < names.size(); ++i) {
        // An empty name becomes the tab's number counted from one, so the third tab reads "3".
        const auto text = names[i].isEmpty() ? juce::String(i + 1) : names[i];
        auto& button = *buttons.emplace_back(std::make_unique<GUI_TabSelectorButton>(text));
        button.onClick = [this] { triggerAsyncUpdate(); };
        addAndMakeVisible(button);
    }
}

GUI_TabSelector::~GUI_TabSelector() {
    // No update may stay pending once the buttons it would read are gone.
    cancelPendingUpdate();
    while (!buttons.empty())
        buttons.pop_back();
}

int GUI_TabSelector::getSelectedTab() const {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return int(i);
    return -1;
}

void GUI_TabSelector::resized() {
    const int count = getNumTabs();
    if (count == 0)
        return;
    // Equal columns, the gaps shared out so that the row fills the width exactly.
    const int width = getWidth() - gap * (count - 1);
    // Both edges are rounded down from the full width, so no pixel is lost. With 200 pixels and
    // three tabs, 194 are shared: the tabs span 0 to 64, 67 to 132 and 135 to 200.
    for (int i = 0; i < count; ++i) {
        const int left = i * width / count + i * gap;
        const int right = (i + 1) * width / count + i * gap;
        buttons[size_t(i)]->setBounds(left, 0, right - left, getHeight());
    }
}

void GUI_TabSelector::handleAsyncUpdate() {
    if (onChange)
        onChange(getSelectedTab());
}
