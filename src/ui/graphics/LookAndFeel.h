/// The look-and-feel under all others: the product's typefaces, the tables of font styles and
/// corners that a skin fills, and the drawing of JUCE's own components. For the message thread.
#pragma once

#include "ui/graphics/Corners.h"
#include "ui/graphics/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Kivo {

class LookAndFeel : public juce::LookAndFeel_V4 {
public:
    LookAndFeel();

    /// Gives every weight its own typeface and metrics back.
    void loadDefaults();
    void setFontMetrics(int weight, float sizeFactor, float horizontalScale, float kerning);

    /// A weight that has no typeface looks like the regular one.
    juce::Font getFontForWeight(int weight, float height) const;
    juce::Font getFont(int weight, float height) const { return getFontForWeight(weight, height); }
    juce::Font getDefaultFont(float height) const { return getFont(FontWeight::medium, height); }

    /// A style outside the table reads as the normal one.
    juce::Font getFont(FontStyle style) const;
    void setFont(FontStyle style, int weight, float size, float kerning, float horizontalStretch);

    juce::Typeface::Ptr getTypefaceForWeight(int weight) const;
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    float getCornerSize(Corner corner) const { return cornerSizes[static_cast<size_t>(corner)]; }
    void setCornerSize(Corner corner, float size) {
        cornerSizes[static_cast<size_t>(corner)] = size;
    }

    void clearShadowCache() { shadowCache.clear(); }

    /// Blurred shadows, keyed by their shape.
    std::unordered_map<juce::String, juce::Image> shadowCache;

private:
    struct Typefaces;

    struct FontMetrics {
        float sizeFactor;
        float horizontalScale;
        float kerning;
    };

    struct WeightedFont {
        juce::Typeface::Ptr typeface;
        FontMetrics metrics;
    };

    const WeightedFont& findWeight(int weight) const;

    std::shared_ptr<Typefaces> typefaces; ///< one set for the whole process
    std::map<int, WeightedFont> fontsByWeight;
    std::vector<juce::Font> fontStyles =
        std::vector(numFontStyles, juce::Font(juce::FontOptions()));
    std::array<float, numCorners> cornerSizes{0.0f, 5.0f, 100.0f};
};

} // namespace Kivo
