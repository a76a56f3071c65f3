/*
 * Feeds synthetic tones and hand-made decibel arrays to the spectrum curve and the spectrogram,
 * then checks the numbers they hold and the pixels they draw. Tests of the analysis go through a
 * tap: samples are fed in, update() takes them, and the bins are read back. The others pass a full
 * array straight to setMagnitudes() or addColumn(), so they do not depend on the analysis. They
 * start from silence() and raise just the bins they need.
 */
#include "ui/support/TestWindow.h"
#include "ui/widgets/scopes/GUI_Spectrogram.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/scopes/ScopeTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Kivo::test {
namespace {

constexpr float toneHertz = 1000.0f;
constexpr float binHertz = rate / 2048; // 21.5 Hz

std::array<float, GUI_Spectrum::numBins> silence() {
    std::array<float, GUI_Spectrum::numBins> bins;
    bins.fill(-100.0f);
    return bins;
}

/// Where a frequency lies across a display of that width, 20 Hz to 20 kHz on a log scale.
float xOf(float hertz, float width) {
    // The range spans three decades, hence the division by 3. 1000 Hz gives (3 - 1.301) / 3 =
    // 0.566, which is x = 226.5 at a width of 400.
    return (std::log10(hertz) - std::log10(20.0f)) / 3.0f * width;
}

TEST(Spectrum, ShowsAToneAtItsFrequencyAndLevel) {
    TestTap<SpectrumFifo> tap(ScopeFifo::Mode::left);
    feed(tap, 0, 4096, sine(toneHertz));
    GUI_Spectrum spectrum;
    spectrum.setSize(400, 100);
    spectrum.update(tap);
    EXPECT_LT(tap.getNumReady(), SpectrumFifo::windowSize) << "every ready frame taken";

    const auto bins = spectrum.getMagnitudes();
    const auto loudest = std::ranges::max_element(bins) - bins.begin();
    // 1000 / 21.5 is 46.4, so bin 46 or 47 passes.
    EXPECT_NEAR(float(loudest), toneHertz / binHertz, 1.0f);
    EXPECT_NEAR(bins[size_t(loudest)], -6.0f, 3.0f) << "a full-scale sine reads -6 dB";

    // The curve's highest point, the loudest bin, lies above the tone's frequency.
    juce::Point<float> top{0.0f, 1e9f};
    // y grows downwards, so the highest point has the smallest y; the huge starting y lets the
    // first line point replace it.
    for (juce::Path::Iterator it(spectrum.getCurve()); it.next();)
        if (it.elementType == juce::Path::Iterator::lineTo && it.y1 < top.y)
            top = {it.x1, it.y1};
    EXPECT_NEAR(top.x, xOf(toneHertz, 400.0f), 6.0f);
    EXPECT_NEAR(top.y, 0.1f * 100.0f + 1.5f, 5.0f) << "-6 dB lies a tenth down";
}

// The hop follows from sample rate over frame rate. The cases ask for more than is ready (3200 and
// 6400 frames), divide by zero, give far less than one frame, or give no usable number at all. A
// hop below one would take nothing from the tap.
TEST(Spectrum, TakesAtLeastOneAndAtMostTheReadyFramesPerAnalysis) {
    const struct {
        float sampleRate, frameRate;
    } cases[] = {{192000.0f, 60.0f}, {384000.0f, 60.0f}, {44100.0f, 0.0f},
                 {44100.0f, 1e9f},   {NAN, 60.0f},       {44100.0f, -60.0f}};
    for (const auto [sampleRate, frameRate] : cases) {
        TestTap<SpectrumFifo> tap(ScopeFifo::Mode::left);
        feed(tap, 0, 2100, sine(toneHertz));
        GUI_Spectrum spectrum;
        spectrum.setSize(100, 40);
        spectrum.setSampleRate(sampleRate);
        spectrum.frameRate = frameRate;
        spectrum.update(tap); // returns, and has taken something
        // 2100 frames are 52 more than a window of 2048, so even a hop of 1 must run 53 analyses
        // to get below it.
        EXPECT_LT(tap.getNumReady(), SpectrumFifo::windowSize) << sampleRate << " " << frameRate;
        EXPECT_GE(spectrum.getHop(), 1);
    }
}

TEST(Spectrum, HoldsPeaksThatFallOneDecibelPerFrameButLeavesTheOffsetBin) {
    GUI_Spectrum spectrum;
    spectrum.setSize(200, 80);
    auto loud = silence();
    loud[0] = 0.0f;
    loud[5] = -20.0f;
    spectrum.setMagnitudes(loud);
    // Each further call counts as one frame, so two silent frames bring bin 5 from -20 to -22 dB.
    // Bin 0 holds no peak and drops at once.
    spectrum.setMagnitudes(silence());
    spectrum.setMagnitudes(silence());
    EXPECT_FLOAT_EQ(spectrum.getMagnitudes()[5], -22.0f);
    EXPECT_FLOAT_EQ(spectrum.getMagnitudes()[0], -100.0f);
    spectrum.reset();
    EXPECT_FLOAT_EQ(spectrum.getMagnitudes()[5], -100.0f);
}

TEST(Spectrum, PaintsInTheOwnersColoursUnlessInAlert) {
    GUI_Spectrum spectrum;
    spectrum.setSize(100, 60);
    auto full = silence();
    // Full level in all bins but the first puts the sampled pixels inside the filled area below
    // the curve.
    std::fill(full.begin() + 1, full.end(), 0.0f);
    spectrum.setMagnitudes(full);
    spectrum.setColour(GUI_AudioVisualization::drawColour1Id, juce::Colours::green);
    EXPECT_EQ(snapshot(spectrum).getPixelAt(50, 40), juce::Colours::green);

    spectrum.setActive(true);
    EXPECT_EQ(snapshot(spectrum).getPixelAt(50, 40), juce::Colour(0xFFAA0000));

    // Active is still set here, so the grey below proves that being disabled outranks the alert.
    spectrum.setEnabled(false); // a disabled display shows no alert
    spectrum.setColour(GUI_AudioVisualization::drawColour1Id + 3, juce::Colours::grey);
    EXPECT_EQ(snapshot(spectrum).getPixelAt(50, 40), juce::Colours::grey);

    spectrum.setEnabled(true);
    spectrum.setActive(false);
    spectrum.setDisplayMode(1);
    // 0.7 * 255 is 178.5, and the tolerance of 1 takes either rounding.
    EXPECT_NEAR(snapshot(spectrum).getPixelAt(50, 30).getAlpha(), 178, 1) << "70 % over the grid";
}

// The 48 dB from -60 to -12 spread over indices 0 to 255, and levels outside are clamped. -36 lies
// halfway, at 127.5, which is cut to 127. NaN must still give a valid index.
TEST(Spectrogram, MapsLevelsToItsPalette) {
    const struct {
        float decibels;
        int index;
    } cases[] = {{-100.0f, 0}, {-60.0f, 0}, {-36.0f, 127}, {-12.0f, 255},
                 {0.0f, 255},  {6.0f, 255}, {NAN, 0}};
    for (const auto [decibels, index] : cases)
        EXPECT_EQ(GUI_Spectrogram::paletteIndex(decibels), index) << decibels;
}

TEST(Spectrogram, DrawsAToneAtItsHeightAndKeepsItThroughAResize) {
    GUI_Spectrogram spectrogram(juce::ResizableWindow::backgroundColourId);
    spectrogram.setSize(200, 100);
    spectrogram.reset();
    auto tone = silence();
    for (int bin = 44; bin <= 49; ++bin)
        tone[size_t(bin)] = 0.0f;
    spectrogram.addColumn(tone);
    EXPECT_EQ(spectrogram.getWriteColumn(), 1);

    // Takes the history image anew on each call, so the same lambda also works after the resize
    // has changed it.
    const auto brightest = [&](int from, int to) {
        float found = 0.0f;
        for (int y = from; y <= to; ++y)
            found = std::max(found, spectrogram.getHistory().getPixelAt(0, y).getBrightness());
        return found;
    };
    const int toneRow = int(100.0f * (1.0f - xOf(toneHertz, 1.0f))); // 43
    EXPECT_GT(brightest(toneRow - 1, toneRow + 1), 0.8f);
    EXPECT_EQ(spectrogram.getHistory().getPixelAt(0, 90), spectrogram.getPaletteColour(0));
    // Column 1 is the next to be written and must still show the palette's lowest colour.
    EXPECT_EQ(spectrogram.getHistory().getPixelAt(1, toneRow), spectrogram.getPaletteColour(0));

    spectrogram.setSize(400, 200);
    // The history is two pixels wider than the display.
    EXPECT_EQ(spectrogram.getHistory().getWidth(), 402);
    // Twice the height moves row 43 to 86, so rows 83 to 89 are searched, with a lower threshold
    // than before the stretch.
    EXPECT_GT(brightest(2 * toneRow - 3, 2 * toneRow + 3), 0.5f) << "stretched, not lost";
}

} // namespace
} // namespace Kivo::test
