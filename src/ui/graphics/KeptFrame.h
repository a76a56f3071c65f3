/// What a picture that its owner's tick draws afresh (a meter, an animated effect picture) last put
/// on the screen, so that a tick which would draw the same pixels repaints nothing: neither the
/// picture nor the panels and cards beneath it, nor the window's share of the display server. A
/// picture whose animation moves on at every drawing, as the effect pictures' phases do, still
/// moves: the tick draws it as a paint would, and only its showing waits for a change. For the
/// message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace Kivo {

class KeptFrame {
public:
    using Draw = std::function<void(juce::Graphics&)>;

    /// On the owner's tick: draws the picture as it is now, over `bounds` in its own coordinates,
    /// at the pixel scale of its last paint, and tells whether that differs from what shows; a
    /// frame that differs waits for the paint that the owner then asks for. Before the picture
    /// was painted at these bounds, and after a paint that drew it afresh, there is nothing to
    /// compare with, and the answer is yes.
    bool takeFrame(juce::Rectangle<int> bounds, const Draw& draw);
    /// In the owner's paint: lays the frame that the last tick took over `bounds`, or, for a
    /// paint that no tick asked for (a first showing, a resize, the panel beneath drawn again),
    /// draws the picture afresh into `g`.
    void paint(juce::Graphics& g, juce::Rectangle<int> bounds, const Draw& draw);

private:
    void drawInto(juce::Image& frame, const Draw& draw) const;

    juce::Image shown, next;
    juce::Rectangle<int> drawnBounds;
    float scale = 0.0f; ///< physical pixels per unit of the picture's coordinates
    bool taken = false; ///< `shown` holds a frame of a tick that no paint has laid yet
};

} // namespace Kivo
