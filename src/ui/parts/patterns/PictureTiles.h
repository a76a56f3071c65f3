/// The drawn picture of a large component kept in square tiles at the pixel scale it was drawn
/// at, so that a paint copies what has not changed and draws afresh only the tiles that meet an
/// area declared stale or were never drawn. A tile is drawn when a paint needs it, and tiles out
/// of the area to keep are let go. Only the cache that painted last holds tiles: when another one
/// paints, the former lets go of all of its own, so that editors that are not seen cost no memory.
/// For the message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <utility>

namespace Kivo {

class PictureTiles {
public:
    /// Component pixels a side; a multiple of 8, so that the usual pixel scales put every tile's
    /// corner on a whole physical pixel.
    static constexpr int tileSize = 128;

    using Render = std::function<void(juce::Graphics&)>;

    PictureTiles() = default;
    PictureTiles(const PictureTiles&) = delete;
    PictureTiles& operator=(const PictureTiles&) = delete;
    ~PictureTiles();

    /// Forgets every tile, as after a change of what the whole picture shows.
    void clear();
    /// What the picture shows has changed within these areas (component coordinates).
    void invalidate(const juce::RectangleList<int>& areas);
    /// Puts `area` of the picture onto `g`, whose origin is the component's. `render` draws the
    /// whole picture in component coordinates, opaque, into a context clipped to a stale tile;
    /// tiles that do not meet `keep` are let go.
    void paint(juce::Graphics& g, juce::Rectangle<int> area, juce::Rectangle<int> keep,
               const Render& render);

    int tileCount() const { return static_cast<int>(tiles.size()); }

private:
    struct Tile {
        juce::Image image;
        bool stale = true;
    };
    static juce::Rectangle<int> boundsOf(std::pair<int, int> index);

    std::map<std::pair<int, int>, Tile> tiles;
    float scale = 0.0f;
};

} // namespace Kivo
