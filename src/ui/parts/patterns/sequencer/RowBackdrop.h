/// The piano roll's pitch rows, drawn once for each band of the picture's height and pixel scale
/// and then copied side by side across whatever is drawn of that band: the rows run the whole
/// width alike, so one short piece of a band shows what every other piece of it shows. For the
/// message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <tuple>

class RowBackdrop {
public:
    /// Draws the rows in component coordinates into a context clipped to `area`, opaque, as if
    /// the component ran on beyond its right edge.
    using Render = std::function<void(juce::Graphics&, juce::Rectangle<int> area)>;

    /// Forgets every band, as after a change of the rows' height or colours.
    void clear() { bands.clear(); }
    /// Puts the rows under `area` (component coordinates) onto `g`, whose origin is the
    /// component's; a band is drawn by `render` the first time that it is asked for.
    void draw(juce::Graphics& g, juce::Rectangle<int> area, const Render& render);

private:
    /// Enough for the bands of a tall view; more are let go together.
    static constexpr size_t mostBands = 24;

    /// Component pixels across one drawn piece of a band.
    static constexpr int bandWidth = 128;
    /// Top and height in component pixels and the pixel scale.
    using Key = std::tuple<int, int, float>;
    std::map<Key, juce::Image> bands;
};
