/*
 * Renders one sine into 16-bit frames and codes it once for each zone, so that the zones differ in
 * their keys alone.
 */
#include "SineBank.h"

#include <cmath>

namespace Kivo::bench {

BankVariation sineZones(int zones, uint32_t frames, int firstKey, uint32_t contentVersion) {
    constexpr double amplitude = 12000.0;
    constexpr double radiansPerFrame = 0.05;
    constexpr int keysPerZone = 12;
    std::vector<int16_t> audio(frames);
    for (size_t i = 0; i < audio.size(); ++i)
        audio[i] = int16_t(std::lround(amplitude * std::sin(double(i) * radiansPerFrame)));
    BankVariation variation;
    for (int zone = 0; zone < zones; ++zone) {
        // With a first key of 36, zone 2 covers keys 60 to 71. The last zone's top key is firstKey
        // + 12 * zones - 1, which must not pass 127.
        const auto key = int8_t(firstKey + zone * keysPerZone);
        SampleRecord record{.header = {.sampleRate = 44100,
                                       .length = frames,
                                       .rootKey = key,
                                       .keyLow = key,
                                       .keyHigh = int8_t(key + keysPerZone - 1)}};
        variation.push_back(*codeSample(record, audio, audio, contentVersion));
    }
    return variation;
}

} // namespace Kivo::bench
