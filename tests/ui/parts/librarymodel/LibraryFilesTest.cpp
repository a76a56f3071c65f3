/*
 * Runs the librarian's file operations on real files in the test's own library: renaming and
 * deleting presets, and making, renaming and removing folders. Each operation takes ids such as
 * "dir/Bass/BA Deep" and returns an optional error text, so a result without a value means
 * success. The rename and delete tests also compare a listing of the whole library, which shows
 * that nothing else was touched.
 */
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"

namespace Kivo::Librarian {
namespace {

using testing::ElementsAre;

struct Files : testing::Test, test::LibrarianCatalogue {
    /// Every preset file and other file of the content library, relative to the test's root.
    std::vector<juce::String> onDisk() const {
        std::vector<juce::String> names;
        // Names are taken from the parent of the content folder, so they begin with "library/" and
        // a file's full place in the library is compared.
        const auto root = folders.content().getParentDirectory();
        for (const auto& entry :
             juce::RangedDirectoryIterator(folders.content(), true, "*", juce::File::findFiles))
            names.push_back(entry.getFile().getRelativePathFrom(root));
        // A directory is read in no promised order; without the sort, equal contents could compare
        // as different.
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(Files, RenamesAPresetOnlyOntoAFreeName) {
    content({"Bass/BA Deep", "Bass/BA Taken"});
    // The bookmark is a second id for the file of "dir/Bass/BA Deep"; the fourth case renames the
    // file through it.
    cache.addBookmark("Live/Bass/BA Deep");
    struct Case {
        const char *from, *to;
        bool succeeds;
    };
    // The order matters: the three refused cases must leave "BA Deep" in place for the fourth, and
    // the fifth renames what the fourth made. Where the file system ignores letter case, the fifth
    // target already exists as the same file and must not count as taken.
    const Case cases[] = {
        {"dir/Bass/BA Deep", "dir/Bass/BA Taken", false}, // would replace another preset
        {"dir/Bass/BA Gone", "dir/Bass/BA New", false},   // removed behind the catalogue's back
        {"dir/Bass/BA Deep", "dir/../../BA Out", false},  // leaves the preset folders
        {"fav/Live/Bass/BA Deep", "fav/Live/Bass/BA Deeper", true}, // the real file moves
        {"dir/Bass/BA Deeper", "dir/Bass/ba deeper", true},         // letter case only
    };
    for (const auto& c : cases) {
        const auto before = onDisk();
        const auto error = movePresetFile(PresetPath(c.from), PresetPath(c.to));
        EXPECT_EQ(!error.has_value(), c.succeeds) << c.from << " -> " << c.to;
        if (!c.succeeds) {
            EXPECT_EQ(onDisk(), before) << c.from;
            EXPECT_TRUE(error->isNotEmpty());
        }
    }
    EXPECT_THAT(onDisk(), ElementsAre("library/Presets/Bass/BA Taken.fxp",
                                      "library/Presets/Bass/ba deeper.fxp"));
}

TEST_F(Files, DeletesPresetsAndRemovesOnlyEmptyFolders) {
    content({"Bass/BA Deep", "Bass/BA Two", "Pads/PD Air"});
    folders.presets("Bass/Sub/BA Inner.FXP").create();
    // Keeps Pads from being empty once its one preset is deleted.
    folders.presets("Pads/notes.txt").create();
    folders.presets("Empty").createDirectory();

    EXPECT_TRUE(holdsPresetFiles(folders.presets("Bass")));
    EXPECT_TRUE(holdsPresetFiles(folders.presets("Bass/Sub"))); // upper-case extension
    EXPECT_FALSE(holdsPresetFiles(folders.presets("Empty")));

    // Deleting through the bookmark's id removes the content file itself, so the next call finds
    // nothing there and still counts as a success.
    EXPECT_FALSE(deletePresetFile(PresetPath("fav/Live/Pads/PD Air"), nullptr).has_value());
    EXPECT_FALSE(deletePresetFile(PresetPath("dir/Pads/PD Air"), nullptr).has_value()); // gone

    // Takes the presets directly in Bass and leaves those of its sub-folder: "BA Inner" is still
    // listed below.
    EXPECT_FALSE(deleteFolderPresetFiles("dir/Bass", nullptr).has_value());
    // A folder with a sub-folder, or another file, stays; an empty one goes.
    EXPECT_TRUE(removeEmptyFolder("dir/Bass").has_value());
    EXPECT_TRUE(removeEmptyFolder("dir/Pads").has_value());
    EXPECT_FALSE(removeEmptyFolder("dir/Empty").has_value());
    EXPECT_THAT(onDisk(), ElementsAre("library/Presets/Bass/Sub/BA Inner.FXP",
                                      "library/Presets/Pads/notes.txt"));
    EXPECT_FALSE(folders.presets("Empty").exists());
}

TEST_F(Files, ReadOnlyFolderKeepsItsPresetsAndSaysSo) {
    if (getuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    content({"Locked/BA Deep"});
    const auto locked = folders.presets("Locked");
    // The folder alone is locked, not its files: on POSIX systems, removing a file needs write
    // permission for the directory that holds it.
    ASSERT_TRUE(locked.setReadOnly(true, false));
    const auto error = deleteFolderPresetFiles("dir/Locked", nullptr);
    // Unlocked before the first assertion, because a failing ASSERT leaves the test at once and
    // the folder would stay locked for the clean-up.
    locked.setReadOnly(false, false);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains("BA Deep.fxp"));
    EXPECT_TRUE(folders.presets("Locked/BA Deep.fxp").existsAsFile());
}

TEST_F(Files, MakesAndRenamesContentFolders) {
    EXPECT_FALSE(createContentFolder("dir/New folder").has_value());
    EXPECT_TRUE(createContentFolder("dir/New folder").has_value()); // exists
    EXPECT_TRUE(createContentFolder("dir/../Outside").has_value());
    folders.presets("Taken").createDirectory();
    // A folder never replaces or merges with one that exists; "New folder" must still be there for
    // the next rename.
    EXPECT_TRUE(renameContentFolder("dir/New folder", "dir/Taken").has_value());
    EXPECT_FALSE(renameContentFolder("dir/New folder", "dir/Mine").has_value());
    EXPECT_TRUE(folders.presets("Mine").isDirectory());
    EXPECT_FALSE(renameContentFolder("fav/A", "fav/B").has_value()); // lists have no folder
}

} // namespace
} // namespace Kivo::Librarian
