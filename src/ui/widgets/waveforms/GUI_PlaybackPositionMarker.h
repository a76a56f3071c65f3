/// The playhead line of sample and pattern views: a line at its right edge with a trail that
/// fades in towards it. Clicks pass through to the view below. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_PlaybackPositionMarker : public juce::Component {
public:
    GUI_PlaybackPositionMarker();

    /// Puts the line at x: the marker's left edge moves to x - width - 2, its top to 0.
    void setPosition(int x);

    void paint(juce::Graphics& g) override;
};

} // namespace Kivo
