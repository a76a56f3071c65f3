/*
 * Lays out the 16-bit audio of zones and finds the zone that plays a key. A zone's memory holds
 * its channels one after the other, each with guard frames at both ends. The loader fills the
 * frames between them before the constructor of `Multisample` runs, since the guards are copies of
 * that audio. The same constructor numbers the zones and enters their addresses in the key maps,
 * so that a lookup needs no search.
 */
#include "dsp/generators/Multisample.h"

#include "base/system/HugePages.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace Kivo {
namespace {

/// A semitone of root key weighs as much as ten steps of velocity.
int distanceBetween(const ZoneInfo& a, const ZoneInfo& b) {
    // Root keys 60 and 62 with velocities 0..127 and 0..100 are 20 + 0 + 27 = 47 apart.
    constexpr int rootKeyWeight = 10;
    return rootKeyWeight * std::abs(a.rootKey - b.rootKey) +
           std::abs(a.velocityLow - b.velocityLow) + std::abs(a.velocityHigh - b.velocityHigh);
}

} // namespace

Zone::Zone(const ZoneInfo& info, Audio audio) : ZoneInfo(info), audio(std::move(audio)) {
    assert(isPlayable());
    // Comes before the test, which needs the final end: a default `loopEnd` of `maxLength` becomes
    // 1000 in a zone of 1000 frames.
    loopEnd = std::min(loopEnd, length);
    // Without a valid loop the whole sample takes its place, so `loopLength()` stays at least 1
    // and `writeGuards` can divide by it.
    if (loopStart < 0 || loopStart >= loopEnd) {
        looped = false;
        loopStart = 0;
        loopEnd = length;
    }
}

Zone::Audio Zone::allocate(size_t numSamples) {
    auto audio = std::make_unique_for_overwrite<int16_t[]>(numSamples);
    preferHugePages(audio.get(), numSamples * sizeof(int16_t));
    return audio;
}

std::vector<Zone> Zone::makeAll(std::span<const ZoneInfo> infos) {
    size_t numSamples = 0;
    for (const auto& info : infos)
        numSamples += samplesFor(info);
    const auto block = allocate(numSamples);

    std::vector<Zone> zones;
    for (int16_t* next = block.get(); const auto& info : infos) {
        // The pointer leads to this zone's samples but shares ownership of the whole block, which
        // lives until the last of its zones is gone.
        zones.push_back(Zone(info, Audio(block, next)));
        // A stereo zone of 100 frames takes 2 * (100 + 4) = 208 samples.
        next += samplesFor(info);
    }
    return zones;
}

void Zone::writeGuards() {
    for (int c = 0; c < numChannels(); ++c) {
        int16_t* frames = firstFrame(c);
        for (int i = 0; i < guardFrames; ++i) {
            // The remainder matters for a loop of one frame, which then fills both guards.
            const int intoLoop = i % loopLength();
            // With a loop of 10..20, frames 19 and 18 go before the start, and 10 and 11 after the
            // last frame.
            frames[-1 - i] = frames[looped ? loopEnd - 1 - intoLoop : 0];
            frames[length + i] = frames[looped ? loopStart + intoLoop : length - 1];
        }
    }
}

Multisample::Multisample(std::vector<Variation> newVariations)
    : variations(std::move(newVariations)), keyMaps(variations.size()) {
    for (size_t v = 0; v < variations.size(); ++v) {
        for (int index = 0; Zone & zone : variations[v]) {
            zone.variation = int(v);
            zone.index = index++;
            zone.writeGuards();
            const int highest = std::min(zone.keyHigh, numKeys - 1);
            // The map points into the vectors of `variations`, so these must not grow or be
            // reordered afterwards.
            for (int key = std::max(zone.keyLow, 0); key <= highest; ++key)
                keyMaps[v][size_t(key)] = &zone;
        }
    }
}

std::span<const Zone> Multisample::getZones(int variation) const {
    // A negative number turns into a huge one in the cast, so one test covers both ends.
    if (size_t(variation) >= variations.size())
        return {};
    return variations[size_t(variation)];
}

const Zone* Multisample::zoneForKey(int variation, int key) const {
    if (size_t(variation) >= keyMaps.size() || size_t(key) >= numKeys)
        return nullptr;
    return keyMaps[size_t(variation)][size_t(key)];
}

const Zone& Multisample::shifted(const Zone& zone, int offset) const {
    const auto zones = getZones(zone.variation);
    // From index 3 of 5 zones, an offset of 4 gives 7, which is held at 4.
    return zones[size_t(std::clamp(zone.index + offset, 0, int(zones.size()) - 1))];
}

const Zone* Multisample::nearestZone(const Zone& zone) const {
    const auto siblings = getZones(zone.variation);
    // Zones of two multisamples can have the same place, so the address decides.
    if (size_t(zone.index) < siblings.size() && &siblings[size_t(zone.index)] == &zone)
        return &zone;

    const Zone* nearest = nullptr;
    for (const Variation& variation : variations)
        for (const Zone& candidate : variation)
            if (!nearest || distanceBetween(candidate, zone) < distanceBetween(*nearest, zone))
                nearest = &candidate;
    return nearest;
}

size_t Multisample::getMemorySize() const {
    size_t bytes = 0;
    for (const Variation& variation : variations)
        for (const Zone& zone : variation)
            bytes += zone.getMemorySize();
    return bytes;
}

} // namespace Kivo
