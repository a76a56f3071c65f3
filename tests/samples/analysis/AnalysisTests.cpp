/*
 * Tests the analysis of imported audio: root notes and loops read from names and files, pitch
 * detection, slicing at hits and the search for loop points. Signals are synthesised with known
 * pitch, onsets and level, so that the expected results can be worked out from the numbers in the
 * test. The long-running analysers take a callback that receives their progress and stops them by
 * returning true. AIFF files are also put together chunk by chunk, to reach marker layouts that
 * the plain audio writer is not asked for.
 */
#include "dsp/core/FFT.h"
#include "samples/analysis/FileNotes.h"
#include "samples/analysis/LoopFinder.h"
#include "samples/analysis/PitchDetection.h"
#include "samples/analysis/Slicer.h"
#include "samples/sources/AudioHeaders.h"
#include "samples/sources/SourceFiles.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"

#include <gmock/gmock.h>

#include <array>
#include <thread>

using namespace OSHelpers::Samples;
using namespace Kivo::test;
using testing::Contains;
using testing::HasSubstr;

namespace {

constexpr int rate = 44100;

// The first signal sets the length for all channels, so there must be at least one and the others
// must not be shorter.
juce::AudioBuffer<float> bufferOf(std::initializer_list<Signal> channels) {
    juce::AudioBuffer<float> buffer(int(channels.size()), int(channels.begin()->size()));
    for (int channel = 0; const auto& signal : channels)
        buffer.copyFrom(channel++, 0, signal.data(), int(signal.size()));
    return buffer;
}

// Each period climbs from -amplitude towards +amplitude and then jumps back, so the signal crosses
// zero upwards once, in the middle of the period.
Signal sawtooth(double hertz, double seconds, double amplitude = 0.8) {
    Signal signal(size_t(seconds * rate));
    for (size_t i = 0; i < signal.size(); ++i) {
        const double phase = std::fmod(i * hertz / rate, 1.0);
        signal[i] = float(amplitude * (2.0 * phase - 1.0));
    }
    return signal;
}

/// Decaying tones at the given times, in silence.
Signal hits(std::initializer_list<double> starts, double seconds, double hertz = 220.0) {
    // Each tone lasts 0.3 s and fades with a time constant of 0.05 s. Tones are added, so close
    // ones overlap, and what would run past the end is dropped.
    Signal signal(size_t(seconds * rate));
    for (const double start : starts)
        for (size_t i = 0; i < size_t(0.3 * rate); ++i)
            if (const size_t at = size_t(start * rate) + i; at < signal.size())
                signal[at] +=
                    float(0.9 * std::exp(-double(i) / (0.05 * rate)) *
                          std::sin(2.0 * juce::MathConstants<double>::pi * hertz * i / rate));
    return signal;
}

/// The slicer judges a copy at full scale in which what lies below 0.0001 is 0.
bool isUpwardCrossing(const Signal& signal, uint32_t frame, float zeroBelow = 0.0f) {
    // The first test keeps the read of the next frame inside the signal. With the default of 0 the
    // second condition adds nothing; a positive zeroBelow also accepts a tiny positive value as
    // the zero before the crossing.
    return frame + 1 < signal.size() && (signal[frame] <= 0.0f || signal[frame] < zeroBelow) &&
           signal[frame + 1] > 0.0f;
}

// The octave counts from -1, so C3 is (3 + 1) * 12 = 48. A name without an octave, a negative
// octave, a note beyond 127 and a number that merely follows a letter, as in a440, all give -1.
// The sample converter's tests read names an octave higher: there C3 is 72.
TEST(FileNotes, rootsFromNamesFollowMiddleCAsC4) {
    const std::pair<const char*, int> names[] = {
        {"Piano_C3", 48},      {"Strings Db4", 61}, {"Bass-F#1", 30}, {"Lead [G9]", 127},
        {"Pad (a0) soft", 21}, {"Bell", -1},        {"E", -1},        {"Pad C-1", -1},
        {"Kit_a440", -1},      {"Organ G#10", -1},  {"x_cb4", -1},
    };
    for (const auto& [name, note] : names)
        EXPECT_EQ(rootNoteFromName(name), note) << name;
}

// A stated note of 200 is no MIDI note, so the name decides, just as when the file states nothing.
// The three cases write the same file again, each over the last.
TEST(FileNotes, aUnityNoteInRangeWinsOverTheName) {
    const TempFolder folder;
    const std::pair<std::optional<uint32_t>, int> cases[] = {
        {57, 57}, {200, 48}, {std::nullopt, 48}};
    for (const auto& [unity, root] : cases) {
        const auto file = folder.file("Piano_C3.wav");
        writeAudio(file, {.channels = {countingFrames(100)}, .unityNote = unity});
        EXPECT_EQ(rootNoteFromFile(file), root);
    }
}

TEST(FileNotes, loopsComeFromWavAndAiffMetadata) {
    const TempFolder folder;
    const AudioFile looped{
        .channels = {countingFrames(3000)}, .unityNote = 60, .loop = AudioFile::Loop{1000, 2000}};
    writeAudio(folder.file("a.wav"), looped);
    writeAudio(folder.file("a.aif"), looped);
    writeAudio(folder.file("plain.wav"), {.channels = {countingFrames(3000)}});
    // The import takes any number of channels, and so their loops.
    writeAudio(folder.file("six.wav"), {.channels = std::vector(6, countingFrames(3000)),
                                        .unityNote = 60,
                                        .loop = AudioFile::Loop{1000, 2000}});
    EXPECT_EQ(readLoopMetadata(folder.file("a.wav")), (LoopPoints{1000, 2000}));
    EXPECT_EQ(readLoopMetadata(folder.file("a.aif")), (LoopPoints{1000, 2000}));
    EXPECT_EQ(readLoopMetadata(folder.file("six.wav")), (LoopPoints{1000, 2000}));
    EXPECT_EQ(readLoopMetadata(folder.file("plain.wav")), LoopPoints{});
    EXPECT_EQ(readLoopMetadata(folder.file("missing.wav")), LoopPoints{});
}

struct Marker {
    uint16_t id;
    uint32_t position;
};

/// The instrument chunk's sustain loop: its play mode and the identifiers of its two markers.
struct SustainLoop {
    uint16_t playMode, startId, endId;
};

/// An AIFF file of `channels` counting channels with the markers in the order given.
Kivo::Bytes aiffWithMarkers(int channels, std::vector<Marker> markers,
                            std::optional<SustainLoop> sustain) {
    // part collects the contents of the chunk at hand, and body the finished chunks.
    constexpr uint32_t frames = 5000;
    Kivo::ByteWriter body, part;
    // The size has to be written before take() empties part for the next chunk. No padding is
    // added, which IFF asks for after a chunk of odd length; all chunks made here have an even
    // one.
    const auto endChunk = [&](const char* id) {
        body.writeText(id, 4);
        body.writeBigEndian(uint32_t(part.size()));
        body.writeBytes(part.take());
    };
    // The form type belongs to the contents of FORM and is counted in its size, so it opens the
    // body.
    body.writeText("AIFF", 4);
    part.writeBigEndian(uint16_t(channels));
    part.writeBigEndian(frames);
    part.writeBytes(Kivo::Bytes{0, 16, 0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}); // 44.1 kHz
    endChunk("COMM");
    part.writeBigEndian(uint16_t(markers.size()));
    for (const auto& [id, position] : markers) {
        part.writeBigEndian(id);
        part.writeBigEndian(position);
        part.writeZeros(2); // an empty name, padded
    }
    endChunk("MARK");
    if (sustain) {
        part.writeBytes(Kivo::Bytes{60, 0, 0, 127, 1, 127, 0, 0}); // note, range, no gain
        for (const uint16_t field : {sustain->playMode, sustain->startId, sustain->endId})
            part.writeBigEndian(field);
        part.writeZeros(6); // no release loop
        endChunk("INST");
    }
    // An SSND chunk begins with an offset and a block size; with both at zero the samples follow
    // directly.
    part.writeZeros(8);
    const auto counting = countingFrames(int(frames));
    // Samples are interleaved, and every channel carries the same count.
    for (const int16_t sample : counting)
        for (int channel = 0; channel < channels; ++channel)
            part.writeBigEndian(sample);
    endChunk("SSND");

    // The outer header comes last because it holds the size of everything else.
    part.writeText("FORM", 4);
    part.writeBigEndian(uint32_t(body.size()));
    part.writeBytes(body.bytes());
    return part.take();
}

// The instrument chunk names its markers by identifier, so their order in the file must not
// matter: with markers 3 and 4 named, the loop is 1000 to 3000 although 100 and 200 come first. If
// two markers share an identifier the later one counts. An end past the 5000 frames is moved back
// to 5000, but a start past them gives no loop. Only without an instrument chunk do the first two
// markers stand in, and one marker is not enough.
TEST(FileNotes, anAiffLoopsBetweenTheMarkersItsInstrumentChunkNames) {
    constexpr uint16_t forward = 1, noLooping = 0;
    const struct {
        const char* what;
        std::vector<Marker> markers;
        // Empty braces here mean that no INST chunk is written; for the loop below they mean that
        // none is expected.
        std::optional<SustainLoop> sustain;
        LoopPoints loop;
        int channels = 1;
    } cases[] = {
        {"no instrument chunk: the first two markers", {{1, 1000}, {2, 3000}}, {}, {1000, 3000}},
        {"markers in reverse order", {{2, 3000}, {1, 1000}}, {{forward, 1, 2}}, {1000, 3000}},
        {"extra markers before the loop's",
         {{1, 100}, {2, 200}, {3, 1000}, {4, 3000}, {5, 4000}},
         {{forward, 3, 4}},
         {1000, 3000}},
        {"the end named before the start", {{7, 1000}, {9, 3000}}, {{forward, 7, 9}}, {1000, 3000}},
        {"a later marker of the same identifier",
         {{1, 500}, {2, 3000}, {1, 1000}},
         {{forward, 1, 2}},
         {1000, 3000}},
        {"a named marker is missing", {{1, 1000}, {2, 3000}}, {{forward, 1, 3}}, {}},
        {"identifiers that no marker has", {{1, 1000}, {2, 3000}}, {{forward, 0, 0}}, {}},
        {"a sustain loop that does not play", {{1, 1000}, {2, 3000}}, {{noLooping, 1, 2}}, {}},
        {"an end beyond the audio means its end",
         {{1, 1000}, {2, 9000}},
         {{forward, 1, 2}},
         {1000, 5000}},
        {"a start beyond the audio", {{1, 6000}, {2, 7000}}, {{forward, 1, 2}}, {}},
        {"a start after its end", {{1, 3000}, {2, 1000}}, {{forward, 1, 2}}, {}},
        {"a single marker", {{1, 1000}}, {}, {}},
        {"six channels", {{2, 3000}, {1, 1000}}, {{forward, 1, 2}}, {1000, 3000}, 6},
    };

    const TempFolder folder;
    const auto file = folder.file("a.aif");
    for (const auto& [what, markers, sustain, loop, channels] : cases) {
        writeBytes(file, aiffWithMarkers(channels, markers, sustain));
        EXPECT_EQ(readLoopMetadata(file), loop) << what;
        // The converter's own tests count a file of six channels among the failures, so the
        // comparison covers mono and stereo.
        if (channels > 2)
            continue;
        // The converter reads the same loop.
        const auto header = readAudioHeader(*Kivo::openAudioFile(file));
        ASSERT_TRUE(header) << what;
        // A LoopPoints without a loop has a negative start.
        EXPECT_EQ(header->looped, loop.start >= 0) << what;
        if (header->looped)
            EXPECT_EQ((LoopPoints{int(header->loopStart), int(header->loopEnd)}), loop) << what;
        EXPECT_EQ(header->frameCount, 5000u) << what; // an AIFF keeps what follows its loop
    }
}

TEST(PitchDetection, findsTheNoteOfSinesAndSawtoothsAndNoneInNoise) {
    // From 24 to 96 in steps of 6, so that the test meets both C and F sharp in every octave
    // between.
    for (int note = 24; note <= 96; note += 6) {
        const double hertz = noteHertz(note);
        for (const auto& signal : {sine(hertz, 1.5, 0.7), sawtooth(hertz, 1.5)}) {
            // Made anew for each signal, so that a line logged for an earlier one cannot satisfy
            // the check.
            const LogCapture log;
            EXPECT_EQ(detectPitch(bufferOf({signal}), rate), note) << note;
            EXPECT_THAT(log.lines(Kivo::LogLevel::info),
                        Contains(HasSubstr("Note detected: " + formatNote(note).toStdString())));
        }
    }
    const LogCapture log;
    EXPECT_EQ(detectPitch(bufferOf({noise(1.0, 0.8)}), rate), std::nullopt);
    EXPECT_EQ(detectPitch(bufferOf({silence(1.0)}), rate), std::nullopt);
    EXPECT_THAT(log.errors(), Contains("No note detected"));
}

TEST(PitchDetection, andTheLoopFinderReportTheirProgressAndStopWhenAsked) {
    const auto tone = bufferOf({sine(noteHertz(57), 6.0, 0.6)});
    std::vector<float> fractions;
    // Returning false lets the analysis go on. Both analysers add to the same list, which is then
    // checked as a whole.
    const auto record = [&](float done) {
        fractions.push_back(done);
        return false;
    };
    EXPECT_EQ(detectPitch(tone, rate, record), 57);
    const auto loop = findLoopPoints(tone, 0.3f, record);
    EXPECT_GT(loop.end, loop.start);
    ASSERT_GT(fractions.size(), 4u);
    for (const float done : fractions) {
        EXPECT_GE(done, 0.0f);
        EXPECT_LE(done, 1.0f);
    }

    const LogCapture log;
    // A stopped detection returns the same empty result as one that found nothing. Only the log
    // tells them apart, and it is captured from here so that it covers just the two stopped runs.
    EXPECT_EQ(detectPitch(tone, rate, [](float) { return true; }), std::nullopt);
    EXPECT_EQ(findLoopPoints(tone, 0.3f, [](float) { return true; }), LoopPoints{});
    EXPECT_TRUE(log.errors().empty()); // a stop is no failure
}

TEST(PitchDetection, listensToTheLouderChannelAndNamesMiddleCAsC2) {
    const auto quiet = sine(noteHertz(40), 2.0, 0.1), loud = sine(noteHertz(69), 2.0, 0.8);
    // The louder note is in the second channel, so a detector that took the first, or favoured the
    // lower note, would not return 69.
    EXPECT_EQ(detectPitch(bufferOf({quiet, loud}), rate), 69);
    // Notes are shown two octaves lower than rootNoteFromName reads them: 60 is displayed as C2,
    // but "C4" in a name means 60.
    EXPECT_EQ(formatNote(60), "C2   (60)");
    EXPECT_EQ(formatNote(101), "F5   (101)");
}

TEST(PitchDetection, detectsOnSeveralThreadsWhileTransformsArePlanned) {
    // The detector plans its transforms as it is made: never while this process plans its own.
    std::vector<std::optional<int>> notes(4);
    {
        // The threads join when this vector is destroyed at the end of the block, so the results
        // are read only after all have finished. notes has its full size before they start, and
        // each thread writes only its own element.
        std::vector<std::jthread> threads;
        // i is captured by value because the loop changes it while the threads run.
        for (size_t i = 0; i < notes.size(); ++i)
            threads.emplace_back([&, i] {
                const int note = 40 + 7 * int(i);
                for (int repeat = 0; repeat < 3; ++repeat)
                    notes[i] = detectPitch(bufferOf({sine(noteHertz(note), 0.5, 0.6)}), rate);
            });
        // Plans transforms of every power of two from 2 to 65536 while the detectors are at work.
        threads.emplace_back([] {
            for (int size = 2; size <= 1 << 16; size *= 2)
                (void)Kivo::RealFFT(size), (void)Kivo::ComplexFFT(size);
        });
    }
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i], 40 + 7 * int(i));
}

