/*
 * Splits the search text at blanks into folder filters, which start with "/", and name words, and
 * matches names against them with wildcards. "/Mine Deep" gives the folder filter "mine" and the
 * phrase "deep".
 */
#include "ui/parts/librarymodel/SearchText.h"

namespace Kivo::Librarian {
namespace {

constexpr char folderMark = '/';
constexpr char trimmedMarks[] = "/*";

juce::StringArray tokensOf(const juce::String& text) {
    auto tokens = juce::StringArray::fromTokens(text, " ", "");
    for (auto& token : tokens)
        token = token.trim();
    tokens.removeEmptyStrings(true);
    return tokens;
}

void addOnce(juce::StringArray& list, const juce::String& text) {
    if (!list.contains(text, false))
        list.add(text);
}

} // namespace

juce::String ParsedSearch::phrase() const {
    // Only the outer stars go, as matching adds its own; an inner one stays a wildcard, as in
    // "ba*s".
    return words.joinIntoString(" ").trimCharactersAtStart("*").trimCharactersAtEnd("*");
}

ParsedSearch parseSearchText(const juce::String& text) {
    ParsedSearch parsed;
    for (const auto& token : tokensOf(text.toLowerCase())) {
        const auto stripped =
            token.trimCharactersAtStart(trimmedMarks).trimCharactersAtEnd(trimmedMarks);
        addOnce(token[0] == folderMark ? parsed.folderFilters : parsed.words, stripped);
    }
    // A lone "/" is stripped to nothing; kept, it would count as a folder pattern and make the
    // list seem filtered.
    parsed.folderFilters.removeEmptyStrings(false);
    return parsed;
}

juce::StringArray folderTokens(const juce::String& text) {
    juce::StringArray tokens;
    for (const auto& token : tokensOf(text))
        if (token[0] == folderMark && token.length() > 1)
            tokens.add(token);
    return tokens;
}

bool folderMatchesFilters(const juce::StringArray& tokens, const juce::String& name) {
    // Every token must match, in any letter case, so no tokens accept every name. "/mi" is tested
    // as "*mi*".
    return std::all_of(tokens.begin(), tokens.end(), [&name](const juce::String& token) {
        return name.matchesWildcard("*" + token.substring(1) + "*", true);
    });
}

bool nameContainsPhrase(const juce::String& name, const juce::String& phrase) {
    return phrase.isEmpty() || name.matchesWildcard("*" + phrase + "*", true);
}

juce::String limitUtf8(const juce::String& text, int maxBytes) {
    if (static_cast<int>(text.getNumBytesAsUTF8()) <= maxBytes)
        return text;
    juce::String cut;
    for (auto p = text.getCharPointer(); !p.isEmpty();) {
        const auto next = cut + juce::String::charToString(p.getAndAdvance());
        // Stops before the character that would exceed the limit: "aé" takes 3 bytes, so a limit
        // of 2 leaves "a".
        if (static_cast<int>(next.getNumBytesAsUTF8()) > maxBytes)
            break;
        cut = next;
    }
    return cut;
}

} // namespace Kivo::Librarian
