/*
 * Checks the envelope display in two layers: the free functions in `adsr`, which turn parameter
 * values into corners, curves, voice marks and texts, and the widget that lets those corners be
 * dragged. The geometry tests work on plain numbers in a fixed rectangle and need no window. The
 * widget tests bind int8_t fields, send mouse input at a corner taken from the current geometry,
 * and read the result back from the fields.
 */
#include "ui/support/TestWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/envelopes/GUI_ADSRVisualizer.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using adsr::Handle;

// Leaves the start, peak and end levels unbound, as the last three entries. That is what makes the
// layout use an attack end and a release end.
adsr::Values ampValues(int a, int h, int d, int s, int r) {
    return {a, h, d, s, r, std::nullopt, std::nullopt, std::nullopt};
}

const juce::Rectangle<int> bounds{0, 0, 214, 114}; // a curve area of 200 x 100

TEST(AdsrGeometry, PlacesTheCornersOnTheTimeAxisOfTheWholeEnvelope) {
    // The curve area is inset by 7 pixels on each side: 214 - 14 = 200 and 114 - 14 = 100.
    const float x0 = 7.0f, y0 = 7.0f, w = 200.0f, h = 100.0f;
    // All times 0: a tenth of a second is shown and every corner but the levels sits at X0.
    const auto still = adsr::layout(bounds, ampValues(0, 0, 0, 64, 0));
    // The shortest time axis, which keeps positions defined when the envelope has no length at
    // all.
    EXPECT_FLOAT_EQ(still.totalSeconds, 0.1f);
    // Levels run downwards from the top: 64 of 127 leaves 49.6 percent of the height above it, so
    // y is about 56.6.
    EXPECT_EQ(*still[Handle::decayEnd], juce::Point<float>(x0, y0 + h * (1 - 64 / 127.0f)));
    EXPECT_EQ(*still[Handle::releaseEnd], juce::Point<float>(x0, y0 + h));

    // A 15 s attack alone fills the width.
    const auto slow = adsr::layout(bounds, ampValues(127, 0, 0, 127, 0));
    EXPECT_FLOAT_EQ(slow.totalSeconds, 15.0f);
    EXPECT_FLOAT_EQ(slow[Handle::attackEnd]->x, x0 + w);

    // An FM operator's 127 lasts 4 s: the same corners, on a time axis with 3 grid seconds.
    const auto operatorStage = adsr::layout(bounds, ampValues(127, 0, 0, 127, 0), 4.0f);
    EXPECT_FLOAT_EQ(operatorStage.totalSeconds, 4.0f);
    EXPECT_FLOAT_EQ(operatorStage[Handle::attackEnd]->x, x0 + w);

    // 1.92 s attack, 1.92 s hold: the hold ends halfway with no decay or release.
    const auto held = adsr::layout(bounds, ampValues(64, 64, 0, 100, 0));
    // The two equal stages share 3.84 s, so the attack ends in the middle at x = 107 and the hold
    // at the right edge, x = 207.
    EXPECT_NEAR(held[Handle::holdEnd]->x, x0 + w, 0.01f);
    EXPECT_NEAR(held[Handle::attackEnd]->x, x0 + w / 2, 0.01f);

    // Levels replace the attack end and the release end when bound.
    const adsr::Values fm{64, std::nullopt, 64, 64, 64, 0, 127, 32};
    const auto op = adsr::layout(bounds, fm);
    EXPECT_FALSE(op[Handle::attackEnd]);
    EXPECT_FALSE(op[Handle::holdEnd]);
    EXPECT_EQ(op[Handle::start]->y, y0 + h);
    EXPECT_EQ(op[Handle::peak]->y, y0);
    EXPECT_FALSE(op[Handle::releaseEnd]);
    EXPECT_FLOAT_EQ(op[Handle::end]->x, x0 + w);
}

