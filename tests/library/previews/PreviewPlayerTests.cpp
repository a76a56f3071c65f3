/*
 * Runs a real player on encoded tones in a temporary folder and judges it by the samples it mixes.
 * A test places a preview, calls play(), waits until isPlaying() turns true, and then pulls blocks
 * with mixInto() as an audio thread would. The wait is needed because play() may return before the
 * preview is ready to sound. The length, pitch and peak of what was heard tell which preview
 * sounded and whether it was whole.
 */
#include "library/previews/PreviewPlayer.h"

#include "library/previews/PreviewEncoder.h"
#include "support/AllocationGuard.h"
#include "support/Audio.h"
#include "support/TempFolder.h"
#include "support/Timing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Kivo {
namespace {

using namespace std::chrono_literals;

/// A user presets folder and a content "NKS" folder, with a player pointed at them.
struct PlayerFolders {
    PlayerFolders() {
        // Both folders lie below one root, so a path with ".." can leave them and still end at a
        // file that the test made.
        player.setUserFolder(root.file("User presets").getFullPathName());
        player.setContentFolder(root.file("NKS").getFullPathName());
    }

    /// A preview of a 1 kHz tone at a path below the root.
    juce::File place(const juce::String& path, double seconds) const {
        const auto file = root.file(path);
        // Amplitude 0.5 leaves headroom: two previews sounding together could reach 1.0, which a
        // peak check can tell from one alone.
        const auto tone = test::sine(1000.0, seconds, 0.5);
        juce::AudioBuffer<float> audio(2, static_cast<int>(tone.size()));
        for (int channel = 0; channel < 2; ++channel)
            audio.copyFrom(channel, 0, tone.data(), audio.getNumSamples());
        EXPECT_TRUE(encodePreviewFile(audio, file, {}));
        return file;
    }

