/*
 * Tests the strip that shows key zones above a keyboard and lets their edges be dragged. The
 * fixture lines the strip up with a keyboard of the full note range, so a key's x position on the
 * keyboard is also its x position on the strip. Zones are set directly, while edge drags are
 * reported through the onZoneEdgeMoved callback and recorded by the test. Held notes come from the
 * shared keyboard state and show after the strip's timer callback, which the test calls itself.
 */
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kivo::test {
namespace {

constexpr int width = 1280; // 75 white keys of about 17 pixels

// Strip and keyboard share their left edge and width, which leftOf and rightOf rely on when their
// results are used as positions on the strip.
struct Strip : testing::Test {
    Strip() {
        keyboard.setAvailableRange(0, 127);
        window.add(keyboard, {0, 40, width, 60});
        window.add(zones, {0, 20, width, 12});
    }

    float leftOf(int note) const { return keyboard.getRectangleForKey(note).getX(); }
    float rightOf(int note) const { return keyboard.getRectangleForKey(note).getRight(); }

    juce::MidiKeyboardState state;
    MidiKeyboard keyboard{state, juce::KeyboardComponentBase::horizontalKeyboard};
    // Built from the keyboard and the state, so it has to be declared after both.
    Keyzones zones{keyboard, state};
    TestWindow window{width + 20, 200};
    std::vector<Keyzones::ZoneHandle> moves;
};

TEST_F(Strip, StartsAsOneZoneWhoseOuterEdgesCanBeGrabbed) {
    for (const int note : {0, 60, 127})
        EXPECT_EQ(zones.getZoneOf(note), 0);
    // A handle names the zone, the note at its edge and whether that is the low edge. Two pixels
    // inside the outermost keys is close enough to grab one.
    EXPECT_EQ(zones.findHandles(leftOf(0) + 2), (std::vector<Keyzones::ZoneHandle>{{0, 0, true}}));
    EXPECT_EQ(zones.findHandles(rightOf(127) - 2),
              (std::vector<Keyzones::ZoneHandle>{{0, 127, false}}));
    EXPECT_TRUE(zones.findHandles(leftOf(60)).empty());

    // Zone 0 is drawn in its green, darkened a little.
    const auto picture = snapshot(zones);
    // The sample below is taken at y 6, half way down the 12 pixel strip.
    const auto expected =
        juce::Colour(0xFF93EFA4).overlaidWith(juce::Colours::black.withAlpha(0.2f));
    EXPECT_EQ(picture.getPixelAt(int(leftOf(60)) + 3, 6), expected);

    zones.clearZones();
    EXPECT_EQ(zones.getZoneOf(60), noZone);
    EXPECT_TRUE(zones.findHandles(leftOf(0) + 2).empty());
    EXPECT_EQ(snapshot(zones).getPixelAt(int(leftOf(60)) + 3, 6),
              juce::Colour(0xFF48515F).overlaidWith(juce::Colours::black.withAlpha(0.2f)));
}

TEST_F(Strip, KeepsZonesInsideTheKeyboardAndTheColourTable) {
    zones.clearZones();
    // The cases build on one another, as zones are not cleared in between. getZoneOf gives the
    // value last set for a key, not the zone's number: zone 1 fills the keyboard with 3, zone 2
    // turns key 60 into 17, zone 3 changes no key, and zone 4 turns 100 to 127 into 5 while key 0
    // keeps 3.
    const struct {
        int zone, low, high, value;
        int keyAt0, keyAt60, keyAt127;
        Keyzones::Range range;
    } cases[] = {
        {1, -20, 200, 3, 3, 3, 3, {0, 127}}, // clamped notes
        {2, 60, 60, 99, 3, 17, 3, {60, 60}}, // clamped value
        {3, 61, 10, -4, 3, 17, 3, {61, 10}}, // low above high: only the range is kept
        {4, 100, 127, 5, 3, 17, 5, {100, 127}},
    };
    for (const auto& c : cases) {
        zones.setZone(c.zone, c.low, c.high, c.value);
        EXPECT_EQ(zones.getZoneOf(0), c.keyAt0) << c.zone;
        EXPECT_EQ(zones.getZoneOf(60), c.keyAt60) << c.zone;
        EXPECT_EQ(zones.getZoneOf(127), c.keyAt127) << c.zone;
        const auto range = zones.getZoneRanges().at(int8_t(c.zone));
        EXPECT_EQ(range.low, c.range.low) << c.zone;
        EXPECT_EQ(range.high, c.range.high) << c.zone;
    }
    (void)snapshot(zones); // paints every value without running off its tables
}

TEST_F(Strip, DragsAZoneEdgeByWholeKeysAndNeverPastTheKeyboard) {
    zones.clearZones();
    zones.setZone(0, 60, 60, 0);
    EXPECT_EQ(zones.findHandles(leftOf(60) + 1).size(), 1u) << "a one-key zone: its low edge";
    EXPECT_TRUE(zones.findHandles(leftOf(60) + 1)[0].isLowEdge);

    window.drag({zones, {int(leftOf(60)) + 1, 6}}, {200, 0});
    EXPECT_TRUE(moves.empty()) << "nothing moves without an owner";
    EXPECT_EQ(zones.getMouseCursor(), juce::MouseCursor());

    // The callback only records the move and does not change the zone. That is why every later
    // drag can start again at the left edge of key 60.
    zones.onZoneEdgeMoved = [this](int8_t zone, uint8_t note, bool low) {
        moves.push_back({zone, note, low});
    };
    window.hover({zones, {int(leftOf(60)) + 1, 6}});
    EXPECT_EQ(zones.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::LeftRightResizeCursor));

    // From the left edge of C to the middle of G, clear of the black keys beside it.
    const int toG = int(leftOf(67) + 8.0f) - (int(leftOf(60)) + 1);
    window.drag({zones, {int(leftOf(60)) + 1, 6}}, {toG, 0});
    ASSERT_FALSE(moves.empty());
    // The low edge is reported at 67 although the zone's high edge is still at 60, so the strip
    // does not hold one edge back at the other.
    EXPECT_EQ(moves.back(), (Keyzones::ZoneHandle{0, 67, true}));

    moves.clear();
    // Moving by the strip's whole width ends beyond the keyboard, and the reported note stops at
    // 0, or at 127 on the other side.
    window.drag({zones, {int(leftOf(60)) + 1, 6}}, {-width, 0});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().note, 0);
    moves.clear();
    window.drag({zones, {int(leftOf(60)) + 1, 6}}, {width, 0});
    EXPECT_EQ(moves.back().note, 127);
}

