/*
 * Registers the records of presets and banks under their chunk ids and has the list write them to
 * a payload or fill them from one. Both directions share the registration code, so a changed id
 * changes what is written as well as what is found. For reading a preset, the retired and the
 * current ids are registered together, the payload is read once, and what the writer had left out
 * is emptied afterwards. `Section` puts the owner's prefix before an id, and `PresetList` decides
 * which records are worth writing.
 */
#include "presets/StateLists.h"

#include "base/codec/ChunkList.h"
#include "model/preset/Queries.h"
#include "presets/PartLists.h"
#include "presets/TextFields.h"
#include "presets/legacy/OldArpRecord.h"
#include "presets/legacy/OldBankProperties.h"

#include <fmt/format.h>

namespace Kivo {
namespace {

/// Registers records under the ids of one owner, such as "LAY3_". A list is made for a single read
/// or write, so a record that is not to be written is simply never registered.
class Section {
public:
    Section(MoraChunkList& chunks, std::string idPrefix)
        : list(chunks), prefix(std::move(idPrefix)) {}

    void add(std::string_view id, auto& record) const { list.addChunk(record, fullId(id)); }

    /// The index follows the id in decimal.
    void addEach(std::string_view id, auto& records) const {
        for (size_t i = 0; i < records.size(); ++i)
            add(fmt::format("{}{}", id, i), records[i]);
    }

    // Element 10 of "MOD2" in layer 0 is "LAY0_MOD2A" here; `addEach` would make it "LAY0_MOD210".
    // Stored presets depend on which of the two a record uses.
    void addEachInHex(std::string_view id, auto& records) const {
        for (size_t i = 0; i < records.size(); ++i)
            add(fmt::format("{}{:X}", id, i), records[i]);
    }

    // Slot 1 under the prefix "LAY3_" gives "LAY3_IFX1" for its properties and "LAY3_IFX1_0" for
    // the settings of type 0. The type's letter is used as it is, without the exception for 'N'
    // that `addInsertSlotChunks` makes for its own ids.
    void addInserts(FX_CHAIN_PRESET& chain) const {
        for (size_t slot = 0; slot < chain.inserts.size(); ++slot) {
            const auto id = fmt::format("IFX{}", slot);
            add(id, chain.inserts[slot].properties);
            for (const auto type : OSHelpers::FX::getAllInsertTypes())
                addInsertBlock(list, chain.inserts[slot], type,
                               fmt::format("{}{}_{}", prefix, id, insertTypeLetter(type)));
        }
    }

    /// Early versions of these records end before their name and choose by number. The name is
    /// emptied for them, which tells the upgrade to derive it from the number.
    template <typename Record>
    void addNamed(std::string_view id, Record& record, FixedText<16>& name) const {
        // `name` must be a member of `record`, since its distance from the record's start tells
        // whether the stored bytes reach it. With a name at byte 40, a stored chunk of 40 bytes
        // ends before it and clears it, while one of 41 bytes leaves it to be read.
        const auto nameOffset = bytesOf(name).data() - bytesOf(record).data();
        // The name is captured by reference because it is cleared during the read, long after this
        // method has returned. The result is true in both cases, so a short record is still read.
        const auto accept = [&name, nameOffset](ByteSpan stored) {
            if (std::ssize(stored) <= nameOffset)
                name.clear();
            return true;
        };
        list.add(accept, {}, mutableBytesOf(record), fullId(id));
    }

private:
    std::string fullId(std::string_view id) const { return prefix + std::string(id); }

    MoraChunkList& list;
    std::string prefix;
};

std::string layerPrefix(size_t layer) {
    return fmt::format("LAY{:X}_", layer);
}

// Reading has to register every record, since the payload alone decides which are there. Writing
// registers those that carry something, and the payload stays small.
enum class Purpose { reading, writing };

/// The records of the current format, in the order in which they are written.
class PresetList {
public:
    PresetList(MoraChunkList& chunks, OS_PRESET& preset, Purpose purpose)
        : list(chunks), image(preset), reading(purpose == Purpose::reading) {}

