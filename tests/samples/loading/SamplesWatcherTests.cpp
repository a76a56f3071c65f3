/*
 * Checks what a change on disk makes the watcher ask of an engine, and in which order. The fixture
 * is itself the engine: its overrides and the rescan callback append to one list of calls, which
 * the tests compare as a whole. Tests report a file by hand, then call the timer themselves
 * instead of waiting for it.
 */
#include "samples/loading/SamplesWatcher.h"
#include "support/MessageLoop.h"
#include "support/SampleLibrary.h"

#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Watching : public testing::Test, private SamplesWatcher::Engine {
protected:
    Watching() {
        watcher.addEngine(*this);
        watcher.onUserSetChanged = [this] { calls.push_back("rescan"); };
        watcher.setActive(true, true);
    }

    /// All that the engine is asked to do about a change, once things have settled.
    std::vector<juce::String> callsAfter(const juce::File& file) {
        watcher.fileChanged(file);
        watcher.timerCallback();
        // Hands over the calls and leaves the list empty, so that one test can report several
        // files without mixing their results.
        return std::exchange(calls, {});
    }

    SampleLibrary library;
    std::vector<juce::String> calls;
    // Declared last and so destroyed first, while the list that its callbacks write to still
    // exists.
    SamplesWatcher watcher;

private:
    juce::String getSampleName(int oscillator) const override {
        // The position is the oscillator number, so each changed file below can match one
        // oscillator. The first name is in lower case on purpose: the reload must use the spelling
        // found on disk.
        return juce::StringArray{"user samples/mine", "Pack/Keys", "Pack/&Table"}[oscillator];
    }
    void loadOscillatorSample(int oscillator, const juce::String& name) override {
        calls.push_back(juce::String(oscillator) + " loads " + name);
    }
    void announce(const juce::String& message) override { calls.push_back(message); }
};

} // namespace

TEST_F(Watching, ReloadsTheOscillatorsThatPlayAChangedFile) {
    // Only a user set triggers the rescan, and it comes first. The load comes before the message
    // that names the sample.
    EXPECT_THAT(callsAfter(library.userSamples("Mine/Mine.sample")),
                ElementsAre("rescan", "lmrFolderChanged", "0 loads User Samples/Mine",
                            "lmrSampleChanged:User Samples/Mine"));
    EXPECT_THAT(callsAfter(library.samples("Pack/wav/Keys/below/a.aif")),
                ElementsAre("lmrFolderChanged", "1 loads Pack/Keys", "lmrSampleChanged:Pack/Keys"));
    EXPECT_THAT(
        callsAfter(library.samples("Pack/WAV/&Table.WAV")),
        ElementsAre("lmrFolderChanged", "2 loads Pack/&Table", "lmrSampleChanged:Pack/&Table"));

    // A text file inside a sample folder is announced as a folder change but reloads nothing.
    EXPECT_THAT(callsAfter(library.samples("Pack/wav/Keys/a.txt")),
                ElementsAre("lmrFolderChanged"));
    // None of these concerns the watcher: a set inside a pack, a converted bank, and a loose wav
    // beside a user set.
    for (const auto& file : {library.samples("Pack/Mine.sample"), library.samples("Pack/Keys.lmr"),
                             library.userSamples("Mine/a.wav")})
        EXPECT_THAT(callsAfter(file), IsEmpty()) << file.getFullPathName();

    // With the second flag off the folder change is still announced, but no oscillator reloads.
    // With the first off, not even the rescan runs.
    watcher.setActive(true, false);
    EXPECT_THAT(callsAfter(library.samples("Pack/wav/Keys/a.wav")),
                ElementsAre("lmrFolderChanged"));
    watcher.setActive(false, true);
    EXPECT_THAT(callsAfter(library.userSamples("Mine/Mine.sample")), IsEmpty());
}

TEST_F(Watching, AsksNoEngineAnythingWhileTheFolderWatcherReportsAFile) {
    // The folder watcher reports under its listeners' lock, which an editor being built takes
    // while it holds its engine's state.
    watcher.fileChanged(library.userSamples("Mine/Mine.sample"));
    EXPECT_THAT(calls, ElementsAre("rescan"));
    // The folder message arrives through the message loop, not from within fileChanged. The reload
    // waits longer still, for the timer that is called by hand below.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_THAT(calls, ElementsAre("rescan", "lmrFolderChanged"));
    watcher.timerCallback();
    EXPECT_THAT(calls, ElementsAre("rescan", "lmrFolderChanged", "0 loads User Samples/Mine",
                                   "lmrSampleChanged:User Samples/Mine"));
}

TEST_F(Watching, ConvertsAllPacksWhenItIsSwitchedOnAgain) {
    watcher.setActive(false, true);
    // Written while the watcher is off and never reported through fileChanged, so switching it on
    // must find both packs by itself.
    for (const juce::String pack : {"A", "B"})
        writeAudio(library.samples(pack + "/wav/Keys/a.wav"), {{Frames(10)}});

    watcher.setActive(true, true);
    watcher.timerCallback();
    // The banks need not be there when timerCallback returns, so the message loop runs until both
    // exist.
    EXPECT_TRUE(pumpUntil([&] {
        return library.samples("A/Keys.lmr").exists() && library.samples("B/Keys.lmr").exists();
    }));
}
