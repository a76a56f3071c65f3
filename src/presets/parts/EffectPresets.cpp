/*
 * Reads and writes files for a single effect and for a whole rack. One builder for each kind lists
 * the records with their chunk ids, and the same list serves both directions, so a chunk added
 * there is written and read alike. Decoding opens the file, fills a separate group through the
 * list, upgrades old values, repairs the result and only then copies it to the caller. Any error
 * returns before that copy.
 */
#include "presets/parts/EffectPresets.h"

#include "presets/PartLists.h"
#include "presets/TextFields.h"
#include "presets/parts/PartFormats.h"
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/RecordRepairs.h"

#include <fmt/format.h>

#include <memory>

namespace OSHelpers::FX {
namespace {

using namespace Kivo;

constexpr int32_t version5 = 0x50000;

/// The ids of the units that have one record each, as the main effects store them.
constexpr std::pair<FXId, std::string_view> unitChunkIds[] = {
    {FXId::tranceGate, "PRESET_TG"},     {FXId::filter, "MASTER_FLT"},
    {FXId::delay, "MASTER_DLY"},         {FXId::reverb, "MASTER_REV"},
    {FXId::impulse, "PRESET_IMPUL"},     {FXId::glitch, "PRESET_GLTCH"},
    {FXId::otter, "PRESET_OTTER"},       {FXId::boost, "PRESET_BB"},
    {FXId::follower, "PRESET_ENVFL"},    {FXId::ducker, "PRESET_DUCKR"},
    {FXId::vinylizer, "PRESET_VINYL"},   {FXId::bucketDelay, "PRESET_BBD"},
    {FXId::vowelFilter, "PRESET_VOWEL"}, {FXId::particle, "PRESET_PART"},
};

// The list refers to the record itself rather than to a copy, since `read` fills the group through
// it. The chain must therefore outlive the list. An id missing from the table adds nothing.
void addUnitChunk(MoraChunkList& list, FX_CHAIN_PRESET& chain, FXId id) {
    for (const auto& [unit, chunkId] : unitChunkIds) {
        if (unit == id) {
            const auto record = getPresetDataAndSize(chain, id);
            list.add({}, {}, {reinterpret_cast<uint8_t*>(record.data()), record.size()}, chunkId);
        }
    }
}

void addEqBand(MoraChunkList& list, FX_CHAIN_PRESET& chain, int band) {
    list.addChunk(chain.eq[size_t(band)], fmt::format("OUTPUT_EQ{}", band));
}

/// Where a file's index-free ids get their index back: the slot or band, or none.
int targetIndexOf(FXId id) {
    // The result is negative when the effect is neither an insert slot nor a band, and the caller
    // then leaves the ids as stored.
    if (const auto slot = getInsertIndex(id); slot >= 0)
        return slot;
    return getEqBandIndex(id);
}

/// Makes any bytes that a file brought safe to play.
void repairLoadedGroup(FX_GROUP_PRESET& group) {
    // Texts come first, so that each ends within its field before anything else looks at the
    // chain.
    terminateTexts(group);
    repairEffectChain(group.chain);
}

} // namespace

// Adds the records of one effect only. The same call with the same id must build the list for
// writing and for reading, or the ids would not match.
void buildFXChunkList(MoraChunkList& list, FX_GROUP_PRESET& group, FXId id,
                      std::string_view fileName) {
    auto& chain = group.chain;
    if (const auto slot = getInsertIndex(id); slot >= 0)
        addInsertSlotChunks(list, chain, slot, fileName);
    else if (const auto band = getEqBandIndex(id); band >= 0)
        addEqBand(list, chain, band);
    else
        addUnitChunk(list, chain, id);
}

void buildRackChunkList(MoraChunkList& list, FX_GROUP_PRESET& group) {
    auto& chain = group.chain;
    addInsertSlotChunks(list, chain, 0);
    addInsertSlotChunks(list, chain, 1);
    for (const auto id : {FXId::tranceGate, FXId::filter})
        addUnitChunk(list, chain, id);
    for (int band = 0; band < numEqBands; ++band)
        addEqBand(list, chain, band);
    for (const auto id : {FXId::delay, FXId::reverb, FXId::impulse})
        addUnitChunk(list, chain, id);
    // Slots 0 and 1 were added at the top, so this loop starts at 2.
    for (int slot = 2; slot < numInsertSlots; ++slot)
        addInsertSlotChunks(list, chain, slot);
    for (const auto id : {FXId::glitch, FXId::otter, FXId::follower, FXId::ducker, FXId::vinylizer,
                          FXId::bucketDelay, FXId::vowelFilter, FXId::boost, FXId::particle})
        addUnitChunk(list, chain, id);
    list.addChunk(chain.properties, "PRESET_FXPR");
    list.addChunk(group.properties, "FXG_PROP");
    for (size_t lfo = 0; lfo < group.lfos.size(); ++lfo)
        list.addChunk(group.lfos[lfo], fmt::format("FXG_LFO{}", lfo));
    for (size_t slot = 0; slot < group.modSlots.size(); ++slot)
        list.addChunk(group.modSlots[slot], fmt::format("FXG_SLOT{}", slot));
}

Bytes encodeFXPreset(const FX_GROUP_PRESET& group, FXId id, std::string_view fileName) {
    MoraChunkList list;
    buildFXChunkList(list, const_cast<FX_GROUP_PRESET&>(group), id, fileName);
    // The index is taken out of the ids on writing, so an effect saved from one slot can be loaded
    // into another.
    return sealChunkList(list, currentPartFormat(PartKind::effect), removeIndexFromFXChunkName);
}

Bytes encodeRackPreset(const FX_GROUP_PRESET& group) {
    MoraChunkList list;
    buildRackChunkList(list, const_cast<FX_GROUP_PRESET&>(group));
    return sealChunkList(list, currentPartFormat(PartKind::rack));
}

Result<> decodeFXPreset(ByteSpan file, FX_GROUP_PRESET& group, FXId id, std::string_view fileName) {
    const auto* format = findPartFormat(file, PartKind::effect);
    if (!format)
        return Error{"fx_unknown_format"};
    auto chunks = openChunkList(file, *format);
    if (!chunks)
        return Error{"fx_unknown_format"};

    // Gives the ids the index of the place being loaded into. A band saved from `OUTPUT_EQ2` and
    // loaded into band 0 has to be found as `OUTPUT_EQ0`.
    if (const auto index = targetIndexOf(id); index >= 0)
        MoraChunkList::renameChunks(*chunks, [index](std::string_view stored) {
            return addIndexToFXChunkName(stored, index);
        });

    // Starts from the caller's group, because the file replaces one effect and the others must
    // survive the final copy.
    const auto loaded = std::make_unique<FX_GROUP_PRESET>(group);
    MoraChunkList list;
    buildFXChunkList(list, *loaded, id, fileName);
    list.read(*chunks);
    // Runs between reading and repairing: it needs the values as stored, and the repair should see
    // them on the current scale.
    upgradeFXRecord(format->version, id, *loaded);
    repairLoadedGroup(*loaded);
    group = *loaded;
    return {};
}

Result<> decodeRackPreset(ByteSpan file, FX_GROUP_PRESET& group, std::string_view fileName) {
    const auto* format = findPartFormat(file, PartKind::rack);
    if (!format)
        return Error{"fx_unknown_format"};
    const auto chunks = openChunkList(file, *format);
    if (!chunks)
        return Error{"fx_unknown_format"};

    // Starts from defaults and not from the caller's group, so a rack replaces everything and a
    // chunk that the file lacks leaves no trace of the old rack.
    const auto loaded = std::make_unique<FX_GROUP_PRESET>();
    resetFXGroupRecord(*loaded);
    MoraChunkList list;
    buildRackChunkList(list, *loaded);
    list.read(*chunks);

    // Every insert slot is converted, whether it is on or not: a slot switched on later must not
    // play settings of the old scale.
    for (const auto id : getAllFXIds())
        if (isInsert(id) || isEnabled(loaded->chain, id))
            upgradeFXRecord(format->version, id, *loaded);

    // Comes after the read, which fills `chain.properties` and would overwrite the name.
    loaded->chain.properties.rackName.assign(fileName);
    repairLoadedGroup(*loaded);
    group = *loaded;
    return {};
}

// Changes nothing from version 5 on. It sets no mark on the record, and the version is the file's,
// so it should run once per effect and load.
void upgradeFXRecord(int32_t version, FXId id, FX_GROUP_PRESET& group) {
    if (version >= version5)
        return;

    auto& chain = group.chain;
    if (const auto slot = getInsertIndex(id); slot >= 0) {
        // Applies to the limiter settings of the slot whatever effect is selected there, so they
        // are right when the user switches to it later.
        upgradeLimiter(chain.inserts[size_t(slot)].limiter);
    } else if (id == FXId::delay) {
        upgradeDelayTime(chain.delay);
    } else if (id == FXId::otter) {
        upgradeOtter(chain.otter);
        restoreGlitchGrid(chain.glitch);
    }
}

void resetFXGroupRecord(FX_GROUP_PRESET& group) {
    group = FX_GROUP_PRESET{};
}

} // namespace OSHelpers::FX
