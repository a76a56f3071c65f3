/// How the librarian reads its search field: search words that form one phrase, and "/" tokens
/// that filter the folder list. Pure text functions; any thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo::Librarian {

/// The two kinds of token in the search field, lower-cased, each without repeats.
struct ParsedSearch {
    juce::StringArray folderFilters; ///< tokens that began with "/"
    juce::StringArray words;         ///< every other token; may hold one empty word

    /// The words joined with single spaces, without leading or trailing "*": the phrase that a
    /// preset's name must contain.
    juce::String phrase() const;

    bool operator==(const ParsedSearch& other) const {
        return folderFilters == other.folderFilters && words == other.words;
    }
};

ParsedSearch parseSearchText(const juce::String& text);

/// The folder list's own reading of the raw text, case kept: tokens that start with "/" and are
/// not "/" alone.
juce::StringArray folderTokens(const juce::String& text);

/// Whether a folder's shown name contains every token's text after its "/", ignoring case, with
/// "*" and "?" as wildcards. No tokens: every folder.
bool folderMatchesFilters(const juce::StringArray& tokens, const juce::String& name);

/// Whether the name contains the phrase, ignoring case, with "*" and "?" as wildcards. The empty
/// phrase is in every name.
bool nameContainsPhrase(const juce::String& name, const juce::String& phrase);

/// At most `maxBytes` bytes of the text's UTF-8, cut where a character begins.
juce::String limitUtf8(const juce::String& text, int maxBytes);

} // namespace Kivo::Librarian
