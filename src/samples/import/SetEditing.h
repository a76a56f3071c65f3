/// The edits of a user's sample set that must keep its rules: zones inside their audio, key
/// ranges split, the selection on a zone that exists; and the checks before an export. For the
/// message thread, on the editor's set.
#pragma once

#include "samples/sets/SampleSettings.h"

#include <juce_core/juce_core.h>

namespace OSHelpers::Samples {

/// The last zone takes the place of the removed one; the variation is sorted again and the
/// selection stays on its zone, or on a zone when its own was removed. An index that is not a zone
/// of the variation changes nothing.
void removeZone(SAMPLE_SETTINGS& settings, int variation, int zone);

/// The longest crossfade that the zone allows: what lies before its loop and in it, and at most two
/// seconds of its file.
int getMaxCrossfade(const SAMPLE_PRESET& zone, int sampleRate);

/// Brings an edited zone inside audio of this length: 0 <= start <= loop start < end <= length,
/// and a crossfade that it allows. What every edit of a zone's positions ends in.
void keepInsideAudio(SAMPLE_PRESET& zone, int numFrames, int sampleRate);

struct ExportCheck {
    bool duplicateRoots = false; ///< two switched-on zones of a variation on one root key
    uint32_t duplicateCount = 0;
    bool tooManyZones = false; ///< a variation holds more than a bank can
};

/// Of one variation, or of all for -1.
ExportCheck checkForExport(const SAMPLE_SETTINGS& settings, int variation);

/// The audio files in the set's folder, of any format that sets read, in any letter case; sorted
/// by path without regard to case.
juce::Array<juce::File> getAudioFileNames(const juce::File& setFile);

} // namespace OSHelpers::Samples
