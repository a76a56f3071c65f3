/*
 * Measures the embedded sounds and patterns and compares the figures with what their names
 * promise. A recording is decoded from its bytes into a pair of signals, then judged by length,
 * wrap step, spectrum and click rate. A pattern is drawn into a table once, and its slope at
 * chosen points gives the tape speed there. The last test sends a ramp through the real glitch
 * unit, so that the reading of slopes as speeds is also checked by ear, so to speak, in the
 * output.
 */
#include "base/product/Resources.h"
#include "dsp/effects/units/glitch/Glitch.h"
#include "model/effects/GlitchPattern.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace Kivo::test {
namespace {

// The time is truncated to a sample index and must lie inside the signal, since at() throws beyond
// its end.
float valueAt(const Signal& signal, double seconds) {
    return signal.at(size_t(seconds * defaultRate));
}

// The surface recordings -------------------------------------------------------------------------

/// Both channels as they sound: playback cubes each stored byte.
StereoSignal loop(const std::string& name) {
    // The cast to int8_t makes the bytes signed before scaling: 0xC0 is -64, so -0.5, and cubed
    // -0.125. An asset that isn't found gives an empty wave.
    const auto sounding = [](std::string_view path) {
        const auto* asset = findEmbeddedAsset(path);
        Signal wave;
        if (asset)
            for (const auto byte : asset->bytes())
                wave.push_back(float(std::pow(double(int8_t(byte)) / 128.0, 3.0)));
        return wave;
    };
    return {sounding("Vinylizer/" + name + "L.s8x"), sounding("Vinylizer/" + name + "R.s8x")};
}

// Names without the side letter, which loop() appends to find each channel.
const std::vector<std::string> loopNames{"Hum50Hz",         "Hum60Hz",         "LowRumble1",
                                         "LowRumble2",      "CracklesNoise1",  "CracklesNoise2",
                                         "CracklesNoise3",  "CracklesNoise4",  "ScratchesNoise1",
                                         "ScratchesNoise2", "ScratchesNoise3", "ScratchesNoise4"};

double seconds(const Signal& wave) {
    return double(wave.size()) / defaultRate;
}

TEST(SurfaceRecordings, AllTwelvePairsAreSeamlessLoopsOfFourToTenSeconds) {
    for (const auto& name : loopNames) {
        const auto [left, right] = loop(name);
        ASSERT_FALSE(left.empty()) << name;
        EXPECT_EQ(left.size(), right.size()) << name;
        EXPECT_GE(seconds(left), 4.0) << name;
        EXPECT_LE(seconds(left), 10.0) << name;
        EXPECT_NE(left, right) << name;
        for (const auto* wave : {&left, &right}) {
            // Looping jumps from the last sample to the first. That jump may be no larger than the
            // largest step inside the wave, or it would stand out as a click on every round.
            const double wrapStep = std::abs(wave->back() - wave->front());
            EXPECT_LE(wrapStep, largestStep(*wave) + 1e-6) << name;
        }
    }
}

TEST(SurfaceRecordings, RumbleCrackleAndScratchesSoundLikeTheirNames) {
    for (const auto* name : {"LowRumble1", "LowRumble2"}) {
        const Spectrum rumble(loop(name).left);
        EXPECT_GT(rumble.energy(5, 60), 1000 * rumble.energy(100, 20000)) << name;
    }

    // From warm to static: ever more clicks, and ever brighter ones, but the snaps.
    std::map<std::string, double> brightness;
    for (const auto* name :
         {"CracklesNoise1", "CracklesNoise2", "CracklesNoise3", "CracklesNoise4"})
        brightness[name] = Spectrum(loop(name).left).centroidHertz();
    EXPECT_LT(brightness["CracklesNoise4"], brightness["CracklesNoise2"]); // warm, dusty
    EXPECT_LT(brightness["CracklesNoise2"], brightness["CracklesNoise1"]); // static
    // Counts the samples where the magnitude rises past 0.01, not separate events: 0, 0.02, 0.005,
    // 0.02 counts two. Dividing by the length lets loops of different durations be compared.
    const auto clicks = [](const Signal& wave) {
        int count = 0;
        for (size_t i = 1; i < wave.size(); ++i)
            count += std::abs(wave[i]) > 0.01 && std::abs(wave[i - 1]) <= 0.01;
        return double(count) / seconds(wave);
    };
    EXPECT_LT(clicks(loop("CracklesNoise3").left), clicks(loop("CracklesNoise4").left));
    EXPECT_LT(clicks(loop("CracklesNoise4").left), clicks(loop("CracklesNoise1").left));

    for (const auto* name :
         {"ScratchesNoise1", "ScratchesNoise2", "ScratchesNoise3", "ScratchesNoise4"}) {
        const auto wave = loop(name).left;
        // After cubing, stored values from -2 to 2 count as silent: (2/128)^3 is about 3.8e-6,
        // while (3/128)^3 is already about 1.3e-5.
        const auto silent = std::ranges::count_if(wave, [](float x) { return std::abs(x) < 1e-5; });
        EXPECT_GT(double(silent) / double(wave.size()), 0.8) << name;
        EXPECT_GT(peak(wave), 0.05) << name;
    }
}

// The glitch patterns ----------------------------------------------------------------------------

/// The pattern drawn, and the tape speed along it.
struct DrawnPattern {
    // A missing or unreadable file leaves found false and the table at zero, which reads as speed
    // 1 everywhere. Tests that expect speed 1 throughout must therefore check found first; a test
    // that expects another speed fails without it.
    explicit DrawnPattern(const char* name) {
        const auto* resource = findResource(std::string(name) + ".glitch");
        if (!resource)
            return;
        const auto file = readGlitchPatternFile(resource->bytes());
        if (!file)
            return;
        drawEnvelope(file->pattern.nodes(), table);
        found = true;
    }

