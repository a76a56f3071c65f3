/*
 * Reduces a buffer to one path per channel when it is set, then paints from these paths without
 * the samples. `setBuffer` also fixes the samples per pixel, by which the region and the marks,
 * given in samples, find their x, so they line up only while the width stays the same. Painting
 * goes from back to front: background, envelopes in two colours, the line between two channels,
 * region, marks.
 */
#include "ui/widgets/waveforms/BufferRenderer.h"

#include "ui/graphics/Drawing.h"
#include "ui/widgets/waveforms/WaveformColumns.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr juce::uint32 regionColour = 0xff93efa4, markColour = 0xff00ff88;
constexpr float cornerRadius = 3.0f;
constexpr float thinnestBar = 5.0f;            // pixels, the least that an envelope's bar spans
constexpr float markWidth = 1.5f;              // pixels
constexpr float dotWidth = 2.0f;               // pixels
constexpr float dotHeightShare = 4.0f / 27.0f; // of the height, less `dotHeightTrim`
constexpr float dotHeightTrim = 6.0f;          // pixels
constexpr float dotHeightMinimum = 2.0f, dotHeightMaximum = 10.0f; // pixels
constexpr float dotAlphaPerLevel = 0.5f, dotAlphaFloor = 0.1f;

} // namespace

void BufferRenderer::setBuffer(const juce::AudioBuffer<float>& buffer) {
    // Old envelopes go first, so an empty buffer or a component without size leaves the background
    // alone to be painted.
    envelopes.clear();
    numSamples = buffer.getNumSamples();
    repaint();
    if (numSamples == 0 || getLocalBounds().isEmpty())
        return;

    samplesPerPixel = static_cast<float>(numSamples) / static_cast<float>(getWidth());
    const float peak = normalise ? buffer.getMagnitude(0, numSamples) : 0.0f;
    // One peak over all channels gives one gain, which keeps their balance: a peak of 0.25 gives
    // 4. A peak that is zero, subnormal, infinite or not a number fails the test and keeps the
    // gain at 1.
    const float gain = std::isnormal(peak) ? 1.0f / peak : 1.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        envelopes.push_back(traceEnvelope(buffer.getReadPointer(channel), gain));
}

juce::Path BufferRenderer::traceEnvelope(const float* samples, float gain) const {
    // Every bar touches the zero line, and is thickened where it would be too thin to see.
    const auto bars = reduceToColumns({samples, size_t(numSamples)},
                                      {.firstFrame = 0.0,
                                       .framesPerColumn = samplesPerPixel,
                                       .columns = std::min(getWidth(), numSamples),
                                       .thinnest = thinnestBar / static_cast<float>(getHeight())});
    return traceColumns(bars, gain);
}

void BufferRenderer::clear() {
    numSamples = 0;
    envelopes.clear();
    resized();
    repaint();
}

void BufferRenderer::setDisplayMode(int newRegionStart) {
    regionStart = newRegionStart;
    repaint();
}

void BufferRenderer::setMarks(const std::vector<int>& newMarkers, const std::vector<Dot>& newDots) {
    // Marks that have not changed cause no repaint.
    if (markers == newMarkers && dots == newDots)
        return;
    markers = newMarkers;
    dots = newDots;
    repaint();
}

void BufferRenderer::setColours(juce::Colour first, juce::Colour second, juce::Colour background) {
    firstColour = first;
    secondColour = second;
    setThirdColour(background);
}

void BufferRenderer::setThirdColour(juce::Colour background) {
    backgroundColour = background;
    updateOpacity();
}

void BufferRenderer::setCornerMask(int newCornerMask) {
    cornerMask = newCornerMask;
    updateOpacity();
}

void BufferRenderer::updateOpacity() {
    // An opaque component promises to cover each of its pixels, which a translucent background or
    // a rounded corner would break.
    setOpaque(backgroundColour.isOpaque() && cornerMask == CornerMask::none);
    repaint();
}

void BufferRenderer::paint(juce::Graphics& g) {
    // This runs before the envelopes are read, so a buffer set here shows in this same paint.
    if (beforePaint)
        beforePaint();

    const auto area = getLocalBounds().toFloat();
    fillRoundedRectangle(g, backgroundColour, area, cornerRadius, cornerMask);
    if (envelopes.empty())
        return;

    const bool hasRegion = regionStart >= 0;
    // At 120 samples per pixel, a region from sample 12000 splits at x 100. Without a region the
    // split is the full width, and the second colour gets an empty strip.
    const float split =
        hasRegion ? static_cast<float>(regionStart) / samplesPerPixel : area.getWidth();
    auto after = getLocalBounds();
    paintEnvelopes(g, after.removeFromLeft(juce::roundToInt(split)), firstColour);
    paintEnvelopes(g, after, secondColour);

    if (envelopes.size() == 2) {
        g.setColour(juce::Colours::black.withAlpha(0.5f));
        g.fillRect(area.withSizeKeepingCentre(area.getWidth(), 0.01f * area.getHeight()));
    }
    if (hasRegion)
        paintRegion(g, area.withLeft(split));
    paintMarks(g);
}

void BufferRenderer::paintEnvelopes(juce::Graphics& g, juce::Rectangle<int> clip,
                                    juce::Colour colour) const {
    auto lanes = getLocalBounds().toFloat();
    // The negative scale below turns amplitude upwards: with two lanes in a height of 200,
    // amplitude 1 of the first channel lies at y 0 and -1 at y 100.
    const float laneHeight = lanes.getHeight() / static_cast<float>(envelopes.size());
    g.setColour(colour);
    for (const auto& envelope : envelopes) {
        const auto lane = lanes.removeFromTop(laneHeight);
        // The lane's clip must end with its turn, or the next lane would be cut away by it.
        const juce::Graphics::ScopedSaveState saved(g);
        if (g.reduceClipRegion(clip.getIntersection(lane.toNearestIntEdges())))
            g.fillPath(envelope, juce::AffineTransform::scale(1.0f, -0.5f * laneHeight)
                                     .translated(0.0f, lane.getCentreY()));
    }
}

void BufferRenderer::paintRegion(juce::Graphics& g, juce::Rectangle<float> region) const {
    g.setColour(juce::Colour(regionColour).withAlpha(0.1f));
    g.fillRect(region);
    g.setColour(juce::Colour(regionColour).withAlpha(0.4f));
    g.fillRect(region.removeFromLeft(1.0f));
    g.fillRect(region.removeFromRight(1.0f));
}

void BufferRenderer::paintMarks(juce::Graphics& g) const {
    const auto height = static_cast<float>(getHeight());
    g.setColour(juce::Colour(markColour));
    for (const int marker : markers)
        g.fillRect(static_cast<float>(marker) / samplesPerPixel, 0.0f, markWidth, height);

    // A height of 81 gives dots 6 pixels high; the limits take over below a height of 54 and above
    // 108.
    const juce::Rectangle dotSize(dotWidth, std::clamp(height * dotHeightShare - dotHeightTrim,
                                                       dotHeightMinimum, dotHeightMaximum));
    for (const auto& dot : dots) {
        // The floor keeps a dot of level 0 visible at an alpha of 0.1; level 1 gives 0.6.
        g.setColour(juce::Colour(markColour)
                        .withMultipliedAlpha(dotAlphaPerLevel * dot.level + dotAlphaFloor));
        g.fillRect(dotSize.withCentre({std::trunc(dot.samplePosition) / samplesPerPixel,
                                       0.5f * (dot.vertical + 1.0f) * height}));
    }
}

} // namespace Kivo
