// Step modulator and modulation envelope presets: raw records in a file, read over the default
// record and kept within its limits.

#include "base/files/Files.h"
#include "engine/ProcessorFixture.h"
#include "engine/edits/PartPresets.h"
#include "support/TempFolder.h"

#include <cstring>

namespace Kivo::test {
namespace {

struct ModulatorPresets : ProcessorTest {
    template <typename Record>
    juce::File write(const char* name, const Record& record, size_t size = sizeof(Record)) {
        const auto file = folder.file(name);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        EXPECT_TRUE(writeFileSafely(file, Bytes(bytes, bytes + size)));
        return file;
    }

    TempFolder folder;
    LAY_PRESET& layer = image.layers[2];
};

TEST_F(ModulatorPresets, ASavedShapeLoadsIntoAnotherLayerAsItWas) {
    auto& step = image.layers[0].stepModulators[1];
    step.numSteps = 5;
    step.steps[4].value = -90;
    step.speed = 0.6f;
    const auto stepFile = folder.file("Pulse.step");
    ASSERT_TRUE(parts::writeStepPreset(engine, 0, 1, stepFile));
    ASSERT_TRUE(parts::loadStepPreset(engine, 2, 0, stepFile));
    EXPECT_EQ(std::memcmp(&layer.stepModulators[0], &step, sizeof step), 0);

    auto& envelope = image.layers[0].envelopes[3];
    envelope.numPoints = 4;
    envelope.points[3] = {1.0f, 0.25f, 12.0f};
    envelope.looped = 1;
    const auto envFile = folder.file("Swell.env");
    ASSERT_TRUE(parts::writeEnvelopePreset(engine, 0, 3, envFile));
    ASSERT_TRUE(parts::loadEnvelopePreset(engine, 2, 1, envFile));
    EXPECT_EQ(std::memcmp(&layer.envelopes[1], &envelope, sizeof envelope), 0);
}

TEST_F(ModulatorPresets, ShortDamagedAndUnreadableFilesLoadWithinTheRecordOrNotAtAll) {
    // Four bytes of a step modulator: the rest is the default record.
    STEPSEQUENCER_PRESET head;
    head.numSteps = 3;
    head.loopStart = 1;
    head.retrigger = 0;
    head.contour = -5;
    layer.stepModulators[0].depth = 3;
    ASSERT_TRUE(parts::loadStepPreset(engine, 2, 0, write("Head.step", head, 4)));
    const STEPSEQUENCER_PRESET defaults;
    EXPECT_EQ(layer.stepModulators[0].numSteps, 3);
    EXPECT_EQ(layer.stepModulators[0].contour, -5);
    EXPECT_EQ(layer.stepModulators[0].depth, defaults.depth);
    EXPECT_FLOAT_EQ(layer.stepModulators[0].speed, defaults.speed);

    // Twelve bytes of an envelope keep the default triangle.
    MULTISTAGE_ENV_PRESET envelope;
    envelope.gridX = 5;
    ASSERT_TRUE(parts::loadEnvelopePreset(engine, 2, 0, write("Head.env", envelope, 12)));
    EXPECT_EQ(layer.envelopes[0].gridX, 5);
    EXPECT_EQ(layer.envelopes[0].numPoints, 3);
    EXPECT_FLOAT_EQ(layer.envelopes[0].points[1].level, 1.0f);

    // Floats that are not finite take the default's, and counts the record's limits.
    envelope.numPoints = 255;
    envelope.speed = std::nanf("");
    envelope.points[7].level = INFINITY;
    ASSERT_TRUE(parts::loadEnvelopePreset(engine, 2, 0, write("Bad.env", envelope)));
    EXPECT_EQ(layer.envelopes[0].numPoints, MULTISTAGE_ENV_PRESET::maxPoints);
    EXPECT_FLOAT_EQ(layer.envelopes[0].speed, defaultModulatorSpeed);
    EXPECT_TRUE(std::isfinite(layer.envelopes[0].points[7].level));

    // An oversized file is read up to the record.
    std::vector<uint8_t> big(100000, 0x11);
    ASSERT_TRUE(writeFileSafely(folder.file("Big.step"), big));
    ASSERT_TRUE(parts::loadStepPreset(engine, 2, 1, folder.file("Big.step")));
    EXPECT_LE(layer.stepModulators[1].numSteps, STEPSEQUENCER_PRESET::maxSteps);

    // Nothing to read: a message, and the record stays.
    const auto kept = layer.envelopes[0];
    ASSERT_TRUE(writeFileSafely(folder.file("Empty.env"), Bytes{}));
    for (const auto& file : {folder.file("Empty.env"), folder.file("Missing.env")}) {
        const auto loaded = parts::loadEnvelopePreset(engine, 2, 0, file);
        EXPECT_EQ(loaded.error(), "fx_unknown_format") << file.getFileName();
        EXPECT_EQ(std::memcmp(&layer.envelopes[0], &kept, sizeof kept), 0);
    }
}

TEST_F(ModulatorPresets, AnEarlierRevisionPlaysAsItDidWhenSaved) {
    MULTISTAGE_ENV_PRESET old;
    old.revision = 1;
    old.loopStart = -1; // no loop, as such files said
    old.numPoints = 4;
    ASSERT_TRUE(parts::loadEnvelopePreset(engine, 2, 2, write("Old.env", old)));
    EXPECT_EQ(layer.envelopes[2].revision, 2);
    EXPECT_EQ(layer.envelopes[2].looped, 0);
    EXPECT_EQ(layer.envelopes[2].loopStart, 0);
    EXPECT_EQ(layer.envelopes[2].loopEnd, 3);
}

} // namespace
} // namespace Kivo::test
