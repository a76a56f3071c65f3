// The rules of the oscillator panel that need no window: which layout a type takes, the texts of
// the controls whose numbers read otherwise, and the drags of the key and velocity ranges, also
// over stored bytes that no editor would write.

#include "ui/parts/oscillators/OscLayouts.h"
#include "ui/parts/oscillators/OscTypeMenu.h"
#include "ui/parts/oscillators/sections/OscSection.h"
#include "ui/parts/oscillators/zones/ZoneRules.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using OscZones::Handle;
using OscZones::Values;

// The layout index follows its own order, so a type goes through two steps: type 6 gives index 5,
// and index 5 gives the FM document. A byte outside 0 to 7 takes index 1, so a damaged record
// still gets a panel.
TEST(OscillatorLayouts, EachTypeHasItsDocumentAndAnyOtherByteLaysOutAsVirtualAnalog) {
    const struct {
        int type, index;
        const char* document;
    } cases[] = {
        {0, 1, "layer_osc_va.json"},
        {1, 2, "layer_osc_sample.json"},
        {2, 3, "layer_osc_sample_elastique.json"},
        {3, 4, "layer_osc_wavetable.json"},
        {4, 7, "layer_osc_retro.json"},
        {5, 6, "layer_osc_cloud.json"},
        {6, 5, "layer_osc_fm.json"},
        {7, 8, "layer_osc_grain.json"},
        {8, 1, "layer_osc_va.json"},
        {255, 1, "layer_osc_va.json"},
        {-1, 1, "layer_osc_va.json"},
    };
    for (const auto& [type, index, document] : cases) {
        EXPECT_EQ(OscLayouts::indexOfType(type), index) << type;
        EXPECT_STREQ(OscLayouts::documentOf(OscLayouts::indexOfType(type)), document) << type;
    }
    // The list starts with the constants and the base layout, whatever comes after them for the
    // type.
    const auto documents = OscLayouts::documentsOf(5);
    EXPECT_STREQ(documents[0], "constants.json");
    EXPECT_STREQ(documents[1], "layer_osc_base.json");
}

// Grain has the last type number but stands at position 5, which moves Cloud and FM one place
// down. Code that takes a menu position for a type is right only for the first five entries.
TEST(OscillatorTypeMenu, TheMenuOrderIsNotTheTypeOrder) {
    const int typeAt[] = {0, 1, 2, 3, 4, 7, 5, 6};
    for (int position = 0; position < 8; ++position)
        EXPECT_EQ(oscTypeAtMenuPosition(position), typeAt[position]) << position;
    for (const int outside : {-1, 8, 100})
        EXPECT_FALSE(oscTypeAtMenuPosition(outside)) << outside;
    EXPECT_STREQ(oscTypeItems[5].text, "Grain");
    EXPECT_STREQ(oscTypeItems[7].text, "FM");
}

TEST(OscillatorTexts, NumbersReadAsTheirMeaningAndTypedTextGoesBack) {
    // The stored number is the count of voices less two, so 3 reads as "5" and a typed "5" goes
    // back to 3.
    EXPECT_EQ(OscTexts::voicesText(0), "2");
    EXPECT_EQ(OscTexts::voicesText(3), "5");
    EXPECT_DOUBLE_EQ(OscTexts::voicesFromText("5"), 3);
    // Speeds are stored in hundredths and shown with one decimal: 100 reads "1.0", and "2.5" goes
    // back to 250.
    EXPECT_EQ(OscTexts::speedText(100), "1.0");
    EXPECT_EQ(OscTexts::speedText(-1000), "-10.0");
    EXPECT_DOUBLE_EQ(OscTexts::speedFromText("2.5"), 250);
    // The share of 127 is cut and not rounded: 1 of 127 is 0.8 percent and reads "0%", while 64 is
    // 50.4 percent and reads "50%".
    const std::pair<int, const char*> chances[] = {
        {127, "100%"}, {64, "50%"}, {32, "25%"}, {1, "0%"}, {0, "0%"}};
    for (const auto& [value, text] : chances)
        EXPECT_EQ(OscTexts::chanceText(value), text) << value;
    // Half of 127, returned without rounding.
    EXPECT_DOUBLE_EQ(OscTexts::chanceFromText("50%"), 63.5);
}

TEST(OscillatorZones, SnapsToOctavesAndVelocitySixteenths) {
    // 17 / 12 is 1.42 and rounds to 1, giving 12; 18 / 12 is 1.5 and goes up to 24; -6 / 12 is
    // -0.5 and goes down to -12.
    EXPECT_EQ(OscZones::snapToMultiple(17, 12), 12);
    EXPECT_EQ(OscZones::snapToMultiple(18, 12), 24) << "halves away from zero";
    EXPECT_EQ(OscZones::snapToMultiple(-6, 12), -12);
    const Values zone{.fadeIn = 0, .low = 60, .high = 72, .fadeOut = 0};
    // A coarse drag snaps the lowest key to a multiple of 12 and the highest to one less, so that
    // a zone ends on the last key of an octave. 60 - 13 = 47 snaps to 48, and 72 + 9 = 81 snaps to
    // 84, which gives 83. Fades aren't snapped, and a limit may cross the other one here.
    const struct {
        Handle handle;
        int delta;
        bool fine;
        Values expected;
    } drags[] = {
        {Handle::low, -13, false, {0, 48, 72, 0}},
        {Handle::low, -13, true, {0, 47, 72, 0}},
        {Handle::high, 2, false, {0, 60, 71, 0}},
        {Handle::high, 9, false, {0, 60, 83, 0}},
        {Handle::high, -7, false, {0, 60, 59, 0}}, // 65: the nearest multiple is 60
        {Handle::high, -6, false, {0, 60, 71, 0}}, // 66: halfway, away from zero
        {Handle::fadeStart, -4, false, {4, 60, 72, 0}},
        {Handle::fadeEnd, 5, false, {0, 60, 72, 5}},
        {Handle::none, 30, false, zone},
    };
    for (const auto& [handle, delta, fine, expected] : drags)
        EXPECT_EQ(OscZones::dragKeys(zone, handle, delta, fine), expected)
            << int(handle) << " by " << delta;
}

