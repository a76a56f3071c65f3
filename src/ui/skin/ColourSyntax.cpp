/*
 * Reads colours from skin text in notations like those of CSS. parseColour() brings the text to
 * one form and picks a reader by its shape: a palette reference, a plain name, hexadecimal digits
 * or a function such as rgb(). What cannot be read gives an empty optional and a report, except
 * for the name "inherit", which gives the empty optional alone. The one thing kept between calls
 * is the table of named colours, built on first use.
 */
#include "ui/skin/ColourSyntax.h"

#include "ui/skin/SkinText.h"

#include <string>
#include <unordered_map>

namespace Kivo {
namespace {

/// The named colours of CSS, both spellings of "grey" included.
// clang-format off
constexpr const char* cssColourNames[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black",
    "blanchedalmond", "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse",
    "chocolate", "coral", "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan",
    "darkgoldenrod", "darkgray", "darkgreen", "darkgrey", "darkkhaki", "darkmagenta",
    "darkolivegreen", "darkorange", "darkorchid", "darkred", "darksalmon", "darkseagreen",
    "darkslateblue", "darkslategray", "darkslategrey", "darkturquoise", "darkviolet", "deeppink",
    "deepskyblue", "dimgray", "dimgrey", "dodgerblue", "firebrick", "floralwhite", "forestgreen",
    "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow",
    "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki", "lavender",
    "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral", "lightcyan",
    "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey", "lightpink", "lightsalmon",
    "lightseagreen", "lightskyblue", "lightslategray", "lightslategrey", "lightsteelblue",
    "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon", "mediumaquamarine",
    "mediumblue", "mediumorchid", "mediumpurple", "mediumseagreen", "mediumslateblue",
    "mediumspringgreen", "mediumturquoise", "mediumvioletred", "midnightblue", "mintcream",
    "mistyrose", "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab", "orange",
    "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise", "palevioletred",
    "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue", "purple", "rebeccapurple",
    "red", "rosybrown", "royalblue", "saddlebrown", "salmon", "sandybrown", "seagreen", "seashell",
    "sienna", "silver", "skyblue", "slateblue", "slategray", "slategrey", "snow", "springgreen",
    "steelblue", "tan", "teal", "thistle", "tomato", "turquoise", "violet", "wheat", "white",
    "whitesmoke", "yellow", "yellowgreen",
};
// clang-format on
static_assert(std::size(cssColourNames) == 148);

using namespace SkinText;

// Expects lower case, which parseColour() has made by then. An empty text passes as well and ends
// as an unknown name.
bool isLettersOnly(const juce::String& text) {
    return text.containsOnly("abcdefghijklmnopqrstuvwxyz");
}

// The type nullopt_t converts to the optional that the readers return, so they can report and fail
// in one statement.
std::nullopt_t reportUnreadable(const juce::String& text) {
    report("color couldn't be parsed: " + text);
    return std::nullopt;
}

// The reference comes in lower case and with its leading hyphens, and is looked up in the palette
// in just that form.
std::optional<juce::Colour> lookUp(const juce::String& reference, const Palette* palette) {
    if (palette == nullptr)
        report("no palette available: " + reference);
    else if (const auto entry = palette->find(reference); entry != palette->end())
        return entry->second;
    else
        report("color not found in palette: " + reference);
    return std::nullopt;
}

// Brings each accepted length to RRGGBBAA. #1a2 is doubled to 11aa22, gets ff to be opaque and
// goes to JUCE as ff11aa22. #1a28 doubles to 11aa2288, keeps its own alpha and goes as 8811aa22.
std::optional<juce::Colour> parseHexadecimal(const juce::String& text) {
    auto digits = text.substring(1);
    if (digits.length() == 3 || digits.length() == 4) {
        juce::String doubled;
        for (const auto digit : digits)
            doubled += juce::String::repeatedString(juce::String::charToString(digit), 2);
        digits = doubled;
    }
    // Comes after the doubling, so that it serves the form with three digits as well.
    if (digits.length() == 6)
        digits += "ff";
    // Only 3, 4, 6 and 8 digits get past this test.
    if (digits.length() != 8)
        return reportUnreadable(text);

    // CSS has the alpha last, JUCE has it first.
    return juce::Colour::fromString(digits.substring(6) + digits.substring(0, 6));
}

std::optional<juce::Colour> parseFunction(const juce::String& text) {
    const auto name = before(text, "(");
    const auto arguments = argumentsOf(text);
    // Comma, space and slash all separate, so the older form with commas and the newer one with
    // spaces and a slash before the alpha share the code below.
    auto values = split(arguments, ", /");

    // The form rgba(red, 0.5) gives a named colour a new alpha in place of its own. It has to be
    // handled before the count is checked, which would refuse two values.
    if (name == "rgba" && values.size() == 2) {
        const auto colour = getNamedColour(values[0]);
        if (!colour)
            return std::nullopt;
        const float alpha = values[1].containsChar('%') ? percentage(values[1]) : number(values[1]);
        return colour->withAlpha(clampToUnit(alpha));
    }

    // The values 10, 20, 30 of rgb() become 10, 20, 30, 1.0. A name ending in "a" has to bring its
    // alpha, so rgba() with three values is refused, while rgb() with four is accepted.
    if (values.size() == 3 && !name.endsWithChar('a'))
        values.add("1.0");
    if (values.size() != 4) {
        report("invalid number of parameters");
        return reportUnreadable(text);
    }

    // From here on rgba is treated as rgb and hsla as hsl, since both now have four values.
    const auto model = name.trimCharactersAtEnd("a");
    const float alpha = clampToUnit(number(values[3]));
    // The hue is written in degrees and JUCE takes it as a fraction of the circle: 120 becomes
    // 0.333.
    const float hue = number(values[0]) / 360.0f;
    const auto share = [&](int i) { return clampToUnit(percentage(values[i])); };
    const auto byte = [&](int i) { return static_cast<juce::uint8>(values[i].getIntValue()); };

    if (model == "rgb" && arguments.containsChar('%'))
        return juce::Colour::fromFloatRGBA(share(0), share(1), share(2), alpha);
    if (model == "rgb")
        return juce::Colour(byte(0), byte(1), byte(2), alpha);
    // Two names for the same model.
    if (model == "hsv" || model == "hsb")
        return juce::Colour::fromHSV(hue, share(1), share(2), alpha);
    if (model == "hsl")
        return juce::Colour::fromHSL(hue, share(1), share(2), alpha);
    return reportUnreadable(text);
}

} // namespace

std::optional<juce::Colour> parseColour(const juce::String& text, const Palette* palette) {
    // Quotes go wherever they stand, so 'Red' is read as red. The readers compare in lower case
    // and rely on this step.
    const auto plain = text.trim().toLowerCase().removeCharacters("'");
    if (plain.startsWith("--"))
        return lookUp(plain, palette);
    if (isLettersOnly(plain))
        return getNamedColour(plain);
    if (plain.startsWithChar('#'))
        return parseHexadecimal(plain);
    // Whatever has none of the other shapes is tried as a function, which reports it if it is
    // none.
    return parseFunction(plain);
}

// Matches exactly, so the name has to be in lower case already.
std::optional<juce::Colour> getNamedColour(const juce::String& name) {
    // JUCE finds a name by its hash alone, which many a word that is no colour shares. Its values
    // are those of CSS, except for a darker "darkgrey" that skins count on.
    static const auto colours = [] {
        std::unordered_map<std::string, juce::Colour> table;
        table.max_load_factor(1.0f);
        // A keyword that is not among the names listed above: black with an alpha of 0.
        table.emplace("transparent", juce::Colours::transparentBlack);
        // JUCE is asked only for names from the list, and later lookups compare whole strings, so
        // another word with the same hash finds nothing.
        for (const auto* cssName : cssColourNames)
            table.emplace(cssName, juce::Colours::findColourForName(cssName, {}));
        return table;
    }();

    if (const auto colour = colours.find(name.toStdString()); colour != colours.end())
        return colour->second;
    // In CSS this word is valid but names no colour of its own, so the caller gets an empty result
    // without a report.
    if (name != "inherit")
        report("unknown color name: " + name);
    return std::nullopt;
}

} // namespace Kivo
