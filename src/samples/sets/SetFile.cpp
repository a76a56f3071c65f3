/*
 * Turns a set's records into a sealed payload and back. Both directions go through `listChunks`,
 * so writing and reading share one table of chunk names. Loading caps the file's size, unseals,
 * validates and only then fills a fresh set, which is limited to its ranges before anyone sees it.
 */
#include "samples/sets/SetFile.h"

#include "base/codec/ChunkList.h"
#include "base/codec/SealedPayload.h"
#include "base/files/Files.h"
#include "samples/ContentPacks.h"

#include <fmt/format.h>

namespace Kivo {
namespace {

/// Every chunk is always written, so no payload is larger.
constexpr size_t payloadSize = 1'180'400;
constexpr size_t maxFileSize = 2 * payloadSize;

// The chunks refer to the records in `settings`, which must outlive the list: reading into the
// list fills them. The names are the file format, so zone 3 of variation 0 has to stay "V0SAMP3".
MoraChunkList listChunks(SAMPLE_SETTINGS& settings) {
    MoraChunkList chunks;
    chunks.addChunk(settings.prop, "PROP");
    chunks.addChunk(settings.importOptions, "IMPORT");
    chunks.addChunk(settings.midiExport, "MIDI");
    for (int v = 0; auto& variation : settings.variations) {
        chunks.addChunk(variation.prop, fmt::format("VPROP{}", v));
        for (int z = 0; auto& zone : variation.zones)
            chunks.addChunk(zone, fmt::format("V{}SAMP{}", v, z++));
        ++v;
    }
    return chunks;
}

} // namespace

juce::String sampleNameOfSet(const juce::File& file) {
    return juce::String(userSamplesName) + "/" + file.getFileNameWithoutExtension();
}

Bytes encodeSampleSet(const SAMPLE_SETTINGS& settings, std::string_view setName) {
    // A list can also fill its records, so it gets a copy.
    const auto copy = std::make_unique<SAMPLE_SETTINGS>(settings);
    return sealPayload(sampleSetTag, sampleSetKey, setName, listChunks(*copy).toBytes());
}

Result<std::unique_ptr<SAMPLE_SETTINGS>> decodeSampleSet(ByteSpan bytes) {
    const auto payload = unsealPayload(sampleSetKey, bytes, payloadSize);
    if (!payload)
        return Error{payload.error()};
    if (!MoraChunkList::validate(*payload))
        return Error{"The data is no list of chunks"};

    auto settings = std::make_unique<SAMPLE_SETTINGS>();
    listChunks(*settings).read(*payload);
    // Set after the read, which would otherwise put the file's own version back.
    settings->prop.version = currentFormatVersion;
    // Comes last, so that it covers every value the file has supplied.
    limitToRanges(*settings);
    return settings;
}

Result<> writeSampleSet(const juce::File& file, const SAMPLE_SETTINGS& settings) {
    return writeFileSafely(file,
                           encodeSampleSet(settings, utf8View(file.getFileNameWithoutExtension())));
}

Result<std::unique_ptr<SAMPLE_SETTINGS>> readSampleSet(const juce::File& file) {
    const auto bytes = readFile(file, maxFileSize);
    if (!bytes)
        return Error{bytes.error()};
    // The decoder knows no path, so its errors get one here.
    auto settings = decodeSampleSet(*bytes);
    if (!settings)
        return Error{"Cannot read " + file.getFullPathName() + ": " + settings.error()};
    return settings;
}

} // namespace Kivo
