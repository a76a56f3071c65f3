/// A catalogue over a temporary library for the librarian's tests: presets, folders and lists are
/// added as the scan and the user would add them, with their files on disk when asked.
#pragma once

#include "base/files/Paths.h"
#include "library/LibraryFolders.h"
#include "library/catalogue/PresetNameCache.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <vector>

namespace Kivo::test {

struct LibrarianCatalogue {
    LibrarianCatalogue() {
        Paths::productDataFolder().createDirectory();
        cache.loadLikes();
        cache.loadBookmarks();
        cache.loadHistory();
    }
    ~LibrarianCatalogue() { PresetNameCache::tagsFile().deleteFile(); }

    /// "Folder/LD Name" entries of the content, with empty files.
    void content(std::initializer_list<const char*> paths) {
        for (const juce::String path : paths) {
            folders.presets(path + ".fxp").create();
            cache.addContentPreset(path.upToLastOccurrenceOf("/", false, false),
                                   path.fromLastOccurrenceOf("/", false, false));
        }
    }
    void user(std::initializer_list<const char*> names) {
        for (const juce::String name : names) {
            folders.user(juce::String(PresetNames::userFolder) + "/" + name + ".fxp").create();
            cache.addUserPreset(name);
        }
    }
    /// Relative path → letters, as the factory tag table holds them.
    void tags(std::initializer_list<std::pair<const char*, const char*>> table) {
        juce::String text = "key,value\n";
        for (const auto& [key, letters] : table)
            text << key << "," << letters << "\n";
        const auto bytes = text.toStdString();
        PresetNameCache::tagsFile().replaceWithData(bytes.data(), bytes.size());
        cache.loadTags();
    }

    std::vector<juce::String> ids(const std::vector<PresetPath>& rows) const {
        std::vector<juce::String> texts;
        for (const auto& row : rows)
            texts.push_back(row.path);
        return texts;
    }

    LibraryFolders folders;
    PresetNameCache cache;
};

} // namespace Kivo::test
