/*
 * Maps each unit number to its slot id and to its record inside a chain, through one table indexed
 * by `FXId`. The lookups by id check `isValid` before they index it, then call the entry's
 * function to find the record in the given chain. Name lookup goes the other way by scanning the
 * slot ids, while the mix query reads the unit fields directly.
 */
#include "model/effects/EffectUnits.h"

#include "base/text/Text.h"

namespace OSHelpers::FX {
namespace {

// A view into the chain that owns nothing: both members point into the caller's record and last
// only as long as it does.
struct UnitRecord {
    template <typename Record>
    UnitRecord(Record& record)
        : bytes(std::as_writable_bytes(std::span(&record, 1))), enabled(&record.enabled) {}
    // Inserts keep their enabled byte inside `properties`. For them this overload wins over the
    // equally good template, which expects `enabled` in the record itself.
    UnitRecord(INSERT_FX_PRESET& slot)
        : bytes(std::as_writable_bytes(std::span(&slot, 1))), enabled(&slot.properties.enabled) {}

    std::span<std::byte> bytes;
    uint8_t* enabled;
};

struct Unit {
    const char* slotId;
    // Takes the chain on each call, so one constant table serves every chain.
    UnitRecord (*recordIn)(FX_CHAIN_PRESET&);
};

// The member pointer is a template argument, so each unit gets a plain function whose address can
// stand in the table. The returned reference converts to a `UnitRecord`.
template <auto member>
UnitRecord record(FX_CHAIN_PRESET& chain) {
    return chain.*member;
}
// For units stored in arrays. The index counts within the array, not in `FXId`: insert3 is element
// 2 although its id is 11.
template <auto member, size_t index>
UnitRecord record(FX_CHAIN_PRESET& chain) {
    return (chain.*member)[index];
}

using Chain = FX_CHAIN_PRESET;

/// In the order of `FXId`.
constexpr std::array<Unit, numFXIds> units{{
    {"insert1", record<&Chain::inserts, 0>},
    {"insert2", record<&Chain::inserts, 1>},
    {"tg", record<&Chain::tranceGate>},
    {"filter", record<&Chain::filter>},
    {"eq1", record<&Chain::eq, 0>},
    {"eq2", record<&Chain::eq, 1>},
    {"eq3", record<&Chain::eq, 2>},
    {"eq4", record<&Chain::eq, 3>},
    {"delay", record<&Chain::delay>},
    {"reverb", record<&Chain::reverb>},
    {"impulse", record<&Chain::impulse>},
    {"insert3", record<&Chain::inserts, 2>},
    {"insert4", record<&Chain::inserts, 3>},
    {"insert5", record<&Chain::inserts, 4>},
    {"glitch", record<&Chain::glitch>},
    {"otter", record<&Chain::otter>},
    {"boost", record<&Chain::boost>},
    {"follower", record<&Chain::follower>},
    {"ducker", record<&Chain::ducker>},
    {"vinylizer", record<&Chain::vinylizer>},
    {"bucket delay", record<&Chain::bucketDelay>},
    {"vowel filter", record<&Chain::vowelFilter>},
    {"particle", record<&Chain::particle>},
}};

template <typename Record>
bool isFullyDry(const Record& unit) {
    // Both conditions must hold: dry 127 with wet 1 does not count as dry, nor does dry 126 with
    // wet 0.
    return unit.dry == 127 && unit.wet == 0;
}

} // namespace

const char* getSlotId(FXId id) {
    return isValid(id) ? units[size_t(id)].slotId : "";
}

std::optional<FXId> fxIdFromName(std::string_view name) {
    for (const auto id : getAllFXIds())
        if (Kivo::equalsIgnoringCase(name, getSlotId(id)))
            return id;
    return std::nullopt;
}

juce::String getDisplayName(const juce::String& slotIdOrTypeName) {
    // Title case could not turn "tg" into this name.
    if (slotIdOrTypeName == getSlotId(FXId::tranceGate))
        return "Trancegate";
    // Looks for lower-case "eq" anywhere in the text, so "eq2" is shown as "EQ2".
    if (slotIdOrTypeName.contains("eq"))
        return slotIdOrTypeName.toUpperCase();
    return Kivo::toTitleCase(slotIdOrTypeName.toStdString());
}

uint8_t* getPresetData(FX_CHAIN_PRESET& chain, FXId id) {
    return isValid(id) ? units[size_t(id)].recordIn(chain).enabled : nullptr;
}

bool isEnabled(const FX_CHAIN_PRESET& chain, FXId id) {
    // The table works on mutable chains only. The cast lets this query share it, and the byte is
    // only read.
    const auto* enabled = getPresetData(const_cast<FX_CHAIN_PRESET&>(chain), id);
    return enabled && *enabled != 0;
}

std::span<std::byte> getPresetDataAndSize(FX_CHAIN_PRESET& chain, FXId id) {
    return isValid(id) ? units[size_t(id)].recordIn(chain).bytes : std::span<std::byte>();
}

// Units with a single control count as dry at 0, those with separate levels go through
// `isFullyDry`. The ducker has no mix, so its depth takes that role.
MixParameter getMixParameter(const FX_GROUP_PRESET& group, FXId id) {
    const auto& chain = group.chain;
    switch (id) {
    case FXId::delay:
        return {.leftDry = chain.delay.mix == 0, .mix = "dlyMix"};
    case FXId::reverb:
        return {.leftDry = chain.reverb.mix == 0, .mix = "revMix"};
    case FXId::impulse:
        return {.leftDry = isFullyDry(chain.impulse), .dry = "impDry", .wet = "impWet"};
    case FXId::glitch:
        return {.leftDry = isFullyDry(chain.glitch), .dry = "glitchDry", .wet = "glitchWet"};
    case FXId::otter:
        return {.leftDry = isFullyDry(chain.otter), .dry = "otterDry", .wet = "otterWet"};
    case FXId::ducker:
        return {.leftDry = chain.ducker.depth == 0, .mix = "duckerDepth"};
    case FXId::vinylizer:
        return {.leftDry = chain.vinylizer.mix == 0, .mix = "vinMix"};
    case FXId::bucketDelay:
        return {.leftDry = chain.bucketDelay.mix == 0, .mix = "bbdMix"};
    case FXId::vowelFilter:
        return {.leftDry = chain.vowelFilter.mix == 0, .mix = "vowMix"};
    case FXId::particle:
        return {.leftDry = chain.particle.mix == 0, .mix = "prtMix"};
    // The other units, such as inserts and equaliser bands, report `leftDry` as false and no
    // control names.
    default:
        return {};
    }
}

} // namespace OSHelpers::FX
