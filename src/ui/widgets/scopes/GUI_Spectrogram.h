/// A scrolling time-frequency picture of the audio: one column per analysis frame, low
/// frequencies at the bottom, level as colour. Updated from a spectrum tap on the message thread.
#pragma once

#include "dsp/core/taps/SpectrumFifo.h"
#include "ui/widgets/scopes/GUI_AudioVisualization.h"

#include <array>
#include <span>

namespace Kivo {

class GUI_Spectrogram : public GUI_AudioVisualization {
public:
    static constexpr int numBins = SpectrumFifo::numBins;
    static constexpr int paletteSize = 256;

    /// The colour of that id, made opaque, is what silence shows.
    explicit GUI_Spectrogram(int baseColourId);

    void update(SpectrumFifo& tap);
    /// One column of bin levels in dB.
    void addColumn(std::span<const float, numBins> decibels);
    void reset() override;

    /// The palette entry of a level: 0 at -60 dB and below, the last from -12 dB up.
    static int paletteIndex(float decibels);

    const juce::Image& getHistory() const { return history; }
    int getWriteColumn() const { return writeColumn; }
    juce::Colour getPaletteColour(int index) const { return palette[size_t(index)]; }

    void skinChanged() override { buildPalette(); }
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buildPalette();
    juce::Colour colourOf(float decibels) const { return palette[size_t(paletteIndex(decibels))]; }

    const int baseColourId;
    std::array<juce::Colour, paletteSize> palette;
    juce::Image history{juce::Image::ARGB, 1, 1, true};
    int writeColumn = 0;
};

} // namespace Kivo
