/// The process-wide lists of small content files, one type each so that each has a shared instance.
/// The engine gives them their folders and registers them with the pool.
#pragma once

#include "base/SharedInstance.h"
#include "framework/caches/FilenameCache.h"
#include "framework/caches/SkinNameCache.h"

namespace Kivo {

struct MidiMapNameCache final : FilenameCache {
    MidiMapNameCache() : FilenameCache("midiMaps", ".midimap") {}
    static auto getShared() { return sharedInstance<MidiMapNameCache>(); }
};

} // namespace Kivo

struct ImpulseNameCache final : Kivo::FilenameCache {
    ImpulseNameCache() : FilenameCache("impulses", ".imp") {}
    static auto getInstance() { return Kivo::sharedInstance<ImpulseNameCache>(); }
};

struct ArpNameCache final : Kivo::FilenameCache {
    ArpNameCache() : FilenameCache("arps", ".lap") {}
    static auto getInstance() { return Kivo::sharedInstance<ArpNameCache>(); }
};

struct TgNameCache final : Kivo::FilenameCache {
    TgNameCache() : FilenameCache("tgs", ".ltp") {}
    static auto getInstance() { return Kivo::sharedInstance<TgNameCache>(); }
};

struct FXRackNameCache final : Kivo::FilenameCache {
    FXRackNameCache() : FilenameCache("fxs", ".lfp") {}
    static auto getInstance() { return Kivo::sharedInstance<FXRackNameCache>(); }
};

/// Presets of single effects, step modulators and envelopes. The engine adds an extension for each
/// kind of effect slot.
struct FXNameCache final : Kivo::FilenameCache {
    FXNameCache() : FilenameCache("lfx", "*.lfx;*.step;*.env") {}
    static auto getInstance() { return Kivo::sharedInstance<FXNameCache>(); }
};

struct SkinNameCacheMain final : Kivo::SkinNameCache {
    static constexpr char folderName[] = "L5 Main"; ///< below the library's skins folder
    static auto getInstance() { return Kivo::sharedInstance<SkinNameCacheMain>(); }
};

struct SkinNameCacheRetro final : Kivo::SkinNameCache {
    static constexpr char folderName[] = "Z5 Izuzu"; ///< below the library's skins folder
    static auto getInstance() { return Kivo::sharedInstance<SkinNameCacheRetro>(); }
};
