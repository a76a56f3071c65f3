#include "base/files/FolderAccess.h"

#include "base/files/Paths.h"

#include <unistd.h>

#include <filesystem>

namespace Kivo {
namespace {

namespace fs = std::filesystem;

constexpr int repairDepth = 10;

fs::perms ownerNeeds(fs::file_status status) {
    return fs::is_directory(status) ? fs::perms::owner_all
                                    : fs::perms::owner_read | fs::perms::owner_write;
}

bool ownerHasAccess(fs::file_status status) {
    return fs::exists(status) && (status.permissions() & ownerNeeds(status)) == ownerNeeds(status);
}

void grantOwnerAccess(const fs::path& path, int levelsBelow) {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    if (error || fs::is_symlink(status))
        return;
    if (!ownerHasAccess(status))
        fs::permissions(path, ownerNeeds(status),
                        fs::perm_options::add | fs::perm_options::nofollow, error);

    if (levelsBelow > 0 && fs::is_directory(status))
        for (fs::directory_iterator child(path, error), end; child != end; child.increment(error))
            grantOwnerAccess(child->path(), levelsBelow - 1);
}

} // namespace

int getAccessFlags(const juce::File& file) {
    constexpr std::pair<int, int> tests[] = {{F_OK, Access::exists},
                                             {X_OK, Access::execute},
                                             {W_OK, Access::write},
                                             {R_OK, Access::read}};
    int flags = 0;
    for (const auto& [mode, flag] : tests)
        if (::access(file.getFullPathName().toRawUTF8(), mode) == 0)
            flags |= flag;
    return flags;
}

bool isFullyAccessible(const juce::File& file) {
    std::error_code error;
    return ownerHasAccess(fs::status(file.getFullPathName().toStdString(), error));
}

void makeAccessible(const juce::File& file, bool recursive, int depth) {
    grantOwnerAccess(file.getFullPathName().toStdString(), recursive ? depth : 0);
}

bool testFolderAccess(const juce::File& folder) {
    if (!folder.isDirectory() || getAccessFlags(folder) != Access::all)
        return false;

    const juce::String number(juce::Random().nextInt());
    const auto trialFile = folder.getChildFile("fileTest" + number);
    const auto trialFolder = folder.getChildFile("folderTest" + number);
    const bool written = trialFile.appendText("test");
    return trialFile.deleteFile() && written && trialFolder.createDirectory().wasOk() &&
           trialFolder.deleteRecursively();
}

bool checkSharedFolderAccess() {
    const auto folder = Paths::sharedDataFolder();
    folder.createDirectory();
    if (!isFullyAccessible(folder))
        makeAccessible(folder, true, repairDepth);
    return testFolderAccess(folder);
}

} // namespace Kivo
