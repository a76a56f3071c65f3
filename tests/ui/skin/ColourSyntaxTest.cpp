/*
 * Feeds tables of texts to the colour parser, the colour-name lookup and the gradient parser, and
 * compares each result with a literal. Failures are judged by the exact error lines, which a
 * LogCapture gathers from the moment it is constructed, so it has to exist before the parser is
 * called. One small palette serves the colour and gradient tests, and gradients are flattened to a
 * string so that a mismatch can be read in the test output.
 */
#include "ui/skin/ColourSyntax.h"

#include "support/LogCapture.h"
#include "ui/skin/ColourNames.h"
#include "ui/skin/Gradients.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Kivo {
namespace {

using Lines = std::vector<std::string>;

// The key is lower case and keeps its two dashes. The text "--Accent" finds it too, so the lookup
// has to ignore case.
const Palette palette{{"--accent", juce::Colour(0xFF123456)}};

TEST(ColourSyntax, ReadsEveryForm) {
    // Expected values are in ARGB order, while hex texts put alpha last: "#fA03" doubles its
    // digits to FF AA 00 33 and becomes 33FFAA00. A fractional alpha is scaled by 255, so 0.66
    // gives 168, or A8. Plain channel numbers lose their fraction and keep the low eight bits: 300
    // is 12C and leaves 2C, -1 leaves FF, 12.7 leaves 0C.
    const std::pair<const char*, uint32_t> cases[] = {
        {" 'Red' ", 0xFFFF0000},
        {"transparent", 0},
        {"darkgray", 0xFF555555},
        {"rebeccapurple", 0xFF663399},
        {"#333", 0xFF333333},
        {"#fA03", 0x33FFAA00},
        {"#ACBDD5", 0xFFACBDD5},
        {"#0102033f", 0x3F010203},
        {"rgba(black, 0.66)", 0xA8000000},
        {"rgba(black, 50%)", 0x80000000},
        {"rgb(236, 191, 84)", 0xFFECBF54},
        {"rgb(255 0 0 / 0.5)", 0x80FF0000},
        {"rgb(1,2,3", 0xFF010203},
        {"rgb(300, -1, 12.7)", 0xFF2CFF0C},
        {"rgb(100%, 20%, 0%)", 0xFFFF3300},
        {"rgba(255, 0, 0, 50%)", 0xFFFF0000},
        {"hsla(120, 100, 50, 0.5)", 0x8000FF00},
        {"hsb(360, 100, 100)", 0xFFFF0000},
        {"hsv(nan, 100, 100)", 0xFFFF0000},
        {"--Accent", 0xFF123456},
    };
    const test::LogCapture log;
    // Pink stands in for a failed parse. No case expects it, so an empty result shows up as a
    // mismatch instead of ending the test.
    for (const auto& [text, argb] : cases)
        EXPECT_EQ(parseColour(text, &palette).value_or(juce::Colours::pink).getARGB(), argb)
            << text;
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST(ColourSyntax, SaysWhyATextIsNoColour) {
    // "INHERIT" yields no colour and no message either, so a caller can tell it from a fault only
    // by the silent log. A colour nested in rgba() is looked up by name alone, which is why "#000"
    // is reported as an unknown name there. A wrong parameter count logs the reason first and the
    // whole text second.
    const std::pair<const char*, Lines> cases[] = {
        {"INHERIT", {}},
        {"", {"unknown color name: "}},
        {"transparentwhite", {"unknown color name: transparentwhite"}},
        // Has the string hash of "darkslateblue".
        {"ahiqbfp", {"unknown color name: ahiqbfp"}},
        {"rgba(#000, 0.5)", {"unknown color name: #000"}},
        {"--other", {"color not found in palette: --other"}},
        {"#12345", {"color couldn't be parsed: #12345"}},
        {"cmyk(1, 2, 3, 4)", {"color couldn't be parsed: cmyk(1, 2, 3, 4)"}},
        {"rgba(1,2,3)", {"invalid number of parameters", "color couldn't be parsed: rgba(1,2,3)"}},
    };
    for (const auto& [text, lines] : cases) {
        // A new capture for each case keeps the lines of one text out of the comparison for the
        // next.
        const test::LogCapture log;
        EXPECT_FALSE(parseColour(text, &palette)) << text;
        EXPECT_EQ(log.errors(), lines);
    }
}

TEST(ColourNames, KeepTheirIds) {
    // The numbers are pinned because a changed id would silently point a name at another colour.
    // Dashed and camel-case spellings are both accepted, but a capital first letter is not: "Text"
    // has no id.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"theme", 0x2000000},
        {"window-background", 0x2000001},
        {"avatarOutline", 0x2000075},
        {"osc-f-m", 0x20000A2},
        {"oscGranular", 0x20000A3},
        {"Kivo::PathButton::iconOn", 0x3000304},
        {"juce::ScrollBar::track", 0x1000401},
        {"Text", {}},
        {"beforeTheme", {}},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(findColourId(name), id) << name;
}

/// "point1 point2: colour@position ..."
std::string describe(const juce::ColourGradient& gradient) {
    auto text =
        fmt::format("{} {:g},{:g} {:g},{:g}:", gradient.isRadial ? "radial" : "linear",
                    gradient.point1.x, gradient.point1.y, gradient.point2.x, gradient.point2.y);
    // Alpha is masked off and positions are cut to three significant digits, so these cases say
    // nothing about a stop's transparency.
    for (int i = 0; i < gradient.getNumColours(); ++i)
        text += fmt::format(" {:06x}@{:.3g}", gradient.getColour(i).getARGB() & 0xFFFFFF,
                            gradient.getColourPosition(i));
    return text;
}

TEST(Gradients, GetDirectionsAndPositions) {
    // For a linear gradient the first point's x carries the angle, turned back by 90 degrees:
    // 90deg gives 0, and the default downward direction, 180, gives 90. A stop without a position
    // lands midway between its neighbours, as yellow does at (0.3 + 1) / 2 = 0.65. End colours are
    // repeated at 0 and 1 when their own stops lie further in. A radial gradient holds its centre
    // as fractions and a corner farthest from it.
    const std::pair<const char*, const char*> cases[] = {
        {"Linear-Gradient(TO top right, red, blue)", "linear 315,0 0,0: ff0000@0 0000ff@1"},
        {"linear-gradient(90deg, rgb(1, 2, 3), --accent)", "linear 0,0 0,0: 010203@0 123456@1"},
        {"linear-gradient(-45deg, red, blue)", "linear 90,0 0,0: ff0000@0 0000ff@1"},
        {"linear-gradient(red 20%, blue 60)",
         "linear 90,0 0,0: ff0000@0 ff0000@0.2 0000ff@0.6 0000ff@1"},
        {"linear-gradient(red, lime 10% 30%, yellow, blue)",
         "linear 90,0 0,0: ff0000@0 00ff00@0.1 00ff00@0.3 ffff00@0.65 0000ff@1"},
        {"radial-gradient(circle at 80% 20%, red, blue)", "radial 0.8,0.2 0,1: ff0000@0 0000ff@1"},
        {"radial-gradient(at 10, red, blue)", "radial 0.1,0.5 1,1: ff0000@0 0000ff@1"},
    };
    for (const auto& [text, expected] : cases) {
        const auto gradient = parseGradient(text, &palette);
        // The optional is dereferenced next, so an empty one has to end the test here.
        ASSERT_TRUE(gradient) << text;
        EXPECT_EQ(describe(*gradient), expected);
    }
}

TEST(Gradients, FaultyOnesAreSkipped) {
    const test::LogCapture log;
    const Json document{{"gradients",
                         {"conic-gradient(red, blue)", "linear-gradient(red)", 5,
                          "linear-gradient(red 1 2 3, blue)", "linear-gradient(inherit, red)",
                          "radial-gradient(at 1 2 3, red, blue)"}}};
    EXPECT_EQ(loadGradients(document, palette).size(), 1u);
    // Messages come in document order, with the faulty part first and the whole argument list in
    // brackets. The conic entry has no line of its own, so six entries give five messages.
    EXPECT_EQ(log.errors(), (Lines{"gradient too small (at least two colors required):  [red]",
                                   "json error: type must be string, but is number",
                                   "can't parse colors: red 1 2 3 [red 1 2 3, blue]",
                                   "unknown color: inherit [inherit, red]",
                                   "need to provide X and Y positions: [at 1 2 3, red, blue]"}));
}

} // namespace
} // namespace Kivo
