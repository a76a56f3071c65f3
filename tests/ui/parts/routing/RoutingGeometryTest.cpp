/*
 * Checks the routing canvas by its numbers: small hand-written inputs or a filled preset go
 * through the layout, zoom, wire, drag and selection functions, and the values that come back are
 * compared. The layout tests mostly share one path, in which inputOf() turns a short list of
 * layers into a RoutingInput, plainHeights() supplies the card heights and layOutCanvas() returns
 * cards, wires and canvas size. Expected positions are written out in pixels, so a changed card
 * size, margin or gap shows in several tests at once. The tests share no state and can run in any
 * order.
 */
#include "ui/parts/routing/RoutingGeometry.h"
#include "model/preset/Preset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Routing {
namespace {

// One layer of a test input. Without a group it feeds the main card, so {0, {0, 1}} is layer 0
// playing oscillators 0 and 1 with no group card between.
struct Played {
    int layer;
    std::vector<int> slots;
    int group = mainGroup;
};

// Fills the groups with mainGroup first, so that layers the list leaves out do not point at group
// 0. The list's order becomes the layer order, and its numbers are used as indices unchecked, so
// they must be in range.
RoutingInput inputOf(const std::vector<Played>& layers) {
    RoutingInput input;
    input.group.fill(mainGroup);
    for (const auto& played : layers) {
        input.layerOrder.push_back(played.layer);
        for (const int slot : played.slots)
            input.plays[size_t(played.layer)].set(size_t(slot));
        input.group[size_t(played.layer)] = played.group;
    }
    return input;
}

// Sets the group heights alone. Everything else keeps what a new CardHeights holds, which the
// tests below expect to give an oscillator card 134 pixels.
CardHeights plainHeights() {
    CardHeights heights;
    heights.group.fill(54);
    return heights;
}

TEST(RoutingLayout, RowsAreCentredOnWhatTheyConnect) {
    struct Case {
        const char* what;
        std::vector<Played> layers;
        std::vector<std::pair<int, int>> oscillatorX; ///< slot, x
        std::vector<std::pair<int, int>> layerX;
        int mainX;
    };
    // Cards are 139 wide and start 155 apart. Two layers at 10 and 165 span 10 to 304, whose
    // middle is 157; less half a card, 69 in whole pixels, that puts the shared oscillator and the
    // main card at 88.
    const Case cases[] = {
        {"one layer, one oscillator", {{0, {0}}}, {{0, 10}}, {{0, 10}}, 10},
        {"two layers share an oscillator",
         {{0, {0}}, {1, {0}}},
         {{0, 88}},
         {{0, 10}, {1, 165}},
         88},
        {"one layer plays three", {{0, {0, 1, 2}}}, {{0, 10}, {1, 165}, {2, 320}}, {{0, 165}}, 165},
    };
    for (const auto& c : cases) {
        const auto layout = layOutCanvas(inputOf(c.layers), plainHeights());
        for (auto [slot, x] : c.oscillatorX) {
            // A card that is not shown is an empty optional, so the test has to stop here before
            // the next line dereferences it.
            ASSERT_TRUE(layout.oscillators[size_t(slot)]) << c.what;
            EXPECT_EQ(layout.oscillators[size_t(slot)]->getX(), x) << c.what << ", slot " << slot;
        }
        for (auto [layer, x] : c.layerX) {
            ASSERT_TRUE(layout.layers[size_t(layer)]) << c.what;
            EXPECT_EQ(layout.layers[size_t(layer)]->getX(), x) << c.what << ", layer " << layer;
        }
        EXPECT_EQ(layout.main.getX(), c.mainX) << c.what;
    }
}

TEST(RoutingLayout, OneLayerOnOneOscillatorGivesTheSmallestCanvas) {
    const auto layout = layOutCanvas(inputOf({{0, {0}}}), plainHeights());
    EXPECT_EQ(*layout.oscillators[0], juce::Rectangle<int>(10, 10, 139, 134));
    EXPECT_EQ(layout.layers[0]->getY(), 10 + 134 + 32);
    // One card between two margins: 10 + 139 + 10.
    EXPECT_EQ(layout.width, 159);
    EXPECT_EQ(layout.height, layout.main.getBottom() + 10);
    ASSERT_EQ(layout.wires.size(), 2u);
    for (const auto& wire : layout.wires) {
        const auto bounds = wire.path.getBounds();
        EXPECT_FLOAT_EQ(bounds.getWidth(), 0.0f) << "straight down from the centre";
        // Both wires, oscillator to layer and layer to main, run down x = 79.5. The centre is a
        // float here, unlike the whole-pixel half card used to place cards.
        EXPECT_FLOAT_EQ(bounds.getX(), 10.0f + 139.0f / 2.0f);
    }
}

TEST(RoutingLayout, WithoutLayersOnlyTheMainCardShows) {
    const auto layout = layOutCanvas(inputOf({}), plainHeights());
    EXPECT_EQ(layout.main.getPosition(), juce::Point<int>(10, 32));
    EXPECT_EQ(layout.height, 32 + 54 + 10);
    EXPECT_TRUE(layout.wires.empty());
}

TEST(RoutingLayout, AGroupSitsUnderItsLayersAndFeedsTheMainCardOnce) {
    const auto layout = layOutCanvas(inputOf({{0, {0}, 3}, {1, {1}, 3}, {2, {2}}}), plainHeights());
    ASSERT_TRUE(layout.groups[3]);
    const int left = layout.layers[0]->getX(), right = layout.layers[1]->getRight();
    // Recomputes the centring from the layers' real positions, in whole pixels as the layout does:
    // layers at 10 and 165 would give 10 + 294 / 2 - 69 = 88.
    EXPECT_EQ(layout.groups[3]->getX(), left + (right - left) / 2 - halfCard);
    int toMain = 0, intoGroup = 0;
    for (const auto& wire : layout.wires) {
        // Each comparison adds 0 or 1. Layer 2 reaches the main card by a wire of another kind, so
        // it does not count towards toMain.
        toMain += wire.kind == WireKind::groupToMain;
        intoGroup += wire.kind == WireKind::layerToGroup;
    }
    EXPECT_EQ(toMain, 1);
    EXPECT_EQ(intoGroup, 2);
    for (int group = 0; group < numGroupCards; ++group)
        EXPECT_EQ(layout.groups[size_t(group)].has_value(), group == 3);
}

TEST(RoutingLayout, OverlappingRunsTakeSeparateLanesAndPushTheRowDown) {
    // Two layers that both play oscillators 0 and 1: the two crossing runs overlap.
    const auto crossed = layOutCanvas(inputOf({{0, {0, 1}}, {1, {0, 1}}}), plainHeights());
    // Of the four wires, two drop almost straight to the layer below their oscillator. The width
    // test leaves those out and counts the two that run sideways.
    int crossing = 0;
    for (const auto& wire : crossed.wires)
        crossing +=
            wire.kind == WireKind::oscillatorToLayer && wire.path.getBounds().getWidth() > 1.0f;
    EXPECT_EQ(crossing, 2);
    EXPECT_EQ(crossed.layers[0]->getY(), 10 + 134 + 32 + 10) << "one lane more of room";
}

TEST(RoutingLayout, WiresFanOutTenPixelsApart) {
    // An oscillator shared by three layers sits at 165, centred over them.
    const auto shared = layOutCanvas(inputOf({{0, {0}}, {1, {0}}, {2, {0}}}), plainHeights());
    const float centre = 165.0f + 139.0f / 2.0f;
    std::vector<float> starts;
    for (const auto& wire : shared.wires)
        if (wire.kind == WireKind::oscillatorToLayer) {
            const auto bounds = wire.path.getBounds();
            // A path's bounds do not say which end is the start, so it is taken from the
            // direction: the wire to layer 0 runs left and starts at its right edge, the one to
            // layer 2 runs right and starts at its left edge, and the middle one is vertical.
            starts.push_back(wire.destination.index == 0   ? bounds.getRight()
                             : wire.destination.index == 2 ? bounds.getX()
                                                           : bounds.getCentreX());
        }
    ASSERT_EQ(starts.size(), 3u);
    // Sorting makes the check independent of the order in which the layout lists its wires.
    std::sort(starts.begin(), starts.end());
    EXPECT_FLOAT_EQ(starts[0], centre - 10.0f);
    EXPECT_FLOAT_EQ(starts[1], centre);
    EXPECT_FLOAT_EQ(starts[2], centre + 10.0f);
}

TEST(RoutingLayout, AnOutputGroupOutOfRangeCountsAsTheMainEffects) {
    for (const int stored : {-1, -128, 17, 100, 127})
        EXPECT_EQ(outputGroupOf(stored), mainGroup) << stored;
    for (const int stored : {0, 7, 15, 16})
        EXPECT_EQ(outputGroupOf(stored), stored);

    // The same rule seen through a whole preset: layer 0 stores group 99, so no group card may
    // appear and its wire must go directly to the main card.
    auto image = std::make_unique<OS_PRESET>();
    image->layers[0].properties.enabled = 1;
    image->layers[0].sources.plays[0] = 1;
    image->layers[0].properties.fxGroup = 99;
    const auto layout = layOutCanvas(RoutingInput::of(*image), plainHeights());
    for (const auto& group : layout.groups)
        EXPECT_FALSE(group);
    ASSERT_FALSE(layout.wires.empty());
    EXPECT_EQ(layout.wires.back().kind, WireKind::layerToMain);
}

TEST(RoutingZoom, StoredZoomsAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, negative and non-finite values fall back to 1, whereas a finite value that is too
    // large is cut to 2. Infinity therefore gives 1 but 1e30 gives 2.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {-3.0f, 1.0f}, {nan, 1.0f},
                                             {inf, 1.0f},  {-inf, 1.0f},  {1e30f, 2.0f},
                                             {2.5f, 2.0f}, {0.4f, 0.4f},  {1.0f, 1.0f}};
    for (auto [stored, expected] : cases)
        EXPECT_FLOAT_EQ(sanitizeZoom(stored), expected) << stored;
}