    // The order of these calls is the order of the chunks in the payload, so moving one changes
    // the bytes that the same sound gives.
    void addAll() const {
        const Section top(list, "");
        top.add("PRESET_ENDIA", image.endian);
        top.add("PRESET_VERSI", image.version);
        top.add("PRESET_PROP", image.properties);

        // When reading, this mask describes the image before the payload has filled it. That does
        // no harm, as `wanted` then lets every slot through.
        const auto used = OSHelpers::OSC::getUsedOscillatorMask(image);
        for (size_t slot = 0; slot < used.size(); ++slot)
            addOscillator(slot, used[slot]);
        for (size_t layer = 0; layer < image.layers.size(); ++layer)
            if (wanted(image.layers[layer].properties.enabled))
                addLayer(layer);
        for (size_t group = 0; group < image.fxGroups.size(); ++group)
            if (wanted(image.fxGroups[group].properties.enabled))
                addGroup(group);

        top.add("FILTER_MOD", image.filterMod);
        top.add("AMP_MOD", image.ampMod);
        top.add("VIBRATO", image.vibrato);
        top.add("PITCHBEND", image.pitchBend);
        top.add("PRESET_PORT", image.portamento);
        top.addEach("PRESET_MM", image.modSlots);
        top.addEach("PRESET_LFO", image.lfos);
        top.add("PRST_ARP_PAR", image.arp);
        addUnlessEmpty(top, "PRST_ARP_PAT", image.arpPattern);
        addUnlessEmpty(top, "PRESET_SEQ", image.sequence);
        top.addEach("MACRO", image.macros);
        top.add("KEYZONES", image.keyZones);
    }

private:
    bool wanted(bool worthWriting) const { return reading || worthWriting; }

    template <typename Record>
    void addUnlessEmpty(const Section& section, std::string_view id, Record& record) const {
        // Empty means equal to a freshly made record, so one changed field is enough to have it
        // written. A record left out here needs its absence handled after reading if the reset
        // image holds something else; `emptyWhatWasLeftOut` does that for the arpeggiator
        // patterns.
        if (wanted(record != Record{}))
            section.add(id, record);
    }

    void addOscillator(size_t slot, bool used) const {
        using enum OscillatorType;
        const auto type = image.oscillators[slot].type;
        const auto addIf = [&](bool worthWriting, std::string_view id, auto& records) {
            if (wanted(worthWriting))
                list.addChunk(records[slot], fmt::format("{}{:X}", id, slot));
        };

        // An FM oscillator sounds without a source name; the other types need one. The settings of
        // a type, below, depend on the type alone: an unused FM slot writes "OSC_FM" but neither
        // "OSC" nor "OSC_NAME".
        const bool sounds = used && (type == fm || !image.oscillatorNames[slot].source().empty());
        addIf(sounds, "OSC", image.oscillators);
        addIf(sounds, "OSC_NAME", image.oscillatorNames);
        addIf(sounds, "OSC_MATRI", image.oscillatorMatrix);
        addIf(type == fm, "OSC_FM", image.fm);
        addIf(type == cloud, "OSC_CLD", image.cloud);
        addIf(type == retro, "OSC_RET", image.retro);
        addIf(type == grain, "OSC_GRN", image.grain);
    }

    void addLayer(size_t index) const {
        auto& layer = image.layers[index];
        const Section section(list, layerPrefix(index));
        section.add("PROP", layer.properties);
        section.add("SRCS", layer.sources);
        section.add("FLT_RT", layer.filterRouting);
        section.add("FILTER", layer.filters[0]);
        section.add("FILTER2", layer.filters[1]);
        section.add("AMP", layer.amp);
        section.add("PORT", layer.portamento);
        section.add("KEYZ", layer.legacyKeyRange);
        section.add("KEYZN", layer.keyZone);
        section.add("ARP4", layer.arp);
        addUnlessEmpty(section, "ARPP4", layer.arpPattern);
        addUnlessEmpty(section, "SEQ", layer.sequence);
        section.addEach("LFO", layer.lfos);
        section.addEach("MODENV", layer.envelopes);
        section.addEach("MODSTP", layer.stepModulators);
        section.addEachInHex("MOD2", layer.modSlots);
        section.addEachInHex("FUNC", layer.functions);
        // This record lies in the image and not in the layer, so its id takes no layer prefix:
        // layer 10 has "FEATURE_MA". It is still written only along with an enabled layer.
        list.addChunk(image.featureMatrix[index], fmt::format("FEATURE_M{:X}", index));
    }