TEST(AdsrGeometry, FindsTheDecayEndFirstWhereCornersMeet) {
    // With no hold or decay and full sustain the attack end and the decay end coincide.
    const auto g = adsr::layout(bounds, ampValues(40, 0, 0, 127, 40));
    const auto corner = *g[Handle::attackEnd];
    EXPECT_EQ(*g[Handle::decayEnd], corner);
    // The decay end carries both decay and sustain; it has to win here so that a sustain at the
    // top can still be pulled down.
    EXPECT_EQ(adsr::handleAt(g, corner), Handle::decayEnd);
    // The reach is measured per axis, not as a distance: 6.9 both ways is nearly 9.8 pixels off
    // diagonally and still hits, while exactly 7 along one axis misses.
    EXPECT_EQ(adsr::handleAt(g, corner + juce::Point<float>(6.9f, -6.9f)), Handle::decayEnd);
    EXPECT_EQ(adsr::handleAt(g, corner + juce::Point<float>(7.0f, 0.0f)), Handle::none);
    EXPECT_EQ(adsr::handleAt(g, *g[Handle::releaseEnd]), Handle::releaseEnd);
}

TEST(AdsrGeometry, DrawsFallingStagesAsTheEngineFallsAndNarrowOnesStraight) {
    // Below 4 pixels a single straight line will do. From there on the number of lines is the
    // width plus two: 4 gives 6 and 100 gives 102.
    const struct {
        float width;
        int lines; // lines added after the start point
    } cases[] = {{3.0f, 1}, {4.0f, 6}, {100.0f, 102}};
    for (const auto& c : cases) {
        juce::Path path;
        path.startNewSubPath(0, 0);
        adsr::addFallingSegment(path, {0, 0}, {c.width, 100});
        EXPECT_EQ(path.getCurrentPosition(), juce::Point<float>(c.width, 100)) << c.width;
        int segments = 0;
        for (juce::Path::Iterator it(path); it.next();)
            segments += it.elementType == juce::Path::Iterator::lineTo;
        EXPECT_EQ(segments, c.lines) << c.width;
    }
    // Halfway along, 1 - 10^-0.75 of the fall is done (less the final tail).
    juce::Path path;
    path.startNewSubPath(0, 0);
    adsr::addFallingSegment(path, {0, 0}, {100, 100});
    // What the exponential still has left at the end of the stage, about 0.032. Subtracting it and
    // dividing by 1 - e makes the curve reach its target exactly, so about 0.151 of the fall
    // remains halfway and y is near 84.9.
    const double e = std::pow(10.0, -1.5);
    const double remaining = (std::pow(10.0, -0.75) - e) / (1 - e);
    EXPECT_NEAR(path.getBounds().getHeight(), 100.0, 1e-3);
    juce::Path::Iterator it(path);
    // The first next() yields the start point, so these 52 calls end on the 51st line, the one
    // that reaches x = 50.
    for (int n = 0; n <= 51; ++n)
        it.next();
    EXPECT_NEAR(it.y1, 100.0 * (1.0 - remaining), 0.05);
}

TEST(AdsrGeometry, PlacesVoicesByStage) {
    const auto values = ampValues(64, 64, 64, 100, 64);
    const auto g = adsr::layout(bounds, values);
    const float secondWidth = g.area.getWidth() / g.totalSeconds;
    const float a = adsr::secondsOf(64);
    // The four timed stages last `a` seconds apiece, so the expected times are multiples of it.
    // Sustain has no length: its progress of 0.3 is ignored and the voice stays at 3a, where the
    // decay ended. Idle stands at the very end, 4a.
    const struct {
        DahdsrStage stage;
        float progress, seconds;
    } cases[] = {{DahdsrStage::attack, 0.5f, a / 2},     {DahdsrStage::hold, 0.5f, a * 1.5f},
                 {DahdsrStage::decay, 1.0f, a * 3},      {DahdsrStage::sustain, 0.3f, a * 3},
                 {DahdsrStage::release, 0.5f, a * 3.5f}, {DahdsrStage::idle, 1.0f, a * 4}};
    for (const auto& c : cases)
        EXPECT_NEAR(adsr::elapsedSeconds(values, c.stage, c.progress), c.seconds, 1e-4)
            << int(c.stage);

    // A sustained voice sits right below the decay end; marks are sorted and carry their level.
    const auto marks = adsr::voiceMarks(
        g, values,
        {{DahdsrStage::sustain, 0.0f, 0.25f, 0.0f}, {DahdsrStage::attack, 0.5f, -0.5f, 0.5f}});
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0].position, secondWidth * a / 2, 1e-3);
    EXPECT_FLOAT_EQ(marks[0].strength, 1.0f);
    EXPECT_NEAR(g.area.getX() + marks[1].position, g[Handle::decayEnd]->x, 1e-3);
    EXPECT_FLOAT_EQ(marks[1].strength, 0.5f);
}

