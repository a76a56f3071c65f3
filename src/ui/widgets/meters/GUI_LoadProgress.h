/// A thin bar that fills from the left as a load goes on: the front panel's preset load and the
/// header's sample load. Laid along the bottom of its parent, it follows the parent's rounded
/// corners. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_LoadProgress : public juce::Component {
public:
    GUI_LoadProgress();

    /// Clamped to 0..1 and kept to a sixteenth of a pixel, so that it repaints only when the bar
    /// visibly moves. Dropped while the bar has no size.
    void setProgress(float progress);
    float getProgress() const { return progress; }

    void paint(juce::Graphics& g) override;

    /// Of the parent's corners, which the bar follows.
    static constexpr float cornerSize = 10.0f;
    static constexpr int stepsPerPixel = 16;

private:
    float progress = 0.0f;
};

} // namespace Kivo
