/*
 * Writes small audio files into a temporary library, converts them to banks and checks that a bank
 * plays like the folder it came from. Most tests load by name, convert, delete the sources and
 * load the same name again, which then can come only from the bank. Samples are compared as lines
 * of text made by describe, and failures are read from the captured log. File times matter
 * throughout, since they decide which banks are written again.
 */
#include "base/files/Files.h"
#include "samples/Zones.h"
#include "samples/bank/BankReader.h"
#include "samples/loading/SampleLoader.h"
#include "samples/sources/Converter.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

class Converter : public testing::Test {
protected:
    /// Dated back, so that a bank written now is newer.
    void addSource(const juce::String& path, const AudioFile& audio) {
        writeAudio(source(path), audio);
        // Writing a file also renews the time of its folder, so the folders are dated back as
        // well, up to but not including the wav folder. The path has to lie below that folder, or
        // the loop would not meet its end.
        for (auto file = source(path); file != source({}); file = file.getParentDirectory())
            file.setLastModificationTime(juce::Time::getCurrentTime() -
                                         juce::RelativeTime::hours(1));
    }

    juce::File source(const juce::String& path) const {
        return library.samples("Pack/wav/" + path);
    }
    juce::File bank(const juce::String& name) const {
        return library.samples("Pack/" + name + ".lmr");
    }

    int convert() { return convertWavToLmr("Pack", stop); }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this function,
    // not the test that called it.
    void removeSources() { ASSERT_TRUE(source({}).deleteRecursively()); }

    static LoadedSample load(const std::string& name, SampleUse use = SampleUse::multisample) {
        return loadSample({0, "Pack/" + name, use});
    }

    SampleLibrary library;
    std::atomic<bool> stop = false;
    LogCapture log;
    const AudioFile blip{{countingFrames(100)}};
};

} // namespace