    // Declared before the player, so the folder exists while the constructor points the player at
    // it and is removed only after the player is gone.
    test::TempFolder root;
    MoraNSKpreviewPlayer player;
};

bool waitUntilPlaying(MoraNSKpreviewPlayer& player,
                      std::chrono::milliseconds limit = test::eventLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Polls instead of waiting for a signal. The limit is looked at only after a failed check, so
    // a preview that is ready at once passes with any limit.
    while (!player.isPlaying()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// Mixes until the preview ends, and returns what was heard up to its last sound.
test::Signal playToTheEnd(MoraNSKpreviewPlayer& player, int blockSize = 512) {
    test::Signal heard;
    while (player.isPlaying()) {
        // New zeroed buffers for each block, because mixInto() adds to what the buffers hold.
        std::vector<float> left(static_cast<size_t>(blockSize)), right(left.size());
        player.mixInto({left, right});
        heard.insert(heard.end(), left.begin(), left.end());
    }
    // Searching from the back finds the last sample that is not zero, and base() is the position
    // just after it. If all was silent, base() is the beginning and the result is empty.
    const auto last = std::ranges::find_if(heard.rbegin(), heard.rend(),
                                           [](float sample) { return sample != 0.0f; });
    heard.erase(last.base(), heard.end());
    return heard;
}

TEST(PreviewPlayer, findsThePreviewsOfUserAndContentPresets) {
    struct Case {
        const char* preset;
        const char* file;
        double seconds;
    };
    // Each file has its own length, so the number of samples heard shows which of the three was
    // played.
    const Case cases[] = {
        {"User presets/My Pad", "User presets/My Pad.ogg", 0.5},
        {"Bass/BA Deep", "NKS/Bass/.previews/BA Deep.nksf.ogg", 1.0},
        // Listed with the prefix of names without a category code, stored without it.
        {"Bass/-- Deep", "NKS/Bass/.previews/Deep.nksf.ogg", 1.5},
    };
    PlayerFolders folders;
    for (const auto& [preset, file, seconds] : cases)
        folders.place(file, seconds);
    for (const auto& [preset, file, seconds] : cases) {
        SCOPED_TRACE(preset);
        folders.player.play(preset);
        ASSERT_TRUE(waitUntilPlaying(folders.player));
        const auto heard = playToTheEnd(folders.player);
        EXPECT_NEAR(static_cast<double>(heard.size()), seconds * test::defaultRate, 64.0);
        EXPECT_NEAR(test::pitch(heard), 1000.0, 1.0);
    }
}

TEST(PreviewPlayer, staysIdleForPathsOutsideItsFoldersAndForFilesThatDoNotDecode) {
    PlayerFolders folders;
    // These two are valid previews, so silence for a path that leads to them means that the path
    // was refused and not that decoding failed.
    folders.place("secret.ogg", 0.5);
    folders.place("NKS/secret.nksf.ogg", 0.5);
    folders.root.file("NKS/Bass/.previews/Damaged.nksf.ogg").replaceWithText("not a preview");
    folders.root.file("NKS/Bass/.previews/Empty.nksf.ogg").create();
    for (const char* preset :
         {"User presets/../secret", "../secret", "Bass/../../secret", "/NKS/secret", "Bass/Missing",
          "Bass/Damaged", "Bass/Empty", "Bass", ""}) {
        SCOPED_TRACE(preset);
        folders.player.play(preset);
        // That nothing starts can only be seen by waiting, so the limit is short: nine paths at
        // 300 ms take about 2.7 s.
        EXPECT_FALSE(waitUntilPlaying(folders.player, 300ms));
    }
}

TEST(PreviewPlayer, playsWhatIsLeftAndThenEnds) {
    PlayerFolders folders;
    // The division makes a preview of 100 samples: a block of 64 takes the first part and the next
    // block has 36 left.
    folders.place("User presets/Short.ogg", 100.0 / test::defaultRate);
    folders.player.play("User presets/Short");
    ASSERT_TRUE(waitUntilPlaying(folders.player));

    std::vector<float> left(64), right(64);
    folders.player.mixInto({left, right});
    EXPECT_TRUE(folders.player.isPlaying());
    std::ranges::fill(left, 0.0f);
    std::ranges::fill(right, 0.0f);
    folders.player.mixInto({left, right});
    // The second block used up the preview, yet the player still counts as playing. The third call
    // finds nothing left and ends it.
    EXPECT_TRUE(folders.player.isPlaying());
    EXPECT_GT(test::peak(std::span(left).first(36)), 0.0);
    EXPECT_EQ(test::peak(std::span(left).subspan(36)), 0.0);
    folders.player.mixInto({left, right});
    EXPECT_FALSE(folders.player.isPlaying());
}

TEST(PreviewPlayer, decodesAtMostAMinute) {
    PlayerFolders folders;
    folders.place("User presets/Long.ogg", 61.0);
    folders.player.play("User presets/Long");
    ASSERT_TRUE(waitUntilPlaying(folders.player));
    // Larger blocks mean fewer rounds for a minute of audio.
    const auto heard = playToTheEnd(folders.player, 4096);
    EXPECT_NEAR(static_cast<double>(heard.size()),
                MoraNSKpreviewPlayer::longestSeconds * test::defaultRate, 64.0);
}

TEST(PreviewPlayer, soundsAtThePresetsPitchAtAnotherRate) {
    constexpr double hostRate = 48000.0;
    PlayerFolders folders;
    folders.place("User presets/Tone.ogg", 1.0);
    folders.player.setSampleRate(hostRate);
    folders.player.play("User presets/Tone");
    ASSERT_TRUE(waitUntilPlaying(folders.player));
    const auto heard = playToTheEnd(folders.player);
    // One second must fill 48000 samples. Samples passed on unchanged from 44.1 kHz would give
    // only 44100 of them and sound at about 1088 Hz.
    EXPECT_NEAR(static_cast<double>(heard.size()), hostRate, 64.0);
    EXPECT_NEAR(test::pitch(heard, hostRate), 1000.0, 1.0);
}

TEST(PreviewPlayer, mixesWithoutAllocatingAndStopsFromTheAudioThreadAtOnce) {
    PlayerFolders folders;
    folders.place("User presets/Tone.ogg", 1.0);
    folders.player.play("User presets/Tone");
    ASSERT_TRUE(waitUntilPlaying(folders.player));

    std::vector<float> left(256), right(256);
    // The guard starts after the buffers are made, so their allocations are not counted.
    const test::AllocationGuard guard;
    // Ten blocks of 256 are 2560 samples of a one-second tone, so the stop comes in the middle of
    // the preview.
    for (int block = 0; block < 10; ++block)
        folders.player.mixInto({left, right});
    folders.player.stopFromAudioThread();
    EXPECT_FALSE(folders.player.isPlaying());
    std::ranges::fill(left, 0.0f);
    folders.player.mixInto({left, right});
    EXPECT_EQ(guard.count(), 0);
    EXPECT_EQ(test::peak(left), 0.0);
}

TEST(PreviewPlayer, handsOverEachPreviewWholeWhileTheAudioThreadMixes) {
    PlayerFolders folders;
    folders.place("User presets/A.ogg", 0.05);
    folders.place("User presets/B.ogg", 0.3);

    std::atomic<bool> running = true;
    std::atomic<float> loudest = 0.0f;
    std::thread audio([&] {
        std::vector<float> left(64), right(64);
        while (running) {
            std::ranges::fill(left, 0.0f);
            std::ranges::fill(right, 0.0f);
            folders.player.mixInto({left, right});
            // Only this thread writes the value, so loading and storing it in two steps loses
            // nothing.
            loudest = std::max(loudest.load(), static_cast<float>(test::peak(left)));
            if (folders.player.isPlaying() && left[0] > 0.45f)
                folders.player.stopFromAudioThread(); // as the engine's fade-out does
        }
    });
    // The preset changes every 2 rounds, the pause every 7 and the stop every 5, so all 70
    // combinations come up within the 200 rounds.
    for (int round = 0; round < 200; ++round) {
        folders.player.play(round % 2 == 0 ? "User presets/A" : "User presets/B");
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 7));
        if (round % 5 == 0)
            folders.player.stop();
    }
    running = false;
    // The thread uses the player and the atomics by reference, so it must have ended before they
    // go out of scope.
    audio.join();
    EXPECT_GT(loudest.load(), 0.0f);
    EXPECT_LT(loudest.load(), 0.6f); // nothing but the previews themselves was heard
}

} // namespace
} // namespace Kivo
