#include "base/files/Paths.h"

#include "base/product/Product.h"

#include <mutex>

namespace Kivo {
namespace {

constexpr const char* libraryFolderNames[] = {
    "NKS",         "Samples",    "Impulses",   "Presets",         "Skins",
    "Arp Presets", "TG Presets", "FX Presets", "MidiMap Presets",
};
static_assert(std::size(libraryFolderNames) == size_t(Paths::InLibrary::midiMaps) + 1);

constexpr const char* userFolderNames[] = {"User presets", "User Samples"};

/// The XDG rules ignore a variable that does not hold an absolute path.
juce::File folderInVariable(const char* variable) {
    const auto path = juce::SystemStats::getEnvironmentVariable(variable, {});
    return path.startsWithChar('/') ? juce::File(path) : juce::File();
}

juce::File xdgHome(const char* variable, const char* defaultBelowHome) {
    if (const auto folder = folderInVariable(variable); folder != juce::File())
        return folder;
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile(defaultBelowHome);
}

juce::File childOrEmpty(const juce::File& parent, const char* name) {
    return childInside(parent, name).value_or(juce::File());
}

struct ChosenFolders {
    std::mutex mutex;
    juce::File library, user;
};

ChosenFolders& chosen() {
    static ChosenFolders folders;
    return folders;
}

} // namespace

juce::File Paths::sharedDataFolder() {
    return xdgHome("XDG_DATA_HOME", ".local/share").getChildFile(Product::maker);
}

juce::File Paths::productDataFolder() {
    return sharedDataFolder().getChildFile(Product::family);
}

juce::File Paths::defaultLibraryFolder() {
    return sharedDataFolder().getChildFile(juce::String(Product::family) + "-library");
}

juce::File Paths::assetFolder() {
    return productDataFolder().getChildFile("Assets");
}

juce::File Paths::stateFolder() {
    return xdgHome("XDG_STATE_HOME", ".local/state")
        .getChildFile(Product::maker)
        .getChildFile(Product::name);
}

juce::File Paths::logFolder() {
    return stateFolder().getChildFile("log");
}

juce::File Paths::notificationFolder() {
    return childOrEmpty(folderInVariable("XDG_RUNTIME_DIR"), Product::maker);
}

juce::File Paths::libraryFolder() {
    const std::scoped_lock lock(chosen().mutex);
    return chosen().library;
}

juce::File Paths::userFolder() {
    const std::scoped_lock lock(chosen().mutex);
    return chosen().user;
}

void Paths::setLibraryFolder(const juce::File& folder) {
    const std::scoped_lock lock(chosen().mutex);
    chosen().library = folder;
}

void Paths::setUserFolder(const juce::File& folder) {
    const std::scoped_lock lock(chosen().mutex);
    chosen().user = folder;
}

juce::File Paths::folder(InLibrary which) {
    return childOrEmpty(libraryFolder(), libraryFolderNames[static_cast<size_t>(which)]);
}

juce::File Paths::folder(InUserFolder which) {
    return childOrEmpty(userFolder(), userFolderNames[static_cast<size_t>(which)]);
}

std::optional<juce::File> childInside(const juce::File& folder, const juce::String& name,
                                      ParentSteps parentSteps) {
    if (folder == juce::File() || name.startsWithChar('/'))
        return std::nullopt;

    juce::StringArray steps;
    for (const auto& step : juce::StringArray::fromTokens(name, "/", {})) {
        if (step == "..") {
            if (parentSteps == ParentSteps::refuse || steps.isEmpty())
                return std::nullopt;
            steps.remove(steps.size() - 1);
        } else if (step.isNotEmpty() && step != ".") {
            steps.add(step);
        }
    }
    return juce::File(juce::File::addTrailingSeparator(folder.getFullPathName()) +
                      steps.joinIntoString("/"));
}

juce::File withCaseOnDisk(const juce::File& file) {
    if (file == juce::File() || file.exists())
        return file;

    const auto name = file.getFileName();
    if (const auto parent = withCaseOnDisk(file.getParentDirectory()); parent.isDirectory())
        for (const auto& entry :
             juce::RangedDirectoryIterator(parent, false, "*", juce::File::findFilesAndDirectories))
            if (entry.getFile().getFileName().equalsIgnoreCase(name))
                return entry.getFile();
    return file;
}

juce::File fileAtAbsolutePath(const juce::String& path) {
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

} // namespace Kivo
