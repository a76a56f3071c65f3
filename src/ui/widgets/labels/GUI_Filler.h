/// A filled rectangle in a skin colour, square or with the skin's corners of one style. For the
/// message thread.
#pragma once

#include "ui/graphics/Corners.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_Filler : public juce::Component {
public:
    /// A `cornerStyle` of `Corner::square` or a mask of 0 fills the whole area.
    GUI_Filler(const juce::String& name, int colourId, Corner cornerStyle, int cornerMask,
               float alpha);

    void setFillAlpha(float alpha);
    float getFillAlpha() const { return alpha; }

    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override { updateOpaqueness(); }
    void lookAndFeelChanged() override { updateOpaqueness(); }
    void colourChanged() override { updateOpaqueness(); }

    int colourId;
    Corner cornerStyle;
    int cornerMask;

private:
    bool isRounded() const { return cornerStyle != Corner::square && cornerMask != 0; }
    void updateOpaqueness();

    float alpha; ///< multiplies the colour's own
};

} // namespace Kivo
