/*
 * Checks how preset ids are taken apart, resolved and turned into files. An id starts with a short
 * tag such as dir, usr, fav or his, which decides how the parts after it are read. Favourite and
 * history entries are first resolved to the preset they name, and only then to a file in the
 * library or user folder. The file tests run on temporary folders, and the text tests need no
 * files at all.
 */
#include "library/LibraryFolders.h"
#include "library/PresetPath.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

// Shifts an unsigned value, so that bit 63 can be set as well, and converts to the signed type of
// the mask at the end. Bits must lie between 0 and 63.
int64_t bits(std::initializer_list<int> numbers) {
    uint64_t mask = 0;
    for (const int bit : numbers)
        mask |= uint64_t{1} << bit;
    return static_cast<int64_t>(mask);
}

TEST(PresetPathMask, SetsOneBitPerLetterOrDigitWhateverItsCase) {
    // Digits take bits 16 to 25 and letters 33 to 58, which is the upper-case character code less
    // 32: A is 65 - 32 = 33. A repeated letter sets its bit once, so Deep has three bits.
    EXPECT_EQ(PresetPath::computeHash("BA Deep 2"), bits({18, 33, 34, 36, 37, 48}));
    EXPECT_EQ(PresetPath::computeHash("ba deep 2"), PresetPath::computeHash("BA Deep 2"));
    EXPECT_EQ(PresetPath::computeHash("Deep"), bits({36, 37, 48}));
    EXPECT_EQ(PresetPath::computeHash(" -_/.,!"), 0);
    EXPECT_EQ(PresetPath::computeHash(""), 0);
    EXPECT_EQ(PresetPath::computeHash("09AZ"), bits({16, 25, 33, 58}));

    // Built from an id, the mask is that of the item name.
    EXPECT_EQ(PresetPath("dir/Bass 9/BA Deep 2").hash, PresetPath::computeHash("BA Deep 2"));
    // Ids compare without regard to case, and the mask of 0 given to the second does not make them
    // differ.
    EXPECT_EQ(PresetPath("dir/Bass"), PresetPath("DIR/bass", 0));
}

// One id with the parts expected from it.
struct IdCase {
    const char* id;
    const char* relativePath;
    const char* parentId;
    const char* folderName;
    const char* categoryName;
};

TEST(PresetPathText, SplitsEveryKindOfId) {
    // A fav id carries its list name before the path and a his id its flag and time, so both are
    // skipped for the relative path. The category comes from the first two letters of the item
    // name: BA gives Bass, a pair without a name of its own such as Xy is returned as it is, and
    // an empty name or "--" gives Unknown.
    const IdCase cases[] = {
        {"dir/Bass/BA Deep", "Bass/BA Deep", "dir/Bass", "Bass", "Bass"},
        {"usr/User presets/Xy Test", "User presets/Xy Test", "usr/User presets", "User presets",
         "Xy"},
        {"fav/Live/Bass/BA Deep", "Bass/BA Deep", "fav/Live", "Bass", "Bass"},
        {"fav/Live", "", "fav", "", "Li"},
        {"his/E2024-05-01T10:00:00.000+02:00/Bass/BA Deep", "Bass/BA Deep", "his/History",
         "E2024-05-01T10:00:00.000+02:00", "Bass"},
        {"sep/anything", "", "sep", "anything", "an"},
        {"dir/Bass/B", "Bass/B", "dir/Bass", "Bass", "Bass"},
        {"dir/Bass/", "Bass/", "dir/Bass", "Bass", "Unknown"},
        {"dir/Pads/-- Air", "Pads/-- Air", "dir/Pads", "Pads", "Unknown"},
        {"dir", "", "dir", "", "di"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PresetPath::getRelativePath(c.id), c.relativePath);
        EXPECT_EQ(PresetPath::getParentId(c.id), c.parentId);
        EXPECT_EQ(PresetPath::getFolderName(c.id), c.folderName);
        EXPECT_EQ(PresetPath::getCategoryName(c.id), c.categoryName);
    }
}