TEST(Slicer, givesOneRegionPerHitStartingOnACrossingAtOrBeforeItsOnset) {
    const std::initializer_list<double> starts = {0.1, 0.6, 1.1, 1.7};
    const auto signal = hits(starts, 2.2);
    const auto regions =
        findSlices(bufferOf({signal}), rate, [](float) { return false; }, 0.0f, 1.0f);
    ASSERT_EQ(regions.size(), starts.size());
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < regions.size(); ++i) {
        // An initializer_list has no index operator, hence std::data.
        const auto onset = uint32_t(std::data(starts)[i] * rate);
        // A region may start up to 2 frames after its onset and, by the next check, at most 441
        // frames (0.01 s) before it. That margin is added to the start and not taken from the
        // onset, because unsigned values would wrap below zero.
        EXPECT_LE(regions[i].start, onset + 2);
        EXPECT_GE(regions[i].start + uint32_t(0.01 * rate), onset);
        EXPECT_TRUE(isUpwardCrossing(signal, regions[i].start) || regions[i].start == 0);
        // The hits peak near 0.9, so the slicer's limit of 0.0001 at full scale corresponds to
        // 0.0001 * 0.9 in this signal.
        EXPECT_TRUE(isUpwardCrossing(signal, regions[i].end, 0.0001f * 0.9f));
        // Regions must not overlap; one may begin exactly where the last ended.
        EXPECT_GE(regions[i].start, previousEnd);
        EXPECT_GT(regions[i].end, onset + uint32_t(0.05 * rate));
        previousEnd = regions[i].end;
    }
}

