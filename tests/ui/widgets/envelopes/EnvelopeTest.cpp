/*
 * Tests an envelope editor from its curve arithmetic up to mouse gestures in a window. The curve
 * tests call free functions on plain point lists, with times and levels from 0 to 1. The gesture
 * tests send clicks and drags to the widget, which reads and writes its points and loop through a
 * delegate, and then look at what the delegate holds. A test that swaps the delegate's points
 * calls refreshPoints before its next gesture. The remaining tests put the widget in a zooming
 * frame and check the shared mouse cursors.
 */
#include "ui/support/TestWindow.h"
#include "ui/widgets/envelopes/GUI_Cursors.h"
#include "ui/widgets/envelopes/GUI_Envelope.h"
#include "ui/widgets/envelopes/GUI_EnvelopeFrame.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using envelope::Points;

// A segment takes its curve from the point at its end, and 0 means a straight line. The bend has
// no effect at the end itself, so fraction 1 gives the end level even at 30. Past the last point
// the level stays at that point's, and an empty list reads as 0.
TEST(EnvelopeCurve, BendsAndScalesWithinTheirLimits) {
    const envelope::Point a{0.0f, 0.0f, 0.0f}, straight{1.0f, 1.0f, 0.0f};
    EXPECT_FLOAT_EQ(envelope::segmentLevel(a, straight, 0.25f), 0.25f);
    EXPECT_LT(envelope::segmentLevel(a, {1.0f, 1.0f, 10.0f}, 0.5f), 0.5f);  // sags
    EXPECT_GT(envelope::segmentLevel(a, {1.0f, 1.0f, -10.0f}, 0.5f), 0.5f); // bulges
    EXPECT_FLOAT_EQ(envelope::segmentLevel(a, {1.0f, 1.0f, 30.0f}, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(envelope::levelAt({a, straight}, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(envelope::levelAt({}, 0.5f), 0.0f);

    EXPECT_FLOAT_EQ(envelope::bendSpeed(0.0f), 0.01f);
    EXPECT_FLOAT_EQ(envelope::bendSpeed(30.0f), 0.1f);
    // A drag is weighted by the speed at the present bend: 100 from a straight segment is 100 *
    // 0.01 = 1, with its sign turned for a falling one. From 29.9 the long drag would go far
    // beyond 30 and stops there.
    EXPECT_FLOAT_EQ(envelope::bent(29.9f, 1000.0f, false), 30.0f);
    EXPECT_FLOAT_EQ(envelope::bent(0.0f, 100.0f, true), -1.0f); // down sags a falling one too

    // The rows fit 1 - 0.7 * delta held between 0.2 and 1.9: 0.5 gives 0.65, 1.2 would give 0.16
    // and stops at 0.2, and -1.3 would give 1.91 and stops at 1.9.
    const struct {
        float delta, factor;
    } wheels[] = {{0.5f, 0.65f}, {-0.5f, 1.35f}, {1.2f, 0.2f}, {-1.3f, 1.9f}};
    for (const auto& w : wheels)
        EXPECT_FLOAT_EQ(envelope::wheelFactor(w.delta), w.factor) << w.delta;
    Points times{{0, 0, 0}, {0.4f, 1, 0}, {0.8f, 0, 0}};
    // Times stretch from 0 and stop at 1: 0.4 * 1.35 is 0.54, but 0.8 * 1.35 would be 1.08.
    envelope::scaleTimes(times, 1.35f);
    EXPECT_FLOAT_EQ(times[1].time, 0.54f);
    EXPECT_FLOAT_EQ(times[2].time, 1.0f);
}

TEST(EnvelopeCurve, DrawsDamagedListsWithinTheirRanges) {
    const float nan = std::nanf(""), inf = INFINITY;
    Points damaged(300, {0.5f, 0.5f, 0.0f});
    damaged[0] = {nan, inf, -inf};
    damaged[1] = {-3.0f, 7.0f, 99.0f};
    const auto clean = envelope::sanitisedPoints(damaged);
    ASSERT_EQ(clean.size(), 256u);
    for (const auto& p : clean) {
        // Written as comparisons that must hold, because a NaN makes them false and so fails here;
        // asking whether a value is outside the range would let it through.
        EXPECT_TRUE(p.time >= 0.0f && p.time <= 1.0f);
        EXPECT_TRUE(p.level >= 0.0f && p.level <= 1.0f);
        EXPECT_TRUE(p.curve >= -30.0f && p.curve <= 30.0f);
    }
    EXPECT_TRUE(std::is_sorted(clean.begin(), clean.end(),
                               [](auto& a, auto& b) { return a.time < b.time; }));
}

TEST(EnvelopeCurve, AddsAndDeletesWithinTheLimits) {
    Points points{{0, 0, 0}, {0.5f, 1, 0}, {1, 0, 0}};
    EXPECT_FALSE(envelope::mayDelete(points, 0, 2, false));
    EXPECT_FALSE(envelope::mayDelete(points, 2, 2, true));
    EXPECT_TRUE(envelope::mayDelete(points, 2, 2, false));
    EXPECT_FALSE(envelope::mayDelete(points, 1, 3, false));
    // The last argument is the most points the list may hold. The first insertion fills the fourth
    // place and returns its index; the second finds the list full.
    EXPECT_EQ(envelope::insertPoint(points, {0.25f, 0.5f, 0}, 4), 1);
    EXPECT_EQ(envelope::insertPoint(points, {0.75f, 0.5f, 0}, 4), std::nullopt);
    EXPECT_EQ(envelope::nearestPoint(points, 0.125f), 0); // a tie goes to the lower
}

/// Keeps the points and the loop as a record would.
struct Owner : GUI_Envelope::Delegate {
    Points getPoints() override { return points; }
    void setPoints(const Points& p) override { points = p; }
    void editFinished() override { ++finished; }
    float getGridLength() override { return 1.0f; }
    bool isLoopEnabled() override { return true; }
    int getLoopStart() override { return loopStart; }
    int getLoopEnd() override { return loopEnd; }
    void setLoopStart(int i) override { loopStart = i; }
    void setLoopEnd(int i) override { loopEnd = i; }
    juce::String getTimeText(float t) override { return juce::String(t, 2); }

    Points points{{0, 0, 0}, {0.5f, 1, 0}, {1, 0, 0}};
    // The loop ends are indices into points, not times, so adding or deleting a point before them
    // has to shift them.
    int loopStart = 1, loopEnd = 2, finished = 0;
};

struct Editor : testing::Test {
    Editor() {
        envelope.setLoopMarkersVisible(true);
        window.add(envelope, {0, 0, 220, 120}); // an inner area of 200 x 100
        envelope.refreshPoints();
    }
    // toInt drops the fraction, so a press can lie up to a pixel off. With 200 px for the whole
    // time range that is 0.005, which the tolerances on times allow for.
    juce::Point<int> at(float time, float level) const {
        return envelope.toScreen(time, level).toInt();
    }

    // The envelope is built on the owner, so the owner comes first. The window is declared last
    // and goes first, while the component it shows still exists.
    Owner owner;
    GUI_Envelope envelope{owner, 2, 128};
    TestWindow window{400, 300};
};

TEST_F(Editor, AddsAndDeletesWithTheRightButtonKeepingTheLoopOnItsPoints) {
    // At time 0.25 the curve is at level 0.5, so this press is 40 px above it and away from the
    // points.
    window.click({envelope, at(0.25f, 0.9f)}, rightButton);
    ASSERT_EQ(owner.points.size(), 4u);
    EXPECT_NEAR(owner.points[1].time, 0.25f, 0.01f);
    // The new point takes index 1, and the loop goes from 1 and 2 to 2 and 3 to mark the same
    // points as before.
    EXPECT_EQ(owner.loopStart, 2);
    EXPECT_EQ(owner.loopEnd, 3);
    EXPECT_EQ(owner.finished, 1);

    window.click({envelope, at(0.25f, 0.9f)}, rightButton);
    EXPECT_EQ(owner.points.size(), 3u);
    EXPECT_EQ(owner.loopStart, 1);
    window.click({envelope, at(0.0f, 0.0f)}, rightButton); // the first point stays
    EXPECT_EQ(owner.points.size(), 3u);
}

TEST_F(Editor, StopsAPointAtItsNeighbourUnlessCtrlMovesTheRestAlong) {
    envelope.setLastPointFixed(0);
    // 150 px is 0.75 of the time range and would take the point to 1.25, past its neighbour and
    // out of order.
    window.drag({envelope, at(0.5f, 1.0f)}, {150, 0});
    EXPECT_FLOAT_EQ(owner.points[1].time, 1.0f); // at the last point's time
    owner.points = {{0, 0, 0}, {0.5f, 1, 0}, {0.7f, 0, 0}};
    envelope.refreshPoints();
    window.drag({envelope, at(0.5f, 1.0f)}, {20, 0}, ctrl);
    EXPECT_NEAR(owner.points[1].time, 0.6f, 0.006f);
    EXPECT_NEAR(owner.points[2].time, 0.8f, 0.006f);
    EXPECT_FLOAT_EQ(owner.points[1].level, 1.0f);
    EXPECT_EQ(owner.finished, 2);
}

TEST_F(Editor, SnapsToTheGridUnlessShiftIsHeld) {
    envelope.setSnapToGrid(true);
    envelope.setGrid(4, 4); // a time line every 50 px
    // 48 px to the left of 0.5 is 0.26, only 2 px from the line at 0.25. Without shift even 3 px
    // is near enough to snap, as the last drag shows.
    window.drag({envelope, at(0.5f, 1.0f)}, {-48, 0}, shift);
    EXPECT_FLOAT_EQ(owner.points[1].time, 0.26f);
    window.drag({envelope, at(0.26f, 1.0f)}, {0, 0});
    window.drag({envelope, at(0.26f, 1.0f)}, {2, 0}); // 3 px past a line: onto it
    EXPECT_FLOAT_EQ(owner.points[1].time, 0.25f);
    EXPECT_FLOAT_EQ(owner.points[1].level, 1.0f);
}

TEST_F(Editor, BendsASegmentByDraggingIt) {
    const auto middle = at(0.25f, 0.5f);
    EXPECT_EQ(envelope.getSegmentAt(middle.toFloat()), 1);
    window.drag({envelope, middle}, {0, 4000});
    EXPECT_FLOAT_EQ(owner.points[1].curve, 30.0f);
    // After the full bend the curve no longer passes through the middle, so the height to press
    // comes from levelAt. With alt the segment ends up straight, although the drag goes down.
    window.drag({envelope, at(0.25f, envelope::levelAt(owner.points, 0.25f))}, {0, 40}, alt);
    EXPECT_FLOAT_EQ(owner.points[1].curve, 0.0f);
}

TEST_F(Editor, StartsTheCurveAtTimeZeroAndFindsThePlayDot) {
    owner.points = {{0.5f, 0.5f, 0}, {1, 1, 0}}; // as "Half" and "Invert X" can leave it
    envelope.refreshPoints();
    EXPECT_EQ(envelope.getPath().getBounds().getX(), 10.0f);
    envelope.setPlayPosition(0.5f);
    EXPECT_EQ(envelope.getPlayDot(), envelope.toScreen(0.5f, 0.5f));
    envelope.setPlayPosition(0.75f);
    EXPECT_NEAR(envelope.getPlayDot()->y, envelope.toScreen(0.75f, 0.75f).y, 0.01f);
    envelope.setPlayPosition(-1.0f);
    EXPECT_FALSE(envelope.getPlayDot());
}

TEST_F(Editor, IgnoresLoopMarkersOutsideTheList) {
    // Valid indices are 0 to 2; 3 is the first one past the end. Neither painting nor a drag
    // elsewhere may use such an index or change it in the owner.
    for (const int bad : {-100, -1, 3, 127}) {
        owner.loopStart = owner.loopEnd = bad;
        (void)snapshot(envelope);
        window.drag({envelope, at(0.3f, 0.1f)}, {30, 0});
        EXPECT_EQ(owner.loopStart, bad);
    }
    owner.loopStart = 1;
    owner.loopEnd = 2;
    window.drag({envelope, at(0.5f, 0.3f)}, {-100, 0}); // the start marker, onto point 0
    EXPECT_EQ(owner.loopStart, 0);
}

TEST(EnvelopeFrame, ZoomsAroundThePointerAndAtItsHandle) {
    Owner owner;
    GUI_Envelope envelope{owner, 2, 128};
    GUI_EnvelopeFrame frame{envelope};
    TestWindow window{500, 300};
    window.add(frame, {0, 0, 400, 140});
    EXPECT_EQ(envelope.getWidth(), 400);
    EXPECT_FLOAT_EQ(frame.getScroll(), 0.0f);

    const float before = envelope.pixelToTime(300.0f);
    window.wheel({frame, {300, 60}}, -0.5f);
    EXPECT_GT(frame.getZoom(), 1.0f);
    EXPECT_GT(frame.getScroll(), 0.0f);
    // Positions are relative to the envelope, which is now wider than the frame: what the frame
    // shows at 300 px is the envelope's 300 plus the scroll.
    EXPECT_NEAR(envelope.pixelToTime(300.0f + frame.getScroll()), before, 0.003f);

    window.drag(frame.getZoomHandle(), {-200, 0});
    EXPECT_FLOAT_EQ(frame.getZoom(), 10.0f);
    EXPECT_EQ(envelope.getWidth(), 4000);

    // A press on empty space pans with the closed hand.
    const float scroll = frame.getScroll();
    // The scroll is added to press at 200 px of the visible part. Moving 50 px to the left then
    // pulls later times into view, so the scroll grows by 50.
    window.buttonDown({envelope, {int(frame.getScroll()) + 200, 5}});
    EXPECT_TRUE(frame.isPanning());
    window.moveBy({-50, 0});
    window.buttonUp();
    EXPECT_FLOAT_EQ(frame.getScroll(), scroll + 50.0f);
    EXPECT_FALSE(frame.isPanning());
}

TEST(EnvelopeFrame, KeepsItsScrollBarAndHandleWithinWhatItsParentShows) {
    Owner owner;
    GUI_Envelope envelope{owner, 2, 128};
    GUI_EnvelopeFrame frame{envelope};
    juce::Component section;
    TestWindow window{500, 300};
    window.add(section, {20, 20, 400, 200});
    section.addAndMakeVisible(frame);
    // As the envelope section lays it out: 2 px wider than the section on each side.
    const struct {
        juce::Rectangle<int> bounds;
        bool framed;
        int barLeft, handleRight;
    } cases[] = {
        {{0, 0, 400, 140}, false, 0, 400},
        {{-2, 28, 404, 140}, false, 0, 400},
        {{10, 0, 300, 140}, false, 10, 310},
        {{-2, 28, 404, 140}, true, 4, 396}, // under the frame's line, as the cards below it
        {{0, 0, 400, 140}, true, 6, 394},
    };
    for (const auto& c : cases) {
        envelope.setFramed(c.framed);
        frame.setBounds(c.bounds);
        // setBounds lays out again only when the size changes, so the direct call makes each row
        // independent of the one before.
        frame.resized();
        const auto bar = section.getLocalArea(&frame, frame.getScrollBar().getBounds());
        const auto handle = section.getLocalArea(&frame, frame.getZoomHandle().getBounds());
        EXPECT_EQ(bar.getX(), c.barLeft) << c.bounds.toString() << " framed " << c.framed;
        EXPECT_EQ(bar.getRight(), handle.getX());
        EXPECT_EQ(handle.getRight(), c.handleRight);
        EXPECT_EQ(handle.getWidth(), GUI_EnvelopeFrame::zoomWidth);
        EXPECT_EQ(handle.getBottom(), c.bounds.getBottom());
        EXPECT_EQ(envelope.getWidth(), c.bounds.getWidth()) << "the envelope takes the frame's";
    }
}

TEST(Cursors, AreSharedWhileHeldAndDrawnFromTheirIcons) {
    std::weak_ptr<GUI_Cursors> first;
    {
        auto a = GUI_Cursors::getInstance(), b = GUI_Cursors::getInstance();
        EXPECT_EQ(a, b);
        first = a;
    }
    // Expiry shows that getInstance itself keeps no owning reference; the last holder to let go
    // ends the shared object.
    EXPECT_TRUE(first.expired());
    for (int kind = 0; kind < int(GUI_Cursors::Kind::count); ++kind) {
        const auto k = GUI_Cursors::Kind(kind);
        const auto image = GUI_Cursors::drawImage(k);
        EXPECT_EQ(image.getWidth(), GUI_Cursors::lookOf(k).imageSize);
        bool drawn = false;
        for (int y = 0; y < image.getHeight() && !drawn; ++y)
            for (int x = 0; x < image.getWidth() && !drawn; ++x)
                drawn = image.getPixelAt(x, y).getAlpha() > 0;
        EXPECT_TRUE(drawn) << GUI_Cursors::lookOf(k).file;
    }
    const auto tinted = GUI_Cursors::drawImage(GUI_Cursors::Kind::deleteTool);
    bool warm = false;
    for (int y = 0; y < tinted.getHeight(); ++y)
        for (int x = 0; x < tinted.getWidth(); ++x)
            warm = warm || tinted.getPixelAt(x, y).getRed() > 200;
    EXPECT_TRUE(warm);
}

TEST(Cursors, AMissingIconGivesAStandardCursorRatherThanAnInvisibleOne) {
    using Standard = juce::MouseCursor::StandardCursorType;
    const auto drawn = GUI_Cursors::makeCursor(GUI_Cursors::lookOf(GUI_Cursors::Kind::pencil));
    EXPECT_NE(drawn, juce::MouseCursor(GUI_Cursors::lookOf(GUI_Cursors::Kind::pencil).fallback));
    // Two different fallbacks, so a fixed substitute that ignored the look could not pass.
    for (const auto fallback : {Standard::DraggingHandCursor, Standard::CrosshairCursor}) {
        const GUI_Cursors::Look missing{"cursor-no-such-icon.svg", {0, 0}, 32, false, fallback};
        EXPECT_EQ(GUI_Cursors::makeCursor(missing), juce::MouseCursor(fallback));
    }
}

} // namespace
} // namespace Kivo::test
