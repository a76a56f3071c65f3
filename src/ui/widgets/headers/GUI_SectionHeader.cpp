/*
 * Draws a title strip and keeps its value in the toggle state of an optional child button, so
 * without a button the value stays 0. A click on the button runs onClick and then reports the new
 * value. The button's size and the title's font are looked up in the component properties on each
 * layout or paint, with the members and the default size as fallback.
 */
#include "ui/widgets/headers/GUI_SectionHeader.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr int titleGap = 9; ///< between the power button and the title

const juce::Identifier checkSizeProperty("checkSize"), weightProperty("weight"),
    sizeProperty("size");

} // namespace

GUI_SectionHeader::GUI_SectionHeader(const juce::String& text, bool withPowerButton)
    : MoraNumericComponent(text), title(text) {
    if (!withPowerButton)
        return;
    powerButton = std::make_unique<GUI_PowerButton>("", false, false);
    powerButton->setName("!");
    powerButton->setButtonText(text);
    powerButton->setTitle(text);
    powerButton->setClickingTogglesState(true);
    powerButton->setBounds(0, 0, defaultCheckSize, defaultCheckSize);
    // The button has already toggled when this runs, so getValue() gives the new state to onClick
    // and to whoever is notified.
    powerButton->onClick = [this] {
        if (onClick)
            onClick();
        notifyValueChanged();
    };
    // Shown while the header has one, unless a layout document hides it.
    addAndMakeVisible(*powerButton);
}

GUI_SectionHeader::~GUI_SectionHeader() = default;

void GUI_SectionHeader::setValue(double value) {
    // Sent without notification, so a value set from outside does not run onClick or report itself
    // back as a user's change.
    if (powerButton != nullptr)
        powerButton->setToggleState(value != 0.0, juce::dontSendNotification);
}

double GUI_SectionHeader::getValue() const {
    return powerButton != nullptr && powerButton->getToggleState() ? 1.0 : 0.0;
}

void GUI_SectionHeader::mouseDown(const juce::MouseEvent&) {
    // With onClick set, a click on the strip leaves the power state alone. Otherwise
    // triggerClick() acts like a real click on the button, a moment later through the message
    // queue, and so also reports the value.
    if (onClick)
        onClick();
    else if (powerButton != nullptr)
        powerButton->triggerClick();
}

void GUI_SectionHeader::resized() {
    if (powerButton == nullptr)
        return;
    const int check = getProperties().getWithDefault(checkSizeProperty, defaultCheckSize);
    // In a strip narrower than the button the overflow is split over both sides: width 10 and
    // check 20 give x = (10 - 20) / 2 = -5. A wider strip gives 0.
    powerButton->setBounds((std::min(getWidth(), check) - check) / 2, (getHeight() - check) / 2,
                           check, check);
}

juce::String GUI_SectionHeader::getShownTitle() const {
    return title.isNotEmpty() ? title : getName();
}

juce::Font GUI_SectionHeader::getTitleFont() const {
    const auto& properties = getProperties();
    const int weight = properties.getWithDefault(weightProperty, fontWeight);
    const float height = static_cast<float>(
        static_cast<double>(properties.getWithDefault(sizeProperty, fontHeight)));
    return getFontFor(*this, weight, height);
}

void GUI_SectionHeader::paint(juce::Graphics& g) {
    auto area = getLocalBounds();
    if (powerButton != nullptr) {
        const int check = getProperties().getWithDefault(checkSizeProperty, defaultCheckSize);
        // Has to use the same check size as resized(): with the default of 20 the title starts at
        // 20 + 9 = 29.
        area.removeFromLeft(std::min(getWidth(), check + titleGap));
    }
    g.setColour(juce::Component::findColour(Colour::text, true));
    g.setFont(getTitleFont());
    g.drawText(getShownTitle(), area, juce::Justification::centredLeft, true);
}

std::unique_ptr<juce::AccessibilityHandler> GUI_SectionHeader::createAccessibilityHandler() {
    return createIgnoredAccessibilityHandler(*this);
}

} // namespace Kivo
