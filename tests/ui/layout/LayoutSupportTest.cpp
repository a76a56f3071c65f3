/*
 * Applies small layout documents to a tree of components and compares the resulting bounds,
 * written as "x y w h". Most tests wrap their entries in one document through the fixture, while
 * others pass several documents to see what carries over between them. Entries are placed in
 * order, and an entry can refer to the one before it, to its parent or to constants, so the order
 * of entries is part of each expectation.
 */
#include "ui/layout/LayoutSupport.h"

#include "base/product/Resources.h"
#include "support/LogCapture.h"
#include "ui/ComponentTree.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

struct LayoutDocuments : testing::Test {
    // The owner's size is what "parent", parW and parH give at the top level: 100 by 40.
    LayoutDocuments() { owner.setSize(100, 40); }

    void apply(const juce::String& document) {
        layout.setLayoutInternal({{"test.json", document}});
    }
    void place(const juce::String& entries) { apply(R"({"components": [)" + entries + "]}"); }
    std::string bounds(const char* path) { return tree[path].getBounds().toString().toStdString(); }

    // The factory makes a component for the name "bk" and gives none for another name.
    static std::pair<std::unique_ptr<juce::Component>, bool> decorate(const juce::String& name) {
        return {name == "bk" ? std::make_unique<juce::Component>() : nullptr, true};
    }

    juce::Component owner;
    test::ComponentTree tree{owner};
    LayoutSupport layout{owner, decorate};
    test::LogCapture log;
};

