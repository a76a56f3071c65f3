#include "ui/skin/ColourSyntax.h"

#include "ui/skin/SkinText.h"

namespace Kivo {
namespace {

using namespace SkinText;

bool isLettersOnly(const juce::String& text) {
    return text.containsOnly("abcdefghijklmnopqrstuvwxyz");
}

std::nullopt_t reportUnreadable(const juce::String& text) {
    report("color couldn't be parsed: " + text);
    return std::nullopt;
}

std::optional<juce::Colour> lookUp(const juce::String& reference, const Palette* palette) {
    if (palette == nullptr)
        report("no palette available: " + reference);
    else if (const auto entry = palette->find(reference); entry != palette->end())
        return entry->second;
    else
        report("color not found in palette: " + reference);
    return std::nullopt;
}

std::optional<juce::Colour> parseHexadecimal(const juce::String& text) {
    auto digits = text.substring(1);
    if (digits.length() == 3 || digits.length() == 4) {
        juce::String doubled;
        for (const auto digit : digits)
            doubled += juce::String::repeatedString(juce::String::charToString(digit), 2);
        digits = doubled;
    }
    if (digits.length() == 6)
        digits += "ff";
    if (digits.length() != 8)
        return reportUnreadable(text);

    // CSS has the alpha last, JUCE has it first.
    return juce::Colour::fromString(digits.substring(6) + digits.substring(0, 6));
}

std::optional<juce::Colour> parseFunction(const juce::String& text) {
    const auto name = before(text, "(");
    const auto arguments = argumentsOf(text);
    auto values = split(arguments, ", /");

    if (name == "rgba" && values.size() == 2) {
        const auto colour = getNamedColour(values[0]);
        if (!colour)
            return std::nullopt;
        const float alpha = values[1].containsChar('%') ? percentage(values[1]) : number(values[1]);
        return colour->withAlpha(clampToUnit(alpha));
    }

    if (values.size() == 3 && !name.endsWithChar('a'))
        values.add("1.0");
    if (values.size() != 4) {
        report("invalid number of parameters");
        return reportUnreadable(text);
    }

    const auto model = name.trimCharactersAtEnd("a");
    const float alpha = clampToUnit(number(values[3]));
    const float hue = number(values[0]) / 360.0f;
    const auto share = [&](int i) { return clampToUnit(percentage(values[i])); };
    const auto byte = [&](int i) { return static_cast<juce::uint8>(values[i].getIntValue()); };

    if (model == "rgb" && arguments.containsChar('%'))
        return juce::Colour::fromFloatRGBA(share(0), share(1), share(2), alpha);
    if (model == "rgb")
        return juce::Colour(byte(0), byte(1), byte(2), alpha);
    if (model == "hsv" || model == "hsb")
        return juce::Colour::fromHSV(hue, share(1), share(2), alpha);
    if (model == "hsl")
        return juce::Colour::fromHSL(hue, share(1), share(2), alpha);
    return reportUnreadable(text);
}

} // namespace

std::optional<juce::Colour> parseColour(const juce::String& text, const Palette* palette) {
    const auto plain = text.trim().toLowerCase().removeCharacters("'");
    if (plain.startsWith("--"))
        return lookUp(plain, palette);
    if (isLettersOnly(plain))
        return getNamedColour(plain);
    if (plain.startsWithChar('#'))
        return parseHexadecimal(plain);
    return parseFunction(plain);
}

std::optional<juce::Colour> getNamedColour(const juce::String& name) {
    if (name == "transparent")
        return juce::Colours::transparentBlack;

    // JUCE's opaque colours are those of CSS, except for a darker "darkgrey" that skins count on.
    if (isLettersOnly(name))
        if (const auto colour = juce::Colours::findColourForName(name, {}); colour.isOpaque())
            return colour;

    if (name != "inherit")
        report("unknown color name: " + name);
    return std::nullopt;
}

} // namespace Kivo
