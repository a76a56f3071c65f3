/// The names of the installed expansions: the folders in the library's sample folder. Safe on any
/// thread but the audio thread.
#pragma once

#include "base/SharedInstance.h"
#include "framework/caches/FilenameCache.h"

/// Not in the pool: the engine scans it at once, because loading a preset already needs it.
class ExpansionNameCache final : public Kivo::FilenameCache {
public:
    ExpansionNameCache() : FilenameCache("expansions") {}

    static auto getInstance() { return Kivo::sharedInstance<ExpansionNameCache>(); }

    /// Lists the folders afresh, in no particular order.
    void scan() override;
};
