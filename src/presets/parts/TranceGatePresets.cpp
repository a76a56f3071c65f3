/*
 * Stores a gate as a one-part chunk list behind a tag, and reads back tagged files as well as the
 * untagged 16-byte record. Either way the result is built in a local gate, repaired and named, and
 * copied to the caller's record as the last step.
 */
#include "presets/parts/TranceGatePresets.h"

#include "base/codec/ByteReader.h"
#include "presets/PartLists.h"
#include "presets/parts/PartFormats.h"
#include "presets/upgrade/RecordRepairs.h"

#include <array>

namespace OSHelpers::Trancegate {
namespace {

using namespace Kivo;

/// The gate of the earliest versions, which a file held with no tag at all.
struct EarlyGateRecord {
    uint8_t enabled;
    uint8_t stereo;
    int8_t mix;
    int8_t speed;
    int8_t contour;
    uint8_t length; ///< in units of eight steps, less one
    int8_t width;
    uint8_t unused;
    std::array<std::array<uint8_t, TG_PRESET::maxSteps / 8>, 2> stepBits;
};
// Eight single bytes and two rows of four bytes for 32 steps. decodePreset knows this record by
// its size alone, so the size must not change.
static_assert(isStoredAs<EarlyGateRecord>(16));

constexpr int stepsPerLengthUnit = 8;

TG_PRESET convertEarlyRecord(ByteSpan file) {
    const auto early = ByteReader(file).read<EarlyGateRecord>();
    TG_PRESET gate;
    gate.enabled = early.enabled;
    gate.stereo = early.stereo;
    gate.mix = early.mix;
    gate.speed = early.speed;
    gate.contour = early.contour;
    // A stored 0 becomes 8 steps, and a stored 3 becomes 3 * 8 + 8 = 32.
    gate.length = static_cast<int8_t>(early.length * stepsPerLengthUnit + stepsPerLengthUnit);
    gate.width = early.width;
    gate.stepBits = early.stepBits;
    return gate;
}

Result<TG_PRESET> readTaggedFile(ByteSpan file, const PartFormat& format, int group) {
    if (format.coding == ListCoding::refused)
        return Error{"tg_old_format"};
    auto chunks = openChunkList(file, format);
    if (!chunks)
        return Error{"tg_unknown_format"};

    // A gate saved from any group loads into any other.
    TG_PRESET gate;
    const auto list = makeTranceGatePartList(gate, group);
    // The file carries the id of the group it was saved from. Without the new id, the list made
    // for the target group would not find its chunk.
    const std::string targetId[] = {tranceGateChunkId(group)};
    renameChunksInOrder(*chunks, targetId);
    list.read(*chunks);
    return gate;
}

} // namespace

Bytes encodePreset(const TG_PRESET& gate, int group) {
    const auto list = makeTranceGatePartList(const_cast<TG_PRESET&>(gate), group);
    return sealChunkList(list, currentPartFormat(PartKind::tranceGate));
}

Result<> decodePreset(ByteSpan file, TG_PRESET& gate, int group, std::string_view fileName) {
    // Starts as a failure, so a file with neither a known tag nor the early size ends with this
    // key.
    Result<TG_PRESET> loaded = Error{"tg_unknown_format"};
    if (const auto* format = findPartFormat(file, PartKind::tranceGate))
        loaded = readTaggedFile(file, *format, group);
    else if (file.size() == sizeof(EarlyGateRecord))
        loaded = convertEarlyRecord(file);
    if (!loaded)
        return Error{loaded.error()};

    repairTrancegatePreset(*loaded);
    loaded->name.assign(fileName);
    gate = *loaded;
    return {};
}

} // namespace OSHelpers::Trancegate
