/*
 * Runs a skin's colour rules against the look-and-feel and the mapped components. applyRule()
 * resolves the source to a colour, passes it through the functions from left to right and stores
 * it under the target's id. Functions that take a second colour resolve it with resolveColour()
 * too, so they accept names and component paths just as a source does. Results are kept nowhere
 * else, and later rules read them back from where they were stored.
 */
#include "ui/skin/ColourRules.h"

#include "ui/graphics/Colours.h"
#include "ui/layout/JsonErrors.h"
#include "ui/skin/ColourNames.h"
#include "ui/skin/ColourSyntax.h"
#include "ui/skin/SkinText.h"

namespace Kivo {
namespace {

using namespace SkinText;

/// "footer/macros/dialRing" is the colour "dialRing" of the component "/footer/macros".
struct Address {
    juce::String path; ///< empty for the look-and-feel
    juce::String name;

    static Address of(const juce::String& text) {
        // Without a slash the index is -1, so the path stays empty and the name starts at -1 + 1 =
        // 0, the whole text. In "footer/macros/dialRing" the last slash is at 13: the path is made
        // of the first 13 characters and the name starts at 14. The leading slash is added here,
        // so skins leave it out.
        const int slash = text.lastIndexOfChar('/');
        return {slash >= 0 ? "/" + text.substring(0, slash) : juce::String(),
                text.substring(slash + 1)};
    }
};

// A plain function pointer is enough, since the lambdas in the table capture nothing. Those that
// set or scale alpha bound their number first, because JUCE asserts on an alpha out of range.
struct Adjustment {
    const char* name;
    juce::Colour (*apply)(juce::Colour, float);
};

/// The functions of one number.
constexpr Adjustment adjustments[] = {
    {"mulAlpha", [](juce::Colour c, float p) { return c.withMultipliedAlpha(std::max(p, 0.0f)); }},
    {"mulSat", [](juce::Colour c, float p) { return c.withMultipliedSaturation(p); }},
    {"mulBrightness", [](juce::Colour c, float p) { return c.withMultipliedBrightness(p); }},
    {"rotateHue", [](juce::Colour c, float p) { return c.withRotatedHue(p); }},
    {"alpha", [](juce::Colour c, float p) { return c.withAlpha(clampToUnit(p)); }},
    {"darker", [](juce::Colour c, float p) { return c.darker(p); }},
    {"brighter", [](juce::Colour c, float p) { return c.brighter(p); }},
    {"saturation", [](juce::Colour c, float p) { return c.withSaturation(p); }},
    {"brightness", [](juce::Colour c, float p) { return c.withBrightness(p); }},
    {"shade", [](juce::Colour c, float p) { return c.interpolatedWith(juce::Colours::black, p); }},
    {"tint", [](juce::Colour c, float p) { return c.interpolatedWith(juce::Colours::white, p); }},
    {"contrasting", [](juce::Colour c, float p) { return c.contrasting(p); }},
    {"perceivedBrightness", withPerceivedBrightness},
};

/// A function that cannot be applied leaves the colour as it is.
juce::Colour applyFunction(juce::LookAndFeel& look, const ComponentMap& components,
                           juce::Colour colour, const juce::StringArray& words) {
    const auto& name = words[0];
    // A doubled comma in the rule gives no words at all. words[0] is then an empty string, which
    // StringArray returns for an index out of range, and this test reports it.
    if (words.size() < 2 || (name == "lerp" && words.size() != 3)) {
        report("not enough parameters for function " + inQuotes(name) + " " +
               juce::String(words.size()) + " given");
        return colour;
    }

    // The function contrasting has two forms: a number alone is left to the table, a colour and a
    // number are handled here. This has to come before the table, which would read the colour as
    // the number.
    if (name == "blend" || name == "lerp" || (name == "contrasting" && words.size() == 3)) {
        const auto other = resolveColour(look, components, words[1]);
        if (!other)
            return colour;
        if (name == "blend")
            return colour.overlaidWith(*other);
        // With lerp, 0 keeps the colour and 1 gives the other one.
        return name == "lerp" ? colour.interpolatedWith(*other, number(words[2]))
                              : colour.contrasting(*other, number(words[2]));
    }

    for (const auto& adjustment : adjustments)
        if (name == adjustment.name)
            return adjustment.apply(colour, number(words[1]));
    report("unknown command " + inQuotes(name));
    return colour;
}

void applyRule(juce::LookAndFeel& look, const ComponentMap& components, const Json& rule) {
    // at() and get() throw if an entry is missing or is no string, which ends the rule before any
    // colour is set.
    const auto target = Address::of(rule.at("name").get<std::string>());
    const juce::String source = rule.at("src").get<std::string>();
    const juce::String functions = rule.value("func", "");

    const auto id = findColourId(target.name);
    if (!id)
        return report("color ID not found " + inQuotes(target.name));

    auto colour = resolveColour(look, components, source);
    if (!colour)
        return;
    // Commas part the functions and spaces their words, without quoting, so a colour parameter has
    // to be one word such as text or #fff. In "mulAlpha 0.5, brighter 0.2" trim() takes away the
    // space after the comma, which would otherwise make an empty first word.
    for (const auto& function : juce::StringArray::fromTokens(functions, ",", ""))
        colour = applyFunction(look, components, *colour,
                               juce::StringArray::fromTokens(function.trim(), " ", ""));

    if (target.path.isEmpty())
        look.setColour(*id, *colour);
    else if (auto* component = components.find(utf8View(target.path)))
        component->setColour(*id, *colour);
    else
        report("destination not found " + inQuotes(target.path) + " " + inQuotes(target.name) +
               " " + inQuotes(source));
}

} // namespace

void applyColourRules(juce::LookAndFeel& look, const ComponentMap& components, const Json& rules) {
    // The guard is inside the loop, so a JSON error ends one rule and the next still runs.
    for (const auto& rule : rules)
        loggingJsonErrors([&] { applyRule(look, components, rule); });
}

std::optional<juce::Colour> resolveColour(juce::LookAndFeel& look, const ComponentMap& components,
                                          const juce::String& source) {
    // The slash in "rgb(0 0 0 / 0.5)" ends no path.
    const auto [path, name] = source.containsChar('(') ? Address{{}, source} : Address::of(source);

    // Ids are tried before colour texts, so a name that is both an id and a CSS colour means the
    // id. For a colour text the path plays no part.
    const auto id = findColourId(name);
    if (!id) {
        const auto colour = parseColour(name);
        if (!colour)
            report("color not found " + inQuotes(name));
        return colour;
    }

    // A component that is not found, or that has no such colour set on itself, falls back to the
    // look-and-feel.
    if (path.isNotEmpty()) {
        const auto* component = components.find(utf8View(path));
        if (component == nullptr)
            report("source component not found " + inQuotes(path));
        else if (component->isColourSpecified(*id))
            return component->findColour(*id);
    }
    // Asked first because LookAndFeel::findColour() asserts on an id that has no colour.
    if (look.isColourSpecified(*id))
        return look.findColour(*id);

    report("color not found " + inQuotes(path + "." + name));
    return std::nullopt;
}

} // namespace Kivo
