/*
 * Turns a weight or a style of the skin into a finished font. Weights lead to a typeface with its
 * metrics, and getFontForWeight applies these to the size asked for. A style holds a font that
 * setFont worked out beforehand, so metrics changed later do not reach the styles already set.
 * loadDefaults must run before any look-up, because findWeight falls back on the regular weight
 * that it puts in.
 */
#include "ui/graphics/Fonts.h"

#include "base/SharedInstance.h"
#include "services/Assets.h"
#include "ui/graphics/LookAndFeel.h"

namespace Kivo {

// Just the faces by weight, without metrics: those belong to each look-and-feel, so a skin can
// change its own and leave the shared faces alone.
struct LookAndFeel::Typefaces {
    Typefaces() {
        constexpr std::pair<int, const char*> files[] = {
            {FontWeight::light, "fonts/Inter-Light.ttf"},
            {FontWeight::regular, "fonts/Inter-Regular.ttf"},
            {FontWeight::medium, "fonts/Inter-Medium.ttf"},
            {FontWeight::semiBold, "fonts/Inter-SemiBold.ttf"},
            {FontWeight::bold, "fonts/Inter-Bold.ttf"},
        };
        for (const auto& [weight, name] : files) {
            const auto data = getAssetData(name);
            byWeight[weight] = juce::Typeface::createSystemTypefaceFor(data.data(), data.size());
        }
    }

    std::map<int, juce::Typeface::Ptr> byWeight;
};

void LookAndFeel::loadDefaults() {
    // The factor turns a size in points into Inter's line height, by which JUCE measures a font.
    constexpr FontMetrics inter{.sizeFactor = 1.20315f, .horizontalScale = 1.0f, .kerning = -0.02f};

    typefaces = sharedInstance<Typefaces>();
    // Weights that a skin added and metrics that it changed go here; the five weights of the table
    // remain.
    fontsByWeight.clear();
    for (const auto& [weight, typeface] : typefaces->byWeight)
        fontsByWeight[weight] = {typeface, inter};
}

// An unknown weight gets the regular entry, not the nearest: 650 gives 400. Without a regular
// entry, at() throws.
const LookAndFeel::WeightedFont& LookAndFeel::findWeight(int weight) const {
    return fontsByWeight.at(fontsByWeight.contains(weight) ? weight : FontWeight::regular);
}

void LookAndFeel::setFontMetrics(int weight, float sizeFactor, float horizontalScale,
                                 float kerning) {
    // The right side is evaluated before the subscript adds an entry, so a new weight such as 450
    // takes the regular face. Were the entry made first, the look-up would find that empty one.
    fontsByWeight[weight] = {getTypefaceForWeight(weight), {sizeFactor, horizontalScale, kerning}};
}

juce::Font LookAndFeel::getFontForWeight(int weight, float height) const {
    const auto& [typeface, metrics] = findWeight(weight);
    const auto options = typeface != nullptr ? juce::FontOptions(typeface) : juce::FontOptions();
    // With a size factor of 1.20315, a height of 10 becomes 12.03.
    return juce::Font(options.withHorizontalScale(metrics.horizontalScale)
                          .withKerningFactor(metrics.kerning))
        .withHeight(height * metrics.sizeFactor);
}

juce::Font LookAndFeel::getFont(FontStyle style) const {
    // A negative style turns into a huge index here, and so gets the first style like one past the
    // end.
    const auto index = static_cast<size_t>(style);
    return fontStyles[index < numFontStyles ? index : 0];
}

void LookAndFeel::setFont(FontStyle style, int weight, float size, float kerning,
                          float horizontalStretch) {
    const auto font = getFont(weight, size);
    // The stretch multiplies and the kerning adds: a font with -0.02 and a style with 0.05 give
    // 0.03.
    fontStyles.at(static_cast<size_t>(style)) =
        font.withHorizontalScale(font.getHorizontalScale() * horizontalStretch)
            .withExtraKerningFactor(font.getExtraKerningFactor() + kerning);
}

juce::Typeface::Ptr LookAndFeel::getTypefaceForWeight(int weight) const {
    return findWeight(weight).typeface;
}

// Replaces the face alone. A font that comes this way keeps the height and kerning of its maker,
// since no metrics are applied.
juce::Typeface::Ptr LookAndFeel::getTypefaceForFont(const juce::Font& font) {
    const auto& name = font.getTypefaceName();
    if (name == juce::Font::getDefaultSansSerifFontName() || name == juce::Font::getDefaultStyle())
        return getTypefaceForWeight(font.isBold() ? FontWeight::bold : FontWeight::regular);
    return LookAndFeel_V4::getTypefaceForFont(font);
}

juce::Font getFontFor(const juce::Component& component, FontStyle style) {
    const auto* look = dynamic_cast<const LookAndFeel*>(&component.getLookAndFeel());
    return look != nullptr ? look->getFont(style) : juce::Font(juce::FontOptions());
}

juce::Font getFontFor(const juce::Component& component, int weight, float height) {
    const auto* look = dynamic_cast<const LookAndFeel*>(&component.getLookAndFeel());
    // The height is taken as it is here, with no size factor.
    return look != nullptr ? look->getFont(weight, height)
                           : juce::Font(juce::FontOptions()).withHeight(height);
}

} // namespace Kivo