TEST(Slicer, givesNothingForSilenceAndStopsWhenAsked) {
    const auto neverStop = [](float) { return false; };
    EXPECT_TRUE(findSlices(bufferOf({silence(1.0)}), rate, neverStop, 0.0f, 1.0f).empty());
    // Not silent, but at a level of 0.0005 too quiet to be sliced.
    EXPECT_TRUE(
        findSlices(bufferOf({sine(440, 1.0, 0.0005)}), rate, neverStop, 0.0f, 1.0f).empty());
    EXPECT_TRUE(findSlices(
                    bufferOf({hits({0.1, 0.6}, 1.0)}), rate, [](float) { return true; }, 0.0f, 1.0f)
                    .empty());
}

TEST(Slicer, findsTheHitsAtEveryRate) {
    // At 8 kHz the frames span a quarter of a second and the smoothing several: hits merge there.
    for (const int sampleRate : {22050, 96000, 192000}) {
        // Below 44.1 kHz the analysis frames grow long, and the hits need to lie further apart.
        Signal signal(size_t(3.0 * sampleRate));
        // Built here because hits() works at the fixed rate of 44100. The second tone ends at 2.3
        // s of 3, so no bounds check is needed.
        for (const double start : {0.2, 2.0})
            for (size_t i = 0; i < size_t(0.3 * sampleRate); ++i)
                signal[size_t(start * sampleRate) + i] =
                    float(0.9 * std::exp(-double(i) / (0.05 * sampleRate)) *
                          std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * i / sampleRate));
        EXPECT_EQ(findSlices(
                      bufferOf({signal}), sampleRate, [](float) { return false; }, 0.0f, 1.0f)
                      .size(),
                  2u)
            << sampleRate;
    }
}

