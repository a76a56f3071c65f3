/// A picture of the about page that switches between two images, drawn smooth at any size. For
/// the message thread.
#pragma once

#include "services/images/MipmapImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Kivo {

class GUI_AnimImage : public juce::Component, public juce::SettableTooltipClient {
public:
    static constexpr int numFrames = 2;

    /// A frame outside 0..1 shows nothing.
    void setFrame(int index);
    MipmapImage& getPicture(int index) { return pictures[size_t(index)]; }

    void paint(juce::Graphics& g) override;

private:
    int frame = 0;
    std::array<MipmapImage, numFrames> pictures;
};

} // namespace Kivo
