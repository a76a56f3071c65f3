/// A layer of a picture that changes far less often than the picture repaints (a grid, a tint, a
/// set of stripes), kept as an image at the screen's pixel scale and drawn again only when what it
/// was made from changes. Laying it over the picture gives the same pixels as drawing it there,
/// for far less work than a path or gradient fill each time. For the message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace Kivo {

class CachedLayer {
public:
    using Draw = std::function<void(juce::Graphics&)>;

    /// Lays the layer over `bounds`, in the picture's own coordinates; `draw` makes it anew, in
    /// those coordinates, when the bounds, the pixel scale or one of the `key` values changed.
    void paint(juce::Graphics& g, juce::Rectangle<int> bounds, std::initializer_list<double> key,
               const Draw& draw);
    /// Makes the layer anew at the next paint.
    void clear() { madeFrom.clear(); }

private:
    juce::Image image;
    std::vector<double> madeFrom;
};

} // namespace Kivo
