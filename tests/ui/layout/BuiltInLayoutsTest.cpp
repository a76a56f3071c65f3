/*
 * Checks the layout documents built into the program by applying them and reading the bounds that
 * come out. The fixture puts the shared constants in front of a small document for one component,
 * so a constant, a size or a macro shows up as a position or an extent. The log is checked as
 * well, because a faulty document is reported there.
 */
#include "base/product/Resources.h"
#include "support/LogCapture.h"
#include "ui/ComponentTree.h"
#include "ui/layout/LayoutSupport.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::IsEmpty;

/// Places one probe after the shared constants, so that each value can be read off its bounds.
struct SharedConstants : testing::Test {
    SharedConstants() {
        owner.setSize(500, 300);
        tree.grow({"probe", "a", "b"});
    }

    // The keys are pasted into the probe's entry as raw JSON. The constants come first in the
    // list, so that their names are known when the probe is placed: "x": "headerH" puts it at x =
    // 71.
    juce::Rectangle<int> probe(const juce::String& keys) {
        layout.setLayoutInternal(
            {{"constants.json", shared},
             {"probe.json", R"({"components": [{"id": "probe", )" + keys + "}]}"}});
        return tree["probe"].getBounds();
    }

    // The tree and the layout both take the owner, so it has to be declared before them.
    juce::Component owner;
    test::ComponentTree tree{owner};
    LayoutSupport layout{owner};
    test::LogCapture log;
    const juce::String shared{findResource("constants.json")->text().data()};
};

TEST_F(SharedConstants, HoldTheirValues) {
    const std::pair<const char*, int> constants[] = {
        {"headerH", 71},
        {"footerH", 38},
        {"layerBarH", 48},
        {"padding", 8},
        {"avatarH", 49},
        {"avatarP", 9},
        {"sx", 5},
        {"sy", 22},
        {"fr", 33},
        {"sr", 88},
        {"kx", 40},
        {"fxtw", 84},
        {"fxpad", 8},
        {"inspectorH", 234},
        {"windowHH", 22},
        {"fxdialpx", 30},
        {"fxdialsx", 10},
        {"fxdialsxr", 4},
        {"fxdialsy", 20},
        {"vizpad", 0},
        {"vizgap", 10},
        {"rack", 45},
        {"inspectorCW", 434},
        {"inspectorCH", 98},
        {"fxHeight1", 104},
        {"fxHeight1Plus", 110},
        {"fxHeight2", 151},
        {"fxHeight3", 202},
        {"fxHeight4", 30},
        {"fxdc", 61},
        {"bkX", 5},
        {"bkT", 8},
        {"bkB", 15},
        {"fxdialH", 20},
        {"visPY", 58},
        {"lhHeight", 12},
    };
    for (const auto& [name, value] : constants)
        EXPECT_EQ(probe(juce::String(R"("x": )") + "\"" + name + "\", \"y\": 0, \"w\": 1, \"h\": 1")
                      .getX(),
                  value)
            << name;

    // At position 0, 0 the bottom right corner equals the width and the height that the size name
    // stands for.
    const std::pair<const char*, juce::Point<int>> sizes[] = {
        {"sync", {38, 18}},   {"knob", {34, 34}},   {"oknob", {29, 29}},  {"lknob", {29, 29}},
        {"fxknob", {28, 28}}, {"fxbck", {34, 44}},  {"rtknob", {28, 28}}, {"led", {14, 14}},
        {"hknob", {50, 50}},  {"pageSw", {50, 50}}, {"hled", {18, 18}},
    };
    for (const auto& [name, size] : sizes)
        EXPECT_EQ(
            probe(juce::String(R"("x": 0, "y": 0, "size": ")") + name + "\"").getBottomRight(),
            size)
            << name;
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SharedConstants, PlaceNothingOnTheirOwnAndGiveTheirMacros) {
    // Bounds set by hand show whether a document of constants moves anything.
    tree["probe"].setBounds(1, 2, 3, 4);
    layout.setLayout({"constants.json"});
    EXPECT_EQ(tree["probe"].getBounds(), juce::Rectangle(1, 2, 3, 4));
    layout.setLayout({"constants.json", "constants_fx.json"});
    EXPECT_EQ(tree["probe"].getBounds(), juce::Rectangle(1, 2, 3, 4));

    // Component a ends at 120 and 60, and b at 230 and 110; the expected bounds below follow from
    // these edges.
    tree["a"].setBounds(100, 50, 20, 10);
    tree["b"].setBounds(200, 80, 30, 30);
    // The raw strings need the delimiter k, since a macro call ends in a parenthesis and a quote,
    // which would close a plain raw string. For bk(a, b) the frame adds bkX = 5 at both sides, bkT
    // = 8 above and bkB = 15 below: x = 100 - 5, y = 50 - 8, right = 230 + 5, bottom = 110 + 15.
    const std::pair<const char*, juce::Rectangle<int>> macros[] = {
        {R"k("macro": "tlDial")k", {23, 47, 28, 28}},
        {R"k("macro": "bk(a, b)")k", {95, 42, 140, 83}},
        {R"k("macro": "ln0(a, b)")k", {120, 55, 80, 1}},
        {R"k("macro": "ln1(a, b)")k", {121, 55, 78, 1}},
        {R"k("macro": "ln2(a, b)")k", {122, 55, 76, 1}},
        {R"k("macro": "lny1(a, b)")k", {110, 73, 1, 4}},
        {R"k("macro": "sync(a)")k", {91, 73, 38, 18}},
        {R"k("macro": "vis(b)")k", {200, 80, 30, 30}},
        {R"k("macro": "visY(b)")k", {200, 85, 30, 20}},
        {R"k("macro": "visType(b)")k", {200, 85, 30, 5}},
        {R"k("macro": "visSel(b, 16)")k", {207, 88, 16, 20}},
    };
    // The probe's own pass applies constants.json only, so a macro from constants_fx.json would be
    // one that the layout kept from the call above.
    for (const auto& [keys, bounds] : macros)
        EXPECT_EQ(probe(keys), bounds) << keys;
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST(BuiltInLayouts, TheGroupMeterDocumentIsEmbedded) {
    EXPECT_NE(findResource("routing_group_meter.json"), nullptr);
    EXPECT_NE(findResource("constants_fx.json"), nullptr);
}

} // namespace
} // namespace Kivo
