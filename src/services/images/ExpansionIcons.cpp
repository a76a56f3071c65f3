/*
 * Renders expansion logos as square icons over a soft shadow, and draws one of them or a plain
 * folder shape into a given area. The constructor lists the cached SVG files by lower-case name. A
 * lookup renders a logo on first use and keeps the result, even when that is the common fallback.
 * An icon holds a normal and a highlighted picture, both placed on the same shadow.
 */
#include "services/images/ExpansionIcons.h"

#include "base/files/Paths.h"
#include "services/images/ImageEffects.h"
#include "services/images/SvgIcons.h"

using namespace Kivo;

namespace {

constexpr int iconSize = 258;    ///< pixels
constexpr int shadowRadius = 21; ///< pixels, and the margin that the shadow spreads into
constexpr float shadowOpacity = 0.5f;
constexpr float contrastStep = 20.0f;
constexpr float folderMargin = 0.225f; ///< of the area's height

// The copy is needed because juce::Image objects share their pixels; changing the argument would
// alter the normal picture too.
juce::Image withMoreContrast(const juce::Image& image) {
    auto copy = image.createCopy();
    applyContrast(copy, contrastStep);
    return copy;
}

juce::Image shadowOf(const juce::Image& image) {
    auto shadow = image.createCopy();
    applyBlend(shadow, BlendMode::normal, juce::Colours::black);
    shadow.multiplyAllAlphas(shadowOpacity);
    applyStackBlur(shadow, shadowRadius);
    return shadow;
}

/// A little smaller than its shadow and raised above it, as if lit from the top.
MipmapImage placeOnShadow(const juce::Image& image, const juce::Image& shadow) {
    constexpr float shrink = 5.4f, lift = 7.0f; // pixels
    // Copied, as the same shadow serves the other picture as well.
    auto result = shadow.createCopy();
    // The picture shrinks from 258 to 247.2 pixels and moves up by 7. Artwork that began 21 pixels
    // down now begins at about 18.5, so the lift cuts nothing off.
    juce::Graphics(result).drawImage(
        image, result.getBounds().toFloat().reduced(shrink).translated(0.0f, -lift));

    MipmapImage mipmap;
    mipmap.setImage(result);
    return mipmap;
}

} // namespace

ExpansionIcons::ExpansionIcons() {
    // Listed once, so a logo whose file appears later gets the fallback. The keys keep their
    // ".svg" ending, which a logo name must therefore include.
    const auto folder = Paths::sharedDataFolder().getChildFile("cloud/cache/images");
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
        if (file.hasFileExtension(".svg"))
            files.emplace(file.getFileName().toLowerCase(), file);
}

ExpansionIcons::Icon ExpansionIcons::renderIcon(const juce::Drawable* artwork, juce::Colour tint) {
    juce::Image normal(juce::Image::ARGB, iconSize, iconSize, true);
    if (artwork != nullptr) {
        juce::Graphics g(normal);
        artwork->drawWithin(g, normal.getBounds().reduced(shadowRadius).toFloat(),
                            juce::RectanglePlacement::centred, 1.0f);
    }
    // A transparent tint means that the artwork keeps its own colours.
    if (!tint.isTransparent()) {
        applyBlend(normal, BlendMode::multiply, tint);
        applyContrast(normal, contrastStep);
    }

    const auto highlighted = withMoreContrast(normal);
    const auto shadow = shadowOf(highlighted);
    return {placeOnShadow(normal, shadow), placeOnShadow(highlighted, shadow)};
}

ExpansionIcons::Icon ExpansionIcons::loadIcon(const juce::String& key) {
    // An unlisted, missing or empty file leads to the fallback. Text that parses to null does not:
    // it is rendered without artwork.
    if (const auto file = files.find(key); file != files.end())
        if (const auto text = file->second.loadFileAsString(); text.isNotEmpty())
            return renderIcon(parseSvg(text).get(), juce::Colours::transparentBlack);

    if (!fallback) {
        const auto tint = juce::Colour(0xFFACBDD5).withAlpha(0.667f);
        fallback = renderIcon(createAssetDrawable("svg/expansion-box.svg").get(), tint);
    }
    return *fallback;
}

const ExpansionIcons::Icon& ExpansionIcons::getIcon(const juce::String& logoName) {
    const auto key = logoName.toLowerCase();
    if (const auto known = rendered.find(key); known != rendered.end())
        return known->second;
    return rendered[key] = loadIcon(key);
}

void ExpansionIcons::drawIcon(juce::Graphics& g, const juce::String& folder,
                              juce::Rectangle<float> area, bool highlighted,
                              juce::Colour folderColour) {
    // The callback may be unset; then, or when it returns no name, the folder shape is drawn.
    if (const auto logoName = findLogoName ? findLogoName(folder) : std::nullopt) {
        const auto& icon = getIcon(*logoName);
        g.setOpacity(1.0f);
        (highlighted ? icon.highlighted : icon.normal).draw(g, area);
    } else {
        g.setColour(folderColour);
        // In an area 40 pixels high the margin is 9 pixels on all sides.
        g.fillPath(getAssetSvgIcon("folder", juce::RectanglePlacement::centred,
                                   area.reduced(area.getHeight() * folderMargin)));
    }
}
