/*
 * Keeps the picture in an image used as a ring of columns, so that a new frame costs one column
 * and not a redraw. Each frame from the tap becomes a vertical gradient drawn at writeColumn,
 * which then moves on and wraps. Painting tiles the image from an offset that follows writeColumn.
 * Levels become colours when a column is drawn, so a new palette affects later columns only.
 */
#include "ui/widgets/scopes/GUI_Spectrogram.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float quietest = -60.0f;  // dB; this and below take the first entry
constexpr float topOfScale = 1.25f; // palette position of 0 dB
constexpr float decibelsPerPosition = 48.0f;
constexpr float stopSpacing = 1.0f; // pixels between colour stops of a column

struct Stop {
    double position;
    juce::uint32 colour;
};
constexpr Stop paletteStops[] = {
    {0.125, 0xFF1C1045}, {0.25, 0xFF50127B}, {0.375, 0xFF802582}, {0.5, 0xFFB73779},
    {0.625, 0xFFE55064}, {0.75, 0xFFFC8961}, {0.875, 0xFFFCFBBD},
};

} // namespace

GUI_Spectrogram::GUI_Spectrogram(int colourId) : baseColourId(colourId) {
    buildPalette();
}

int GUI_Spectrogram::paletteIndex(float decibels) {
    // Written as a negated comparison so that NaN also takes entry 0.
    if (!(decibels > quietest))
        return 0;
    // At -36 dB the position is 1.25 - 0.75 = 0.5, which gives entry 127; at -12 dB it reaches 1
    // and entry 255, and the clamp holds louder levels there.
    const float position =
        decibels > 0.0f ? topOfScale : topOfScale + decibels / decibelsPerPosition;
    return std::clamp(int(float(paletteSize) * position - 1.0f), 0, paletteSize - 1);
}

void GUI_Spectrogram::buildPalette() {
    juce::ColourGradient gradient(findColour(baseColourId, true).withAlpha(1.0f), 0.0f, 0.0f,
                                  juce::Colours::white, 1.0f, 0.0f, false);
    for (const auto& stop : paletteStops)
        gradient.addColour(stop.position, juce::Colour(stop.colour));
    for (int i = 0; i < paletteSize; ++i)
        palette[size_t(i)] = gradient.getColourAtPosition(double(i) / (paletteSize - 1));
}

void GUI_Spectrogram::update(SpectrumFifo& tap) {
    std::array<float, numBins> frame;
    while (tap.readSpectrum(frame, getHop()))
        addColumn(frame);
}

void GUI_Spectrogram::addColumn(std::span<const float, numBins> decibels) {
    const float height = float(getHeight());
    juce::ColourGradient column(palette[0], 0.0f, 0.0f, colourOf(decibels[1]), 0.0f, height, false);
    float lastStop = height;
    float peak = quietest;
    for (int bin = 1; bin < numBins; ++bin) {
        // Bins rise in frequency, so y falls: bins below the displayed range are skipped, and the
        // first one above it ends the loop.
        const float y = height * (1.0f - frequencyPosition(binFrequency(bin, numBins)));
        if (y > height)
            continue;
        if (y < 0.0f)
            break;
        // High bins crowd together on the logarithmic scale, so the loudest since the last stop
        // colours the next one and a narrow peak is not lost.
        peak = std::max(peak, decibels[size_t(bin)]);
        if (y <= lastStop - stopSpacing && height > 0.0f) {
            column.addColour(double(y / height), colourOf(peak));
            lastStop = y;
            peak = quietest;
        }
    }
    {
        juce::Graphics g(history);
        g.setGradientFill(column);
        g.fillRect(juce::Rectangle(float(writeColumn), 0.0f, 1.0f, height));
    }
    writeColumn = (writeColumn + 1) % history.getWidth();
    repaint();
}

void GUI_Spectrogram::reset() {
    history.clear(history.getBounds(), palette[0]);
    repaint();
}

void GUI_Spectrogram::resized() {
    // The extra pixels keep the image valid for an empty component, so its width can always be a
    // divisor.
    history =
        history.rescaled(getWidth() + 2, getHeight() + 1, juce::Graphics::mediumResamplingQuality);
    writeColumn %= history.getWidth();
}

void GUI_Spectrogram::paint(juce::Graphics& g) {
    paintBase(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    // With writeColumn at 10, column 11 lands on the left edge and the tiling wraps the rest, so
    // each added column moves the picture one pixel left.
    const int anchor = -((writeColumn + 1) % history.getWidth());
    g.setTiledImageFill(history, anchor, 0, 1.0f);
    g.fillAll();
}

} // namespace Kivo
