/// The stereo pictures of the insert panel: the widener's pairs of circles that part with the
/// width and fan out with the side share of its output, and wide mono's bar and arrows. For the
/// message thread.
#pragma once

#include "ui/parts/effects/visualizers/LevelPicture.h"

struct FXUnitTaps;

namespace Kivo {

class GUI_StereoEnhancerVisualizer : public LevelPicture {
public:
    /// `taps` is the slot's display tap, whose output the panel switches on while it shows.
    GUI_StereoEnhancerVisualizer(IEffect* effect, LevelPair* levels, FXUnitTaps* taps);
    void draw(juce::Graphics& g) override;

private:
    FXUnitTaps* taps;
    float balance = 0.0f;
};

class GUI_WideMonoVisualizer : public LevelPicture {
public:
    GUI_WideMonoVisualizer(IEffect* effect, LevelPair* levels);
    void draw(juce::Graphics& g) override;

private:
    juce::Path triangle;
};

} // namespace Kivo
