/// The base of widgets and pages that take their colours and font from the skin. For the message
/// thread.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {

class SkinnedComponent : public juce::Component {
public:
    explicit SkinnedComponent(const juce::String& name = {}, std::vector<int> colours = {},
                              FontStyle style = FontStyle::normal)
        : Component(name), colourIds(std::move(colours)), fontStyle(style) {}

    /// Takes a position in `colourIds`, or else a colour id.
    juce::Colour findColour(int colourIndex, bool inheritFromParent = false) const;

    juce::Font getFont(FontStyle style) const { return getFontFor(*this, style); }
    juce::Font getFont() const { return getFont(fontStyle); }

    /// Runs whenever the component comes under a skin or the skin changes, after `onSkinChanged`.
    virtual void skinChanged() {}

    void lookAndFeelChanged() override { followSkin(); }
    void parentHierarchyChanged() override { followSkin(); }

    std::vector<int> colourIds; ///< lets the creator choose what the widget paints with
    FontStyle fontStyle;
    std::function<void()> onSkinChanged;

private:
    void followSkin();
};

} // namespace Kivo
