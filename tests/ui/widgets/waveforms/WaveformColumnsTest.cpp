// The reduction of audio to pixel columns: a click and the start and end of a sound stay in the
// columns of their own frames, while a steady tone fills every column to its peaks.

#include "ui/widgets/waveforms/WaveformColumns.h"
#include "ui/support/DrawnWaveform.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

constexpr double perColumn = 40.0;
constexpr int columns = 100;
constexpr float thinnest = 0.01f;

std::vector<juce::Range<float>> reduce(const juce::AudioBuffer<float>& audio) {
    return reduceToColumns({audio.getReadPointer(0), size_t(audio.getNumSamples())},
                           {.firstFrame = 0.0,
                            .framesPerColumn = perColumn,
                            .columns = columns,
                            .thinnest = thinnest});
}

/// The columns whose bar reaches beyond the thinnest bar at the zero line.
std::vector<int> loudColumns(const std::vector<juce::Range<float>>& bars) {
    std::vector<int> loud;
    for (int x = 0; x < int(bars.size()); ++x)
        if (bars[size_t(x)].getLength() > thinnest * 1.5f)
            loud.push_back(x);
    return loud;
}

TEST(WaveformColumns, ClicksKeepToTheirOwnColumnsAtFullHeight) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> clicks; // frame and value
        std::vector<int> loud;
    };
    const std::vector<Case> cases = {
        {"one click", {{2020, 0.9f}}, {50}},
        {"a click below zero at a column's first frame", {{1200, -0.7f}}, {30}},
        {"two clicks ten columns apart", {{2020, 0.9f}, {2420, 0.5f}}, {50, 60}},
        {"a click and a quieter one beside it", {{800, 0.9f}, {850, -0.2f}}, {20, 21}},
    };
    for (const auto& c : cases) {
        juce::AudioBuffer<float> audio(1, int(perColumn) * columns);
        audio.clear();
        for (const auto& [frame, value] : c.clicks)
            audio.setSample(0, frame, value);
        const auto bars = reduce(audio);
        EXPECT_THAT(loudColumns(bars), testing::ElementsAreArray(c.loud)) << c.what;
        for (const auto& [frame, value] : c.clicks) {
            const auto& bar = bars[size_t(frame / int(perColumn))];
            EXPECT_FLOAT_EQ(value > 0 ? bar.getEnd() : bar.getStart(), value) << c.what;
        }
    }
}

TEST(WaveformColumns, ASoundStartsAndEndsInItsOwnColumnsAndFillsThoseBetween) {
    // 300 Hz at 40 frames a column: under four columns a cycle, which no column spans alone.
    auto audio = test::steadySine(300.0, 0.8f, int(perColumn) * columns);
    constexpr int onset = 30, end = 70;
    for (int frame = 0; frame < audio.getNumSamples(); ++frame)
        if (frame < onset * int(perColumn) || frame >= end * int(perColumn))
            audio.setSample(0, frame, 0.0f);
    const auto bars = reduce(audio);
    const auto loud = loudColumns(bars);
    ASSERT_FALSE(loud.empty());
    EXPECT_EQ(loud.front(), onset);
    EXPECT_EQ(loud.back(), end - 1);
    // A cycle about either end may be drawn as it starts or fades; between them the band is even.
    for (int x = onset + WaveformColumns::reach; x < end - WaveformColumns::reach; ++x) {
        EXPECT_NEAR(bars[size_t(x)].getEnd(), 0.8f, 0.01f) << "column " << x;
        EXPECT_NEAR(bars[size_t(x)].getStart(), -0.8f, 0.01f) << "column " << x;
    }
}

TEST(WaveformColumns, ADecayKeepsTheOutlineOfItsLevel) {
    // A tone that fades out within a few columns is not drawn louder than it is where it has faded.
    auto audio = test::steadySine(1000.0, 1.0f, int(perColumn) * columns);
    for (int frame = 0; frame < audio.getNumSamples(); ++frame)
        audio.setSample(0, frame, audio.getSample(0, frame) * std::exp(-frame / 400.0f));
    const auto bars = reduce(audio);
    for (int x = 0; x < 20; ++x) {
        const float left = std::exp(-x * float(perColumn) / 400.0f);
        EXPECT_LE(bars[size_t(x)].getEnd(), left + 0.01f) << "column " << x;
    }
}

} // namespace
} // namespace Kivo
