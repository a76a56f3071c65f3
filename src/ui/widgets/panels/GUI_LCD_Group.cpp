/*
 * Builds and styles the labels, buttons and text fields of a panel. The add methods pass each new
 * part through place, which stores it in the group's vector and shows it in the chosen parent.
 * Labels and buttons look up their text colour and font as they paint, while text fields store
 * both, so skinChanged has to push them in again.
 */
#include "ui/widgets/panels/GUI_LCD_Group.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/Disabler.h"
#include "ui/widgets/text/TextEditorEx.h"

namespace Kivo {
namespace {

constexpr float corner = 3.0f;
constexpr float textHeight = 12.0f;
constexpr float buttonFillAlpha = 0.2f;
constexpr int textInset = 10;
constexpr float chevronBox = 12.0f, widestChevron = 14.0f;

juce::Font lcdFont(const juce::Component& component) {
    return getFontFor(component, FontWeight::regular, textHeight);
}

/// The group's parts sit in the group or in a parent of the caller's choice.
template <typename Part>
Part& place(std::vector<std::unique_ptr<Part>>& parts, std::unique_ptr<Part> part,
            juce::Component& parent) {
    // The vector holds pointers, so the returned reference stays valid when later parts make it
    // grow.
    auto& added = *parts.emplace_back(std::move(part));
    parent.addAndMakeVisible(added);
    return added;
}

} // namespace

// For the text "Rate" the component is named "RateL", while the read-out and title say "Rate"; a
// later setText leaves the name alone.
GUI_LCD_Label::GUI_LCD_Label(const juce::String& labelText) : Component(labelText + "L") {
    setText(labelText);
}

void GUI_LCD_Label::setText(const juce::String& newText) {
    text = newText;
    setTitle(newText);
    repaint();
}

void GUI_LCD_Label::paint(juce::Graphics& g) {
    g.setColour(findColour(Colour::text, true));
    g.setFont(lcdFont(*this));
    g.drawText(text, getLocalBounds(), juce::Justification::centredLeft, false);
}

void GUI_LCD_Label::enablementChanged() {
    applyEnablementAlpha(*this);
}

GUI_LCD_Button::GUI_LCD_Button(const juce::String& text) : Button(text + "L") {
    setButtonText(text);
}

void GUI_LCD_Button::paintButton(juce::Graphics& g, bool, bool) {
    const auto colour = findColour(Colour::text, true);
    const auto bounds = getLocalBounds();
    fillRoundedRectangle(g, colour.withMultipliedAlpha(buttonFillAlpha), bounds.toFloat(), corner);

    // At 100 pixels wide the text gets 80; a button under 20 gets 0 instead of a negative width.
    const int textWidth = std::max(bounds.getWidth() - 2 * textInset, 0);
    g.setColour(colour);
    g.setFont(lcdFont(*this));
    g.drawText(
        getButtonText(),
        juce::Rectangle(bounds.getX() + textInset, bounds.getY(), textWidth, bounds.getHeight()),
        juce::Justification::centredLeft, false);

    const float width = static_cast<float>(textWidth);
    // For that text width of 80 the icon counts as 14 wide, so its centre lies at 80 - 7 + 10 = 83
    // and its 12 pixel box spans 77 to 89. That is within the text's area, so a long text runs
    // beneath the chevron.
    const float iconWidth = std::min(widestChevron, width);
    const juce::Point<float> centre(static_cast<float>(bounds.getX()) + width - iconWidth / 2.0f +
                                        static_cast<float>(textInset),
                                    static_cast<float>(bounds.getY()) +
                                        static_cast<float>(bounds.getHeight()) / 2.0f);
    g.fillPath(getIconImage(Icons::chevronDown, 0,
                            juce::Rectangle(chevronBox, chevronBox).withCentre(centre)));
}

void GUI_LCD_Button::enablementChanged() {
    applyEnablementAlpha(*this);
}

GUI_LCD_Group::GUI_LCD_Group(const juce::String& name, int backgroundColour)
    : SkinnedComponent(name), backgroundColourId(backgroundColour) {}

// Defaulted here because the header only declares TextEditorEx, and unique_ptr needs the full type
// to delete it.
GUI_LCD_Group::~GUI_LCD_Group() = default;

GUI_LCD_Label& GUI_LCD_Group::addLabel(const juce::String& text, juce::Component* parent) {
    return place(labels, std::make_unique<GUI_LCD_Label>(text), parent ? *parent : *this);
}

GUI_LCD_Button& GUI_LCD_Group::addButton(const juce::String& text, juce::Component* parent) {
    return place(buttons, std::make_unique<GUI_LCD_Button>(text), parent ? *parent : *this);
}

TextEditorEx& GUI_LCD_Group::addTextEditor(const juce::String& name, juce::Component* parent) {
    auto field = std::make_unique<TextEditorEx>(name + "L");
    field->setFontFollowsHeight(false);
    field->setPassClicks();
    field->applyFontToAllText(lcdFont(*this));
    auto& added = place(textEditors, std::move(field), parent ? *parent : *this);
    // Styles the new field without waiting for a skin change; the existing fields are restyled
    // with it.
    skinChanged();
    return added;
}

void GUI_LCD_Group::paint(juce::Graphics& g) {
    if (drawsBackground)
        fillRoundedRectangle(g, findColour(backgroundColourId, true), getLocalBounds().toFloat(),
                             corner);
}

void GUI_LCD_Group::skinChanged() {
    for (const auto& field : textEditors)
        styleField(*field);
}

void GUI_LCD_Group::enablementChanged() {
    // A field dims with the group, as its labels and buttons do.
    for (const auto& field : textEditors)
        applyEnablementAlpha(*field);
}

void GUI_LCD_Group::styleField(TextEditorEx& field) const {
    // The font follows every skin, also one that leaves the group's colours alone; a field made
    // before the group was on the page would otherwise keep the default font.
    field.applyFontToAllText(lcdFont(*this));
    // Only a colour set on the group itself counts, not one inherited from a parent. Without it
    // the field keeps its own text and background colours.
    if (!isColourSpecified(Colour::text))
        return;
    field.setColour(juce::TextEditor::textColourId, findColour(Colour::text));
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // In a JUCE text editor setColour governs text inserted from now on; text already there has to
    // be recoloured.
    field.applyColourToAllText(findColour(Colour::text));
}

} // namespace Kivo
