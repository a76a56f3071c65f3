/// Everything the main preset librarian needs from outside, in one record that the front panel
/// builds for it: the view it had (from the instance state), a few preferences, and the callbacks
/// through which it loads and previews presets and writes its state back. The librarian keeps its
/// own copy. For the message thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace juce {
class File;
class PopupMenu;
class String;
} // namespace juce

namespace Kivo {
class GUI_Lib_History;
}

struct GUI_LibrarianSettings {
    static constexpr int searchTextBytes = 64;
    static constexpr int numFolderHashes = 1024;
    static constexpr int numCategoryIds = 128;

    bool splitMetadata = false;
    int32_t sortColumn = 4;
    bool sortAscending = true;
    /// The live preference, which the librarian reads and writes.
    bool* confirmFileOperations = nullptr;
    bool flag = false;
    /// Lets the librarian offer renaming of content presets.
    bool contentEditing = false;
    bool previewEnabled = false;
    std::array<char, searchTextBytes> searchText{}; ///< UTF-8, zero-terminated
    int32_t resultRowHeight = 0;                    ///< pixels; the "font size"
    uint8_t previewVolume = 0;
    // The scroll positions, in pixels; negative when not set.
    int32_t folderScrollY = 0;
    int32_t spareScrollY = 0;
    int32_t resultScrollY = 0;
    uint32_t tagFilter = 0; ///< the lower half requires tags, the upper half excludes them
    uint64_t selectedPresetHash = 0;
    std::array<uint64_t, numFolderHashes> selectedFolderHashes{}; ///< the view state
    std::array<uint16_t, numCategoryIds> selectedCategoryIds{};   ///< the column state
    /// Back and forward through loaded presets; outlives the editor.
    Kivo::GUI_Lib_History* history = nullptr;

    std::function<void(const juce::File&)> onLoadPreset = [](const juce::File&) {};
    std::function<void(const juce::String&)> onPreviewStart = [](const juce::String&) {};
    std::function<void()> onPreviewStop = [] {};
    std::function<void()> onSortChanged = [] {};
    std::function<void(juce::PopupMenu&)> onExpansionPopupMenu = [](juce::PopupMenu&) {};
    std::function<void()> onSettingsChanged = [] {};
    std::function<void()> onViewChanged = [] {};
    std::function<void()> onSetDefaultPreviewVolume = [] {};
    /// The user scrolled a list: the scroll positions go into the instance's view state, and
    /// nothing into the preferences.
    std::function<void()> onScrollChanged = [] {};
    /// A preset file, or a folder of them, was renamed: from, to.
    std::function<void(const juce::File&, const juce::File&)> onPresetMoved =
        [](const juce::File&, const juce::File&) {};
};
