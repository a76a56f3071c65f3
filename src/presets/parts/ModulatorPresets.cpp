/*
 * Turns step and envelope records into their raw bytes and back through one pair of templates.
 * Decoding lays the file over a default record and then limits the fields. An envelope passes
 * through its revision upgrade first, so the limits apply to the values which that step has
 * written.
 */
#include "presets/parts/ModulatorPresets.h"

#include "presets/upgrade/Conversions.h"

#include <algorithm>
#include <cstring>

namespace OSHelpers::Modulators {
namespace {

constexpr char unknownFormat[] = "fx_unknown_format";

template <typename Record>
Kivo::Bytes encodeRaw(const Record& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return Kivo::Bytes(bytes, bytes + sizeof(Record));
}

/// The record as the file holds it, over the default one.
template <typename Record>
Kivo::Result<Record> decodeRaw(Kivo::ByteSpan file) {
    if (file.empty())
        return Kivo::Error{unknownFormat};
    Record record;
    // With a record of 100 bytes, a file of 60 replaces the first 60 and leaves defaults in the
    // rest, while a file of 140 loses its last 40.
    std::memcpy(&record, file.data(), std::min(file.size(), sizeof(Record)));
    return record;
}

} // namespace

Kivo::Bytes encodeStepPreset(const STEPSEQUENCER_PRESET& step) {
    return encodeRaw(step);
}

Kivo::Bytes encodeEnvelopePreset(const MULTISTAGE_ENV_PRESET& envelope) {
    return encodeRaw(envelope);
}

Kivo::Result<STEPSEQUENCER_PRESET> decodeStepPreset(Kivo::ByteSpan file) {
    auto step = decodeRaw<STEPSEQUENCER_PRESET>(file);
    if (step)
        Kivo::modulators::keepInLimits(*step);
    return step;
}

Kivo::Result<MULTISTAGE_ENV_PRESET> decodeEnvelopePreset(Kivo::ByteSpan file) {
    auto envelope = decodeRaw<MULTISTAGE_ENV_PRESET>(file);
    if (envelope) {
        Kivo::upgradeEnvelopeRevision(*envelope);
        Kivo::modulators::keepInLimits(*envelope);
    }
    return envelope;
}

} // namespace OSHelpers::Modulators