TEST(PresetPathText, ReadsTheFieldsOfHistoryItems) {
    // Milliseconds since 1970, in UTC.
    EXPECT_EQ(PresetPath::getHistoryTime("his/E2024-01-01T00:00:00.000Z/Bass/BA Deep"),
              1'704'067'200'000);
    // 02:00 at +02:00 is midnight UTC, so only the 500 ms are added. A time that cannot be read
    // gives 0.
    EXPECT_EQ(PresetPath::getHistoryTime("his/E2024-01-01T02:00:00.500+02:00/Bass/BA Deep"),
              1'704'067'200'500);
    EXPECT_EQ(PresetPath::getHistoryTime("his/Enot a time/Bass/BA Deep"), 0);
    EXPECT_TRUE(PresetPath::historyPresetExists("his/E2024-01-01T00:00:00.000Z/A/B"));
    // Only a capital E before the time says that the preset exists.
    EXPECT_FALSE(PresetPath::historyPresetExists("his/e2024-01-01T00:00:00.000Z/A/B"));
    EXPECT_FALSE(PresetPath::historyPresetExists("his/D2024-01-01T00:00:00.000Z/A/B"));
    EXPECT_FALSE(PresetPath::historyPresetExists("his/"));
}

TEST(PresetPathText, ResolvesListEntriesToThePresetTheyName) {
    // The list name, or the flag and time, are dropped. A first component of exactly "User
    // presets" leads to usr, any other to dir. A history entry marked D resolves too.
    const std::pair<const char*, const char*> cases[] = {
        {"fav/Live/User presets/My Pad", "usr/User presets/My Pad"},
        {"his/D2024-01-01T00:00:00.000Z/Bass/BA Deep", "dir/Bass/BA Deep"},
        // Only the whole first component names the user folder.
        {"fav/Live/User presets 2/My Pad", "dir/User presets 2/My Pad"},
        {"fav/Live/User presetsX", "dir/User presetsX"},
    };
    for (const auto& [entry, preset] : cases) {
        const auto resolved = PresetPath::resolveListEntry(PresetPath(entry));
        EXPECT_EQ(resolved.path, preset);
        EXPECT_EQ(resolved.hash, PresetPath::computeHash(PresetPath::getItemName(preset)));
    }

    // An id that is no list entry comes back untouched: 12345 is not the mask of its name, so a
    // recomputed one would show.
    const PresetPath own("dir/Bass/BA Deep", 12345);
    const auto same = PresetPath::resolveListEntry(own);
    EXPECT_EQ(same.path, own.path);
    EXPECT_EQ(same.hash, 12345);
}

TEST(PresetPathText, MarksNamesWithoutACategoryCode) {
    // A code must be known, in capitals and followed by a space, so BAD and XX Odd get the prefix.
    // A name that already has it is not given a second one, and an empty name becomes the bare
    // prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"BA Deep", "BA Deep"}, {"Deep", "-- Deep"}, {"ba Deep", "-- ba Deep"}, {"BAD", "-- BAD"},
        {"-- Air", "-- Air"},   {"", "-- "},         {"XX Odd", "-- XX Odd"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(PresetPath::catalogueName(file), name);
        EXPECT_EQ(PresetPath::withoutUnknownPrefix(name), juce::String(name).startsWith("-- ")
                                                              ? juce::String(name).substring(3)
                                                              : juce::String(name));
    }
}

// The member redirects the global library and user folders for one test and puts the former ones
// back afterwards.
struct PresetFiles : testing::Test {
    test::LibraryFolders folders;
};