TEST_F(Strip, ShowsNotesHeldFromAnyThreadAtItsNextPoll) {
    std::thread audio([this] { state.noteOn(1, 64, 1.0f); });
    // Joining first makes sure the note is in the state, so the check that follows shows that the
    // strip waits for its poll.
    audio.join();
    EXPECT_FALSE(zones.isNoteShownHeld(64));
    zones.timerCallback();
    EXPECT_TRUE(zones.isNoteShownHeld(64));
    const auto picture = snapshot(zones);
    const auto segment = zones.getKeySegment(64);
    // A held key gets a second, half transparent black layer over the usual darkening. Brightness
    // is compared with a small tolerance because blending rounds.
    EXPECT_NEAR(picture.getPixelAt(int(segment.getCentreX()), 6).getBrightness(),
                juce::Colour(0xFF93EFA4)
                    .overlaidWith(juce::Colours::black.withAlpha(0.2f))
                    .overlaidWith(juce::Colours::black.withAlpha(0.5f))
                    .getBrightness(),
                0.01f);

    state.noteOff(1, 64, 0.0f);
    zones.timerCallback();
    EXPECT_FALSE(zones.isNoteShownHeld(64));
}

TEST_F(Strip, TilesTheStripWithKeySegments) {
    (void)snapshot(zones);
    // Black keys are included: the segment of every note begins exactly where that of the note
    // below ends, leaving no gap or overlap.
    for (int note = 1; note <= 127; ++note)
        EXPECT_FLOAT_EQ(zones.getKeySegment(note).getX(), zones.getKeySegment(note - 1).getRight())
            << note;
}

} // namespace
} // namespace Kivo::test
