/// The process's lists of samples, impulses, part presets and skins, pointed at their folders and
/// kept up to date. Made with the first instance; used on the message thread.
#pragma once

#include "base/files/FolderWatcher.h"
#include "framework/caches/ExpansionNameCache.h"
#include "framework/caches/FilenameCachePool.h"
#include "framework/caches/NameCaches.h"
#include "framework/caches/SampleNameCache.h"
#include "library/catalogue/PresetNameCache.h"

#include <memory>

namespace Kivo {

struct ContentCaches {
    /// Gives each list its folder in the library and registers it with the pool. Only the
    /// expansions are scanned now; the rest waits for an editor, so that a host's plug-in scan
    /// stays quick.
    void setupContentFolders(FilenameCachePool& pool) const;

    /// Adds the user's own folders to the lists that have one.
    void addUserFolders() const;

    const std::shared_ptr<ExpansionNameCache> expansions = ExpansionNameCache::getInstance();
    const std::shared_ptr<ImpulseNameCache> impulses = ImpulseNameCache::getInstance();
    const std::shared_ptr<ArpNameCache> arps = ArpNameCache::getInstance();
    const std::shared_ptr<TgNameCache> tranceGates = TgNameCache::getInstance();
    const std::shared_ptr<FXRackNameCache> racks = FXRackNameCache::getInstance();
    const std::shared_ptr<MidiMapNameCache> midiMaps = MidiMapNameCache::getShared();
    const std::shared_ptr<FXNameCache> effects = FXNameCache::getInstance();
    const std::shared_ptr<SkinNameCacheMain> mainSkins = SkinNameCacheMain::getInstance();
    const std::shared_ptr<SkinNameCacheRetro> retroSkins = SkinNameCacheRetro::getInstance();
    const std::shared_ptr<SampleNameCache> samples = SampleNameCache::getInstance();
};

} // namespace Kivo

/// Reads a list again when one of its files has changed on disk.
class FileChangeHandler final : private Kivo::FolderWatcher::Listener {
public:
    FileChangeHandler(Kivo::FolderWatcher& watcher, const Kivo::ContentCaches& caches,
                      Kivo::PresetNameCache& catalogue);
    ~FileChangeHandler() override { watcher.removeListener(this); }

private:
    void fileChanged(const juce::File& file) override;

    Kivo::FolderWatcher& watcher;
    const Kivo::ContentCaches& caches;
    Kivo::PresetNameCache& catalogue;
};
