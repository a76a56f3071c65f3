/*
 * Turns an icon name into a drawable or a cached, fitted outline. An inline name carries its own
 * SVG, while any other is looked up as an embedded resource. getIconImage() passes
 * loadIconDrawable() to the outline cache as the loader, and drawIconImage() calls it with the
 * bounds of a component.
 */
#include "ui/graphics/icons/Icons.h"

#include "base/product/Resources.h"
#include "base/text/Text.h"
#include "services/images/SvgIcons.h"

namespace Kivo {
namespace {

/// Such an icon is "inline:", its name, "/" and the SVG document.
bool isInline(const juce::String& icon) {
    return icon.startsWith("inline:");
}

} // namespace

std::unique_ptr<juce::Drawable> loadIconDrawable(const juce::String& icon) {
    // Cuts at the first slash, since the SVG text has slashes of its own.
    if (isInline(icon))
        return parseSvg(icon.fromFirstOccurrenceOf("/", false, false));

    const auto fileName = icon.fromLastOccurrenceOf("/", false, false);
    const auto* resource = getNamedResource(toResourceName(utf8View(fileName)));
    return resource != nullptr ? parseSvg(decodeText(resource->text())) : nullptr;
}

// An inline icon's key stops before its first slash, so two different inline icons must not share
// a name.
const juce::Path& getIconImage(const juce::String& icon, int placement, juce::Rectangle<float> area,
                               float insetFraction) {
    // The cache also holds the icon assets, by their paths.
    const auto key =
        isInline(icon) ? icon.upToFirstOccurrenceOf("/", false, false) : "resource:" + icon;
    return getCachedOutline(
        key, [&] { return loadIconDrawable(icon); }, placement, area, insetFraction);
}

const juce::Path& drawIconImage(const juce::String& icon, const juce::Component& component,
                                float insetFraction) {
    return getIconImage(icon, 0, component.getLocalBounds().toFloat(), insetFraction);
}

} // namespace Kivo
