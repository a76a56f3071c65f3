#include "ui/editor/GUI_ProductLogo.h"

#include "ui/graphics/icons/Icons.h"

namespace {

/// The layout set's name, which also names the artwork.
constexpr char logoName[] = "l5.svg";

} // namespace

GUI_ProductLogo::GUI_ProductLogo() : SkinnedComponent("logo") {}

GUI_ProductLogo::~GUI_ProductLogo() = default;

void GUI_ProductLogo::mouseUp(const juce::MouseEvent& event) {
    if (event.mouseWasClicked() && onClick)
        onClick();
}

void GUI_ProductLogo::paint(juce::Graphics& g) {
    if (drawing != nullptr)
        drawing->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

void GUI_ProductLogo::skinChanged() {
    drawing = Kivo::loadIconDrawable(logoName);
    if (drawing != nullptr) {
        drawing->replaceColour(juce::Colours::white,
                               findColour(Kivo::Colour::headerTextPrimary, true));
        drawing->replaceColour(juce::Colours::black, findColour(Kivo::Colour::accent, true));
    }
    repaint();
}
