/// The rules of the key-zone editor on the preset image alone: adding and removing a zone, moving
/// an edge, choosing a note, and the zone count and notes read within their bounds, however the
/// stored bytes came to be. The caller commits and refreshes. Any thread that may write the image.
#pragma once

#include "model/preset/Preset.h"

#include <vector>

namespace Kivo::KeyZones {

/// The most zones that the editor offers, of the record's room for sixteen.
inline constexpr int maxEditedZones = 8;
inline constexpr int lowestNote = 0, highestNote = 127;

/// The stored count read as 0..16, for every loop over the zones.
int zoneCount(const KEYZONE_PRESET& zones);
/// A stored note read as 0..127.
int noteOf(int8_t stored);

/// Takes the lowest run of keys that no zone covers, or, when all are covered, the upper half of
/// the last zone. Does nothing at `maxEditedZones` or more; true when it added one.
bool addKeyZone(KEYZONE_PRESET& zones);

/// Drops the last zone (never the only one) and moves the layers that used it to the new last
/// one. Returns the layers whose zone byte it changed.
std::vector<int> removeKeyZone(OS_PRESET& preset);

/// Moves one edge of a zone to the note, never past the other edge.
void moveZoneEdge(KEYZONE_ZONE& zone, int note, bool isLowEdge);

/// The notes that a zone's "lo" (or "hi") menu lets the user choose.
bool isNoteChoosable(const KEYZONE_ZONE& zone, int note, bool isLow);

} // namespace Kivo::KeyZones
