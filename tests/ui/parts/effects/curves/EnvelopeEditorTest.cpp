// The periodic curve editor, driven with the mouse as a user does: drawing, deleting, moving with
// and without keeping the order, the rubber band, the shapes, and points that no editor could
// have made.

#include "ui/pages/SamePixels.h"
#include "ui/parts/effects/curves/GUI_EnvelopeEditor.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

// Drives the curve editor with simulated mouse gestures and compares the points, table, playhead
// marker and pictures that result. Most tests load points through `set`, which bypasses the mouse,
// aim a gesture with `at` in curve coordinates, and read the outcome back from the editor. The
// change callback counts its calls and keeps the last point count, so a test can tell that a
// gesture was reported as well as carried out. The picture test needs no window: it paints editors
// straight into images. The window is declared before the editor, so the editor is destroyed
// first, while the window still stands.
struct EnvelopeEditor : testing::Test {
    EnvelopeEditor() {
        window.add(editor, {0, 0, 1064, 566});
        editor.onChange = [this](const GUI_EnvelopeEditor::Point*, int count) {
            ++changes;
            lastCount = count;
        };
    }
    Spot at(float x, float y) const { return {editor, editor.toPixel(x, y).roundToInt()}; }
    void set(std::initializer_list<EnvelopeNode> nodes) {
        editor.setPoints(nodes.begin(), int(nodes.size()));
    }
    const GUI_EnvelopeEditor::Point& point(size_t k) const { return editor.getPoints()[k]; }

    TestWindow window{1200, 700};
    GUI_EnvelopeEditor editor;
    int changes = 0, lastCount = -1;
};

