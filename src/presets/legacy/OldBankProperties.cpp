/*
 * Takes apart the single settings record of old banks and spreads it over the current instance
 * records. The stored bytes are laid over an `OldBankProperties` filled with defaults, and one
 * `convert` overload per target then copies the fields. The targets must hold their defaults
 * beforehand, because several overloads leave alone what the old record has no field for. For
 * versions from 1 to 2999 the librarian's selection is then rebuilt from two stored names.
 */
#include "presets/legacy/OldBankProperties.h"

#include "base/codec/Hashes.h"
#include "presets/legacy/EarlyRecords.h"

#include <fmt/format.h>

namespace Kivo::legacy {
namespace {

using ArpSeq = INSTANCE_UI_ARP_SEQ_PRESET;
using Routing = INSTANCE_UI_ROUTING_PRESET;
using Librarian = INSTANCE_LIBRARIAN_PRESET;

/// The fields mean what their namesakes in the current records mean.
struct OldBankProperties {
    // The initial values show through wherever a stored record ends early. Four of them are
    // replaced in `convertLegacyBankProperties` by what the target holds.
    int16_t masterTuning = 440;
    int16_t polyphony = defaultPolyphony;
    int8_t transpose = 0;
    int8_t velocityCurve = 0;
    OutputGain outputGain = OutputGain::unity;
    Reserved<1> reservedAfterGain{};
    ArpVelocitySource arpVelocitySource = ArpVelocitySource::first;
    Reserved<6> reservedBeforeFolder{};
    FixedText<128> folder;
    FixedText<127> subFolder;

    uint8_t firstSpareSwitch = 0;
    Reserved<1> reservedBeforeLocks{};
    uint8_t secondSpareSwitch = 0;
    uint8_t arpLock = 0;
    uint8_t tranceGateLock = 0;
    Reserved<2> reservedLocks{};
    SectionLock ampModLock;
    SectionLock mainFilterLock;
    SectionLock mainDelayLock;
    SectionLock mainReverbLock;
    SectionLock filterModLock;
    Reserved<24> reservedAfterLocks{};
    TempoMode tempoMode = TempoMode::normal;
    Reserved<1> reservedAfterTempo{};

    FixedText<64> skin;
    // `skin` ends at 372, and these four bytes bring `currentPage` to 376, a multiple of 8.
    Reserved<4> reservedAfterSkin{};
    uint64_t currentPage = 0;

    FixedText<60> searchText;
    Reserved<4> reservedAfterSearch{};
    uint32_t tagFilter = 0;
    Reserved<4> reservedAfterTags{};
    decltype(Librarian::selectedFolderHashes) selectedFolderHashes{};
    decltype(Librarian::selectedCategoryIds) selectedCategoryIds{};
    uint64_t selectedPresetHash = 0;
    int32_t folderScrollY = 0;
    int32_t spareScrollY = 0;
    int32_t resultScrollY = 0;
    Reserved<4> reservedAfterLibrarian{};

    /// Laid out like the current record, but for its first four bytes.
    std::array<uint8_t, sizeof(ArpSeq)> patternViews{};
    // Views and reserve together span 688 bytes, from 8928 to 9616; a change to the size of
    // `ArpSeq` would move `scale` and trip the assert below.
    Reserved<136> reservedAfterPatternViews{};

    float scale = INSTANCE_UI_PRESET::scaleNotSet;
    int8_t previewVolume = 0;
    uint8_t previewEnabled = 0;
    uint8_t vibratoLock = 0;
    uint8_t pitchBendLock = 0;
    uint8_t portamentoLock = 0;
    uint8_t voicesLock = 0;
    PatternEditTool patternEditTool = PatternEditTool::pencil;
    uint8_t legacyViewFlag = 0;
    ArpSync arpSync = ArpSync::hard;
    Reserved<3> reservedAfterArpSync{};
    uint8_t followPlayPosition = 1;

