/// Vector icons as outlines that a widget fills in its own colour. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Kivo {

/// Null when the text is no SVG document.
std::unique_ptr<juce::Drawable> parseSvg(const juce::String& text);

/// The asset at a path such as "svg/osc/fm.svg", in its own colours; null when missing or broken.
std::unique_ptr<juce::Drawable> createAssetDrawable(const juce::String& name);

/// An icon's outline, fitted into the area less `insetFraction` of its shorter side all round.
/// `load` is called once for each key, even when it gives null; the outline is then empty. The next
/// call for the same key may refit the path that this one returns.
const juce::Path& getCachedOutline(const juce::String& key,
                                   const std::function<std::unique_ptr<juce::Drawable>()>& load,
                                   juce::RectanglePlacement placement, juce::Rectangle<float> area,
                                   float insetFraction);

/// The same for the asset "svg/" + name + ".svg".
const juce::Path& getAssetSvgIcon(const juce::String& name, juce::RectanglePlacement placement,
                                  juce::Rectangle<float> area, float insetFraction = 0.0f);

} // namespace Kivo