TEST(OscillatorZones, AKeyDragPastTheOtherLimitStoresNothingAndStoredBytesAreClamped) {
    // An empty result tells the caller to store nothing; a crossed pair is neither swapped nor
    // held.
    EXPECT_FALSE(OscZones::committedKeys({0, 80, 72, 0})) << "lowest above highest";
    // Each of the four values is limited to 0 to 127 on its own, fades included.
    const auto stored = OscZones::committedKeys({-5, -3, 200, 300});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fadeIn, 0);
    EXPECT_EQ(stored->low, 0);
    EXPECT_EQ(stored->high, 127);
    EXPECT_EQ(stored->fadeOut, 127);
    for (const int note : {-128, -1, 0, 127, 128, 1000})
        EXPECT_EQ(OscZones::clampNote(note), std::clamp(note, 0, 127));
}

TEST(OscillatorZones, TheFadeHandlesAreThereOnlyWhileTheirKeyIs) {
    // The fades are lengths, not keys. The start handle is at 60 - 4 = 56; the end handle would be
    // at 120 + 10 = 130, beyond key 127, so it has no key. In the same way 60 - 70 falls below key
    // 0.
    const Values zone{.fadeIn = 4, .low = 60, .high = 120, .fadeOut = 10};
    EXPECT_EQ(OscZones::keyOfHandle(zone, Handle::fadeStart), 56);
    EXPECT_FALSE(OscZones::keyOfHandle(zone, Handle::fadeEnd)) << "past the last key";
    EXPECT_FALSE(OscZones::keyOfHandle({.fadeIn = 70, .low = 60, .high = 72}, Handle::fadeStart));
    EXPECT_EQ(OscZones::keyOfHandle(zone, Handle::high), 120);
}

TEST(OscillatorZones, VelocityDragsHoldTheLimitsInsteadOfRefusing) {
    const Values zone{.fadeIn = 0, .low = 30, .high = 100, .fadeOut = 0};
    EXPECT_EQ(OscZones::velocityHandleAt(zone, 30), Handle::low);
    EXPECT_EQ(OscZones::velocityHandleAt(zone, 100), Handle::high);
    EXPECT_EQ(OscZones::velocityHandleAt(zone, 50), Handle::none);
    // The limits can't cross: 30 + 90 stops at 100. The lowest snaps to a multiple of 16, so 35
    // gives 32, and the highest to one less, so 100 gives 95 even with no movement. Fades are held
    // between 0 and 127.
    const struct {
        Handle handle;
        int delta;
        bool fine;
        int fadeIn, low, high, fadeOut;
    } drags[] = {
        {Handle::low, 90, true, 0, 100, 100, 0},  // held at the pressed highest
        {Handle::low, -60, true, 0, 1, 100, 0},   // never below 1
        {Handle::low, 5, false, 0, 32, 100, 0},   // to a sixteenth
        {Handle::high, -90, true, 0, 30, 30, 0},  // held at the pressed lowest
        {Handle::high, 60, true, 0, 30, 127, 0},  // never above 127
        {Handle::high, 0, false, 0, 30, 95, 0},   // a sixteenth less one
        {Handle::high, -29, false, 0, 30, 63, 0}, // 71: the nearest sixteenth is 64
        {Handle::fadeStart, -200, true, 127, 30, 100, 0},
        {Handle::fadeEnd, -5, true, 0, 30, 100, 0},
    };
    for (const auto& [handle, delta, fine, fadeIn, low, high, fadeOut] : drags) {
        const auto stored = OscZones::dragVelocities(zone, handle, delta, fine);
        // Brings the stored record into the plain int form, so that it compares with the expected
        // four numbers.
        EXPECT_EQ(Values::of(stored), (Values{fadeIn, low, high, fadeOut}))
            << int(handle) << " by " << delta;
    }
}

TEST(OscillatorZones, EachLimitOffersOnlyWhatTheOtherLeaves) {
    // The first range is the keys, the second the velocities. Each limit is bounded by its
    // counterpart: the lowest key may go up to 60, the highest down to 10.
    const auto keys = OscZones::limitChoices({.low = 10, .high = 60}, {.low = 30, .high = 127});
    EXPECT_EQ(keys.highestKeyLow, 60);
    EXPECT_EQ(keys.lowestKeyHigh, 10);
    EXPECT_TRUE(keys.velocityLowShown);
    EXPECT_EQ(keys.velocityHighMin, 30);
    // With a highest velocity of 1 the lowest has no other value left, so its control is hidden;
    // the same holds for the highest when the lowest is 127.
    EXPECT_FALSE(OscZones::limitChoices({}, {.low = 1, .high = 1}).velocityLowShown);
    EXPECT_FALSE(OscZones::limitChoices({}, {.low = 127, .high = 127}).velocityHighShown);
}

} // namespace
} // namespace Kivo::test