    void addGroup(size_t index) const {
        auto& group = image.fxGroups[index];
        auto& chain = group.chain;
        // Group 10 gets "FXGA_". With "TG" added below, this is the id that `tranceGateChunkId`
        // gives for the same group, so the two must change together.
        const Section section(list, fmt::format("FXG{:X}_", index));
        section.add("PROP", group.properties);
        section.addEach("EQ", chain.eq);
        section.addInserts(chain);
        section.add("TG", chain.tranceGate);
        section.add("DLY", chain.delay);
        section.add("FLT", chain.filter);
        section.add("REV", chain.reverb);
        section.add("BB", chain.boost);
        section.add("IMPUL", chain.impulse);
        section.add("GLTCH", chain.glitch);
        section.add("OTTER", chain.otter);
        section.add("ENVFL", chain.follower);
        section.add("DUCKR", chain.ducker);
        section.add("VINYL", chain.vinylizer);
        section.add("BBD", chain.bucketDelay);
        section.add("VOWEL", chain.vowelFilter);
        section.add("PART", chain.particle);
        section.add("FXPR", chain.properties);
        section.addEach("LFO", group.lfos);
        section.addEach("SLOT", group.modSlots);
    }

    MoraChunkList& list;
    OS_PRESET& image;
    const bool reading;
};

/// Before there were groups, each layer had effects of its own. They go to the group of its number.
void addRetiredLayerChunks(MoraChunkList& list, OS_PRESET& image, size_t index) {
    // The layer's index is used for the group as well, so there must be at least as many groups as
    // layers. "LAY3_EQ0" fills the first band of group 3.
    auto& chain = image.fxGroups[index].chain;
    const Section section(list, layerPrefix(index));
    section.addEach("EQ", chain.eq);
    section.addInserts(chain);
    section.add("TG", chain.tranceGate);
    section.addNamed("DLY", chain.delay, chain.delay.mode);
    section.addNamed("REV", chain.reverb, chain.reverb.model);
    section.add("BB", chain.boost);

    auto& layer = image.layers[index];
    // One old record fills both the settings and the pattern. Its id, such as "LAY3_ARP", differs
    // from the current "LAY3_ARP4" and "LAY3_ARPP4".
    legacy::addOldArpChunk(list, layer.arp, layer.arpPattern, layerPrefix(index) + "ARP");
}

/// Ids that are read but no longer written.
void addRetiredChunks(MoraChunkList& list, OS_PRESET& image) {
    for (size_t layer = 0; layer < image.layers.size(); ++layer)
        addRetiredLayerChunks(list, image, layer);

    auto& main = image.mainGroup().chain;
    const Section top(list, "");
    top.addNamed("MASTER_FLT", main.filter, main.filter.type);
    top.addNamed("MASTER_DLY", main.delay, main.delay.mode);
    top.addNamed("MASTER_REV", main.reverb, main.reverb.model);
    top.add("PRESET_TG", main.tranceGate);
    // Without a file name, the settings of every insert type are registered.
    for (int slot = 0; slot < numInsertSlots; ++slot)
        addInsertSlotChunks(list, main, slot);
    top.add("PRESET_IMPUL", main.impulse);
    top.add("PRESET_GLTCH", main.glitch);
    top.add("PRESET_OTTER", main.otter);
    top.add("PRESET_BB", main.boost);
    top.add("PRESET_FXPR", main.properties);
    top.addEach("OUTPUT_EQ", main.eq);
    top.add("PRESET_LIMIT", image.legacyLimiter);
    legacy::addOldArpChunk(list, image.arp, image.arpPattern, "PRESET_ARP");
}

/// The writer leaves out an empty pattern and an empty oscillator, where `resetPreset` has put
/// notes and a saw. Their absence has to be read as well.
void emptyWhatWasLeftOut(ByteSpan payload, OS_PRESET& image) {
    // Either id is enough to show that the payload brought the data: an early one has the single
    // old arpeggiator record in place of a separate pattern.
    const auto lacksBoth = [payload](std::string_view id, std::string_view otherId) {
        return !MoraChunkList::find(payload, id) && !MoraChunkList::find(payload, otherId);
    };

    // The writer stores both chunks for a first slot that sounds, so when both are missing it was
    // silent. Without this step the saw of the reset image would play in it.
    if (lacksBoth("OSC0", "OSC_NAME0"))
        image.oscillatorNames.front() = {};
    if (lacksBoth("PRST_ARP_PAT", "PRESET_ARP"))
        image.arpPattern = {};

    for (size_t index = 0; index < image.layers.size(); ++index) {
        auto& layer = image.layers[index];
        const auto prefix = layerPrefix(index);
        // A disabled layer is not written at all, so a missing pattern says nothing about it and
        // it keeps its notes from the reset. The flag must already be the stored one, which is why
        // this runs after the read.
        if (layer.properties.enabled && lacksBoth(prefix + "ARPP4", prefix + "ARP"))
            layer.arpPattern = {};
    }
}

MoraChunkList makeBankList(InstanceRecords& records) {
    MoraChunkList list;
    const Section bank(list, "BANK_");
    bank.add("UI", records.ui);
    bank.add("ARPSEQ", records.arpSeq);
    bank.add("ROUTE", records.routing);
    bank.add("LIB", records.librarian);
    bank.add("RLIB", records.retroLibrarian);
    bank.add("OVER", records.overview);
    bank.add("SND", records.sound);
    bank.add("MIDIL", records.midiLearn);
    // An unnamed tuning is left out when writing. `decodeState` clears the tuning before a bank is
    // read, so the missing chunk comes back as no tuning.
    list.addChunk([&records] { return !records.tuning.name.empty(); }, records.tuning,
                  "BANK_TUNING");
    bank.add("SCALE", records.scale);
    bank.add("IMPORT", records.importOptions);
    bank.add("HOSTPAR", records.hostParams);
    return list;
}

} // namespace

// A list holds its records as mutable because it can also read; writing changes none of them.

void writePresetList(const OS_PRESET& image, ByteWriter& payload) {
    MoraChunkList list;
    PresetList(list, const_cast<OS_PRESET&>(image), Purpose::writing).addAll();
    list.write(payload);
}

void writeBankList(const InstanceRecords& records, ByteWriter& payload) {
    makeBankList(const_cast<InstanceRecords&>(records)).write(payload);
}

// Retired ids are read first, so that the current id wins when a payload holds both.

void readPresetList(ByteSpan payload, OS_PRESET& image) {
    MoraChunkList list;
    addRetiredChunks(list, image);
    PresetList(list, image, Purpose::reading).addAll();
    // Up to here the records were only registered; this one pass fills them.
    list.read(payload);

    emptyWhatWasLeftOut(payload, image);
    // Texts arrive as raw bytes within their records, so this has to follow the read.
    terminateTexts(image);
}

void readBankList(ByteSpan payload, InstanceRecords& records, uint32_t readVersion) {
    // The old record is converted before the list is read, so that a current chunk in the same
    // payload overwrites what came from it.
    if (const auto stored = MoraChunkList::find(payload, "BANK_PROP"))
        legacy::convertLegacyBankProperties(*stored, records, readVersion);
    makeBankList(records).read(payload);
    terminateTexts(records);
}

} // namespace Kivo
