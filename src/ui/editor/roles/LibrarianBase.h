/// The preset browser as the shell sees it: the main librarian and the retro panel's browser both
/// implement it, and the front panel talks to whichever shows. Every operation does nothing until
/// a librarian overrides it. For the message thread.
#pragma once

#include "library/PresetPath.h"
#include "ui/editor/roles/LibrarianSettings.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kivo {

class GUI_LibrarianBase {
public:
    /// One row of the folder list.
    struct FolderEntry {
        PresetPath id;            ///< of kind "usr/", "dir/", "fav/", "his/", "sep/" or others
        int32_t presetCount = -1; ///< the number shown for the folder
        juce::String displayName;
    };
    /// Ascending, end excluded.
    struct RowRange {
        int start = 0, end = 0;
    };

    virtual ~GUI_LibrarianBase() = default;

    /// Of the selected result entry; 0 for none. Setting 0 clears the selection.
    virtual uint64_t getSelectionKey() const { return 0; }
    virtual void setSelectionKey(uint64_t) {}
    /// A sound arrived from anywhere: the row of the current preset file is marked, and nothing
    /// when no file plays or the list does not show it, so that a step goes on from what plays.
    virtual void markLoadedPreset(const juce::File&) {}
    /// Focuses the result list when it shows and no dialog is open.
    virtual void setInitialFocus() {}
    virtual void refreshResultTable() {}
    /// -1 or +1, with wrap-around, skipping separators; loads what it selects.
    virtual void stepPreset(int) {}
    virtual void selectRandomPreset() {}
    virtual void stepFolder(int) {}
    /// Packs the view into the settings and calls their onViewChanged.
    virtual void commitViewState() {}

    /// Takes a fresh record in place of the librarian's own copy.
    virtual void setSettings(GUI_LibrarianSettings&& record) { settings = std::move(record); }
    const GUI_LibrarianSettings& getSettings() const { return settings; }
    /// Rebuild and refresh the folders, results, tags and categories after new settings.
    virtual void build() {}
    virtual void refreshAll() {}
    virtual void setPreviewEnabled(bool) {}
    /// The result table's columns as the table header states them; empty keeps the stored one.
    virtual juce::String getColumnLayout() const { return {}; }

    /// A row beyond the end reads as an empty entry.
    virtual FolderEntry getFolderEntry(int) const { return {}; }
    virtual int getNumSelectedFolders() const { return 0; }
    virtual int getFirstSelectedFolder() const { return -1; }
    virtual std::vector<RowRange> getSelectedFolderRanges() const { return {}; }

protected:
    GUI_LibrarianSettings settings;
};

} // namespace Kivo