// Neighbouring zones meet halfway between their roots: 48 and 61 split after 54, 61 and 72 after
// 66. The name "C1" gives root 48 although the file states 99; the stated note counts for "m",
// whose name has none. The second channel differs from the first, so swapped channels would show.
TEST_F(Converter, ABankPlaysTheSameAsItsFolder) {
    const auto hiss = toFrames(noise(0.02));
    addSource("Keys/z C1.wav", {{countingFrames(900)}, 99, {{100, 500}}, 0, 22050});
    addSource("Keys/a C3.aif", {{hiss, countingFrames(int(hiss.size()))}});
    addSource("Keys/m.wav", {{countingFrames(5)}, 61});
    for (const char* ignored : {"Keys/.hidden.wav", "Keys/notes.txt", "Keys/below/x.wav"})
        addSource(ignored, blip);

    const auto fromFolder = load("Keys");
    EXPECT_THAT(describe(fromFolder), ElementsAre("0: 48 (0-54) 500 loop 100-500",
                                                  "0: 61 (55-66) 5", "0: 72 (67-127) 882 stereo"));
    EXPECT_EQ(framesOf(zoneAt(fromFolder, 72)), hiss);

    EXPECT_EQ(convert(), 1);
    // The folder holds 500 + 5 + 2 * 882 = 2269 values of two bytes, and 4538 / 1024 is 4.4.
    EXPECT_THAT(log.lines(LogLevel::info),
                IsSupersetOf({"MultiSample \"Keys.lmr\" is new or has been modified",
                              "MultiSample \"Keys\" contains 4.4 kBytes sample-data",
                              "wav2lmr for \"Pack\". Version required: 5.1.6 (encrypted). 1 LMR "
                              "file(s) updated."}));
    removeSources();
    const auto fromBank = load("Keys");
    EXPECT_EQ(describe(fromBank), describe(fromFolder));
    EXPECT_EQ(zoneAt(fromBank, 48).name, "z C1");
    for (const int key : {48, 61, 72}) {
        EXPECT_EQ(zoneAt(fromBank, key).sampleRate, key == 48 ? 22050 : 44100);
        for (const int channel : {0, 1})
            EXPECT_EQ(framesOf(zoneAt(fromBank, key), channel),
                      framesOf(zoneAt(fromFolder, key), channel));
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

// From its folder the AIFF keeps all 500 frames, and the bank stores them only up to the loop end
// at 300. The second channel counts from 1000, so the last check shows that it was cut at the same
// place and not mixed up with the first.
TEST_F(Converter, BothChannelsEndWithTheLoop) {
    addSource("Pad/a.aif", {{countingFrames(500), countingFrames(500, 1000)}, {}, {{10, 300}}});
    EXPECT_THAT(describe(load("Pad")), ElementsAre("0: 0 (0-127) 500 stereo loop 10-300"));
    convert();
    removeSources();
    const auto sample = load("Pad");
    EXPECT_THAT(describe(sample), ElementsAre("0: 0 (0-127) 300 stereo loop 10-300"));
    EXPECT_EQ(framesOf(zoneAt(sample, 0), 1), countingFrames(300, 1000));
}

// Sorted as text, "Var 10" would come before "Var 2". Folders without audio take no variation
// number, and a sample with nothing but such folders gets no bank at all. Two files with the same
// root 127 both keep a zone.
TEST_F(Converter, VariationsGoInNaturalOrderWithoutTheEmptyOnes) {
    addSource("+Snare/Var 10/a.wav", {{Frames(10)}});
    addSource("+Snare/Var 2/a.wav", {{Frames(20)}, 127});
    addSource("+Snare/Var 2/b.wav", {{Frames(21)}, 127});
    addSource("+Snare/Var 3/readme.txt", blip);
    addSource("+Snare/.old/a.wav", blip);
    addSource("+Nothing/Var 1/readme.txt", blip);
    const auto expected =
        ElementsAre("0: 127 (0-127) 20", "0: 127 (127-127) 21", "1: 0 (0-127) 10");

    EXPECT_THAT(describe(load("+Snare")), expected);
    EXPECT_EQ(convert(), 1);
    EXPECT_FALSE(bank("+Nothing").exists());
    removeSources();
    EXPECT_THAT(describe(load("+Snare")), expected);
}

TEST_F(Converter, AWavetableKeepsItsFramesWhateverThePackRequires) {
    // 256 frames in cycles of 64. A stated size of 64 gives 4 wavetable frames, a loop of 128
    // gives 2, and without either the whole file is one.
    const auto cycles = toFrames(sine(44100.0 / 64, 256 / 44100.0));
    addSource("&Stated.wav", {.channels = {cycles}, .frameSize = 64});
    addSource("&Looped.wav", {{cycles}, 60, {{128, 256}}});
    addSource("&Whole.wav", {{cycles}});
    const auto expectFrames = [](const char* source) {
        for (const auto& [name, count] : {std::pair{"&Stated", 4}, {"&Looped", 2}, {"&Whole", 1}}) {
            const auto table = load(name, SampleUse::wavetable).wavetable;
            EXPECT_EQ(table ? table->getNumFrames() : 0, count) << name << " from its " << source;
        }
    };

    expectFrames("audio file");
    // One more than the 256 frames there are; the bank must still load as a wavetable.
    addSource("&Overstated.wav", {.channels = {cycles}, .frameSize = 257});
    EXPECT_EQ(convertWavToLmr({library.samples("Pack"), 0x020000}, {}, stop), 4);
    removeSources();
    expectFrames("bank");
    EXPECT_TRUE(load("&Overstated", SampleUse::wavetable).wavetable);
}

TEST_F(Converter, RewritesOnlyWhatHasChanged) {
    addSource("A/a.wav", blip);
    addSource("+B/1/b.wav", blip);
    // A run that is stopped at once writes nothing, so the next one still finds both banks to do.
    stop = true;
    EXPECT_EQ(convert(), 0);
    stop = false;
    EXPECT_EQ(convert(), 2);

    const LogCapture secondRun;
    EXPECT_EQ(convert(), 0);
    EXPECT_THAT(secondRun.lines(LogLevel::info), IsEmpty());
    // Now newer than its bank, while "A" is not, so one bank is written.
    source("+B/1/b.wav")
        .setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::hours(1));
    EXPECT_EQ(convert(), 1);
}

// Six entries are faulty: three files in "Mixed", the unmarked wavetable, the stereo one and the
// blocked bank. "Mixed" is still written with the one good file and counts as the single success.
TEST_F(Converter, CountsFailuresAndWritesOnlySoundBanks) {
    addSource("Mixed/good C2.wav", blip);
    addSource("Mixed/slow C3.wav", {.channels = blip.channels, .rate = 4000});
    addSource("Mixed/empty C4.wav", {{Frames()}});
    addSource("Mixed/surround.wav", {std::vector(6, Frames(10))});
    addSource("Unmarked.wav", blip);
    addSource("&Stereo.wav", {{Frames(64), Frames(64)}});
    addSource("+Blocked/1/a.wav", blip);
    // A folder in the bank's place makes opening the output fail. Its very old date makes the bank
    // look out of date, so that the converter tries at all.
    bank("+Blocked").createDirectory();
    bank("+Blocked").setLastModificationTime(juce::Time(1000));

    EXPECT_EQ(convert(), 1);
    EXPECT_THAT(log.errors(),
                IsSupersetOf({"Sample rate seems wrong 4000", "Length seems way off 0",
                              "Wavetable sample names must start with '&'!",
                              "stereo not supported for wavetables!",
                              "wav2lmr for \"Pack\". 6 error(s) creating LMR files."}));
    EXPECT_THAT(log.lines(LogLevel::info), Contains("Couldn't open output file : +Blocked.lmr"));
    EXPECT_FALSE(bank("Unmarked").exists() || bank("&Stereo").exists());
    removeSources();
    EXPECT_THAT(describe(load("Mixed")), ElementsAre("0: 60 (0-127) 100"));
}

// " Free" can be renamed to "Free", but "Taken " cannot become "Taken" because that folder exists.
// Its 100 frames, against 10 in the other, show that it was not overwritten.
TEST_F(Converter, TrimsNamesButReplacesNothing) {
    addSource(" Free/a.wav", blip);
    addSource("Taken /a.wav", {{Frames(10)}});
    addSource("Taken/a.wav", blip);

    convert();
    EXPECT_TRUE(source("Free/a.wav").exists() && bank("Free").exists());
    EXPECT_THAT(describe(load("Taken")), ElementsAre("0: 0 (0-127) 100"));
    EXPECT_THAT(log.errors(),
                Contains("Unable to correct file name of: \"Taken \". Is it open in editor?"));
}

TEST_F(Converter, KnowsOnlyTheFoldersOfTheLibrary) {
    EXPECT_EQ(convert(), 0);
    EXPECT_THAT(log.errors(),
                ElementsAre("wav2lmr for \"Pack\". Unknown product. \"!Info.led\" missing."));
}
