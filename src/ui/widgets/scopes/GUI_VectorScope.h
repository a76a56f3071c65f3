/// The stereo image as a fading trail of points: the mid signal runs up and down, the side signal
/// left and right. Updated from a stereo tap on the message thread.
#pragma once

#include "dsp/core/taps/ScopeFifo.h"
#include "ui/widgets/scopes/GUI_AudioVisualization.h"

#include <array>

namespace Kivo {

class GUI_VectorScope : public GUI_AudioVisualization {
public:
    static constexpr int trailLength = 1024; ///< points
    static constexpr int chunk = 32;         ///< frames taken, and points drawn as one line

    GUI_VectorScope() { reset(); }

    void update(ScopeFifo& tap);
    void reset() override;

    const std::array<juce::Point<float>, trailLength>& getTrail() const { return trail; }

    void paint(juce::Graphics& g) override;

private:
    std::array<juce::Point<float>, trailLength> trail; ///< oldest first
};

} // namespace Kivo
