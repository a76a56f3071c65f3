// A key held on an imported tone plays on past the end of its file through the loop that the
// import found, without a click at the loop's ends.

#include "engine/OS.h"
#include "engine/ProcessorFixture.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/import/ImportJob.h"
#include "support/Clicks.h"
#include "support/SampleLibrary.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

/// A click stands this far above the windows around it.
constexpr double clickDecibels = 12.0;

Signal sawtooth(double hertz, double seconds) {
    Signal signal(size_t(seconds * defaultRate));
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = float(0.5 * (2.0 * std::fmod(double(i) * hertz / defaultRate, 1.0) - 1.0));
    return signal;
}

struct ImportedLoop : testing::TestWithParam<int> {
    std::unique_ptr<LumarAudioProcessor> processor = makeProcessor();
    SampleLibrary library; ///< after the processor, which sets the folders from its settings
    TempFolder outside;
};

TEST_P(ImportedLoop, PlaysOnPastTheFileWithoutAClick) {
    const int note = GetParam();
    const double hertz = noteHertz(note);
    const auto file = outside.file("Tone.wav");
    // A sawtooth that swells a little, as a played note does, so that the loop has to be found.
    auto tone = sawtooth(hertz, 1.0);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] *= float(0.8 + 0.2 * std::sin(double(i) / defaultRate * 3.0));
    writeAudio(file, {.channels = {toFrames(tone)}});

    const std::atomic<bool> stop = false;
    auto set = std::make_unique<OSHelpers::Samples::SetCopy>(juce::File(),
                                                             [](int n) { return juce::String(n); });
    set->settings->importOptions.loop = set->settings->importOptions.xfade = 1;
    const auto outcome =
        OSHelpers::Samples::runImport({{file}, -1, std::move(set)}, [](float) {}, stop);
    ASSERT_TRUE(outcome.result) << outcome.result.error();
    const auto& zone = outcome.set->settings->variations[0].zones[0];
    ASSERT_EQ(zone.loopOn, 1);
    EXPECT_EQ(zone.rootKey, note);

    auto& engine = processor->getEngine();
    OSHelpers::OSC::setOscillatorType(engine, 0, int(OscillatorType::sample));
    engine.loadOscillatorSample(0, outcome.sampleName);
    const auto played = play(*processor, 3.0, {keyDown(note)});
    EXPECT_GT(rms(slice(played, 2.5, 3.0)), 0.3 * rms(slice(played, 0.3, 0.8)))
        << "the key plays on past the file's end";
    EXPECT_NEAR(pitch(slice(played, 2.0, 3.0)), hertz, hertz * 0.01);
    const auto click = worstClick(played, defaultRate, 0.1, 3.0);
    EXPECT_LT(click.decibels, clickDecibels) << "at " << click.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Notes, ImportedLoop, testing::Values(40, 57, 69, 81));

} // namespace
} // namespace Kivo::test
