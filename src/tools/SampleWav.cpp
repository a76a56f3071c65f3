/*
 * Builds the whole WAV file in memory and only then hands it to the file writer, so a zone that
 * cannot be encoded never touches the target. The chunk sizes are worked out from the constants
 * below before any sample is written, and nothing is patched afterwards. A field added to the
 * output therefore has to be added to these sizes too.
 */
#include "tools/SampleWav.h"

#include "base/codec/ByteWriter.h"
#include "base/files/Files.h"

namespace Kivo {
namespace {

constexpr uint32_t fmtChunkSize = 16;
constexpr uint16_t pcmFormat = 1;
constexpr uint16_t bitsPerSample = 16;
constexpr uint32_t bytesPerSample = bitsPerSample / 8;
constexpr uint32_t samplerChunkSize = 36; ///< without its loops
constexpr uint32_t loopRecordSize = 24;
// What follows the RIFF size field, without loop and samples: "WAVE", the two chunks with their
// 8-byte heads and the head of "data", 80 bytes in all.
constexpr uint32_t headerBytes = 4 + 8 + fmtChunkSize + 8 + samplerChunkSize + 8;
constexpr uint32_t nanosecondsPerSecond = 1'000'000'000;
constexpr uint32_t forwardLoop = 0;

constexpr const char* noteNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                     "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int notesPerOctave = 12;
constexpr int octaveOfKeyZero = -3;

} // namespace

int writtenRootKey(const Zone& zone) {
    return zone.rootKey < 0 ? fallbackRootKey : zone.rootKey;
}

// Key 58 leaves remainder 10 and quotient 4, which gives "A#" and 4 - 3 = 1, so "A#1". The key
// must not be negative, since the remainder indexes the table.
juce::String noteNameOf(int key) {
    return juce::String(noteNames[key % notesPerOctave]) +
           juce::String(key / notesPerOctave + octaveOfKeyZero);
}

Result<Bytes> encodeSampleWav(const Zone& zone) {
    if (zone.sampleRate <= 0)
        return Error{"The zone has no sample rate"};
    const auto channels = uint16_t(zone.numChannels());
    const auto frames = uint32_t(zone.length);
    const auto dataBytes = frames * channels * bytesPerSample;
    const bool looped = zone.looped;
    const auto rate = uint32_t(zone.sampleRate);

    ByteWriter file;
    file.writeText("RIFF", 4);
    file.write(uint32_t(headerBytes + (looped ? loopRecordSize : 0) + dataBytes));
    file.writeText("WAVE", 4);

    file.writeText("fmt ", 4);
    file.write(fmtChunkSize);
    file.write(pcmFormat);
    file.write(channels);
    file.write(rate);
    file.write(uint32_t(rate * channels * bytesPerSample));
    file.write(uint16_t(channels * bytesPerSample));
    file.write(bitsPerSample);

    file.writeText("smpl", 4);
    file.write(uint32_t(samplerChunkSize + (looped ? loopRecordSize : 0)));
    file.write(uint32_t{0}); // manufacturer
    file.write(uint32_t{0}); // product
    // The sample period, cut to whole nanoseconds: 44100 Hz gives 22675.
    file.write(uint32_t(nanosecondsPerSecond / rate));
    file.write(int32_t(writtenRootKey(zone)));
    file.write(uint32_t{0}); // pitch fraction
    file.write(uint32_t{0}); // SMPTE format
    file.write(uint32_t{0}); // SMPTE offset
    file.write(uint32_t(looped ? 1 : 0));
    file.write(uint32_t{0}); // sampler data
    if (looped) {
        file.write(uint32_t{0}); // cue point
        file.write(forwardLoop);
        file.write(uint32_t(zone.loopStart));
        // The loop's end is the last frame played, not the one after it: 1000 frames give 999.
        file.write(uint32_t(frames - 1));
        file.write(uint32_t{0}); // fraction
        file.write(uint32_t{0}); // play count: for ever
    }

    // 16-bit samples keep this chunk's size even, so it needs no pad byte.
    file.writeText("data", 4);
    file.write(dataBytes);
    const auto left = zone.channel(0), right = zone.channel(1);
    for (uint32_t frame = 0; frame < frames; ++frame) {
        file.write(left[frame]);
        if (channels == 2)
            file.write(right[frame]);
    }
    return file.take();
}

Result<> writeSampleWav(const juce::File& target, const Zone& zone) {
    const auto bytes = encodeSampleWav(zone);
    if (!bytes)
        return Error{bytes.error()};
    return writeFileSafely(target, *bytes);
}

} // namespace Kivo
