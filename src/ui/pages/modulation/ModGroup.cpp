/*
 * Paints the rounded panel of a modulation group and makes the captions that lie on it. The group
 * owns every caption from addLabel, even one placed in another parent component.
 */
#include "ui/pages/modulation/ModGroup.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/Disabler.h"

#include <algorithm>

GUI_mod_Label::GUI_mod_Label(const juce::String& caption, float height)
    : Component(caption + "L"), text(caption), fontHeight(height) {
    // Clicks on a caption go through to what lies beneath it.
    setInterceptsMouseClicks(false, false);
    setTitle(caption);
}

void GUI_mod_Label::paint(juce::Graphics& g) {
    g.setColour(findColour(Kivo::Colour::text, true));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::regular, fontHeight));
    g.drawText(text, getLocalBounds(), juce::Justification::centred, false);
}

void GUI_mod_Label::enablementChanged() {
    Component::enablementChanged();
    Kivo::applyEnablementAlpha(*this);
}

GUI_mod_Group::GUI_mod_Group(const juce::String& name) : SkinnedComponent(name) {}

GUI_mod_Group::~GUI_mod_Group() = default;

GUI_mod_Label& GUI_mod_Group::addLabel(const juce::String& text, juce::Component* parent) {
    // Each label has its own allocation, so references handed out earlier stay valid when the list
    // grows.
    auto& label = *labels.emplace_back(std::make_unique<GUI_mod_Label>(text, labelHeight));
    (parent != nullptr ? *parent : static_cast<juce::Component&>(*this)).addAndMakeVisible(label);
    return label;
}

void GUI_mod_Group::paint(juce::Graphics& g) {
    // Without the background the inner panel is not drawn either.
    if (!drawBackground)
        return;
    const auto bounds = getLocalBounds().toFloat();
    Kivo::fillRoundedRectangle(g, keptColour(Kivo::Colour::background), bounds, outerCorner);
    if (!drawInner)
        return;
    auto inner = getLocalBounds().reduced(innerInset);
    // The inner panel begins below the title strip; a group too low for both keeps no inner
    // height.
    inner.removeFromTop(std::min(titleStrip, inner.getHeight()));
    Kivo::fillRoundedRectangle(g, keptColour(Kivo::Colour::containerFG), inner.toFloat(),
                               innerCorner);
}