TEST_F(LayoutDocuments, GeometryKeys) {
    tree["other"].setBounds(200, 50, 40, 40);
    tree["first"].setBounds(100, 7, 30, 20);
    layout.setConstant("knob.w", 28);
    layout.setConstant("knob.h", 29);

    // With "first" at 100 7 30 20 as the previous entry, xd and yd keep a gap to it: 5 gives 130 +
    // 5 = 135, and -5 goes to its other side, 100 - 5 - 30 = 65. With cxd and cyd the distance
    // runs between centres, and a second item names another component. An inset that is too large
    // stops at size 0, and "reduced" takes one margin, two, or left, top, right and bottom.
    const std::pair<const char*, const char*> cases[] = {
        {R"("x": 10, "r": 110, "y": 3, "b": 23)", "10 3 100 20"},
        {R"("w": 50, "r": 110, "y": 0, "h": 20)", "60 0 50 20"},
        {R"("cx": 100, "w": 31, "cy": 9, "h": 10)", "85 4 31 10"},
        {R"("r": 100, "y": 5)", "0 5 3 4"},
        {R"("w": 50)", "1 2 3 4"},
        {R"("xy": "5, prevB + 1", "size": "knob")", "5 28 28 29"},
        {R"("xd": -5)", "65 7 30 20"},
        {R"("xd": 5)", "135 7 30 20"},
        {R"("yd": -2)", "100 -15 30 20"},
        {R"("yd": 2, "x": 0, "w": 9)", "0 29 9 20"},
        {R"("cxd": 38)", "138 7 30 20"},
        {R"("cyd": "5 * 10, other")", "200 100 40 40"},
        {R"("inset": "other", "border": 3)", "203 53 34 34"},
        {R"("inset": "other", "border": 30)", "230 80 0 0"},
        {R"("inset": "nothing")", "1 2 3 4"},
        {R"("bounds": "prev")", "100 7 30 20"},
        {R"("bounds": "parent", "h": 20, "b": "parH")", "0 20 100 20"},
        {R"("bounds": "reduced")", "0 0 100 40"},
        {R"("bounds": "reduced,3")", "3 3 94 34"},
        {R"("bounds": "reduced, 2, -4")", "2 -4 96 48"},
        {R"("bounds": "reduced,1,2,3,4")", "1 2 96 34"},
        {R"("bounds": "5, 6, parW / 2")", "5 6 50 0"},
        {R"("bounds": "mac * 7, win * 7 + 1, 1, 1")", "7 1 1 1"}, // whatever the platform
    };
    for (const auto& [keys, expected] : cases) {
        // Each case starts from the same bounds, because some keys leave part of them or all of
        // them as they were.
        tree["it"].setBounds(1, 2, 3, 4);
        // The first entry has no geometry, so it stays where it is and only serves as the previous
        // component.
        place(R"({"id": "first"}, {"id": "it", )" + juce::String(keys) + "}");
        EXPECT_EQ(bounds("it"), expected) << keys;
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(LayoutDocuments, RangesListsNestingAndGrids) {
    tree.grow({"box/row1", "box/row2", "box/row3", "box/cell1", "box/cell3", "after"});
    place(R"(
        {"id": "box", "bounds": "0, 0, 64, 45", "constants": [{"gap": 3}], "components": [
            {"id": "row[1..3],row[9..8]", "x": "i", "y": "1, prevB + gap", "w": "parW", "h": 10},
            {"grid": "cell[1..3]", "cols": 2, "rows": 2, "colGap": 4, "rowGap": 5, "bounds": "parent"}
        ]},
        {"id": "after", "x": "i", "y": "gap", "w": "parW", "h": "prevH", "order": 6})");

    // The list in "y" gives 1 to the first row and its last item to the others: 11 + 3 = 14, then
    // 24 + 3 = 27. Here i is the entry's place in its list, so it is 0 for every row. The range
    // 9..8 names nothing and is no error.
    EXPECT_EQ(bounds("box/row1"), "0 1 64 10");
    EXPECT_EQ(bounds("box/row3"), "0 27 64 10");
    // Two columns share 64 - 4 and two rows share 45 - 5, so a cell is 30 by 20 and the third one
    // starts the second row at 20 + 5.
    EXPECT_EQ(bounds("box/cell1"), "0 0 30 20");
    EXPECT_EQ(bounds("box/cell3"), "0 25 30 20");
    // The constant gap belongs to the box, so out here it counts as 0. The previous entry is the
    // box itself, with its height of 45.
    EXPECT_EQ(bounds("after"), "1 0 100 45");
    EXPECT_EQ(tree["box/row3"].getExplicitFocusOrder(), 3);
    // An explicit order of 6 becomes focus order 7.
    EXPECT_EQ(tree["after"].getExplicitFocusOrder(), 7);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(LayoutDocuments, FollowTheOwnersState) {
    juce::Slider slider("cutoffL");
    owner.addChildComponent(slider);
    tree.grow({"panel"});

    // The same document is applied in both states, and its conditions choose which of the two
    // panel entries takes effect.
    for (const int expanded : {1, 0}) {
        layout.setConstant("expanded", expanded);
        place(R"({"id": "panel", "if": "expanded", "bounds": "0, 0, 9, 9", "title": "Open"},
                 {"id": "panel", "if": "expanded ? 0 : 1", "bounds": "0, 0, 1, 1"},
                 {"id": "cutoffL", "visible": "expanded", "tip": "Hz",
                  "properties": {"size": 9.5, "weight": 600, "gaps": "1,2", "drawArrow": false}})");
        EXPECT_EQ(tree["panel"].getWidth(), expanded ? 9 : 1);
        EXPECT_EQ(slider.isVisible(), expanded == 1);
    }
    // The title was set in the first pass and stays, although its entry is skipped in the second.
    EXPECT_EQ(tree["panel"].getTitle(), "Open");
    // Without a title of its own, the slider gets its name less the final L.
    EXPECT_EQ(slider.getTitle(), "cutoff");
    EXPECT_EQ(slider.getTooltip(), "Hz");

    const auto& properties = slider.getProperties();
    // Properties keep their JSON types; a look that reads them would see a number, text or a bool,
    // not text throughout.
    EXPECT_TRUE(properties["size"].equalsWithSameType(9.5));
    EXPECT_TRUE(properties["weight"].equalsWithSameType(600));
    EXPECT_TRUE(properties["gaps"].equalsWithSameType("1,2"));
    EXPECT_TRUE(properties["drawArrow"].equalsWithSameType(false));
}

TEST_F(LayoutDocuments, SharedConstantsAndMacrosFrameAnEffectPanel) {
    tree.grow({"fx/time", "fx/feedback", "fx/sync"});
    const juce::String shared(findResource("constants.json")->text().data());
    const juce::String panel =
        R"json({"components": [{"id": "fx", "bounds": "0, sr, visPY, fxdialH",
        "components": [
            {"id": "time", "macro": "tlDial"},
            {"id": "feedback", "cxd": "kx"},
            {"id": "sync", "macro": "sync( feedback"},
            {"id": "frame", "factory": "bk", "macro": "bk(time, feedback)"}]}]})json";
    // The second pass must find the frame made by the first instead of adding another, which the
    // count of 4 children checks.
    for (int pass = 0; pass < 2; ++pass)
        layout.setLayoutInternal({{"constants.json", shared}, {"panel.json", panel}});

    EXPECT_EQ(bounds("fx"), "0 88 58 20");
    // The dial from tlDial stands at x = 23, and kx = 40 between the centres of two equal widths
    // gives 63.
    EXPECT_EQ(bounds("fx/feedback"), "63 47 28 28");
    EXPECT_EQ(bounds("fx/sync"), "58 88 38 18");
    ASSERT_EQ(tree["fx"].getNumChildComponents(), 4);
    // The frame lies behind its siblings as child 0. It spans both dials with the margins of bk:
    // 23 - 5 = 18 and 47 - 8 = 39, up to 91 + 5 = 96 and 75 + 15 = 90.
    EXPECT_EQ(tree["fx"].getChildComponent(0)->getBounds().toString(), "18 39 78 51");

    // Macros outlive their pass; constants do not.
    layout.setLayout({"constants.json", "constants_fx.json"});
    place(
        R"json({"id": "fx", "macro": "hdbut(30)", "r": 0}, {"id": "fx/time", "xy": "sr, 1"})json");
    EXPECT_EQ(bounds("fx"), "-40 4 30 22");
    // In this pass sr is unknown and counts as 0. Setting "xy" alone leaves the size of 28 by 28.
    EXPECT_EQ(bounds("fx/time"), "0 1 28 28");
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(LayoutDocuments, TheMeterDocumentPlacesItsThreeParts) {
    tree.grow({"disabler/add", "disabler/l", "disabler/r"});
    layout.setLayout({"constants.json", "routing_group_meter.json"});
    EXPECT_EQ(bounds("disabler"), "0 0 100 40");
    // Both parts are 4 wide, with 2 pixels between them: 26 + 4 + 2 = 32.
    EXPECT_EQ(bounds("disabler/l"), "26 6 4 28");
    EXPECT_EQ(bounds("disabler/r"), "32 6 4 28");
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(LayoutDocuments, FaultsAreLoggedAndTheRestStillWorks) {
    tree.grow({"a", "b", "c", "own/child"});
    // A layout of its own on "own" keeps that component's children out of reach of the outer one,
    // hence the "Can't find" below. It has to live until the documents have been applied.
    const LayoutSupport ownLayout(tree["own"]);
    int finished = 0;
    layout.onLayoutFinished = [&] { ++finished; };

    // A syntax error drops its whole document, so b is not placed. A wrong type stops its document
    // at that entry: a before it is placed, b after it is not. In the last document the number 7,
    // the comment and the optional component go unreported, and prevR is 0 after the one that is
    // absent.
    layout.setLayoutInternal({
        {"syntax.json", R"({"components": [{"id": "b", "bounds": "9,9,9,9"},]})"},
        {"type.json", R"({"components": [{"id": "a", "bounds": "1,1,1,1"}, {"id": 5},
                                         {"id": "b", "bounds": "9,9,9,9"}]})"},
        {"good.json", R"({"components": [{"id": "a"}, {"id": "Own/child"}, 7, // a comment
                                         {"id": "gone", "optional": true},
                                         {"id": "c", "bounds": "prevR, 2, 3, 4"}]})"},
    });
    layout.setLayout({"nothing.json"});

    EXPECT_EQ(bounds("a"), "1 1 1 1");
    EXPECT_EQ(bounds("b"), "0 0 0 0");
    EXPECT_EQ(bounds("c"), "0 2 3 4");
    // The callback runs once for each call, not for each document, and also when the document was
    // not found.
    EXPECT_EQ(finished, 2);
    EXPECT_THAT(log.errors(),
                ElementsAre(StartsWith("json error: syntax.json parse error"),
                            StartsWith("json error: type.json "), "Can't find: /Own/child",
                            "nothing.json not found", StartsWith("json error: nothing.json ")));
}

// The document's own w and h resize the panel from inside resized(), which therefore runs again.
// The second run asks for the size that the panel already has, so it ends there, and "all" fills
// 80 by 60 rather than 10 by 10.
TEST(LayoutDocument, MayResizeItsOwner) {
    struct Panel : juce::Component {
        void resized() override {
            layout.setLayoutInternal(
                {{"panel.json",
                  R"({"w": 80, "h": 60, "components": [{"id": "all", "bounds": "parent"}]})"}});
        }
        LayoutSupport layout{*this};
    } panel;
    test::ComponentTree tree(panel);
    tree.grow({"all"});
    const test::LogCapture log;

    panel.setSize(10, 10);
    EXPECT_EQ(tree["all"].getBounds().toString(), "0 0 80 60");
    EXPECT_THAT(log.errors(), IsEmpty());
}

} // namespace
} // namespace Kivo