TEST(Slicer, gaussianKernelSpansThreeSigmaEitherSide) {
    const auto kernel = makeGaussianKernel(31, 4.0f);
    ASSERT_EQ(kernel.size(), 31u);
    EXPECT_FLOAT_EQ(kernel[0], kernel[30]);
    // The middle of 31 taps is number 15, and the outermost lies three times 4, or 12, away from
    // it. With 12 * 12 = 144 over 64 its weight is exp(-2.25), about 0.105 of the middle one.
    EXPECT_NEAR(kernel[0] / kernel[15], std::exp(-144.0 / 64.0), 1e-6);
    EXPECT_TRUE(smoothGaussian({}, 31, 4.0f).empty());
    // A value is the mean of the weighted neighbours that exist, and the first value never counts.
    const auto taps = makeGaussianKernel(3, 1.0f);
    // With a constant input of 2 each result shows which taps took part. In the middle all three
    // are summed and divided by 3, the number of neighbours and not the sum of the weights. At the
    // end two exist and the divisor is 2. At the start only the next value counts, with the last
    // tap.
    const auto smoothed = smoothGaussian(std::vector<float>(10, 2.0f), 3, 1.0f);
    EXPECT_NEAR(smoothed[5], 2.0f * (taps[0] + taps[1] + taps[2]) / 3.0f, 1e-6);
    EXPECT_NEAR(smoothed[0], 2.0f * taps[2], 1e-6);
    EXPECT_NEAR(smoothed[9], 2.0f * (taps[0] + taps[1]) / 2.0f, 1e-6);
}

