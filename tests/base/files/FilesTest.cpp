/*
 * Checks file writing, reading, deleting and permission repair on a real temporary folder, and the
 * rules by which paths are joined and found. Safe writes have two sides: the target ends up either
 * wholly new or as it was, and no helper file stays behind, which is why entryCount goes with the
 * checks of content. The Paths tests change the environment and the library folder, which the
 * whole process shares, and so put them back before they end.
 */
#include "base/files/Files.h"
#include "base/files/FolderAccess.h"
#include "base/files/Paths.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Kivo {
namespace {

namespace fs = std::filesystem;

struct Files : testing::Test {
    // Counts direct children of any kind, so a temporary file left beside the target shows up.
    int entryCount() const {
        return folder.file().getNumberOfChildFiles(juce::File::findFilesAndDirectories);
    }

    test::TempFolder folder;
    const juce::File target = folder.file("preset");
};

fs::perms modeOf(const fs::path& path) {
    return fs::status(path).permissions();
}

TEST_F(Files, ASafeWriteKeepsLinksAndPermissions) {
    ASSERT_TRUE(writeFileSafely(target, "a longer old text"));
    // An unusual mode, so that a replacement file created with default permissions would be
    // noticed.
    fs::permissions(folder.path() / "preset", fs::perms{0600});
    fs::create_symlink("preset", folder.path() / "link");

    ASSERT_TRUE(writeFileSafely(folder.file("link"), "new"));
    EXPECT_EQ(target.loadFileAsString(), "new");
    EXPECT_EQ(modeOf(folder.path() / "preset"), fs::perms{0600});
    // The file and the link: the write went through the link rather than replacing it, and left
    // nothing else.
    EXPECT_EQ(entryCount(), 2);
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(writeFileSafely(target, "old"));

    // The lambda bounds the life of FullDisk, so the disk has room again for the steps below. 1000
    // bytes don't fit into the 100 allowed.
    const auto result = [&] {
        const test::FullDisk full(100);
        return writeFileSafely(target, Bytes(1000));
    }();

    EXPECT_TRUE(result.error().contains(target.getFullPathName()));
    // A writer that returns false gives up the replacement, even though it has already written
    // "half".
    EXPECT_FALSE(replaceFileSafely(target, [](auto& file) { return !file.appendText("half"); }));
    // No path, a folder in place of a file, and a file whose parent folder is missing.
    for (const auto& unwritable : {juce::File(), folder.file(), folder.file("missing/preset")})
        EXPECT_FALSE(writeFileSafely(unwritable, "new"));
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_EQ(entryCount(), 1);

    // The writer starts with an empty file: the result is "whole", not "oldwhole".
    EXPECT_TRUE(replaceFileSafely(target, [](auto& file) { return file.appendText("whole"); }));
    EXPECT_EQ(target.loadFileAsString(), "whole");
}

TEST_F(Files, ReadsOnlyRegularFilesWithinTheLimit) {
    target.appendText("abc");
    // Opening a pipe for reading normally waits for a writer, so readFile must turn it down
    // without getting stuck.
    mkfifo((folder.path() / "pipe").c_str(), 0600);

    // The limit is inclusive: 3 bytes pass at 3 and fail at 2.
    EXPECT_EQ(readFile(target, 3).valueOr({}), (Bytes{'a', 'b', 'c'}));
    EXPECT_FALSE(readFile(target, 2));
    for (const auto& file : {juce::File(), folder.file(), folder.file("pipe"), folder.file("none")})
        EXPECT_FALSE(readFile(file, mebibyte)) << file.getFullPathName();
}

TEST_F(Files, FolderOperationsTakeLongAndOddPathsWhole) {
    const auto root = folder.file().getFullPathName();
    // 80 times 15 characters make a path of over 1200, and the %s would be mangled if a path were
    // ever used as a format string.
    const auto deep = root + juce::String::repeatedString("/100%s and more", 80);
    // A backslash separates folders too, and a slash at the end is allowed.
    EXPECT_TRUE(createFolders(deep + "\\last/"));
    // This folder exists by now, and createFolder reports success only for a new one; below, it
    // refuses to make a missing parent.
    EXPECT_FALSE(createFolder(deep + "/last"));
    EXPECT_FALSE(createFolder(root + "/two/levels"));
    EXPECT_TRUE(renameFile(deep + "/last", root + "/moved"));
    // Outside perms::all lie the set-user, set-group and sticky bits, none of which may be set.
    EXPECT_EQ(modeOf(folder.path() / "moved") & ~fs::perms::all, fs::perms::none);

    target.create();
    // The path would lead to the existing preset by way of "..", and is refused. The last line
    // deletes the file by its plain path, so it was still there.
    EXPECT_FALSE(deleteFile(root + "/moved\\..\\preset"));
    EXPECT_TRUE(deleteFile(root + "/moved"));
    EXPECT_TRUE(deleteFile(root + "/preset"));
}

TEST_F(Files, ZipEntriesAreFoundIgnoringCase) {
    juce::ZipFile::Builder builder;
    const std::string text(200'000, 'x');
    // The stream keeps no copy of the text, so the text must live until writeToStream has run.
    builder.addEntry(new juce::MemoryInputStream(text.data(), text.size(), false), 9, "Skin.json",
                     juce::Time::getCurrentTime());
    juce::MemoryOutputStream archive;
    builder.writeToStream(archive, nullptr);
    juce::MemoryInputStream input(archive.getData(), archive.getDataSize(), false);
    juce::ZipFile zip(input);

    EXPECT_EQ(readZipEntry(zip, "skin.JSON").valueOr({}), Bytes(text.size(), 'x'));
    EXPECT_EQ(readZipEntry(zip, "other").error(), "Failed to find file in the zip file");
    // One byte below the unpacked size is refused; the exact size, further down, is accepted.
    EXPECT_EQ(readZipEntry(zip, "Skin.json", text.size() - 1).error(),
              "Failed to open the zip file for reading");
    EXPECT_TRUE(readZipEntry(zip, "Skin.json", text.size()));
}

TEST_F(Files, RepairGrantsOnlyTheOwnerAndStopsAtLinksAndDepth) {
    const auto root = folder.path() / "root";
    for (const auto* name : {"root/file", "root/sub/deep", "outside"}) {
        folder.file(name).create();
        // 0040 lets the group read and gives the owner nothing, so rights added for the owner
        // stand out.
        fs::permissions(folder.path() / name, fs::perms{0040});
    }
    fs::create_symlink(folder.path() / "outside", root / "link");
    // This comes last, since nothing more could be created in the folder without its permissions.
    fs::permissions(root, fs::perms::none);
    EXPECT_FALSE(isFullyAccessible(folder.file("root")));

    // Depth 1 covers the folder and its direct children, so root/file gains owner read and write,
    // 0040 to 0640, while root/sub/deep stays at 0040.
    makeAccessible(folder.file("root"), true, 1);
    EXPECT_EQ(modeOf(root), fs::perms{0700});
    EXPECT_EQ(modeOf(root / "file"), fs::perms{0640});
    EXPECT_EQ(modeOf(root / "sub/deep"), fs::perms{0040});
    // The link inside root points here, and following it would have changed this mode.
    EXPECT_EQ(modeOf(folder.path() / "outside"), fs::perms{0040});
}

TEST_F(Files, TheAccessTestLeavesNoTrace) {
    EXPECT_TRUE(testFolderAccess(folder.file()));
    EXPECT_EQ(entryCount(), 0);
    EXPECT_FALSE(testFolderAccess(folder.file("missing")));
    EXPECT_TRUE(checkSharedFolderAccess());
}

TEST(Paths, OutsideNamesStayInTheirFolder) {
    // "-" stands for no result. "a/../../lib/b" would end up inside /lib again, but leaves it on
    // the way and is refused in both modes. "~" and "..x" are ordinary names.
    constexpr struct {
        const char *name, *refusing, *resolving;
    } cases[] = {
        {"a//./b.wav", "/lib/a/b.wav", "/lib/a/b.wav"},
        {"~/..x", "/lib/~/..x", "/lib/~/..x"},
        {"", "/lib", "/lib"},
        {"a/../b", "-", "/lib/b"},
        {"a/../../lib/b", "-", "-"},
        {"..", "-", "-"},
        {"/etc/passwd", "-", "-"},
    };
    const auto join = [](const char* name, ParentSteps steps) {
        const auto child = childInside(juce::File("/lib"), name, steps);
        return child ? child->getFullPathName() : "-";
    };
    for (const auto& [name, refusing, resolving] : cases) {
        EXPECT_EQ(join(name, ParentSteps::refuse), refusing) << name;
        EXPECT_EQ(join(name, ParentSteps::resolve), resolving) << name;
    }
    // Without a base folder there is nothing to stay inside, so there is no result either.
    EXPECT_FALSE(childInside({}, "etc"));
}

TEST(Paths, FollowTheXdgVariablesWhenThoseAreAbsolute) {
    // Both variables must be set when the test starts, as a string can't be built from null. The
    // copies keep the values past the setenv calls.
    const std::string usual = std::getenv("XDG_DATA_HOME"), home = std::getenv("HOME");
    const juce::ScopeGuard restore{[&] { setenv("XDG_DATA_HOME", usual.c_str(), 1); }};

    EXPECT_EQ(Paths::productDataFolder(), juce::File(usual + "/Kivo/lumar"));
    // A relative value counts as unset, so the path falls back to .local/share under the home
    // folder.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Paths::defaultLibraryFolder(), juce::File(home + "/.local/share/Kivo/lumar-library"));
}

TEST(Paths, ContentFoldersAreEmptyUntilALibraryIsSet) {
    Paths::setLibraryFolder(juce::File("/lib"));
    EXPECT_EQ(Paths::folder(Paths::InLibrary::effectPresets), juce::File("/lib/FX Presets"));
    // The library folder is shared state, so clearing it also keeps "/lib" from reaching later
    // tests.
    Paths::setLibraryFolder({});
    EXPECT_EQ(Paths::folder(Paths::InLibrary::effectPresets), juce::File());
}

} // namespace
} // namespace Kivo
