/*
 * Reads a text file into its non-blank lines and splits a line into fields. The first bytes settle
 * the encoding: marked UTF-16 is decoded whole, and anything else line by line once a UTF-8 mark
 * is dropped.
 */
#include "services/content/ListFiles.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/text/Text.h"

namespace Kivo {
namespace {

juce::StringArray nonBlankLines(const juce::String& text) {
    juce::StringArray lines;
    // CR LF leaves an empty token between its two characters, which the next step removes.
    lines.addTokens(text, "\r\n", {});
    lines.removeEmptyStrings(true);
    return lines;
}

} // namespace

juce::StringArray readListFile(const juce::File& file) {
    constexpr size_t maxListSize = 64 * mebibyte;
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view utf16LittleEndian = "\xFF\xFE", utf16BigEndian = "\xFE\xFF";

    if (!file.exists())
        return {};
    const auto content = readFile(file, maxListSize);
    if (!content) {
        Logging::log(content.error(), LogLevel::error);
        return {};
    }

    auto text = asText(*content);
    // Decoded before it is split, since a UTF-16 line break is two bytes wide.
    if (text.starts_with(utf16LittleEndian) || text.starts_with(utf16BigEndian))
        return nonBlankLines(juce::String::createStringFromData(text.data(), int(text.size())));
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());

    // Line by line, so that one damaged line does not change how the others are decoded.
    juce::StringArray lines;
    while (!text.empty()) {
        // Without a further break the search yields the largest size_t, which the minimum turns
        // into the rest of the text.
        const auto length = std::min(text.find_first_of("\r\n"), text.size());
        if (auto line = decodeText(text.substr(0, length)); line.containsNonWhitespaceChars())
            lines.add(std::move(line));
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return lines;
}

juce::StringArray splitFields(const juce::String& line) {
    return juce::StringArray::fromTokens(line, ",", "\"");
}

} // namespace Kivo
