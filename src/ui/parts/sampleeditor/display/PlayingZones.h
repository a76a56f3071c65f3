/// Which zones of the open set the oscillator that plays it is sounding now, and where: read from
/// the engine's live read-out, for drawing playheads. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class SampleEditorEngine;

namespace UserSamples {

struct PlayingZone {
    int variation = -1, zone = -1;
    int position = 0; ///< frames into the zone's sound
};

/// Of the newest voice of the slot the set is bound to; empty when it is bound to none.
std::vector<PlayingZone> getPlayingZones(SampleEditorEngine& engine);

/// The audition's position first, while one runs, then the voices' positions on that file, as
/// frames of the file.
std::vector<int> getPlayPositions(SampleEditorEngine& engine, const std::vector<PlayingZone>& zones,
                                  const juce::String& fileName);

} // namespace UserSamples
