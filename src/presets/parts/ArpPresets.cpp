/*
 * Reads and writes arpeggiator files. Writing seals the part list of one layer in the current
 * format. Reading first looks for a known format tag and otherwise accepts a file of exactly the
 * size of the earliest record. Both ways fill a private copy of the records, which is then
 * repaired, named after the file and copied back, so a failed read leaves the caller's records as
 * they were.
 */
#include "presets/parts/ArpPresets.h"

#include "base/codec/ByteReader.h"
#include "presets/PartLists.h"
#include "presets/parts/PartFormats.h"
#include "presets/upgrade/RecordRepairs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace OSHelpers::Arp {
namespace {

using namespace Kivo;

/// What a version stored, in file order, and whether it left the settings to the old record.
struct Reading {
    int32_t version;
    std::vector<ArpChunk> chunks;
    bool startsFromScratch = false;
};

// The chunks must stand in the order in which the file has them, because `readTaggedFile` gives
// out ids by position. A version is matched exactly; one without a line here is refused.
const Reading readings[] = {
    {0x20000, {ArpChunk::oldRecord}, true},
    {0x20300, {ArpChunk::oldRecord}, true},
    {0x30000, {ArpChunk::oldRecord, ArpChunk::sequence}},
    {0x3000C, {ArpChunk::oldRecord, ArpChunk::sequence}},
    {0x40000, {ArpChunk::settings, ArpChunk::pattern, ArpChunk::sequence}},
};

/// The arpeggiator of the earliest versions, which a file held with no tag at all.
struct EarlyArpRecord {
    static constexpr int numSteps = 16;

    uint8_t enabled;
    ArpMode mode;
    int8_t speed;
    int8_t extraOctaves;
    int8_t gate;
    int8_t length; ///< steps
    Reserved<2> unused;
    std::array<uint8_t, numSteps> notes; ///< see `convertEarlyStep`
    std::array<int8_t, numSteps> velocities;
    int8_t strum;
    Reserved<3> unusedAtEnd;
};
static_assert(isStoredAs<EarlyArpRecord>(44));

/// An early file's settings lacked the reserved word that later ones give 2 by default.
constexpr uint8_t earlyReservedByte = 2;

// The top bit marks a note, the next three bits hold the octave and the low four the length code.
// For 0xB3 the octave bits are 3, which gives octave 1, and code 3 gives 32 units. Octaves thus
// run from -2 to 5.
void convertEarlyStep(uint8_t stored, int8_t velocity, ArpStep& step) {
    constexpr uint8_t notePresent = 0x80;
    constexpr uint8_t noteCodeBits = 0x0F;
    constexpr int octaveShift = 4;
    constexpr uint8_t octaveBits = 0x07;
    constexpr int lowestOctave = -2;
    // The note codes stood for step lengths, in units.
    constexpr std::array<uint16_t, 16> lengthOfCode{11, 16, 21, 32, 43,  48,  53,  64,
                                                    75, 80, 85, 96, 107, 112, 117, 128};
    if (stored & notePresent) {
        step.length = lengthOfCode[stored & noteCodeBits];
        step.octave = static_cast<int8_t>((stored >> octaveShift & octaveBits) + lowestOctave);
    }
    step.velocity = velocity;
}

// Zeroes the bytes instead of assigning `{}`, which would bring in any default member values.
void clearSettings(ARP_PRESET& arp) {
    std::ranges::fill(mutableBytesOf(arp), uint8_t{0});
}

void convertEarlyRecord(ByteSpan file, ArpRecords& records) {
    const auto early = ByteReader(file).read<EarlyArpRecord>();
    auto& arp = records.arp;
    clearSettings(arp);
    records.sequence = SEQUENCE_PRESET{};
    arp.enabled = early.enabled;
    arp.mode = early.mode;
    arp.speed = early.speed;
    arp.extraOctaves = early.extraOctaves;
    arp.gate = early.gate;
    arp.strum = early.strum;
    // Has to follow the clearing above, which zeroes this byte too.
    arp.reserved[0] = earlyReservedByte;
    arp.length = early.length;
    for (size_t step = 0; step < early.notes.size(); ++step)
        convertEarlyStep(early.notes[step], early.velocities[step], records.pattern.steps[step]);
}

bool readTaggedFile(ByteSpan file, const PartFormat& format, ArpRecords& records, int layer) {
    const auto reading = std::ranges::find(readings, format.version, &Reading::version);
    auto chunks = openChunkList(file, format);
    if (reading == std::end(readings) || !chunks)
        return false;

    std::vector<std::string> ids;
    for (const auto chunk : reading->chunks)
        ids.push_back(arpChunkId(chunk, layer));
    // A file may come from another layer, whose ids differ. Renaming by position gives its chunks
    // the ids that the part list of this `layer` looks for.
    renameChunksInOrder(*chunks, ids);

    // The clearing has to come before the list is read, or it would wipe what the file brought.
    if (reading->startsFromScratch) {
        clearSettings(records.arp);
        records.sequence = SEQUENCE_PRESET{};
    }
    makeArpPartList(records.arp, records.pattern, records.sequence, layer).read(*chunks);
    return true;
}

} // namespace

Bytes encodePreset(const ArpRecords& records, int layer) {
    // The part list also serves reading and so takes mutable records. Sealing must not write
    // through it, since the caller's object may really be const.
    auto& stored = const_cast<ArpRecords&>(records);
    const auto list = makeArpPartList(stored.arp, stored.pattern, stored.sequence, layer);
    return sealChunkList(list, currentPartFormat(PartKind::arpeggiator));
}

Result<> decodePreset(ByteSpan file, ArpRecords& records, int layer, std::string_view fileName) {
    // Starts as a copy, so whatever the file does not set keeps the caller's value.
    const auto loaded = std::make_unique<ArpRecords>(records);
    bool read = false;
    if (const auto* format = findPartFormat(file, PartKind::arpeggiator))
        read = readTaggedFile(file, *format, *loaded, layer);
    else if (file.size() == sizeof(EarlyArpRecord)) {
        // Reached only when no tag was found, so a tagged file that happens to have 44 bytes is
        // not taken for an early one.
        convertEarlyRecord(file, *loaded);
        read = true;
    }
    if (!read)
        return Error{"arp_unknown_format"};

    repairArpPreset(loaded->arp);
    Kivo::sequences::keepInLimits(loaded->sequence);
    // Set after reading, so the file name replaces any name stored in the settings.
    loaded->arp.name.assign(fileName);
    records = *loaded;
    return {};
}

} // namespace OSHelpers::Arp
