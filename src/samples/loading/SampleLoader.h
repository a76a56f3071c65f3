/// From the name that a preset gives an oscillator to audio in memory. It reads files and waits for
/// its workers, so it is for any thread but the audio thread; it touches nothing of the engine.
///
///     User Samples/Name    a user's set:  <user folder>/User Samples/Name/Name.sample
///     Pack/&Name           a wavetable:   <library>/Samples/Pack/wav/&Name.wav
///     Pack/Name            audio files:   <library>/Samples/Pack/wav/Name/
///                          or else a bank: <library>/Samples/Pack/Name.lmr
#pragma once

#include "base/text/Text.h"
#include "samples/LoadJob.h"

#include <span>
#include <vector>

namespace Kivo {

/// What the oscillator's generator plays.
enum class SampleUse { multisample, wavetable };

struct SampleRequest {
    bool asksForTheSameAs(const SampleRequest& other) const {
        return use == other.use && equalsIgnoringCase(name, other.name);
    }

    int oscillator = 0; ///< for the log
    std::string name;
    SampleUse use = SampleUse::multisample;
};

/// One result for each request. They are decoded in parallel, and requests for one name (in any
/// letter case) share one copy. Failures are logged, and none of them stops the others.
std::vector<LoadedSample> loadSamples(std::span<const SampleRequest> requests,
                                      const LoadContext& context = {});

/// The same for one sample, on the calling thread.
LoadedSample loadSample(const SampleRequest& request, const LoadContext& context = {});

/// Whether the files that the request would decode are there, found as a load finds them; reads
/// and logs nothing. For checks over many presets that load none of their samples.
bool isSamplePresent(const SampleRequest& request);

} // namespace Kivo
