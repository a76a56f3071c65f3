/// A private canvas on which one paint stamps many small copies of a sprite, each stretched into a
/// rectangle of its own and faded by an opacity, and which then goes onto the picture in one
/// piece. It samples the sprite between its pixels as a medium-quality image draw does, but
/// without the clip regions that such a draw builds each time, which cost far more than the few
/// pixels of a spark. Coordinates are physical pixels. For the message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Kivo {

class SpriteCanvas {
public:
    /// The sprite that `stamp` copies, taken as it is now.
    void setSprite(const juce::Image& sprite);
    /// Clears the canvas for `area`, in physical pixels of the picture.
    void begin(juce::Rectangle<int> area);
    /// The sprite stretched into `target` at `opacity`, laid over what the canvas holds.
    void stamp(juce::Rectangle<float> target, float opacity);
    /// Lays what was stamped over the picture, whose physical pixels are `scale` times its own.
    void paintOnto(juce::Graphics& g, float scale) const;

    bool isEmpty() const { return used.isEmpty(); }

private:
    struct Texel {
        float a = 0, r = 0, g = 0, b = 0;
    };
    /// Where a column or a row of the target falls in the sprite.
    struct Step {
        int first;           ///< the texel before the sample, counted with the border
        float weight, cover; ///< of the texel after it; how much of the pixel the target covers
    };
    void stepsAcross(std::vector<Step>& steps, int from, int to, float start, float length,
                     int texels) const;

    /// The sprite's premultiplied texels with a border of one texel all round that repeats its
    /// edge.
    std::vector<Texel> texels;
    int spriteWidth = 0, spriteHeight = 0;
    std::vector<Step> columns, rows;
    juce::Image canvas;
    juce::Rectangle<int> area, used;
};

} // namespace Kivo
