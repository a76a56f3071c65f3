/// The look-and-feel that a skin drives: dial styles by name, and the drawing that the pages
/// share. For the message thread.
#pragma once

#include "ui/graphics/DialStyle.h"
#include "ui/graphics/LookAndFeel.h"

#include <unordered_map>
#include <vector>

namespace Kivo {

class GUI_LookAndFeel : public LookAndFeel {
public:
    using DialStyle = Kivo::DialStyle;

    /// A name that was never set gets the built-in style.
    const DialStyle& getDialStyle(const juce::String& name) { return dialStyles[name]; }
    void setDialStyle(const juce::String& name, const DialStyle& style) {
        dialStyles[name] = style;
    }

    void clearDialBitmaps() { dialBitmaps.clear(); }

private:
    std::unordered_map<juce::String, DialStyle> dialStyles;
    std::unordered_map<juce::String, std::vector<juce::Image>> dialBitmaps;
};

} // namespace Kivo