TEST_F(PresetFiles, ResolvesFoldersAndFiles) {
    folders.create({"library/Presets/Bass/BA Deep.fxp", "library/Presets/Bass/-- Odd.fxp",
                    "user/User presets/My Pad.fxp", "library/Presets/User presets 2/Pad.fxp"});

    EXPECT_EQ(PresetPath::toFolder("usr/User presets"), folders.user("User presets"));
    EXPECT_EQ(PresetPath::toFolder("dir/XP Techno"), folders.presets("XP Techno"));

    EXPECT_EQ(PresetPath::getPresetFile("dir/Bass/BA Deep"), folders.presets("Bass/BA Deep.fxp"));
    EXPECT_EQ(PresetPath::getPresetFile("usr/User presets/My Pad"),
              folders.user("User presets/My Pad.fxp"));
    EXPECT_EQ(PresetPath::getPresetFile("fav/Live/User presets/My Pad"),
              folders.user("User presets/My Pad.fxp"));
    EXPECT_EQ(PresetPath::getPresetFile("his/E2024-01-01T00:00:00.000Z/Bass/BA Deep"),
              folders.presets("Bass/BA Deep.fxp"));
    EXPECT_EQ(PresetPath::getPresetFile("dir/User presets 2/Pad"),
              folders.presets("User presets 2/Pad.fxp"));

    // The scanned prefix falls away when no file carries it, whether or not the other exists.
    EXPECT_EQ(PresetPath::toPresetFile("Bass/-- Deep"), folders.presets("Bass/Deep.fxp"));
    // This file really carries the prefix on disk, so it is kept.
    EXPECT_EQ(PresetPath::toPresetFile("Bass/-- Odd"), folders.presets("Bass/-- Odd.fxp"));
    EXPECT_EQ(PresetPath::toPresetFile("Bass/Missing"), folders.presets("Bass/Missing.fxp"));
}

TEST_F(PresetFiles, KeepsTheLetterCaseOfTheId) {
    // Needs a file system that tells case apart, as the two names differ in nothing else.
    folders.create({"library/Presets/Bass/BA Deep.fxp", "library/Presets/Bass/ba deep.fxp"});
    EXPECT_EQ(PresetPath::getPresetFile("dir/Bass/ba deep"), folders.presets("Bass/ba deep.fxp"));
    // No folder BASS exists; the path still follows the id and is not matched to Bass.
    EXPECT_EQ(PresetPath::getPresetFile("dir/BASS/BA Deep"), folders.presets("BASS/BA Deep.fxp"));
}

TEST_F(PresetFiles, GivesNoFileForIdsThatLeaveThePresetFolders) {
    // Both files sit just outside the preset folders, so an id that climbed out would find an
    // existing file and fail the check below.
    folders.create({"library/secret.fxp", "user/secret.fxp"});
    const char* ids[] = {
        "dir/../secret",   "dir/Bass/../../secret", "usr/User presets/../secret", "usr/../../etc/x",
        "dir//etc/passwd", "fav/Live/../secret",    "his/E2024/../../x",          "dir/..",
    };
    for (const auto* id : ids) {
        SCOPED_TRACE(id);
        const auto file = PresetPath::getPresetFile(id);
        // An id may give either the empty file or a path that stays inside the preset folders, but
        // in both cases nothing that exists.
        EXPECT_TRUE(file == juce::File() || file.isAChildOf(folders.presets()) ||
                    file.isAChildOf(folders.user("User presets")))
            << file.getFullPathName();
        EXPECT_FALSE(file.exists());
    }
    // Folders are stricter: each of these ids must give the empty file.
    for (const auto* folderId : {"dir/..", "usr/..", "dir/../..", "usr//tmp", "dir/Bass/../.."})
        EXPECT_EQ(PresetPath::toFolder(folderId), juce::File()) << folderId;

    // A "~" is only a name here.
    EXPECT_EQ(PresetPath::toPresetFile("~/x").getFullPathName(),
              folders.presets().getFullPathName() + "/~/x.fxp");
}

// Runs without the fixture, so it saves the global folders itself and puts them back at the end.
TEST(PresetFilesWithoutFolders, GivesTheEmptyFile) {
    const auto library = Paths::libraryFolder(), user = Paths::userFolder();
    Paths::setLibraryFolder({});
    Paths::setUserFolder({});
    // EXPECT rather than ASSERT: a failure must not leave the test early, or later tests would run
    // with empty folders.
    EXPECT_EQ(PresetPath::getPresetFile("dir/Bass/BA Deep"), juce::File());
    EXPECT_EQ(PresetPath::toFolder("usr/User presets"), juce::File());
    Paths::setLibraryFolder(library);
    Paths::setUserFolder(user);
}

} // namespace
} // namespace Kivo
