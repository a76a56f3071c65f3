/*
 * Checks the impulse responses in the product's library folder, first as files and then as heard
 * through an effect group. The first test decodes each room and holds its rate, length, level,
 * stereo spread and decay to fixed bounds. The second plays a click through the impulse effect and
 * compares the left output with the decoded recording. Both turn 16-bit samples into floats before
 * measuring.
 */
#include "GroupFixture.h"

#include "base/files/Files.h"
#include "samples/bank/ImpulseFile.h"
#include "support/Audio.h"
#include "support/Folders.h"

#include <gtest/gtest.h>

using namespace Kivo;
using namespace Kivo::test;

namespace {

// Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
Signal toFloats(const std::vector<int16_t>& samples) {
    Signal out;
    for (const auto x : samples)
        out.push_back(float(x) / 32768.0f);
    return out;
}

// Normalised by both energies, so level doesn't matter: identical channels give 1, inverted ones
// -1. A silent channel gives 0/0, a NaN, which fails the caller's comparison.
double correlation(Samples a, Samples b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

} // namespace

TEST(LibraryRooms, AboutADozenStereoRoomsDieAwayWithinTheirLength) {
    const auto folder = product("library/Impulses");
    const auto files = folder.findChildFiles(juce::File::findFiles, false, "*.imp");
    EXPECT_GE(files.size(), 10);
    EXPECT_TRUE(
        folder.getChildFile(juce::String("Synth Verb 1") + impulseExtension).existsAsFile());

    for (const auto& file : files) {
        const auto name = file.getFileNameWithoutExtension().toStdString();
        SCOPED_TRACE(name);
        const auto bytes = readFile(file, 16 << 20);
        ASSERT_TRUE(bytes);
        const auto room = decodeImpulse(*bytes, name);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->sampleRate, 44100u);
        ASSERT_TRUE(room->isStereo());

        const auto left = toFloats(room->left), right = toFloats(room->right);
        const double seconds = double(left.size()) / defaultRate;
        EXPECT_GE(seconds, 0.3);
        EXPECT_LE(seconds, 6.0);
        EXPECT_GT(std::max(peak(left), peak(right)), 0.9);
        // The absolute value also rejects a channel that is an inverted copy of the other.
        EXPECT_LT(std::abs(correlation(left, right)), 0.3);
        const double decay = decayTime(left);
        EXPECT_GT(decay, 0.1);
        // A room of 2 s may measure up to 2.4 s here; its tail below is read from 1.8 s on.
        EXPECT_LT(decay, 1.2 * seconds);
        // The last tenth is far quieter than the first.
        EXPECT_LT(rms(slice(left, 0.9 * seconds, seconds)),
                  0.05 * rms(slice(left, 0, 0.1 * seconds)));
    }
}

TEST_F(GroupFixture, TheDefaultRoomRingsThroughAGroupAsRecorded) {
    setup.impulseFolder = [] { return product("library/Impulses"); };
    add(FXId::impulse);
    // With no dry signal, the click's output is the room's response alone.
    chain.impulse.dry = 0;
    chain.impulse.wet = 127;
    load();
    const auto out = play(impulse(3.0));

    // The chain names no room, so this is the one expected by default.
    const auto bytes = readFile(product("library/Impulses/Synth Verb 1.imp"), 16 << 20);
    ASSERT_TRUE(bytes);
    const auto room = decodeImpulse(*bytes, "Synth Verb 1");
    ASSERT_TRUE(room);
    const auto recorded = toFloats(room->left);
    EXPECT_NEAR(decayTime(out.left), decayTime(recorded), 0.15 * decayTime(recorded));
    // The threshold lies below one 16-bit step, about 3e-5, so the recording's onset is its first
    // non-zero sample.
    EXPECT_EQ(onsetIndex(out.left, 1e-7), onsetIndex(recorded, 1e-7)); // no latency
}