    uint8_t autoFit = 1;
    Reserved<2> reservedAfterAutoFit{};
    int32_t viewX = 0;
    int32_t viewY = 0;
    float zoom = 1.0f;
    uint8_t showInspector = 0;
    InspectedKind selectionType = InspectedKind::nothing;
    int8_t selectionIndex = 0;
    uint8_t mainEffectsLock = 0;
    decltype(Routing::oscillatorScroll) oscillatorScroll{};
    decltype(Routing::layerScroll) layerScroll{};
    decltype(Routing::groupScroll) groupScroll{};
    Reserved<138> reservedTail{};
};
// The struct is a map of the stored bytes, so the offsets must hold exactly. `firstSpareSwitch`,
// for one, follows 15 bytes of settings and reserve and two texts: 15 + 128 + 127 = 270.
static_assert(isStoredAs<OldBankProperties>(9984));
static_assert(offsetof(OldBankProperties, firstSpareSwitch) == 270);
static_assert(offsetof(OldBankProperties, tempoMode) == 306);
static_assert(offsetof(OldBankProperties, selectedFolderHashes) == 456);
static_assert(offsetof(OldBankProperties, patternViews) == 8928);
static_assert(offsetof(OldBankProperties, scale) == 9616);
static_assert(offsetof(OldBankProperties, oscillatorScroll) == 9652);

// Sets just these four; the rest of the record, such as `retroSkin`, keeps its default.
void convert(const OldBankProperties& old, INSTANCE_UI_PRESET& ui) {
    ui.skin = old.skin;
    ui.scale = old.scale;
    ui.currentPage = old.currentPage;
    ui.legacyViewFlag = old.legacyViewFlag;
}

void convert(const OldBankProperties& old, ArpSeq& arpSeq) {
    // The cast compiles only while both sides have the same size, which the declaration of
    // `patternViews` ensures. As the first four bytes do not follow the current layout, four
    // fields are replaced before the result is used.
    auto views = std::bit_cast<ArpSeq>(old.patternViews);
    views.patternEditTool = old.patternEditTool;
    views.followPlayPosition = old.followPlayPosition;
    // The old record has no such setting, so the target's own value is carried over before
    // `arpSeq` is overwritten.
    views.auditionPatternNotes = arpSeq.auditionPatternNotes;
    views.reserved = arpSeq.reserved;
    arpSeq = views;
}

void convert(const OldBankProperties& old, Routing& routing) {
    // Replaces the whole record: a field that is not named here falls back to its initial value.
    routing = {.autoFit = old.autoFit,
               .showInspector = old.showInspector,
               .selectionType = old.selectionType,
               .selectionIndex = old.selectionIndex,
               .viewX = old.viewX,
               .viewY = old.viewY,
               .zoom = old.zoom,
               .oscillatorScroll = old.oscillatorScroll,
               .layerScroll = old.layerScroll,
               .groupScroll = old.groupScroll};
}

void convert(const OldBankProperties& old, Librarian& librarian) {
    // The old record stores no row height.
    librarian.resultRowHeight = Librarian::defaultRowHeight;
    librarian.searchText.assign(old.searchText.view());
    librarian.tagFilter = old.tagFilter;
    librarian.selectedFolderHashes = old.selectedFolderHashes;
    librarian.selectedCategoryIds = old.selectedCategoryIds;
    librarian.selectedPresetHash = old.selectedPresetHash;
    librarian.folderScrollY = old.folderScrollY;
    librarian.spareScrollY = old.spareScrollY;
    librarian.resultScrollY = old.resultScrollY;
}

void convert(const OldBankProperties& old, INSTANCE_SOUND_PRESET& sound) {
    // Covers the settings shared with the other old layout, the spare switches included; the lines
    // below add the rest of this one.
    convertEarlySoundSettings(old, sound);
    sound.tranceGateLock = old.tranceGateLock;
    sound.tempoMode = old.tempoMode;
    sound.previewVolume = old.previewVolume;
    sound.previewEnabled = old.previewEnabled;
    sound.vibratoLock = old.vibratoLock;
    sound.pitchBendLock = old.pitchBendLock;
    sound.portamentoLock = old.portamentoLock;
    sound.voicesLock = old.voicesLock;
    sound.arpSync = old.arpSync;
    sound.mainEffectsLock = old.mainEffectsLock;
}

/// Before format 3 the selection was stored as two names, where there are hashes of ids now.
void selectByName(const OldBankProperties& old, Librarian& librarian) {
    // With folder `Bass` and sub-folder `Deep` the ids are `dir/Bass` and `dir/Bass/Deep`, so
    // `subFolder` serves as the last part of the preset's id. Any change in the spelling gives
    // other hashes.
    const auto folderId = fmt::format("dir/{}", old.folder.view());
    // Just the first slot is set; the others keep what `convert` copied.
    librarian.selectedFolderHashes.front() = xxHash64(folderId);
    librarian.selectedPresetHash = xxHash64(fmt::format("{}/{}", folderId, old.subFolder.view()));
    // Drops the two scroll positions that `convert` took from the record.
    librarian.folderScrollY = INSTANCE_LIBRARIAN_PRESET::scrollNotSet;
    librarian.resultScrollY = INSTANCE_LIBRARIAN_PRESET::scrollNotSet;
}

} // namespace

void convertLegacyBankProperties(ByteSpan stored, InstanceRecords& records, uint32_t readVersion) {
    constexpr uint32_t firstVersionWithHashes = 3000;

    // Skin, preview and sync start from the target's values, so a record too short to hold them
    // leaves those unchanged.
    OldBankProperties old{.skin = records.ui.skin,
                          .previewVolume = records.sound.previewVolume,
                          .previewEnabled = records.sound.previewEnabled,
                          .arpSync = records.sound.arpSync};
    overlay(old, stored);

    convert(old, records.ui);
    convert(old, records.arpSeq);
    convert(old, records.routing);
    convert(old, records.librarian);
    convert(old, records.sound);

    // Version 2999 goes by name and 3000 by the stored hashes, as does 0. This runs last because
    // `convert` writes the same librarian fields.
    if (readVersion > 0 && readVersion < firstVersionWithHashes)
        selectByName(old, records.librarian);
}

} // namespace Kivo::legacy
