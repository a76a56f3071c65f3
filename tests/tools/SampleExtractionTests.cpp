#include "base/codec/ByteReader.h"
#include "samples/ContentPacks.h"
#include "tools/ContentTools.h"
#include "tools/SampleWav.h"
#include "tools/ToolFixture.h"

#include "support/FullDisk.h"

using namespace Kivo;
using namespace Kivo::test;
using testing::Contains;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Pointwise;

namespace {

template <typename T>
T at(const Bytes& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

std::string textAt(const Bytes& bytes, size_t offset) {
    return {reinterpret_cast<const char*>(bytes.data() + offset), 4};
}

Zone zoneOf(ZoneInfo info, int first = 0) {
    Zone zone(info);
    for (int c = 0; c < info.numChannels(); ++c)
        std::ranges::copy(countingFrames(info.length, first + 1000 * c), zone.channel(c).begin());
    return zone;
}

Bytes readAll(const juce::File& file) {
    juce::MemoryBlock data;
    file.loadFileAsData(data);
    const auto* begin = static_cast<const uint8_t*>(data.getData());
    return {begin, begin + data.getSize()};
}

TEST(SampleWav, AMonoZoneWithoutALoopIsLaidOutWithItsSamplePeriod) {
    const auto bytes = *encodeSampleWav(zoneOf({.sampleRate = 44100, .length = 44100}));
    ASSERT_EQ(bytes.size(), 88u + 88'200);
    EXPECT_EQ(textAt(bytes, 0), "RIFF");
    EXPECT_EQ(at<uint32_t>(bytes, 4), 88'280u);
    EXPECT_EQ(textAt(bytes, 8) + textAt(bytes, 12), "WAVEfmt ");
    EXPECT_EQ(at<uint16_t>(bytes, 20), 1);
    EXPECT_EQ(at<uint16_t>(bytes, 22), 1);
    EXPECT_EQ(at<uint32_t>(bytes, 28), 88'200u);
    EXPECT_EQ(textAt(bytes, 36), "smpl");
    EXPECT_EQ(at<uint32_t>(bytes, 40), 36u);
    EXPECT_EQ(at<uint32_t>(bytes, 52), 22'675u);
    EXPECT_EQ(at<int32_t>(bytes, 56), 60);
    EXPECT_EQ(at<uint32_t>(bytes, 72), 0u);
    EXPECT_EQ(textAt(bytes, 80), "data");
    EXPECT_EQ(at<uint32_t>(bytes, 84), 88'200u);
    EXPECT_EQ(at<int16_t>(bytes, 88 + 2 * 300), 300);
}

TEST(SampleWav, ALoopedStereoZoneCarriesItsLoopAndInterleavesItsChannels) {
    const auto bytes = *encodeSampleWav(zoneOf({.sampleRate = 48000,
                                                .length = 1000,
                                                .stereo = true,
                                                .looped = true,
                                                .loopStart = 250,
                                                .loopEnd = 1000,
                                                .rootKey = 48}));
    EXPECT_EQ(at<uint32_t>(bytes, 4), 104u + 4000);
    EXPECT_EQ(at<uint16_t>(bytes, 22), 2);
    EXPECT_EQ(at<uint16_t>(bytes, 32), 4);
    EXPECT_EQ(at<uint32_t>(bytes, 40), 60u);
    EXPECT_EQ(at<int32_t>(bytes, 56), 48);
    EXPECT_EQ(at<uint32_t>(bytes, 72), 1u);
    EXPECT_EQ(at<uint32_t>(bytes, 88), 250u);
    EXPECT_EQ(at<uint32_t>(bytes, 92), 999u);
    EXPECT_EQ(textAt(bytes, 104), "data");
    EXPECT_EQ(at<int16_t>(bytes, 112 + 4 * 7), 7);
    EXPECT_EQ(at<int16_t>(bytes, 112 + 4 * 7 + 2), 1007);
}

TEST(SampleWav, NamesNotesFromTheRootKeyAndRefusesAZoneWithoutARate) {
    EXPECT_EQ(noteNameOf(60), "C2");
    EXPECT_EQ(noteNameOf(36), "C0");
    EXPECT_EQ(noteNameOf(127), "G7");
    EXPECT_EQ(noteNameOf(61), "C#2");
    auto noRoot = zoneOf({.sampleRate = 44100, .length = 10, .rootKey = -1});
    EXPECT_EQ(writtenRootKey(noRoot), 60);
    noRoot.sampleRate = 0;
    EXPECT_FALSE(encodeSampleWav(noRoot));
}

struct Extraction : ToolTest {
    Extraction() {
        writeBank("Keys", "Piano",
                  {{zoneRecord(48, 0, 59, SampleHeader::loopFlag, 8),
                    zoneRecord(72, 60, 127, SampleHeader::stereoFlag)}});
        writeBank("Keys", "+Strings",
                  {{zoneRecord(36, 0, 127)}, {zoneRecord(37, 0, 127)}, {zoneRecord(38, 0, 127)}});
        writeBank("Keys", "&Sweep", {{zoneRecord(60, 0, 127, 0, 0)}}, {256}, wavetableBankVersion);
    }

    void extract(const juce::StringArray& folders = {"Keys"}) {
        runTool([&](auto onProgress, auto onItem) {
            return batchExtractLMR(engine, folders, onProgress, onItem);
        });
    }

    juce::File output(const juce::String& path) const {
        return samplesFolder().getChildFile("Keys/wav_out").getChildFile(path);
    }
};

TEST_F(Extraction, WritesEveryZoneOfEveryKindOfBankWithItsRootKeyAndSamples) {
    extract();
    for (const auto* path :
         {"Piano/Piano - 001 - C1.wav", "Piano/Piano - 002 - C3.wav",
          "+Strings/01/+Strings - 001 - C0.wav", "+Strings/02/+Strings - 001 - C#0.wav",
          "+Strings/03/+Strings - 001 - D0.wav", "&Sweep.wav"})
        EXPECT_TRUE(output(path).existsAsFile()) << path;

    const auto looped = readAll(output("Piano/Piano - 001 - C1.wav"));
    EXPECT_EQ(at<int32_t>(looped, 56), 48);
    EXPECT_EQ(at<uint32_t>(looped, 72), 1u);
    EXPECT_EQ(at<uint32_t>(looped, 88), 8u);
    EXPECT_EQ(at<int16_t>(looped, 112 + 2 * 5), 5);

    const auto stereo = readAll(output("Piano/Piano - 002 - C3.wav"));
    EXPECT_EQ(at<uint16_t>(stereo, 22), 2);
    EXPECT_EQ(at<int16_t>(stereo, 88 + 4 * 3), 103);
    EXPECT_EQ(at<int16_t>(stereo, 88 + 4 * 3 + 2), -97);

    EXPECT_THAT(overall, ElementsAre(0.0f, 0.999f, 1.0f));
    EXPECT_THAT(items, Pointwise(FloatEq(), {0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
}

TEST_F(Extraction, ASecondRunDecodesOnlyWhatChanged) {
    samplesFolder().getChildFile("Keys/&Sweep.lmr").deleteFile();
    extract();
    const auto first = output("Piano/Piano - 001 - C1.wav").getLastModificationTime();
    extract();
    EXPECT_THAT(items, ElementsAre(1.0f));
    EXPECT_EQ(output("Piano/Piano - 001 - C1.wav").getLastModificationTime(), first);

    output("Piano/notes.txt").replaceWithText("mine");
    samplesFolder()
        .getChildFile("Keys/Piano.lmr")
        .setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::minutes(1));
    extract();
    EXPECT_THAT(items, ElementsAre(0.0f, 1.0f));
    EXPECT_TRUE(output("Piano/notes.txt").existsAsFile());
}

TEST_F(Extraction, ABankThatFailsStaysOutOfDateAndNothingIsCut) {
    samplesFolder().getChildFile("Keys/Broken.lmr").replaceWithText(std::string(64, 'x'));
    const auto cut = writeBank("Keys", "Cut", {{zoneRecord(60, 0, 127)}}, {4000});
    juce::MemoryBlock whole;
    cut.loadFileAsData(whole);
    cut.replaceWithData(whole.getData(), whole.getSize() / 2);
    const LogCapture log;
    {
        const FullDisk full(100);
        extract();
    }
    EXPECT_THAT(log.errors(), Contains("6 errors extracting LMR"));
    for (const auto* stem : {"Broken", "Cut"}) {
        EXPECT_THAT(log.errors(), Contains(HasSubstr("Cannot extract " +
                                                     samplesFolder()
                                                         .getChildFile("Keys")
                                                         .getChildFile(juce::String(stem) + ".lmr")
                                                         .getFullPathName()
                                                         .toStdString())));
        EXPECT_FALSE(output(stem).exists());
    }
    EXPECT_FALSE(output("Piano/Piano - 002 - C3.wav").exists());

    extract();
    EXPECT_TRUE(output("Piano/Piano - 002 - C3.wav").existsAsFile());
}

TEST_F(Extraction, AFolderThatLeadsOutOfTheSamplesIsRefused) {
    const LogCapture log;
    extract({"../Presets", "Keys"});
    EXPECT_THAT(log.errors(), Contains(testing::HasSubstr("\"../Presets\"")));
    EXPECT_THAT(overall, ElementsAre(0.0f, 0.5f, 0.999f, 1.0f));
    EXPECT_TRUE(output("&Sweep.wav").existsAsFile());
}

} // namespace