    // x must be at least 0 and below 1; at exactly 1 the index would be 4096, one past the table.
    float height(double x) const { return table[size_t(x * double(table.size()))]; }

    /// 1 plays the tape as it was recorded; a pattern that rises slows it or turns it round.
    double speed(double x, double h = 0.02) const {
        // Height is how far behind the tape is read, as a share of the pattern, so its slope is
        // subtracted from 1. A rise of 0.08 across the window of 0.04 is a slope of 2 and gives
        // speed -1. Both x - h and x + h must stay inside the table, and a window that spans a
        // corner blends the slopes on either side.
        return 1.0 - (double(height(x + h)) - double(height(x - h))) / (2 * h);
    }

    std::array<float, 4096> table{};
    bool found = false;
};

TEST(GlitchPatterns, EachDoesWhatItsNameSays) {
    const DrawnPattern init("init");
    ASSERT_TRUE(init.found);
    EXPECT_EQ(*std::ranges::max_element(init.table), 0.0f);

    const DrawnPattern reverse("reverse");
    EXPECT_NEAR(reverse.speed(0.25), 1.0, 0.01);
    EXPECT_NEAR(reverse.speed(0.75), -1.0, 0.02);

    const DrawnPattern tapeStop("tapestop");
    EXPECT_NEAR(tapeStop.speed(0.25), 1.0, 0.01);
    // Both values fit a speed falling evenly from 1 at the middle to 0 at the end, 2 * (1 - x):
    // 0.8 at 0.6 and 0.1 at 0.95.
    EXPECT_NEAR(tapeStop.speed(0.6), 0.8, 0.02);
    EXPECT_NEAR(tapeStop.speed(0.95), 0.1, 0.02);

    const DrawnPattern triangle("triangle");
    // Height climbs with slope 2 and then falls with slope -2, which gives 1 - 2 = -1 and 1 + 2 =
    // 3.
    EXPECT_NEAR(triangle.speed(0.25), -1.0, 0.02);
    EXPECT_NEAR(triangle.speed(0.75), 3.0, 0.02);

    const DrawnPattern pitchUp("multipitchup");
    // Speeds above 1 need a falling height: the last quarter has slope -3, so it drops 0.75 within
    // a quarter of the pattern.
    const double ratios[] = {1.5, 2, 3, 4};
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_NEAR(pitchUp.speed(0.25 * quarter + 0.125), ratios[quarter], 0.02) << quarter;

    const DrawnPattern scratch("hardscratch");
    for (int stroke = 0; stroke < 8; ++stroke) {
        EXPECT_LT(scratch.speed((stroke + 0.25) / 8, 0.01), -2.0) << stroke;
        EXPECT_GT(scratch.speed((stroke + 0.75) / 8, 0.01), 4.0) << stroke;
    }

    // Slices that each play at speed 1 from the start of an earlier slice.
    const struct {
        const char* name;
        int slices;
        // How many slices behind each one reads. In repeatfill slice k reads k back, so all eight
        // replay slice 0; in pattern15 slice 5 reads two back and replays slice 3.
        std::vector<int> slicesBack;
    } stutters[] = {{"repeatfill", 8, {0, 1, 2, 3, 4, 5, 6, 7}},
                    {"syncopes8", 8, {0, 0, 0, 1, 0, 0, 1, 2}},
                    {"pattern6", 6, {0, 1, 0, 1, 0, 1}},
                    {"pattern15", 15, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}}};
    for (const auto& s : stutters) {
        const DrawnPattern pattern(s.name);
        ASSERT_TRUE(pattern.found) << s.name;
        for (int k = 0; k < s.slices; ++k) {
            // The middle keeps the speed window inside one slice: even a fifteenth leaves 0.033 on
            // either side, more than the 0.02 needed.
            const double middle = (k + 0.5) / s.slices;
            EXPECT_NEAR(pattern.speed(middle), 1.0, 0.01) << s.name << " " << k;
            EXPECT_NEAR(pattern.height(middle), double(s.slicesBack[size_t(k)]) / s.slices, 0.002)
                << s.name << " " << k;
        }
    }
}

TEST(GlitchPatterns, TheReversePatternPlaysTheFirstHalfBackwards) {
    const auto* resource = findResource("reverse.glitch");
    ASSERT_NE(resource, nullptr);
    fx::Glitch glitch;
    glitch.setParameter(fx::Glitch::Param::length, 2.0f / 15); // half a bar, one second
    glitch.activate();
    glitch.setPattern(0, readGlitchPatternFile(resource->bytes())->pattern.nodes());
    glitch.trigger();

    // A rising ramp comes out rising for half a second and falling for the next.
    Signal ramp(silence(1.0).size());
    // Each value is its own time in seconds, so an output value tells which moment of the input is
    // being heard.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / float(ramp.size());
    StereoSignal signal{ramp, ramp};
    forEachSubBlock(signal, [&](StereoBlock block, int) { glitch.process(block); });
    const auto& out = signal.left;
    EXPECT_GT(valueAt(out, 0.4), valueAt(out, 0.1));
    // In the second half the output at time t holds the input from 1 - t: 0.6 hears 0.4, and 0.9
    // hears 0.1.
    EXPECT_NEAR(valueAt(out, 0.6), valueAt(out, 0.4), 0.01);
    EXPECT_NEAR(valueAt(out, 0.9), valueAt(out, 0.1), 0.01);
}

} // namespace
} // namespace Kivo::test
