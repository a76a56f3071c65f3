/*
 * Turns a user's forgiving JSON into strict JSON, reads the palette from it and sets the colours
 * it names. parseUserSkin comes first and its object feeds the other two; the palette must be
 * ready before applyUserColours, which resolves references through it. Tables link the keys in the
 * file to colour ids and, for some, to one component. A value that gives no colour leaves the
 * colour set before it in place.
 */
#include "ui/skin/UserSkin.h"

#include "ui/graphics/Colours.h"
#include "ui/layout/JsonErrors.h"
#include "ui/skin/SkinText.h"

#include <algorithm>

namespace Kivo {
namespace {

using SkinText::report;

constexpr char headerPath[] = "/hdr";

struct ColourKey {
    const char* key;
    Colour::Id id;
    const char* path = nullptr; ///< of the only component that takes the colour
};

/// Where two keys set one colour, the later wins.
constexpr ColourKey themeKeys[] = {
    {"theme-background", Colour::themeBackground},
    {"theme-primary", Colour::primary},
    {"theme-secondary", Colour::themeSecondary},
    {"theme-text-primary", Colour::text},
    {"theme-text-secondary", Colour::textSecondary},
    {"theme-selected", Colour::browserSelected},
    {"theme-text-selected", Colour::textSelected},
    {"accent", Colour::accent},
    {"modulated", Colour::modulated},
    {"header-background", Colour::headerBackground},
    {"header-text-primary", Colour::headerTextPrimary},
    {"header-text-secondary", Colour::textSecondary, headerPath},
    {"header-primary", Colour::header},
    {"header-secondary", Colour::headerSecondary},
    {"header-selected", Colour::buttonsCategorySelected},
    {"header-text-selected", Colour::textSelected, headerPath},
    {"primary", Colour::primary},
    {"secondary", Colour::secondary},
    {"text", Colour::text},
    {"textOnSecondary", Colour::textOnSecondary},
    {"selected", Colour::browserSelected},
    {"text-selected", Colour::textSelected},
};

// "top" stands twice, so it colours the bottom as well, unless "bottom", which comes later, gives
// a colour of its own. Keep that order.
constexpr ColourKey dialKeys[] = {
    {"ring", Colour::dialRing},
    {"outline", Colour::dialOutline},
    {"top", Colour::dialTop},
    {"top", Colour::dialBottom},
    {"bottom", Colour::dialBottom},
    {"line", Colour::dialLine},
    {"bevel-highlight", Colour::dialTopHighlight},
    {"bevel-middle", Colour::dialTopMiddle},
    {"bevel-shadow", Colour::dialTopShadow},
    {"value", Colour::dialValue},
    {"modulated", Colour::dialModulated},
};

struct DialGroup {
    const char* key;
    const char* path; ///< without a component there, the colours go to the look-and-feel
};

constexpr DialGroup dialGroups[] = {
    {"dials", ""},
    {"dials-header", headerPath},
    {"dials-macros", "/footer/macros"},
};

/// The length of the string literal that the text starts with.
size_t literalLength(std::string_view text) {
    // Starts behind the opening quote. A backslash skips two characters, so an escaped quote
    // doesn't end the literal: "a\"b" has length 6. The result is held to the text's size, for a
    // literal that never ends.
    size_t end = 1;
    while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
    return std::min(end + 1, text.size());
}

/// The length of the comment that the text starts with, or 0. One that never ends runs to the end.
size_t commentLength(std::string_view text) {
    // The line break itself is not part of the comment.
    if (text.starts_with("//"))
        return std::min(text.find_first_of("\r\n"), text.size());
    if (text.starts_with("/*"))
        return std::min(text.find("*/", 2), text.size() - 2) + 2;
    return 0;
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Expects the output up to, but without, a closing bracket. In "[1,\n]" the comma goes, while in
// "[1,]" it stays and the parser refuses it, because no line break follows.
void dropLineEndingComma(std::string& text) {
    const auto last = text.find_last_not_of(" \t\r\n");
    if (last != text.npos && text[last] == ',' && text.find_first_of("\r\n", last) != text.npos)
        text.erase(last, 1);
}

/// Line breaks stay, so that the parser's line numbers are those of the user's file.
std::string toStrictJson(std::string_view text) {
    std::string strict;
    while (!text.empty()) {
        size_t length = commentLength(text);
        if (length > 0) {
            std::ranges::copy_if(text.substr(0, length), std::back_inserter(strict), isLineBreak);
        } else {
            // Looks at the output, where comments are already gone, so a comma followed by a
            // comment at the end of its line is found too.
            if (text.front() == ']' || text.front() == '}')
                dropLineEndingComma(strict);
            // Literals are copied in one piece, so "//" or a bracket inside a string is never
            // taken for syntax.
            length = text.front() == '"' ? literalLength(text) : 1;
            strict += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return strict;
}

std::optional<juce::Colour> colourOf(const Json& value, const Palette& palette) {
    return value.is_string() ? parseColour(value.get<std::string>(), &palette) : std::nullopt;
}

/// Null when there is none. Never a copy, which deep nesting could make overflow the stack.
const Json& memberOf(const Json& parent, const char* key) {
    static const Json none;
    // contains() is false for anything but an object, so calls can be nested through a section
    // that is missing or of the wrong type. The check must come first: reading a missing key of a
    // const object is not allowed.
    return parent.contains(key) ? parent[key] : none;
}

} // namespace

Result<Json> parseUserSkin(std::string_view text) {
    const auto strict = toStrictJson(text);
    auto parsed = parseJson(strict, JsonComments::refused);
    if (!parsed)
        return Error{"can't parse: " + decodeText(strict) + ": " + withoutErrorId(parsed.error())};
    try {
        // get_ref throws when the top level is something else, such as a list; that ends up as an
        // error result, like a failed parse.
        return Json(std::move(parsed->get_ref<Json::object_t&>()));
    } catch (const Json::exception& exception) {
        return Error{jsonErrorText(decodeText(exception.what()))};
    }
}

Palette readPalette(const Json& userSkin) {
    Palette palette;
    if (!userSkin.contains("palette"))
        return palette;

    loggingJsonErrors([&] {
        // Throws if "palette" is not an object. Entries are added while the loop runs, so "--b"
        // can refer to "--a", but "--a" not to "--b".
        for (const auto& [name, value] : userSkin["palette"].get_ref<const Json::object_t&>()) {
            if (!name.starts_with("--"))
                report("palette entry couldn't be parsed: " + juce::String(name));
            else if (const auto colour = colourOf(value, palette))
                palette[name] = *colour;
        }
    });
    return palette;
}

void applyUserColours(const Json& userSkin, const Palette& palette, juce::LookAndFeel& look,
                      const ComponentMap& components) {
    const auto& colours = memberOf(userSkin, "colors");

    for (const auto& [key, id, path] : themeKeys)
        if (const auto colour = colourOf(memberOf(colours, key), palette)) {
            // A key with a path is skipped when its component is missing. The dial groups below
            // differ: they fall back to the look-and-feel.
            if (path == nullptr)
                look.setColour(id, *colour);
            else if (auto* component = components.find(path))
                component->setColour(id, *colour);
        }

    // Groups without a component share the look-and-feel, so there a later group overwrites the
    // colours of an earlier one.
    for (const auto& group : dialGroups) {
        auto* component = components.find(group.path);
        for (const auto& dial : dialKeys)
            if (const auto colour =
                    colourOf(memberOf(memberOf(colours, group.key), dial.key), palette)) {
                if (component != nullptr)
                    component->setColour(dial.id, *colour);
                else
                    look.setColour(dial.id, *colour);
            }
    }
}

} // namespace Kivo
