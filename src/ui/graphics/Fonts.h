/// Where components get their fonts: by style or by weight, always from their look-and-feel. For
/// the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace Kivo {

/// The entries of the skin's font table.
enum class FontStyle : int8_t {
    normal,
    footer,
    headerCategorySelector,
    headerPresetName,
    mainNav,
    tags,
    modifierTimeline,
    popupMenu,
    fxTypeDropDown,
    fxDropDown,
    fxText,
    folders,
    layerNumbers,
    sliderText,
    card,
    retroHeader,
    retroBrowser,
    retroPresetName,
    retroInfoLarge,
    retroInfoSmall,
    retroInfoFat,
    instanceHeader1,
    instanceHeader2,
    instanceLabels,
};

inline constexpr size_t numFontStyles = static_cast<size_t>(FontStyle::instanceLabels) + 1;

/// Plain numbers, because skins and layout documents give them as such.
namespace FontWeight {
inline constexpr int light = 300, regular = 400, medium = 500, semiBold = 600, bold = 700;
}

/// A combo box that derives from this too is set in that style by the skinned look-and-feel.
struct HasFontStyle {
    virtual ~HasFontStyle() = default;
    virtual FontStyle getFontStyle() const = 0;
};

/// Both give JUCE's default font under a look-and-feel that is not a Kivo::LookAndFeel.
juce::Font getFontFor(const juce::Component& component, FontStyle style);
juce::Font getFontFor(const juce::Component& component, int weight, float height);

} // namespace Kivo
