/*
 * Gives the content lists their folders and refreshes some of them when files change on disk.
 * setupContentFolders() comes first and adds the library folders; addUserFolders() then sets the
 * user's folder behind them where a list has one. FileChangeHandler picks, from the path of a
 * changed file, the lists or tags to load again.
 */
#include "engine/services/ContentCaches.h"

#include "base/files/Paths.h"
#include "model/effects/EffectPresetNames.h"

namespace Kivo {
namespace {

using Paths::InLibrary;

/// Every kind of effect slot saves its presets under an extension made from its name.
juce::String effectPresetPatterns() {
    // Kinds of effect that share a suffix add one pattern between them. The patterns end up in one
    // string, separated by semicolons.
    juce::StringArray patterns{"*.lfx", "*.step", "*.env"};
    for (const auto id : OSHelpers::FX::getAllFXIds())
        patterns.addIfNotAlreadyThere("*." + OSHelpers::FX::getPresetSuffix(id));
    return patterns.joinIntoString(";");
}

void refresh(FilenameCache& cache) {
    cache.clear();
    cache.scan();
}

} // namespace

void ContentCaches::setupContentFolders(FilenameCachePool& pool) const {
    // createDirectory() makes missing parents as well, so without this check a library that is not
    // there would appear as a few empty folders.
    if (Paths::libraryFolder().isDirectory())
        for (const auto writable : {InLibrary::arpPresets, InLibrary::tranceGatePresets,
                                    InLibrary::effectPresets, InLibrary::midiMaps})
            Paths::folder(writable).createDirectory();

    expansions->addFolder(Paths::folder(InLibrary::samples));
    expansions->scan();

    const auto skins = Paths::folder(InLibrary::skins);
    const std::pair<std::shared_ptr<FilenameCache>, juce::File> lists[] = {
        {impulses, Paths::folder(InLibrary::impulses)},
        {arps, Paths::folder(InLibrary::arpPresets)},
        {tranceGates, Paths::folder(InLibrary::tranceGatePresets)},
        {racks, Paths::folder(InLibrary::effectPresets)},
        {midiMaps, Paths::folder(InLibrary::midiMaps)},
        {effects, Paths::folder(InLibrary::effectPresets)},
        {mainSkins, skins.getChildFile(SkinNameCacheMain::folderName)},
        {retroSkins, skins.getChildFile(SkinNameCacheRetro::folderName)},
        {samples, Paths::folder(InLibrary::samples)},
    };
    // Set before the pool receives the cache, so the pool does not meet it without these patterns.
    effects->setExtension(effectPresetPatterns());
    for (const auto& [cache, folder] : lists) {
        cache->addFolder(folder);
        pool.addCache(cache);
    }
}

void ContentCaches::addUserFolders() const {
    // Index 1 counts on the library folder being at 0, so setupContentFolders() has to run before
    // this.
    constexpr int userFolderIndex = 1;
    const std::shared_ptr<FilenameCache> lists[] = {arps, tranceGates, effects, racks, midiMaps};
    for (const auto& cache : lists)
        cache->setFolder(userFolderIndex, Paths::folder(Paths::InUserFolder::presets));
    samples->setFolder(userFolderIndex, Paths::folder(Paths::InUserFolder::samples));
}

} // namespace Kivo

using namespace Kivo;

FileChangeHandler::FileChangeHandler(FolderWatcher& watcher, const ContentCaches& caches,
                                     PresetNameCache& catalogue)
    : watcher(watcher), caches(caches), catalogue(catalogue) {
    // Comes last, because changes may be reported from here on and need the references set above.
    watcher.addListener(this);
}

void FileChangeHandler::fileChanged(const juce::File& file) {
    const auto effectFolder = Paths::folder(InLibrary::effectPresets).getFileName();
    if (file.getFullPathName().contains("/" + effectFolder + "/")) {
        refresh(*caches.effects);
    } else if (file.isAChildOf(Paths::folder(InLibrary::skins))) {
        // Both lists are refreshed, since the test only tells that the file is somewhere below
        // their common folder.
        refresh(*caches.mainSkins);
        refresh(*caches.retroSkins);
    } else if (const auto name = file.getFileName().toLowerCase(); name == TagFileNames::factory) {
        // The file's name is put in lower case before it is compared, so the constants have to be
        // lower case too. Files with other names are ignored here.
        catalogue.parseTags();
    } else if (name == TagFileNames::user) {
        catalogue.loadUserTags();
    }
}
