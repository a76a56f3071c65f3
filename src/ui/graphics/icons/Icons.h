/// Icons by name, as outlines that the caller fills in its own colour. A name is either one of
/// InlineIcons.h or the file name of an embedded SVG, such as "solid_play.svg", with or without
/// folders before it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Kivo {

/// The icon in its own colours; null when there is none or it does not parse.
std::unique_ptr<juce::Drawable> loadIconDrawable(const juce::String& icon);

/// Fitted into the area less `insetFraction` of its shorter side all round, by
/// juce::RectanglePlacement flags (0 centres). Fill or copy the path at once: the next call for the
/// same icon refits it.
const juce::Path& getIconImage(const juce::String& icon, int placement, juce::Rectangle<float> area,
                               float insetFraction = 0.0f);

/// The same for the whole of a component.
const juce::Path& drawIconImage(const juce::String& icon, const juce::Component& component,
                                float insetFraction = 0.0f);

} // namespace Kivo
