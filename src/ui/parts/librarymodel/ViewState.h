/// What the librarian's parts share of its settings record: the search text as the record holds
/// it, the hashes by which it keeps selections, and the sizes of its lists. For the message thread.
#pragma once

#include "base/codec/Hashes.h"
#include "base/text/Text.h"
#include "ui/editor/roles/LibrarianSettings.h"
#include "ui/parts/librarymodel/SearchText.h"

#include <juce_core/juce_core.h>

namespace Kivo::Librarian {

inline constexpr int searchTextBytes = GUI_LibrarianSettings::searchTextBytes - 1;
inline constexpr int numFolderHashes = GUI_LibrarianSettings::numFolderHashes;
inline constexpr int numCategoryIds = GUI_LibrarianSettings::numCategoryIds;

/// XXH64 of the text's UTF-8, seed 0: how rows and folders are kept in the view state.
inline uint64_t hashOfText(const juce::String& text) {
    return xxHash64(utf8View(text));
}

/// The stored choice of a view in which no row is chosen, as in a new instance, where the init
/// sound plays, which no row holds.
inline constexpr uint64_t noRowChosen() {
    return 0;
}

inline juce::String storedSearchText(const GUI_LibrarianSettings& settings) {
    return juce::String::fromUTF8(
        settings.searchText.data(),
        int(stringLength(settings.searchText.data(), settings.searchText.size())));
}

/// At most 63 bytes, cut where a character begins, and a terminating zero.
inline void storeSearchText(GUI_LibrarianSettings& settings, const juce::String& text) {
    copyString(settings.searchText, utf8View(limitUtf8(text, searchTextBytes)));
}

} // namespace Kivo::Librarian
