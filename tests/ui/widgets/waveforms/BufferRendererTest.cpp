// The oscillator's waveform: a steady tone drawn whole at any length and scale reaches its peaks
// in every cycle, and in every column wherever a cycle is narrower than five pixels.

#include "ui/widgets/waveforms/BufferRenderer.h"
#include "ui/support/DrawnWaveform.h"
#include "ui/support/TestWindow.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

TEST(OscillatorWaveform, ASteadyToneReachesItsPeaksInEveryCycleAtAnyLength) {
    constexpr int wide = 600, high = 120;
    constexpr float amplitude = 0.8f;
    const juce::Colour wave{0xff0065ca}, background{0xff23272a};
    TestWindow window;
    BufferRenderer renderer;
    renderer.setColours(wave, wave, background);
    window.add(renderer, {0, 0, wide, high});
    for (const double hertz : {80.0, 300.0, 1000.0})
        for (const double framesPerPixel : {20.0, 30.0, 44.1, 60.0, 100.0, 150.0, 700.0}) {
            renderer.setBuffer(steadySine(hertz, amplitude, int(framesPerPixel * wide)));
            for (const float scale : {1.0f, 2.0f}) {
                const auto image = snapshot(renderer, scale);
                const float centre = scale * high / 2.0f;
                const int peak = juce::roundToInt(centre - scale * amplitude * high / 2.0f);
                const int trough = juce::roundToInt(centre + scale * amplitude * high / 2.0f);
                const auto misses =
                    columnsShortOfPeaks(drawnColumns(image, image.getBounds(), wave, background),
                                        scale * 44100.0 / hertz / framesPerPixel, peak, trough,
                                        juce::roundToInt(2 * scale), 5.0 * scale);
                EXPECT_THAT(misses, testing::IsEmpty())
                    << hertz << " Hz at " << framesPerPixel << " frames a pixel, scale " << scale;
            }
        }
}

} // namespace
} // namespace Kivo::test
