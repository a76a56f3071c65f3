// The impulse's waveform picture: one column per pixel over both channels, its level in decibels,
// and samples that the owner frees while the picture still shows them.

#include "ui/parts/effects/curves/GUI_WaveformDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kivo::test {
namespace {

TEST(WaveformDisplay, EachColumnSpansBothChannelsAndTheTailIsLeftOut) {
    GUI_WaveformDisplay display;
    display.setSize(4, 20);
    std::vector<int16_t> left{16384, 0, 0, 0, 0, 0, -8192, 0, 0, 0}, right(10, 0);
    right[3] = -32768;
    right[9] = 32767; // past the last whole column
    display.setData(left.data(), right.data(), uint32_t(left.size()));
    const auto& columns = display.getColumns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_FLOAT_EQ(columns[0].high, 0.5f);
    EXPECT_FLOAT_EQ(columns[1].low, -1.0f);
    EXPECT_FLOAT_EQ(columns[3].low, -0.25f);
    EXPECT_FLOAT_EQ(columns[3].high, 0.0f);
    EXPECT_TRUE(display.isStereo());

    // Fewer frames than pixels, or none, leave every column at 0.
    display.setData(left.data(), nullptr, 3);
    for (const auto& column : display.getColumns())
        EXPECT_TRUE(column.low == 0.0f && column.high == 0.0f);
    display.setData(nullptr, nullptr, 100);
    EXPECT_TRUE(display.getOutline().isEmpty());
    EXPECT_EQ(display.getLength(), 0u);
}

TEST(WaveformDisplay, TwentyDecibelsDrawTheOutlineTenTimesTaller) {
    GUI_WaveformDisplay display;
    display.setSize(100, 40);
    const float plain = display.getOutlineTransform().mat11;
    display.setStart(20.0f);
    EXPECT_NEAR(display.getOutlineTransform().mat11, plain * 10.0f, 1e-3f);
    display.setStart(-20.0f);
    EXPECT_NEAR(display.getOutlineTransform().mat11, plain / 10.0f, 1e-4f);
    display.setStart(NAN);
    EXPECT_FLOAT_EQ(display.getOutlineTransform().mat11, plain);
}

TEST(WaveformDisplay, KeepsItsOwnSamplesOnceTheOwnersBufferIsGone) {
    GUI_WaveformDisplay display;
    display.setSize(50, 40);
    auto buffer = std::make_unique<std::vector<int16_t>>(5000, int16_t(-16384));
    display.setData(buffer->data(), nullptr, uint32_t(buffer->size()));
    buffer.reset();
    display.setSize(70, 40); // rebuilds from the samples
    ASSERT_EQ(display.getColumns().size(), 70u);
    EXPECT_FLOAT_EQ(display.getColumns()[69].low, -0.5f);
    juce::Image image(juce::Image::ARGB, 70, 40, true);
    juce::Graphics g(image);
    display.paintEntireComponent(g, false);
}

} // namespace
} // namespace Kivo::test
