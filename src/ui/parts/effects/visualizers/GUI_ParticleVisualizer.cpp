/*
 * Each paint takes newly started grains from the taps, stamps the living sparks on a canvas and
 * then ages them, so a spark's age counts paints and not time. The first count entries of a fixed
 * array are the living sparks, in no particular order. Where a spark stands and how large it is
 * follow from its own fields through visuals::placeSpark, so nothing about its motion is stored
 * here.
 */
#include "ui/parts/effects/visualizers/GUI_ParticleVisualizer.h"

#include "dsp/effects/units/particle/Particle.h"
#include "dsp/effects/units/particle/ParticleTaps.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace {

using visuals::readParameter;
constexpr float agePerPaint = 1.0f / 60.0f;
/// Sparks live this many units of 60 paints at least, and more with space and feedback.
constexpr float shortestLife = 0.3f, lifeRange = 2.85f;
constexpr float spriteShare = 0.2f, glowOpacity = 0.2f;
/// Space and feedback, each at most 1, lengthen the life; a spark's own share adds under one unit.
constexpr float longestLife = shortestLife + 2.0f * lifeRange + 1.0f;
// The longest life is 0.3 + 5.7 + 1 = 7 units, or 420 paints. Raising the life range past what
// longestAfterglow covers stops the build here.
static_assert(longestLife / agePerPaint < float(visuals::longestAfterglow),
              "the editor rests only once every spark has gone out");

} // namespace

GUI_ParticleVisualizer::GUI_ParticleVisualizer(IEffect* shownEffect,
                                               const fx::ParticleTaps* unitGrains)
    : TickedPicture(shownEffect), grains(unitGrains) {}

// With the array full the new spark is dropped and the older ones play on.
void GUI_ParticleVisualizer::addSpark(const visuals::Spark& spark) {
    if (count < maxSparks)
        sparks[size_t(count++)] = spark;
}

void GUI_ParticleVisualizer::spawnSparks() {
    if (grains == nullptr)
        return;
    using P = fx::ParticleParam;
    // Space and feedback at 0.5 each give 2.85 + 0.3 = 3.15 units, about 189 paints, before the
    // spark's own share.
    const float baseLife =
        (readParameter(effect, P::space) + readParameter(effect, P::feedback)) * lifeRange +
        shortestLife;
    uint64_t mask = 0;
    for (const auto& grain : grains->grains()) {
        // The slot becomes a shift count below, and a negative or too large one would be
        // undefined.
        if (grain.slot < 0 || grain.slot >= fx::ParticleTaps::maxGrains)
            continue;
        const uint64_t bit = uint64_t(1) << grain.slot;
        // Marked before the loudness test, so a grain that starts too quietly does not spark later
        // while it holds its slot.
        mask |= bit;
        if ((previousMask & bit) == 0 && grain.peak >= sparkLevel)
            addSpark(visuals::makeSpark(grain.slot, visuals::withinRange(grain.pan, -1.0f, 1.0f),
                                        visuals::withinRange(grain.speed, 0.0f, 16.0f), baseLife));
    }
    previousMask = mask;
}

void GUI_ParticleVisualizer::ageSparks() {
    for (int i = 0; i < count;) {
        auto& spark = sparks[size_t(i)];
        spark.age += agePerPaint;
        // The last spark fills the gap and i stays where it is, because the spark moved in has not
        // been aged yet.
        if (spark.age > spark.life)
            spark = sparks[size_t(--count)];
        else
            ++i;
    }
}

void GUI_ParticleVisualizer::draw(juce::Graphics& g) {
    setValue1(readParameter(effect, fx::ParticleParam::wet));
    spawnSparks();
    const auto bounds = getLocalBounds().toFloat();
    const float w = bounds.getWidth(), h = bounds.getHeight();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // A dot is at most 0.2 of the height across, so the sprite matches the largest one: height 100
    // at scale 2 gives 40 pixels.
    const int size = int(spriteShare * h * scale);
    if (size < 1 || w <= 0.0f) {
        // Ageing goes on with nothing to draw on, so that the sparks taken above still run out.
        ageSparks();
        return;
    }
    if (sprite.getWidth() != size || spriteEnabled != isEnabled()) {
        spriteEnabled = isEnabled();
        sprite = juce::Image(juce::Image::ARGB, size, size, true);
        juce::Graphics drawing(sprite);
        drawing.setColour(getLineColour(1.0f));
        drawing.fillEllipse(0.0f, 0.0f, float(size), float(size));
        sparksCanvas.setSprite(sprite);
    }
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    // The sparks go on a canvas of the picture's physical pixels, which goes on in one piece.
    sparksCanvas.begin((bounds * scale).getSmallestIntegerContainer());
    for (int i = 0; i < count; ++i) {
        const auto place = visuals::placeSpark(sparks[size_t(i)]);
        const float s = place.size * h;
        // A spark has size 0 at age 0, so it is first seen on the paint after the one that took
        // it.
        if (s <= 0.0f)
            continue;
        // The height cancels out: opacity runs from 0.1 for a vanishing dot to 1.0 at the full
        // size of 0.1. The wide stamp takes a fifth of it as the glow, and the half-size stamp at
        // the same centre is the core.
        const float opacity = 9.0f * s / h + 0.1f;
        const float px = bounds.getX() - s + place.x * w, py = bounds.getY() - s + place.y * h;
        sparksCanvas.stamp(juce::Rectangle<float>{px, py, 2.0f * s, 2.0f * s} * scale,
                           glowOpacity * opacity);
        sparksCanvas.stamp(juce::Rectangle<float>{px + 0.5f * s, py + 0.5f * s, s, s} * scale,
                           opacity);
    }
    g.setOpacity(1.0f);
    sparksCanvas.paintOnto(g, scale);
    ageSparks();
}

} // namespace Kivo
