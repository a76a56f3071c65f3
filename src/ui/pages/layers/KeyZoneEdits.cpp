/*
 * Changes key zones directly in the preset image, reading each stored count and note through a
 * clamp so that odd bytes cannot lead a loop or an index out of range. Zones fill the array from
 * the front, so adding and removing both work at its end.
 */
#include "ui/pages/layers/KeyZoneEdits.h"

#include <algorithm>
#include <bitset>

namespace Kivo::KeyZones {
namespace {

constexpr int numNotes = highestNote + 1;

int8_t stored(int note) {
    return static_cast<int8_t>(std::clamp(note, lowestNote, highestNote));
}

} // namespace

int zoneCount(const KEYZONE_PRESET& zones) {
    return std::clamp<int>(zones.count, 0, KEYZONE_PRESET::maxZones);
}

// A negative byte reads as 0.
int noteOf(int8_t note) {
    return std::clamp<int>(note, lowestNote, highestNote);
}

bool addKeyZone(KEYZONE_PRESET& zones) {
    const int count = zoneCount(zones);
    if (count >= maxEditedZones)
        return false;
    // Zones that are switched off count as well. One whose high note lies below its low note
    // covers nothing.
    std::bitset<numNotes> covered;
    for (int i = 0; i < count; ++i) {
        const auto& zone = zones.zones[size_t(i)];
        const int low = noteOf(zone.low);
        const int end = std::max(low, noteOf(zone.high) + 1);
        for (int note = low; note < end; ++note)
            covered.set(size_t(note));
    }
    zones.count = static_cast<int8_t>(count + 1);
    auto& added = zones.zones[size_t(count)];
    // With zones 0..59 and 72..127 the new one gets 60..71. With no zones at all it gets 0..127.
    if (!covered.all()) {
        int start = 0;
        while (covered.test(size_t(start)))
            ++start;
        int end = start;
        while (end < numNotes && !covered.test(size_t(end)))
            ++end;
        added.low = stored(start);
        added.high = stored(end - 1);
        return true;
    }
    // Every key is covered, so there is a zone before the new one: it gives up its upper half.
    auto& previous = zones.zones[size_t(count - 1)];
    const int low = noteOf(previous.low), high = noteOf(previous.high);
    // A last zone of 0..127 has its middle at 63: it keeps 0..63 and the new one gets 64..127. A
    // single key cannot be split, so 60..60 stays and the new zone is 61..61.
    const int middle = low + (high - low) / 2;
    added.low = stored(std::min(middle + 1, highestNote));
    added.high = stored(std::max(middle + 1, high));
    previous.high = stored(std::max(middle, low));
    return true;
}

std::vector<int> removeKeyZone(OS_PRESET& preset) {
    auto& zones = preset.keyZones;
    const int count = std::max(zoneCount(zones) - 1, 1);
    zones.count = static_cast<int8_t>(count);
    std::vector<int> moved;
    for (int layer = 0; layer < numLayers; ++layer) {
        auto& zone = preset.layers[size_t(layer)].keyZone;
        // Going from three zones to two, a layer on zone 2 moves to zone 1.
        if (zone >= count) {
            zone = static_cast<int8_t>(count - 1);
            moved.push_back(layer);
        }
    }
    return moved;
}

// With the high note at 60, a low edge dragged to 70 stops at 60, leaving one key.
void moveZoneEdge(KEYZONE_ZONE& zone, int note, bool isLowEdge) {
    const int clamped = std::clamp(note, lowestNote, highestNote);
    if (isLowEdge)
        zone.low = stored(std::min(noteOf(zone.high), clamped));
    else
        zone.high = stored(std::max(noteOf(zone.low), clamped));
}

bool isNoteChoosable(const KEYZONE_ZONE& zone, int note, bool isLow) {
    return isLow ? note <= noteOf(zone.high) : note >= noteOf(zone.low);
}

} // namespace Kivo::KeyZones
