/// The base of the effect pictures that their panel's tick draws afresh, as their animations move
/// on at every drawing: each tick draws the picture, and it is shown again only when what it shows
/// changed, so a picture that stands (a level at its floor, a curve that scrolls a flat line)
/// repaints nothing beneath it. For the message thread.
#pragma once

#include "ui/graphics/KeptFrame.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

namespace Kivo {

class TickedPicture : public GUI_FX_Visualization {
public:
    using GUI_FX_Visualization::GUI_FX_Visualization;

    /// On the panel's tick: draws the picture as it is now and repaints only when it changed.
    void refresh() override;
    void paint(juce::Graphics& g) final;

protected:
    /// Draws the whole picture, moving its animation on by one step.
    virtual void draw(juce::Graphics& g) = 0;

private:
    KeptFrame frame;
};

} // namespace Kivo
