#include "ui/widgets/images/GUI_ExpansionIcon.h"

namespace Kivo {
namespace {

constexpr float outlineWidth = 1.0f; // pixels of black around the picture

/// The server names the logos, so a name may only pick a file inside the cache folder.
bool isPlainFileName(const juce::String& name) {
    return name.isNotEmpty() && name != "." && name != ".." && !name.containsAnyOf("/\\") &&
           juce::File::createLegalFileName(name) == name;
}

} // namespace

void GUI_ExpansionIcon::setExpansion(const juce::String& name) {
    icon.reset();
    if (isPlainFileName(name)) {
        const auto file = baseFolder.getChildFile("cache/images").getChildFile(name);
        if (file.existsAsFile())
            icon = juce::Drawable::createFromImageFile(file);
    }
    if (icon != nullptr) {
        iconBounds = icon->getDrawableBounds();
        outline = icon->getOutlineAsPath();
        // A picture without shapes gets a rectangular outline.
        if (outline.isEmpty())
            outline.addRectangle(iconBounds);
    }
    repaint();
}

void GUI_ExpansionIcon::clearImage() {
    icon.reset();
    repaint();
}

void GUI_ExpansionIcon::paint(juce::Graphics& g) {
    if (icon == nullptr || iconBounds.isEmpty())
        return;
    const auto bounds = getLocalBounds().toFloat();
    const juce::RectanglePlacement centred(juce::RectanglePlacement::centred);
    g.setColour(juce::Colours::black);
    g.fillPath(outline, centred.getTransformToFit(iconBounds, bounds));
    const auto inner = bounds.reduced(outlineWidth)
                           .withSize(std::max(bounds.getWidth() - 2 * outlineWidth, 0.0f),
                                     std::max(bounds.getHeight() - 2 * outlineWidth, 0.0f));
    icon->draw(g, 1.0f, centred.getTransformToFit(iconBounds, inner));
}

} // namespace Kivo
