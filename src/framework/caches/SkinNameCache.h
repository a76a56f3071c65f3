/// The names of the installed skins. Safe on any thread but the audio thread.
#pragma once

#include "framework/caches/FilenameCache.h"

namespace Kivo {

/// A skin is an archive, a JSON file or a folder that holds "skin.json". A scan only adds names:
/// clear() first to forget a deleted skin.
class SkinNameCache : public FilenameCache {
public:
    SkinNameCache() : FilenameCache("skins", ".zip;.json") {}

    void scan() override;

    /// Asks the disk, and so needs no scan first.
    bool hasSkin(const juce::String& skinName) const;
};

} // namespace Kivo