TEST(AdsrGeometry, WritesClampedValuesAndSaysThem) {
    // A drag over the full extent is worth 127 steps. 100 of 200 pixels adds 63.5, and 127.5 is
    // clamped to 127.
    EXPECT_EQ(adsr::dragged(64, 100, 200.0f, false), 127);
    EXPECT_EQ(adsr::dragged(64, -10, 200.0f, false), 57); // 64 - 6.35 truncated
    // 10 of 100 pixels is 12.7 steps, and 64 - 12.7 = 51.3 loses its fraction.
    EXPECT_EQ(adsr::dragged(64, 10, 100.0f, true), 51);   // down lowers a level
    EXPECT_EQ(adsr::dragged(5, 1000, 100.0f, true), 0);
    // An extent of 0, as in a widget without a size, leaves the value alone instead of dividing by
    // it.
    EXPECT_EQ(adsr::dragged(64, 10, 0.0f, true), 64);

    const adsr::Values fm{64, std::nullopt, 127, 127, 0, 0, 64, 32};
    EXPECT_EQ(adsr::popupText(Handle::peak, fm), "attack: 1.9 s\npeak: 50%");
    EXPECT_EQ(adsr::popupText(Handle::decayEnd, fm), "decay: 15.0 s\nsustain: 100%");
    EXPECT_EQ(adsr::popupText(Handle::end, fm), "release: 0 ms\nend: 25%");
    EXPECT_EQ(adsr::popupText(Handle::decayEnd, fm, 4.0f), "decay: 4.0 s\nsustain: 100%");
    // The last argument is the time that 127 stands for. Value 64 takes about 12.8 percent of it:
    // 1.9 s out of 15, but 511 ms out of 4, and times under a second are given in milliseconds.
    EXPECT_EQ(adsr::popupText(Handle::peak, fm, 4.0f), "attack: 511 ms\npeak: 50%");
    EXPECT_EQ(adsr::percentOf(127), 100);
    EXPECT_EQ(adsr::percentOf(0), 0);
}

struct Visualizer : testing::Test {
    Visualizer() {
        // The null pointer leaves the hold unbound. The widget works on these fields directly, so
        // they are declared before it and outlive it.
        vis.set(&attack, nullptr, &decay, &sustain, &release);
        window.add(vis, bounds);
    }
    // Dereferences the handle's optional point, so it may be asked only for corners that this
    // envelope has.
    juce::Point<int> corner(Handle h) const { return vis.getGeometry()[h]->toInt(); }

    int8_t attack = 40, decay = 40, sustain = 64, release = 40;
    TestContext context;
    GUI_ADSRVisualizer vis{context, GUI_ADSRVisualizer::ampEnvelope};
    TestWindow window{400, 300};
};

TEST_F(Visualizer, DragsTheDecayEndAndCommitsEachStep) {
    int refreshes = 0;
    context.binder.addRefreshCallback([&] { ++refreshes; }, this, BoundField(sustain), false);
    const auto start = corner(Handle::decayEnd);
    window.drag({vis, start}, {20, 20});
    // 20 * 127 / 200 is 12 in whole numbers, so the decay ends at 52.
    EXPECT_EQ(decay, 40 + 20 * 127 / 200);
    EXPECT_EQ(sustain, 38); // 64 - 25.4, truncated
    EXPECT_EQ(attack, 40);
    EXPECT_GT(refreshes, 0);
    EXPECT_GT(context.commits, 0);
    EXPECT_FALSE(vis.getBubble().isShowing());
    // The callback refers to a local counter and has to be gone before the test returns.
    context.binder.removeRefreshCallback(this, &sustain);
}