TEST(LoopFinder, loopsTonesBetweenCrossingsBehindTheAttack) {
    for (const double hertz : {110.0, 261.63, 523.25, 1046.5}) {
        for (const auto& signal : {sine(hertz, 1.0, 0.6), sawtooth(hertz, 1.0)}) {
            const auto loop = findLoopPoints(bufferOf({signal}), 0.3f);
            const int numFrames = int(signal.size());
            EXPECT_TRUE(isUpwardCrossing(signal, uint32_t(loop.start))) << hertz;
            EXPECT_TRUE(isUpwardCrossing(signal, uint32_t(loop.end))) << hertz;
            // For one second that is 44100 / 5 = 8820 frames at least. The loop must also start
            // after 0.3 of the audio, at frame 13230, and end 512 frames before the end, at 43588
            // or earlier.
            EXPECT_GE(loop.end - loop.start, std::min(numFrames / 5, 44100));
            EXPECT_GE(loop.start, int(numFrames * 0.3));
            EXPECT_LE(loop.end, numFrames - 512);
            // The two ends look alike: the loop plays on as the tone does.
            EXPECT_NEAR(signal[size_t(loop.start) + 5], signal[size_t(loop.end) + 5], 0.05);
        }
    }
}

// The import hands the analysers views into the set's decoded audio, which the editor then shows
// and the oscillator plays: they read it and never scale or clean it where it lies.
TEST(LoopFinder, andTheSlicerLeaveTheAudioTheyAreShownAsItWas) {
    auto owned = bufferOf({sine(220.0, 1.0, 0.5), sine(330.0, 1.0, 0.4)});
    std::array<float*, 2> channels{owned.getWritePointer(0, 4410), owned.getWritePointer(1, 4410)};
    // An AudioBuffer made from channel pointers refers to their data without copying it, so a
    // write through it would land in owned. The view covers frames 4410 to 34410.
    const juce::AudioBuffer<float> view(channels.data(), 2, 30000);
    juce::AudioBuffer<float> copy;
    copy.makeCopyOf(owned);
    findLoopPoints(view, 0.3f);
    findSlices(view, rate, [](float) { return false; }, 0.0f, 1.0f);
    // Compares all of owned, also outside the view, and stops at the first difference rather than
    // reporting thousands.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < owned.getNumSamples(); ++i)
            ASSERT_EQ(owned.getSample(channel, i), copy.getSample(channel, i))
                << channel << " " << i;
}

// Silence has no loop at all. Audio that leaves no room for a search is looped as a whole: 0.02 s
// is only 882 frames, and a start fraction of 1 leaves nothing behind it to search.
TEST(LoopFinder, fallsBackToTheWholeAudioOrNone) {
    EXPECT_EQ(findLoopPoints(bufferOf({silence(1.0)}), 0.3f), LoopPoints{});
    EXPECT_EQ(findLoopPoints(bufferOf({sine(440, 0.02)}), 0.3f), (LoopPoints{0, 882}));
    EXPECT_EQ(findLoopPoints(bufferOf({sine(440, 1.0)}), 1.0f), (LoopPoints{0, 44100}));
}

} // namespace