TEST(RoutingZoom, UserZoomStaysBetweenFitAndTheMaximum) {
    EXPECT_FLOAT_EQ(fitZoom({1050, 650}, {500, 300}), 1.0f) << "never above 1";
    // The expected 0.5 is (550 - 50) / 1000, the tighter of the two directions; 550 / 1000 without
    // the 50 would give 0.55.
    EXPECT_FLOAT_EQ(fitZoom({550, 1050}, {1000, 500}), 0.5f);
    // The first row reaches 2 only while zoomInStep is at least about 1.053. Not-a-number becomes
    // the fit zoom here, not 1 as in sanitizeZoom().
    const std::tuple<float, float, float> cases[] = {
        {1.9f * zoomInStep, 0.5f, 2.0f},
        {0.3f, 0.5f, 0.5f},
        {1.2f, 0.5f, 1.2f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f},
    };
    for (auto [zoom, fit, expected] : cases)
        EXPECT_FLOAT_EQ(clampZoom(zoom, fit), expected) << zoom;
}

TEST(RoutingWires, AWireIsHitWithinThreePixels) {
    juce::Path path;
    path.startNewSubPath(100.0f, 0.0f);
    path.lineTo(100.0f, 100.0f);
    // Points 2.5 pixels to either side hit and points 4 away miss. The last one lies 4 pixels past
    // the end of the line, so the line must not count as going on beyond its ends.
    const std::pair<juce::Point<float>, bool> cases[] = {
        {{100.0f, 50.0f}, true},  {{102.5f, 50.0f}, true}, {{97.5f, 20.0f}, true},
        {{104.0f, 50.0f}, false}, {{50.0f, 50.0f}, false}, {{100.0f, 104.0f}, false},
    };
    for (auto [point, hit] : cases)
        EXPECT_EQ(wireHits(path, point), hit) << point.toString();
}