// In an editor shown at 200 % the bubble lies in the scaled skin root, which scales it already: it
// points at the dragged corner, not at twice the corner's distance from the root's origin.
TEST(VisualizerBubble, PointsAtTheCornerInAScaledEditor) {
    TestContext context;
    int8_t attack = 40, decay = 40, sustain = 64, release = 40;
    GUI_ADSRVisualizer vis{context, GUI_ADSRVisualizer::ampEnvelope};
    vis.set(&attack, nullptr, &decay, &sustain, &release);
    juce::Component root;
    // Marks this component as the one that the bubble is added to.
    root.getProperties().set("sliderPopupParent", true);
    root.setTransform(juce::AffineTransform::scale(2.0f));
    root.addAndMakeVisible(vis);
    vis.setBounds(200, 150, 214, 114);
    // Twice the root's 600 by 400, so the scaled root fits the window exactly.
    TestWindow window{1200, 800};
    window.add(root, {0, 0, 600, 400});

    const auto corner = vis.getGeometry()[Handle::decayEnd]->toInt();
    window.buttonDown({vis, corner});
    window.moveBy({0, 6});
    ASSERT_TRUE(vis.getBubble().isShowing());
    const auto bubble = [&root] {
        // The bubble is the child added last and so on top. This holds only while it is showing.
        return root.getChildComponent(root.getNumChildComponents() - 1)->getBoundsInParent();
    };
    // Read after the move, because the drag has shifted the corner away from where it was pressed.
    const auto pointedAt = root.getLocalPoint(&vis, *vis.getGeometry()[Handle::decayEnd]);
    const auto shown = bubble().toFloat();
    window.buttonUp();
    EXPECT_LT(shown.getCentre().getDistanceFrom(pointedAt), 60.0f)
        << shown.toString() << " for a corner at " << pointedAt.toString();

    // A corner at the host's right edge: the bubble goes to its left, whole.
    vis.setBounds(600 - 214, 150, 214, 114);
    const auto last = vis.getGeometry()[Handle::releaseEnd]->toInt();
    window.buttonDown({vis, last});
    window.moveBy({-2, 0});
    const auto beside = bubble();
    window.buttonUp();
    EXPECT_TRUE(root.getLocalBounds().contains(beside)) << beside.toString();
    EXPECT_LT(beside.getRight(), root.getLocalPoint(&vis, last).x);
}

TEST_F(Visualizer, KeepsToOneAxisWithAModifierHeld) {
    const auto start = corner(Handle::decayEnd);
    window.buttonDown({vis, start}, shift);
    window.moveBy({3, 0});
    EXPECT_EQ(decay, 40); // below 4 px nothing moves
    // Now 5 pixels across and 1 down in total, which settles the drag on the horizontal axis. The
    // 31 pixels down that follow do not reach the sustain, while the full 10 across give 6 steps
    // of decay.
    window.moveBy({2, 1});
    window.moveBy({5, 30});
    window.buttonUp();
    EXPECT_EQ(decay, 40 + 10 * 127 / 200);
    EXPECT_EQ(sustain, 64);
}

TEST_F(Visualizer, MarksVoicesOnlyForALayerAndNeverForOperators) {
    const std::vector<adsr::VoiceState> one{{DahdsrStage::sustain, 0.0f, 1.0f, 1.0f}};
    vis.updateVoicePositions(one);
    // Without a range set the widget belongs to no layer, so the voice is ignored.
    EXPECT_TRUE(vis.getVoiceMarks().empty());
    vis.setRange(3, -1);
    vis.updateVoicePositions(one);
    EXPECT_EQ(vis.getVoiceMarks().size(), 1u);
    vis.updateVoicePositions({});
    EXPECT_TRUE(vis.getVoiceMarks().empty());

    // Bound and given the same range as the widget above, so the envelope kind alone makes the
    // difference.
    GUI_ADSRVisualizer op{context, GUI_ADSRVisualizer::operatorEnvelope};
    op.set(&attack, nullptr, &decay, &sustain, &release);
    op.setRange(3, -1);
    op.updateVoicePositions(one);
    EXPECT_TRUE(op.getVoiceMarks().empty());
}

} // namespace
} // namespace Kivo::test
