/// The base of widgets and pages that take their colours and font from the skin. For the message
/// thread.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/KeptColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {

class SkinnedComponent : public WithKeptColours<juce::Component> {
public:
    explicit SkinnedComponent(const juce::String& name = {}, std::vector<int> colours = {},
                              FontStyle style = FontStyle::normal)
        : WithKeptColours(name), colourIds(std::move(colours)), fontStyle(style) {}

    /// Takes a position in `colourIds`, or else a colour id.
    juce::Colour findColour(int colourIndex, bool inheritFromParent = false) const;

    juce::Font getFont(FontStyle style) const { return getFontFor(*this, style); }
    juce::Font getFont() const { return getFont(fontStyle); }

    /// Runs whenever the component comes under a skin or the skin changes, after `onSkinChanged`.
    virtual void skinChanged() {}

    void lookAndFeelChanged() override {
        WithKeptColours::lookAndFeelChanged();
        followSkin();
    }
    void parentHierarchyChanged() override {
        WithKeptColours::parentHierarchyChanged();
        followSkin();
    }
    /// What `findColour(id, true)` gives, looked up once while the skin stands: for what repaints
    /// often, and only where no parent changes the colour but with the skin.
    juce::Colour keptColour(int id) const { return keptColours(id); }

    std::vector<int> colourIds; ///< lets the creator choose what the widget paints with
    FontStyle fontStyle;
    std::function<void()> onSkinChanged;

private:
    void followSkin();
};

} // namespace Kivo
