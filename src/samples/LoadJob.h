/// What a decoder knows of the load that it serves, and the ways in which that load can end. For
/// the one thread that does the decoding.
#pragma once

#include "samples/LoadedSample.h"

#include <atomic>
#include <functional>
#include <string>

namespace Kivo {

/// What the loaders need of the engine. Several jobs use one context at once; all of it is
/// optional.
struct LoadContext {
    std::function<bool()> shouldStop;
    /// Names the zones of the older banks, which store no names.
    std::function<juce::String(int note)> getNoteName;
    /// For the log.
    juce::String presetName;
    /// Grows by two for each sample: once when it is found and once when it is decoded.
    std::atomic<uint32_t>* progress = nullptr;
    /// Set when the load starts: how many samples it asks for, so that half the progress is done
    /// when it has grown by this much.
    std::atomic<uint32_t>* expected = nullptr;
};

struct LoadJob {
    bool shouldStop() const { return context.shouldStop && context.shouldStop(); }

    /// Logs `reason: Can't load "name"`.
    LoadedSample fail(LoadStatus status, const char* reason) const;

    // Each of these logs its line.
    LoadedSample missing() const;
    LoadedSample corrupt() const { return fail(LoadStatus::corrupt, "Corrupt"); }
    LoadedSample outOfMemory() const { return fail(LoadStatus::outOfMemory, "Out of memory"); }
    LoadedSample stopped() const;

    /// Runs a decoder, and turns a failed allocation into its status.
    template <typename Decode>
    LoadedSample guarded(Decode decode) const {
        try {
            return decode();
        } catch (const std::bad_alloc&) {
            return outOfMemory();
        }
    }

    std::string name; ///< the top folder, "/" and the rest
    LoadContext context;
};

/// Makes the zones playable. Throws `std::bad_alloc`.
LoadedSample makeMultisample(std::vector<Multisample::Variation> variations);

/// Cuts audio into as many frames as it holds; corrupt when that makes no table, out of memory
/// beyond `WavetablePreset::maxFrames`. Throws `std::bad_alloc`.
LoadedSample makeWavetable(std::span<const float> audio, int64_t frameSize, const LoadJob& job);

} // namespace Kivo
