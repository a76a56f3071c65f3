// How far one analysis of the spectrum moves through its tap, whatever the sample rate.

#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/scopes/ScopeTaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kivo::test {
namespace {

TEST(SpectrumHop, TakesNoMoreThanTheFramesThatWereReady) {
    // Enough for one window and a little more, so every case makes exactly one analysis.
    constexpr int fed = SpectrumFifo::windowSize + 52;
    const struct {
        float sampleRate;
        int hop;
    } cases[] = {
        {44100.0f, 735},      // a sixtieth of a second, well inside what is ready
        {122880.0f, 2048},    // exactly the window
        {192000.0f, 3200},    // more than is ready
        {384000.0f, 6400},    // more than the ring's half
        {1.0e10f, 166666672}, // absurd
    };
    for (const auto& [sampleRate, hop] : cases) {
        TestTap<SpectrumFifo> tap(ScopeFifo::Mode::left);
        feed(tap, 0, fed, sine(1000.0f));
        GUI_Spectrum spectrum;
        spectrum.setSize(100, 40);
        spectrum.setSampleRate(sampleRate);
        spectrum.frameRate = 60.0f;
        ASSERT_EQ(spectrum.getHop(), hop) << sampleRate;
        spectrum.update(tap);
        EXPECT_EQ(tap.getNumReady(), fed - std::min(hop, fed)) << sampleRate;

        // What arrives next is read from where the last analysis ended.
        feed(tap, fed, SpectrumFifo::windowSize, sine(1000.0f));
        EXPECT_EQ(tap.getNumReady(), fed - std::min(hop, fed) + SpectrumFifo::windowSize)
            << sampleRate;
    }
}

} // namespace
} // namespace Kivo::test
