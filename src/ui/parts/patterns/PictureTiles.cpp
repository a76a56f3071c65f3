/*
 * Serves each paint from a map of tiles by index: tiles out of reach are dropped first, then those
 * under the area are made or redrawn where stale, and copied out. A stale mark costs nothing by
 * itself, as the redraw waits for a paint that needs the tile. The file-wide holder is a plain
 * pointer, so the destructor resets it; otherwise the next cache to paint would clear a dead
 * object.
 */
#include "ui/parts/patterns/PictureTiles.h"

#include <cmath>

namespace Kivo {
namespace {

/// The cache that painted last, the only one that holds tiles.
PictureTiles* holder = nullptr;

// Rounds down below zero too, where plain division would round towards it: with tiles of 128, -1
// and -128 give -1, and -129 gives -2.
int tileIndexOf(int coordinate) {
    return coordinate >= 0 ? coordinate / PictureTiles::tileSize
                           : -((-coordinate + PictureTiles::tileSize - 1) / PictureTiles::tileSize);
}

} // namespace

PictureTiles::~PictureTiles() {
    if (holder == this)
        holder = nullptr;
}

juce::Rectangle<int> PictureTiles::boundsOf(std::pair<int, int> index) {
    return {index.first * tileSize, index.second * tileSize, tileSize, tileSize};
}

void PictureTiles::clear() {
    tiles.clear();
}

void PictureTiles::invalidate(const juce::RectangleList<int>& areas) {
    for (auto& [index, tile] : tiles) {
        const auto bounds = boundsOf(index);
        tile.stale = tile.stale || areas.intersects(bounds);
    }
}

void PictureTiles::paint(juce::Graphics& g, juce::Rectangle<int> area, juce::Rectangle<int> keep,
                         const Render& render) {
    if (holder != this) {
        if (holder != nullptr)
            holder->clear();
        holder = this;
    }
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Without a usable scale no image size can be worked out, so the picture goes straight onto g.
    if (!std::isfinite(pixelScale) || pixelScale <= 0.0f) {
        render(g);
        return;
    }
    if (pixelScale != scale) {
        tiles.clear();
        scale = pixelScale;
    }
    for (auto it = tiles.begin(); it != tiles.end();)
        it = boundsOf(it->first).intersects(keep) ? std::next(it) : tiles.erase(it);
    if (area.isEmpty())
        return;

    // Rounded up so that the image covers the whole tile; a scale of 1.5 gives 192 pixels.
    const int side = static_cast<int>(std::ceil(static_cast<float>(tileSize) * scale));
    // The right and bottom edges lie outside the area, hence the 1 less: an area from 0 to 128
    // needs tile 0 alone.
    const int lastX = tileIndexOf(area.getRight() - 1), lastY = tileIndexOf(area.getBottom() - 1);
    for (int ty = tileIndexOf(area.getY()); ty <= lastY; ++ty)
        for (int tx = tileIndexOf(area.getX()); tx <= lastX; ++tx) {
            const std::pair index{tx, ty};
            const auto bounds = boundsOf(index);
            auto found = tiles.find(index);
            if (found == tiles.end()) {
                found = tiles.emplace(index, Tile{}).first;
                found->second.image = juce::Image(juce::Image::RGB, side, side, true);
            }
            auto& tile = found->second;
            // A tile is drawn whole, so that its edges are the only places where the clip cuts
            // what it shows, as they are for a tile drawn afresh.
            if (tile.stale) {
                juce::Graphics canvas(tile.image);
                canvas.addTransform(
                    juce::AffineTransform::translation(-static_cast<float>(bounds.getX()),
                                                       -static_cast<float>(bounds.getY()))
                        .scaled(scale));
                render(canvas);
                tile.stale = false;
            }
            g.setOpacity(1.0f);
            g.drawImageTransformed(tile.image, juce::AffineTransform::scale(1.0f / scale)
                                                   .translated(static_cast<float>(bounds.getX()),
                                                               static_cast<float>(bounds.getY())));
        }
}

} // namespace Kivo
