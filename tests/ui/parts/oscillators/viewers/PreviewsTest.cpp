// The previews play the engine's own generators: what they draw is what the slot sounds like.

#include "ui/parts/oscillators/viewers/Previews.h"

#include "support/Audio.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace OSHelpers::OSC {
namespace {

using namespace Kivo;
using namespace Kivo::test;

/// Samples between the first two rising zero crossings.
double firstPeriod(const std::vector<float>& samples) {
    // Stays shorter than two entries when the signal is silent or too short, and the result is
    // then 0.0, which fails the period checks below instead of reading out of range.
    std::vector<double> crossings;
    // A straight line between the two neighbours places the crossing: with -0.25 at index 10 and
    // 0.75 at 11 it lies at 10 + 0.25 / 1.0 = 10.25.
    for (size_t i = 1; i < samples.size() && crossings.size() < 2; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            crossings.push_back(double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]));
    return crossings.size() == 2 ? crossings[1] - crossings[0] : 0.0;
}

/// The magnitude of harmonic k of a window that holds exactly one period.
double binOf(const std::vector<float>& cycle, int k) {
    std::complex<double> sum;
    for (size_t i = 0; i < cycle.size(); ++i)
        sum += double(cycle[i]) * std::polar(1.0, -juce::MathConstants<double>::twoPi * k *
                                                      double(i) / double(cycle.size()));
    // A sine of amplitude 1 sums to half the number of samples, so the factor 2 / size brings it
    // back to 1.
    return 2.0 * std::abs(sum) / double(cycle.size());
}

TEST(VirtualAnalogPreview, PlaysTheWaveAtThePreviewNote) {
    OSC_PRESET record;
    const auto channels = renderVirtualAnalogPreview(record, "BASIC_SINE", std::nullopt);
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0].size(), size_t(previewLength));
    // The virtual-analog generator sounds an octave below the note it is given.
    EXPECT_NEAR(firstPeriod(channels[0]), previewRate / (noteHertz(52) / 2), 1.0);
    EXPECT_NEAR(peak(channels[0]), 1.0, 0.05);

    VirtualAnalogLive live;
    live.controls.pitch = 96.0f; // drawn at note 70
    const auto high = renderVirtualAnalogPreview(record, "BASIC_SINE", live);
    // Note 70 is about 466.2 Hz, so the expected period is that of 233.1 Hz.
    EXPECT_NEAR(firstPeriod(high[0]), previewRate / (noteHertz(70) / 2), 1.0);
}

TEST(VirtualAnalogPreview, PolygonHasTwoSidesAndUnknownWavesNothing) {
    OSC_PRESET record;
    EXPECT_EQ(renderVirtualAnalogPreview(record, "POLYGONAL", std::nullopt).size(), 2u);
    // A name that matches no wave gives no channels at all, not a flat one, so a caller must check
    // before it takes the first.
    EXPECT_TRUE(renderVirtualAnalogPreview(record, "NOT_A_WAVE", std::nullopt).empty());
    EXPECT_TRUE(renderVirtualAnalogPreview(record, "", std::nullopt).empty());
}

TEST(VirtualAnalogPreview, DriveShapesThePicture) {
    OSC_PRESET record;
    // Copies the channel out of the temporary result; a reference to it would dangle after this
    // statement.
    const auto clean = renderVirtualAnalogPreview(record, "BASIC_SINE", std::nullopt)[0];
    record.drive = 127;
    const auto driven = renderVirtualAnalogPreview(record, "BASIC_SINE", std::nullopt)[0];
    EXPECT_GT(largestDifference(clean, driven), 0.05);
}

TEST(FmPreview, OneOperatorAloneIsItsWaveformAtThePreviewNote) {
    FMPreset fm;
    OSC_PRESET record;
    record.type = OscillatorType::fm;
    // The last argument picks one operator by index; with nullopt, as below, the whole algorithm
    // is rendered.
    const auto alone = renderFmPreview(fm, record, std::nullopt, 0);
    ASSERT_EQ(alone.size(), size_t(previewLength));
    EXPECT_NEAR(firstPeriod(alone), previewRate / noteHertz(30), 2.0);

    // The whole oscillator, with B modulating A, is no longer that sine.
    const auto whole = renderFmPreview(fm, record, std::nullopt, std::nullopt);
    EXPECT_GT(largestDifference(alone, whole), 0.1);

    // A broken algorithm is silent rather than out of bounds.
    fm.algorithm = 40;
    EXPECT_LT(peak(renderFmPreview(fm, record, std::nullopt, std::nullopt)), 1e-6);
}

TEST(WavetablePreview, ACycleIsOneFrameOfTheTable) {
    constexpr int frameSize = 256;
    std::vector<float> frames;
    // Frame 0 holds one sine period and frame 1 holds two, so the stronger of harmonics 1 and 2
    // tells which frame was read.
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < frameSize; ++i)
            frames.push_back(
                float(std::sin(juce::MathConstants<double>::twoPi * (frame + 1) * i / frameSize)));
    const auto table = std::make_shared<const WavetablePreset>(frames, frameSize, 2);

    WavetablePreview preview;
    const auto controls = wavetableControls(OSC_PRESET{});
    const auto first = preview.renderCycle(table, controls, 0.0f);
    const auto last = preview.renderCycle(table, controls, 1.0f);
    // Half as many points as the frame has samples, yet still one whole period, which binOf needs.
    ASSERT_EQ(first.size(), 128u);
    EXPECT_GT(binOf(first, 1), 10 * binOf(first, 2));
    EXPECT_GT(binOf(last, 2), 10 * binOf(last, 1));
    EXPECT_NEAR(binOf(first, 1), 1.0, 0.1);
    // With no table there is no cycle to draw, and the result is empty.
    EXPECT_TRUE(preview.renderCycle(nullptr, controls, 0.5f).empty());
}

TEST(SampleShaping, DriveAloneChangesTheSample) {
    ZoneInfo info;
    info.length = 64;
    Zone zone(info);
    // A ramp from -8192 to 7936, that is -0.25 to about 0.242 of full scale, so it has both signs
    // and is far from clipping.
    for (int i = 0; i < 64; ++i)
        zone.channel(0)[size_t(i)] = int16_t(i * 256 - 8192);
    OSC_PRESET record;
    const auto plain = shapeZone(zone, record);
    ASSERT_EQ(plain.getNumChannels(), 1);
    for (int i = 0; i < 64; ++i)
        EXPECT_FLOAT_EQ(plain.getSample(0, i), float(i * 256 - 8192) / 32768.0f);

    record.drive = 127;
    const auto driven = shapeZone(zone, record);
    // Sample 10 is -5632 / 32768, about -0.172, so magnitudes are compared: drive must push it
    // further from zero.
    EXPECT_GT(std::abs(driven.getSample(0, 10)), std::abs(plain.getSample(0, 10)));
    EXPECT_LT(driven.getMagnitude(0, 0, 64), 2.0f);
}

} // namespace
} // namespace OSHelpers::OSC