TEST(RoutingWires, OnlyWiresThatLeaveEverythingPlayableMayBeCut) {
    auto image = std::make_unique<OS_PRESET>();
    image->layers[0].properties.enabled = 1;
    image->layers[0].sources.plays[0] = 1;
    // The path stays empty, since the answer is to come from the wire's kind, its two ends and the
    // preset.
    const Wire onlyOscillator{
        WireKind::oscillatorToLayer, {CardKind::oscillator, 0}, {CardKind::layer, 0}, {}};
    EXPECT_FALSE(canCutWire(onlyOscillator, *image)) << "the only sound of the only layer";
    image->layers[0].sources.plays[1] = 1;
    EXPECT_TRUE(canCutWire(onlyOscillator, *image));
    // Refused even though layer 0 now has two oscillators; the wires into and out of a group may
    // be cut.
    EXPECT_FALSE(canCutWire({WireKind::layerToMain, {CardKind::layer, 0}, {}, {}}, *image));
    EXPECT_TRUE(canCutWire({WireKind::layerToGroup, {CardKind::layer, 0}, {CardKind::group, 2}, {}},
                           *image));
    EXPECT_TRUE(canCutWire({WireKind::groupToMain, {CardKind::group, 2}, {}, {}}, *image));
}

TEST(RoutingDrags, OnlyDescriptionsWithAValidIndexAreTaken) {
    // The number must be present, consist of digits to the end and be below the count. "layer"
    // alone must not read as 0, nor "osc1e" as 1, and the last row has more digits than an int can
    // hold.
    const std::tuple<const char*, const char*, int, std::optional<int>> cases[] = {
        {"layer0", "layer", 16, 0},        {"layer15", "layer", 16, 15},
        {"layer16", "layer", 16, {}},      {"layer-1", "layer", 16, {}},
        {"layer", "layer", 16, {}},        {"layerx", "layer", 16, {}},
        {"osc63", "osc", 64, 63},          {"osc64", "osc", 64, {}},
        {"osc1e", "osc", 64, {}},          {"layer3", "osc", 64, {}},
        {"osc99999999999", "osc", 64, {}},
    };
    for (auto [text, prefix, count, expected] : cases)
        EXPECT_EQ(parseDragIndex(text, prefix, count), expected) << text;
}

