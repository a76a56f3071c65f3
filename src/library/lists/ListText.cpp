/*
 * Quotes and unquotes the lines of the user's list files and writes such a file, logging a
 * failure.
 */
#include "library/lists/ListText.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/text/Text.h"

namespace Kivo::ListText {
namespace {

bool isQuote(juce::juce_wchar c) {
    return c == '"' || c == '\'';
}

} // namespace

juce::String unquote(const juce::String& text) {
    // An empty text yields a null character here and is returned unchanged.
    if (!isQuote(text[0]))
        return text;
    auto inner = text.substring(1);
    // The closing quote need not match the opening one: "Pad' gives Pad, and a lone quote gives an
    // empty text.
    return isQuote(inner.getLastCharacter()) ? inner.dropLastCharacters(1) : inner;
}

juce::String quote(const juce::String& text) {
    auto quoted = text.startsWithChar('"') ? text : "\"" + text;
    // A lone quote opens the text; it does not close it as well.
    if (!quoted.endsWithChar('"') || quoted.length() == 1)
        quoted << '"';
    return quoted;
}

Result<> write(const juce::File& file, const juce::String& text) {
    if (file == juce::File())
        return Error{"no user folder"};
    const auto written = writeFileSafely(file, utf8View(text));
    if (!written)
        Logging::log("Could not save " + file.getFullPathName() + ": " + written.error(),
                     LogLevel::error);
    return written;
}

} // namespace Kivo::ListText
