/// A content library and a user folder of their own for one test, with files placed in them.
#pragma once

#include "base/files/Paths.h"
#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

namespace Kivo::test {

/// A string array as a standard container, for matchers.
inline std::vector<juce::String> listed(const juce::StringArray& items) {
    return {items.begin(), items.end()};
}

class LibraryFolders {
public:
    LibraryFolders() {
        content().getChildFile("Presets").createDirectory();
        user().createDirectory();
        Paths::setLibraryFolder(content());
        Paths::setUserFolder(user());
    }

    ~LibraryFolders() {
        Paths::setLibraryFolder(formerLibrary);
        Paths::setUserFolder(formerUserFolder);
    }

    juce::File content(const juce::String& child = {}) const {
        return root.file("library").getChildFile(child);
    }
    juce::File presets(const juce::String& child = {}) const {
        return content("Presets").getChildFile(child);
    }
    juce::File user(const juce::String& child = {}) const {
        return root.file("user").getChildFile(child);
    }

    /// Empty files at paths below the root, folders made as needed.
    void create(std::initializer_list<const char*> paths) const {
        for (const auto* path : paths)
            root.file(path).create();
    }

private:
    TempFolder root;
    juce::File formerLibrary = Paths::libraryFolder(), formerUserFolder = Paths::userFolder();
};

} // namespace Kivo::test
