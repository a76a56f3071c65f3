/*
 * Checks how layout values turn into integers: plain numbers, expressions over named values,
 * comma-separated lists and lookups of component bounds by path. A context holds the named values
 * and a map of the components below its root. The map has to be created after the components exist
 * and before a path is looked up.
 */
#include "ui/layout/Expressions.h"

#include "support/LogCapture.h"
#include "ui/ComponentTree.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

struct LayoutExpressions : testing::Test {
    juce::Component root{"root"};
    test::ComponentTree tree{root};
    LayoutContext context{root};
    test::LogCapture log;
};

TEST_F(LayoutExpressions, GiveIntegers) {
    // The later of two values pushed under one name wins, so w is 50.
    context.namedValues.push("w", 100);
    context.namedValues.push("w", 50);
    context.namedValues.push("sync.w", 38);
    for (char name = 'a'; name <= 'j'; ++name)
        context.namedValues.push({name}, 1);

    // A JSON number is cut to an integer, while text is rounded with halves going to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. A leading zero does not mean octal, names are
    // case-sensitive, and nine different names work in one expression where ten give 0.
    const std::pair<Json, int> cases[] = {
        {10.7, 10},
        {"10.7", 11},
        {true, 1},
        {"", 0},
        {" 012 ", 12},
        {"-5", -5},
        {"2.5", 2},
        {"3.5", 4},
        {"w", 50},
        {"w * 2", 100},
        {"sync.w / 2", 19},
        {"1 + 17 % 5 * 2", 5},
        {"w > 60 ? 390 : 38", 38},
        {"a+b+c+d+e+f+g+h+i", 9},
        // What cannot be worked out counts as 0.
        {"a+b+c+d+e+f+g+h+i+j", 0},
        {"W", 0},
        {"missing + 1", 0},
        {"3 +", 0},
        {"1 / 0", 0},
        {"1 % 0", 0},
        {"10 ^ 30", 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(context.evaluateValue(value), expected) << value;
    // The second argument picks an item of the list, and an index past the end takes the last one.
    EXPECT_EQ(context.evaluateValue("10, w + 1, 30", 1), 51);
    EXPECT_EQ(context.evaluateValue("10, w + 1, 30", 5), 30);
    EXPECT_THAT(log.errors(), testing::IsEmpty());

    EXPECT_EQ(context.evaluateValue(Json::array({1})), 0);
    EXPECT_THAT(log.errors(), testing::ElementsAre("Failed to parse equation"));
}

TEST_F(LayoutExpressions, CompiledOnceButNeverStale) {
    LayoutContext other(root);
    // The name is unknown at first and the result is 0. Setting it later must change the answer
    // for the same text, and each context must use its own value: 4 * 2 and 7 * 2.
    EXPECT_EQ(other.evaluateValue("late * 2"), 0);
    other.namedValues.set("late", 4);
    context.namedValues.set("late", 7);
    EXPECT_EQ(other.evaluateValue("late * 2"), 8);
    EXPECT_EQ(context.evaluateValue("late * 2"), 14);

    auto& mover = tree["mover"];
    context.componentMap.createMap();
    // The map is not created again, so the bounds must be read at each evaluation. Half of 35 is
    // cut to 17, which with the added 1 gives x + 18.
    for (const int x : {10, 20, 30}) {
        mover.setBounds(x, 0, 35, 1);
        EXPECT_EQ(context.evaluateValue("getCX('/mover') + 1"), x + 18);
    }
}

TEST_F(LayoutExpressions, FindComponentsByPath) {
    tree["knob"].setBounds(1, 2, 30, 41);
    tree["Page/knob"].setTopLeftPosition(2, 0);
    tree["Page/Filter 1/knob"].setTopLeftPosition(3, 0);

    // An anonymous container is no part of a path, and a layout id hides the name.
    juce::Component anonymous, dial("name");
    dial.setComponentID("id");
    dial.getProperties().set("layoutID", "dial");
    dial.setTopLeftPosition(4, 0);
    tree["Page/Filter 1"].addChildComponent(anonymous);
    anonymous.addChildComponent(dial);
    context.componentMap.createMap();

    // Without a current component a relative path has no starting point, and the result is 0.
    EXPECT_EQ(context.evaluateValue("getX('knob')"), 0);
    context.currentComponent = &dial;
    // The dial's path is /Page/Filter 1/dial, so a bare name means a sibling in Filter 1. Each
    // ".." climbs one level, and climbing past the root stays at the root. Path lookups ignore
    // case.
    const std::pair<const char*, int> cases[] = {
        {"getX('/PAGE/filter 1/Dial')", 4},
        {"getX('knob')", 3},
        {"getX('./knob')", 3},
        {"getX('../knob')", 2},
        {"getX('../../knob')", 1},
        {"getX('../../../knob')", 1},
        {"getX('nothing')", 0},
        {"getY('/knob')", 2},
        {"getW('/knob')", 30},
        {"getH('/knob')", 41},
        {"getR('/knob')", 31},
        {"getB('/knob')", 43},
        {"getCY('/knob')", 22},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(context.evaluateValue(text), expected) << text;
}

} // namespace
} // namespace Kivo