/// The editor's own picture, at the scale of a window at 100 % or 200 %.
juce::Image pictureOf(GUI_EnvelopeEditor& shown, float scale) {
    // The image starts out transparent and keeps the size of 600 by 300 units whatever the
    // editor's bounds. A 400 by 200 editor therefore leaves a clear margin, which the comparison
    // covers too.
    juce::Image image(juce::Image::ARGB, int(600 * scale), int(300 * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    shown.paintEntireComponent(g, false);
    return image;
}

TEST(EnvelopePicture, AKeptCurveRedrawsAsAFreshEditorDrawsItAfterEveryKindOfChange) {
    const EnvelopeNode first[] = {{0.0f, 0.2f, 0.0f}, {0.5f, 0.9f, 0.5f}, {0.8f, 0.4f, 1.0f}};
    const EnvelopeNode second[] = {{0.1f, 0.7f, 1.0f}, {0.6f, 0.1f, 0.0f}};
    // Builds the reference: an editor with no earlier drawing to reuse, given the same points,
    // bounds and scale. The array comes in by reference, so its length survives and yields the
    // count, 3 for `first` and 2 for `second`.
    const auto fresh = [](auto& nodes, juce::Rectangle<int> bounds, float scale) {
        GUI_EnvelopeEditor made;
        made.setBounds(bounds);
        made.setPoints(std::data(nodes), int(std::size(nodes)));
        return pictureOf(made, scale);
    };
    GUI_EnvelopeEditor kept;
    kept.setBounds(0, 0, 600, 300);
    kept.setPoints(first, 3);
    for (const float scale : {1.0f, 2.0f}) {
        // The first picture at each scale is thrown away. It lets the editor keep whatever it
        // keeps between paints, so the picture compared next is a repeated one.
        pictureOf(kept, scale);
        EXPECT_TRUE(samePixels(pictureOf(kept, scale), fresh(first, {0, 0, 600, 300}, scale)));
    }
    // No picture is thrown away after this change or the resize below: the first paint that
    // follows must already show the new points or size, or the two pictures differ.
    kept.setPoints(second, 2);
    EXPECT_TRUE(samePixels(pictureOf(kept, 1.0f), fresh(second, {0, 0, 600, 300}, 1.0f)));
    kept.setBounds(0, 0, 400, 200);
    EXPECT_TRUE(samePixels(pictureOf(kept, 1.0f), fresh(second, {0, 0, 400, 200}, 1.0f)));
}

TEST_F(EnvelopeEditor, ThePencilAddsASnappedPointAndShiftLeavesItWhereItWasDrawn) {
    window.click(at(0.505f, 0.49f));
    ASSERT_EQ(editor.getPoints().size(), 1u);
    EXPECT_FLOAT_EQ(point(0).x, 0.5f);
    EXPECT_FLOAT_EQ(point(0).y, 0.5f);
    EXPECT_EQ(point(0).z, EnvelopeNode::corner);
    EXPECT_EQ(changes, 1);

    // With shift the point stays off the grid, so the checks allow for the spot's rounding to
    // whole pixels instead of asking for an exact value.
    window.click(at(0.8049f, 0.2951f), shift);
    ASSERT_EQ(editor.getPoints().size(), 2u);
    EXPECT_NEAR(point(1).x, 0.805f, 0.002f);
    EXPECT_NEAR(point(1).y, 0.295f, 0.003f);

    // A lone corner point holds its level all through the period.
    set({{0.3f, 0.75f, EnvelopeNode::corner}});
    for (const float value : editor.getTable())
        EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(EnvelopeEditor, ARightClickDeletesWithAnyToolButNeverTheLastPoint) {
    set({{0.25f, 0.5f, 1}, {0.75f, 0.5f, 1}});
    // The pencil would add a point on a left click; the right button has to delete all the same.
    editor.setTool(GUI_EnvelopeEditor::pencil);
    window.click(at(0.25f, 0.5f), rightButton);
    ASSERT_EQ(editor.getPoints().size(), 1u);
    // The callback passes the count that is left after the deletion.
    EXPECT_EQ(lastCount, 1);
    editor.setTool(GUI_EnvelopeEditor::erase);
    window.click(at(0.75f, 0.5f));
    EXPECT_EQ(editor.getPoints().size(), 1u) << "the last point stays";
    window.click(at(0.5f, 0.2f));
    EXPECT_EQ(editor.getPoints().size(), 1u) << "the eraser adds nothing";
}

TEST_F(EnvelopeEditor, AltKeepsAMovedPointBetweenItsNeighboursWithoutItThePointPasses) {
    set({{0.25f, 0.5f, 1}, {0.5f, 0.5f, 1}, {0.75f, 0.5f, 1}});
    // The pixel distance of 0.25 along the period. Doubled, it would carry the first point from
    // 0.25 to 0.75, beyond its neighbour at 0.5, where alt has to stop it.
    const auto step = editor.toPixel(0.5f, 0.5f) - editor.toPixel(0.25f, 0.5f);
    window.drag(at(0.25f, 0.5f), step.roundToInt() * 2, alt);
    EXPECT_FLOAT_EQ(point(0).x, 0.5f) << "stopped at its neighbour";
    EXPECT_FLOAT_EQ(point(1).x, 0.5f);

    set({{0.25f, 0.5f, 1}, {0.5f, 0.5f, 1}, {0.75f, 0.5f, 1}});
    const int before = changes;
    // The target is 0.25 + 2.5 * 0.25 = 0.875, beyond both 0.5 and 0.75. Sorting makes the moved
    // point the last one, and its selection has to travel with it to index 2.
    window.drag(at(0.25f, 0.5f), (step * 2.5f).roundToInt());
    EXPECT_GT(changes, before);
    EXPECT_FLOAT_EQ(point(0).x, 0.5f);
    EXPECT_FLOAT_EQ(point(1).x, 0.75f);
    EXPECT_FLOAT_EQ(point(2).x, 0.875f) << "moved past both and sorted";
    EXPECT_TRUE(point(2).selected);
}

TEST_F(EnvelopeEditor, TheRubberBandTakesItsLowerEdgesButNotItsUpperOnes) {
    // A view of the unit square alone, so that the band's corners fall on whole pixels.
    editor.setRange({.minX = 0, .maxX = 1, .minY = 0, .maxY = 1});
    editor.setSize(1000, 500);
    // Values grow downwards: 0 at the top edge, 1 at the bottom.
    EXPECT_EQ(editor.toPixel(0.0f, 0.0f), juce::Point<float>(0.0f, 0.0f));
    EXPECT_EQ(editor.toPixel(1.0f, 1.0f), juce::Point<float>(1000.0f, 500.0f));
    set({{0.2f, 0.3f, 1}, {0.4f, 0.3f, 1}, {0.9f, 0.9f, 1}, {0.3f, 0.2f, 1}, {0.3f, 0.4f, 1}});
    editor.setTool(GUI_EnvelopeEditor::select);
    // At 1000 by 500 pixels the band runs from (200, 200) up to (400, 100). Four of the points lie
    // on the middle of one edge each, and the fifth lies far outside.
    const auto from = editor.toPixel(0.2f, 0.4f), to = editor.toPixel(0.4f, 0.2f);
    window.drag({editor, from.roundToInt()}, (to - from).roundToInt());
    // Points are looked up by their coordinates, as the editor's order by x differs from the order
    // in which they were set. A point that is not found adds a failure, so that the `false`
    // returned for it cannot satisfy an expectation by accident.
    const auto selected = [&](float x, float y) {
        for (const auto& p : editor.getPoints())
            if (p.x == x && p.y == y)
                return bool(p.selected);
        ADD_FAILURE() << x << ", " << y << " is gone";
        return false;
    };
    EXPECT_TRUE(selected(0.2f, 0.3f));
    EXPECT_FALSE(selected(0.4f, 0.3f));
    EXPECT_FALSE(selected(0.9f, 0.9f));
    EXPECT_TRUE(selected(0.3f, 0.2f)) << "the lower edge in value";
    EXPECT_FALSE(selected(0.3f, 0.4f)) << "the upper edge in value";
    // Two points are still marked at this moment, so `hasSelection` does not tell whether any
    // point carries the mark.
    EXPECT_FALSE(editor.hasSelection()) << "the gesture is over";
}

TEST_F(EnvelopeEditor, ADoubleClickStepsTheShapeAndTheCurveComesCloserToThePoint) {
    set({{0.0f, 0.0f, 0}, {0.5f, 1.0f, 0}});
    // The table spans one period, so its middle entry is the curve at x = 0.5, where the second
    // point stands at 1. The closer the entry comes to 1, the tighter the shape.
    const auto peak = [&] { return editor.getTable()[GUI_EnvelopeEditor::tableSize / 2]; };
    const float smooth = peak();
    EXPECT_LT(smooth, 0.9f) << "a smooth point is only approached";
    window.doubleClick(at(0.5f, 1.0f));
    EXPECT_EQ(point(1).z, EnvelopeNode::tight);
    const float tight = peak();
    EXPECT_GT(tight, smooth);
    window.doubleClick(at(0.5f, 1.0f));
    EXPECT_EQ(point(1).z, EnvelopeNode::corner);
    EXPECT_GT(peak(), tight);
    // The third step wraps round from corner to smooth.
    window.doubleClick(at(0.5f, 1.0f));
    EXPECT_EQ(point(1).z, EnvelopeNode::smooth);
}

TEST_F(EnvelopeEditor, KeepsAtMostTheMostPointsEachWithinTheUnitSquare) {
    std::vector<EnvelopeNode> nodes(1000, {0.5f, 0.5f, 1});
    // Both odd nodes stand near the front, so they are among those kept when the list is cut to
    // the limit.
    nodes[3] = {NAN, INFINITY, -4.0f};
    nodes[4] = {7.0f, -2.0f, 0.5f};
    editor.setPoints(nodes.data(), int(nodes.size()));
    ASSERT_EQ(editor.getPoints().size(), size_t(maxEnvelopeNodes));
    for (const auto& p : editor.getPoints()) {
        // Written as ranges that must hold, since a NaN fails every such comparison and so cannot
        // slip through.
        EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0 && p.z <= 1);
        EXPECT_FALSE(p.selected || p.hovered);
    }
    // A negative count means no points, and the emptied editor must still accept a click that
    // draws the first one.
    editor.setPoints(nodes.data(), -5);
    EXPECT_TRUE(editor.getPoints().empty());
    window.click(at(0.5f, 0.5f));
    EXPECT_EQ(editor.getPoints().size(), 1u);

    // The renderer and the path serve the owner too.
    std::array<float, 64> table{};
    // These nodes have not passed through `setPoints`, so the NaN and the infinity reach the
    // renderer itself. The count of 5000 also exceeds the 1000 nodes in the vector: the renderer
    // has to limit it before reading.
    GUI_EnvelopeEditor::drawEnvelope(nodes.data(), 5000, table.data(), int(table.size()));
    for (const float value : table)
        EXPECT_TRUE(std::isfinite(value));
    juce::Path path;
    GUI_EnvelopeEditor::buildPath(path, table.data(), int(table.size()), 1, 1, 0.0f, 1.0f);
    // The curve's period from 0 to 1 is continued by one more on either side, hence -1 to 2.
    EXPECT_FLOAT_EQ(path.getBounds().getX(), -1.0f);
    EXPECT_FLOAT_EQ(path.getBounds().getRight(), 2.0f);
    // The path still holds the curve from the call before, so an empty table has to clear it and
    // not just add nothing.
    GUI_EnvelopeEditor::buildPath(path, table.data(), 0, 1, 1, 0.0f, 1.0f);
    EXPECT_TRUE(path.isEmpty());
}

TEST_F(EnvelopeEditor, ThePlayheadShowsOnlyAtAPlaceInThePeriod) {
    editor.setPlayhead(0.5f);
    EXPECT_TRUE(editor.getPlayheadMarker().isVisible());
    // The marker's right edge stops two pixels to the left of the place it marks.
    EXPECT_EQ(editor.getPlayheadMarker().getRight() + 2, editor.toPixel(0.5f, 0).roundToInt().x);
    editor.setPlayhead(-1.0f);
    EXPECT_FALSE(editor.getPlayheadMarker().isVisible());
}

} // namespace
} // namespace Kivo::test
