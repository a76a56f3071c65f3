/// Turns a user's sample set into what an oscillator plays. Any thread but the audio thread.
#pragma once

#include "samples/LoadJob.h"
#include "samples/sets/SetAudio.h"
#include "samples/sets/SetFile.h"

#include <vector>

namespace Kivo {

/// The set in a file, as a multisample.
LoadedSample decodeUserSample(const juce::File& file, const LoadJob& job);

/// The first zone of the set in a file, as a wavetable whose frames are as long as the zone's loop.
LoadedSample decodeUserWavetable(const juce::File& file, const LoadJob& job);

/// The set's variations that it plays, in order: from the first to the last with a switched-on
/// zone. One between them without such a zone stays, empty, so that the variations keep their
/// numbers in what the oscillator plays and in an exported bank; the ones before the first go,
/// since a note takes its sound from the first variation.
std::vector<int> playedVariations(const SAMPLE_SETTINGS& settings);

} // namespace Kivo

namespace OSHelpers::Samples {

/// The zones that are switched on, with their crossfades rendered into the audio.
Kivo::LoadedSample loadUserSample(const SAMPLE_SETTINGS& settings, Kivo::SetAudio& audio,
                                  const Kivo::LoadJob& job);

/// The same for a set that is being edited, but without crossfades: the generators play the one of
/// the selected zone (`crossfadeOf`) as they go. The variations are those of `playedVariations`, so
/// one whose zones are all switched off or removed falls silent; only a zone that cannot be read
/// fails the set.
Kivo::LoadedSample loadEditedSample(const SAMPLE_SETTINGS& settings, Kivo::SetAudio& audio,
                                    const Kivo::LoadJob& job);

} // namespace OSHelpers::Samples