TEST(RoutingSelection, StoredSelectionsOutOfRangeSelectNothing) {
    using K = SelectionKind;
    // Negative group indices select 16, but 17 selects nothing, although outputGroupOf(17) gives
    // mainGroup. Oscillators and layers have no such fallback, and a kind other than 1, 2 or 3
    // selects nothing whatever its index.
    const std::tuple<int, int, K, int> cases[] = {
        {1, 3, K::fxGroup, 3},     {1, 16, K::fxGroup, 16}, {1, -1, K::fxGroup, 16},
        {1, -128, K::fxGroup, 16}, {1, 17, K::nothing, -1}, {2, 63, K::oscillator, 63},
        {2, 64, K::nothing, -1},   {2, -1, K::nothing, -1}, {3, 15, K::layer, 15},
        {3, 16, K::nothing, -1},   {0, 3, K::nothing, -1},  {4, 0, K::nothing, -1},
        {255, 1, K::nothing, -1},
    };
    for (auto [kind, index, expectedKind, expectedIndex] : cases) {
        const auto selection = validSelection(kind, index);
        EXPECT_EQ(selection.kind, expectedKind) << kind << "/" << index;
        EXPECT_EQ(selection.index, expectedIndex) << kind << "/" << index;
    }
}

} // namespace
} // namespace Routing

namespace Routing {
namespace {

TEST(RoutingProposal, TheProposedCardGoesWhereItOverlapsNoGroupCard) {
    using Rect = juce::Rectangle<int>;
    const Rect layer(165, 176, 139, 134);
    const Rect main(165, 400, 139, 54);
    struct Case {
        const char* what;
        std::vector<std::pair<int, Rect>> groups;
        juce::Point<int> expected;
    };
    // Wherever there are cards, the expected y is that of the highest one, and x starts from the
    // layer's own. With 165 taken, 10 and 320 are both 155 away and the right one wins; in the
    // fourth case 10 is taken as well.
    const Case cases[] = {
        {"the row free above the layer", {{3, {475, 342, 139, 54}}, {16, main}}, {165, 342}},
        {"only the main card, under the layer: beside it", {{16, main}}, {320, 400}},
        {"a group in the way: beside it, the right side on a tie",
         {{2, {165, 342, 139, 54}}, {16, {165, 430, 139, 54}}},
         {320, 342}},
        {"groups on both sides of the nearest spot",
         {{0, {10, 342, 139, 54}}, {1, {165, 342, 139, 54}}, {16, {88, 430, 139, 54}}},
         {320, 342}},
        {"no cards at all", {}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeProposedCard(layer, 54, c.groups), c.expected) << c.what;
}

} // namespace
} // namespace Routing
