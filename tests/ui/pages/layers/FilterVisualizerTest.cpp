// The response picture of a layer filter: it measures the filter that the voices play, draws 0 dB
// across the middle, and measures again only when a drawn value moves.

#include "model/preset/Layer.h"
#include "ui/pages/layers/sections/GUI_LayerFilterVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

/// The gain in dB of the bin nearest to a frequency.
float gainAt(const std::vector<float>& gains, float hertz) {
    // The bins divide 0 Hz to 22050 Hz evenly, so 2205 gains would lie 10 Hz apart and 60 Hz would
    // read index 6. The frequency must stay more than half a bin below 22050 Hz, or the rounded
    // index would pass the end; the tests ask for 15000 Hz at most.
    const float binWidth = 0.5f * 44100.0f / float(gains.size());
    return gains[size_t(std::lround(hertz / binWidth))];
}

TEST(LayerFilterVisualizer, MeasuresThePassAndStopBandsOfEachKindOfFilter) {
    // One model and one buffer serve all the filters in turn, so each measurement has to replace
    // the one before it.
    FilterResponseModel model(44100.0f);
    std::vector<float> gains(FilterResponseModel::numPoints);
    const struct {
        FilterType type;
        int8_t cutoff;
        float passHertz, stopHertz;
    } filters[] = {
        {FilterType::ecoLowPass24, 50, 60.0f, 12000.0f},
        {FilterType::qualityLowPass24, 50, 60.0f, 12000.0f},
        {FilterType::ecoHighPass24, 80, 15000.0f, 60.0f},
        {FilterType::ladderLowPass24, 50, 60.0f, 12000.0f},
        {FilterType::vintageLowPass24, 50, 60.0f, 12000.0f},
    };
    for (const auto& [type, cutoff, passHertz, stopHertz] : filters) {
        FILTER_PRESET record;
        record.type = type;
        record.cutoff = cutoff;
        GUI_LayerFilterVisualizer::measure(record, model, gains);
        const float pass = gainAt(gains, passHertz), stop = gainAt(gains, stopHertz);
        // The pass band may lie up to 6 dB from 0 dB. The stop band is judged against the measured
        // pass level, not against 0 dB, so a filter with some gain or loss of its own is still
        // held to 20 dB of separation.
        EXPECT_NEAR(pass, 0.0f, 6.0f) << int(type) << " passes " << passHertz << " Hz";
        EXPECT_LT(stop, pass - 20.0f) << int(type) << " stops " << stopHertz << " Hz";
        // The two checks above read only two bins; this one finds a NaN or an infinity in the
        // rest.
        for (const float gain : gains)
            ASSERT_TRUE(std::isfinite(gain)) << int(type);
    }
}

TEST(LayerFilterVisualizer, ATypeThatNoFilterPlaysDrawsTheFlatLine) {
    FilterResponseModel model(44100.0f);
    // Filled with 7 dB beforehand, so that a measure that returned without writing would be
    // noticed.
    std::vector<float> gains(FilterResponseModel::numPoints, 7.0f);
    for (const int8_t type : {int8_t(39), int8_t(100), int8_t(-1)}) {
        FILTER_PRESET record;
        record.type = FilterType(type);
        GUI_LayerFilterVisualizer::measure(record, model, gains);
        // A largest and a smallest gain of exactly 0 together prove that every bin is 0.
        EXPECT_EQ(*std::ranges::max_element(gains), 0.0f) << int(type);
        EXPECT_EQ(*std::ranges::min_element(gains), 0.0f) << int(type);
    }
}

TEST(LayerFilterVisualizer, ZeroDecibelsLiesAcrossTheMiddleAndANarrowPeakSurvives) {
    const float width = 139.0f, height = 92.0f, inset = 5.0f;
    std::vector<float> flat(FilterResponseModel::numPoints, 0.0f);
    // With these sizes the middle lies at 5 + 82 / 2 = 46, and the expected top of the line is 1.5
    // below that, at 47.5.
    const auto line = GUI_LayerFilterVisualizer::buildPath(flat, 44100.0f, width, height, inset);
    // Closed below the bottom, so the top of its bounds is the drawn line.
    EXPECT_NEAR(line.getBounds().getY(), inset + (height - 2 * inset) / 2 + 1.5f, 1.0f);

    auto peaked = flat;
    // A single raised bin. The picture is only 139 wide, so many bins share a pixel, and thinning
    // them out by skipping would lose the peak.
    peaked[900] = 30.0f;
    const auto peak = GUI_LayerFilterVisualizer::buildPath(peaked, 44100.0f, width, height, inset);
    EXPECT_NEAR(peak.getBounds().getY(), inset + 1.5f, 1.5f) << "+30 dB reaches the top edge";
}

TEST(LayerFilterVisualizer, MeasuresOnlyWhenADrawnValueMovesAndRedrawsOnEveryResize) {
    FILTER_PRESET record;
    // The picture reads the record again at each refresh, so the edits below reach it without
    // being passed in. The record is declared first and so outlives it.
    GUI_LayerFilterVisualizer picture(record);
    picture.refresh();
    ASSERT_EQ(picture.getNumMeasurements(), 1) << "first measured before it has a size";
    picture.setSize(139, 92);
    EXPECT_GT(picture.getPath().getBounds().getWidth(), 120.0f)
        << "a resize draws the measured response at the new size";

    record.envelopeAmount = -50;
    record.keyTracking = 90;
    picture.refresh();
    // The count is still 1 after both the resize and the envelope and key tracking edits, so none
    // of them caused a measurement.
    EXPECT_EQ(picture.getNumMeasurements(), 1) << "the envelope is not drawn";

    record.type = FilterType::qualityLowPass24;
    picture.refresh();
    EXPECT_EQ(picture.getNumMeasurements(), 2);
    record.drive = 100;
    picture.refresh();
    EXPECT_EQ(picture.getNumMeasurements(), 3);
}

} // namespace
} // namespace Kivo::test
