/// The logo of a content expansion from the image cache, with a thin black outline. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Kivo {

class GUI_ExpansionIcon : public juce::Component, public juce::SettableTooltipClient {
public:
    /// Reads the picture "cache/images/" + name below the base folder. A name that is not a plain
    /// file name, or a file that cannot be read, leaves the icon empty.
    void setExpansion(const juce::String& name);
    void clearImage();

    bool hasImage() const { return icon != nullptr; }

    void paint(juce::Graphics& g) override;

    juce::File baseFolder; ///< set by the owner

private:
    std::unique_ptr<juce::Drawable> icon;
    juce::Rectangle<float> iconBounds;
    juce::Path outline;
};

} // namespace Kivo
