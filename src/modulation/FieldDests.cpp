/*
 * Finds the destination that moves a stored field by comparing addresses. A table for each kind of
 * record pairs destinations with functions that give a field's address, and a lookup walks the
 * rows until one equals the address asked for. The public functions check the slot, layer or group
 * number where they take one, search the records that belong to it and turn the destination found
 * into its global number, or answer `noDest`. Because addresses decide, the pointer must point
 * into the very record or image that is passed: the same field of a copy finds nothing.
 */
#include "modulation/FieldDests.h"

#include "model/preset/Preset.h"
#include "modulation/DestIndex.h"

#include <optional>
#include <span>

namespace Kivo {
namespace {

// Names the record type that a pointer to member belongs to. The general form has no body, so a
// template argument of any other kind does not compile.
template <class Member>
struct RecordOf;
// Splits the type of a pointer to member: for `&ARP_PRESET::gate`, `Record` is ARP_PRESET and
// `Value` is the type of `gate`, which is not needed further.
template <class Record, class Value>
struct RecordOf<Value Record::*> {
    using type = Record;
};

// Gives the address of one field. The member is a template argument, so each field gets a function
// of its own with the same signature for its record, and one table can hold fields of different
// types. The record type is read off the member, so a row names it only once.
template <auto member>
const void* fieldAt(const typename RecordOf<decltype(member)>::type& record) {
    return &(record.*member);
}

/// A destination and the field of `Record` that it moves; for a record of which a slot or layer
/// has several (FM operators, filters, LFOs, envelopes, step modulators), the destination of the
/// first, which `forUnit` moves to the others.
template <class Record, class Dest>
struct FieldDest {
    Dest destination;
    // Takes the record to search and returns where the field lies in it, so that one constant
    // table serves every slot, layer or group.
    const void* (*field)(const Record&);
};

// These aliases fix the kind of destination, so a row that names a destination of another enum
// does not compile.
template <class Record>
using OscField = FieldDest<Record, OscDest>;
template <class Record>
using LayerField = FieldDest<Record, LayerDest>;
template <class Record>
using GlobalField = FieldDest<Record, GlobalDest>;
template <class Record>
using GroupField = FieldDest<Record, GroupDest>;

// A destination and its field need not share a name: `arpShift` moves `shuffle`. The row alone
// decides the pairing.
constexpr FieldDest<ARP_PRESET, ArpGateDest> arpeggiatorFields[] = {
    {ArpGateDest::arpGate, fieldAt<&ARP_PRESET::gate>},
    {ArpGateDest::arpShift, fieldAt<&ARP_PRESET::shuffle>},
    {ArpGateDest::arpSpeed, fieldAt<&ARP_PRESET::speed>},
};

// Both rows name the first LFO; for a field of the next one the lookup hands unit 1 to `forUnit`.
constexpr GroupField<FX_GROUP_LFO_PRESET> groupLfoFields[] = {
    {GroupDest::lfo1Speed, fieldAt<&FX_GROUP_LFO_PRESET::speed>},
    {GroupDest::lfo1Depth, fieldAt<&FX_GROUP_LFO_PRESET::depth>},
};

// The modifiers' on bytes have no destination; neither have the preset's volume, random pitch and
// pitch, nor the filter modifier's saturation, which only routes move.
constexpr GlobalField<FILTER_MOD_PRESET> filterModFields[] = {
    {GlobalDest::filterEnvelope, fieldAt<&FILTER_MOD_PRESET::envelope>},
    {GlobalDest::filterCutoff, fieldAt<&FILTER_MOD_PRESET::cutoff>},
    {GlobalDest::filterResonance, fieldAt<&FILTER_MOD_PRESET::resonance>},
    {GlobalDest::filterVelocity, fieldAt<&FILTER_MOD_PRESET::velocity>},
    {GlobalDest::filterAttack, fieldAt<&FILTER_MOD_PRESET::attack>},
    {GlobalDest::filterDecay, fieldAt<&FILTER_MOD_PRESET::decay>},
    {GlobalDest::filterSustain, fieldAt<&FILTER_MOD_PRESET::sustain>},
    {GlobalDest::filterRelease, fieldAt<&FILTER_MOD_PRESET::release>},
};

// Shares GlobalDest with the filter modifier, whose record also has attack, decay, sustain and
// release. The destinations keep the two apart by prefix, the fields by the record they lie in.
constexpr GlobalField<AMP_MOD_PRESET> ampModFields[] = {
    {GlobalDest::pan, fieldAt<&AMP_MOD_PRESET::pan>},
    {GlobalDest::spread, fieldAt<&AMP_MOD_PRESET::spread>},
    {GlobalDest::spike, fieldAt<&AMP_MOD_PRESET::spike>},
    {GlobalDest::drive, fieldAt<&AMP_MOD_PRESET::drive>},
    {GlobalDest::ampAttack, fieldAt<&AMP_MOD_PRESET::attack>},
    {GlobalDest::ampDecay, fieldAt<&AMP_MOD_PRESET::decay>},
    {GlobalDest::ampSustain, fieldAt<&AMP_MOD_PRESET::sustain>},
    {GlobalDest::ampRelease, fieldAt<&AMP_MOD_PRESET::release>},
};

/// The synced speed is the same speed, set in note values.
constexpr GlobalField<USER_LFO_PRESET> presetLfoFields[] = {
    {GlobalDest::lfo1Speed, fieldAt<&USER_LFO_PRESET::speed>},
    {GlobalDest::lfo1Speed, fieldAt<&USER_LFO_PRESET::syncedSpeed>},
    {GlobalDest::lfo1Depth, fieldAt<&USER_LFO_PRESET::depth>},
};

// The shifting of the key map and the cloud's own read position have destinations that only
// routes move: no control stands for them.
constexpr OscField<OSC_PRESET> oscillatorFields[] = {
    {OscDest::volume, fieldAt<&OSC_PRESET::level>},
    {OscDest::pan, fieldAt<&OSC_PRESET::pan>},
    {OscDest::drive, fieldAt<&OSC_PRESET::drive>},
    {OscDest::asymDrive, fieldAt<&OSC_PRESET::asymmetry>},
    {OscDest::fold, fieldAt<&OSC_PRESET::fold>},
    {OscDest::detune, fieldAt<&OSC_PRESET::detune>},
    {OscDest::oneUp, fieldAt<&OSC_PRESET::octaveUpLevel>},
    {OscDest::transpose, fieldAt<&OSC_PRESET::transpose>},
    {OscDest::pwm, fieldAt<&OSC_PRESET::pulseWidth>},
    {OscDest::sync, fieldAt<&OSC_PRESET::hardSync>},
    {OscDest::teeth, fieldAt<&OSC_PRESET::polygonTeeth>},
    {OscDest::rotation, fieldAt<&OSC_PRESET::polygonRotation>},
    {OscDest::unisonDetune, fieldAt<&OSC_PRESET::unisonDetune>},
    {OscDest::unisonWidth, fieldAt<&OSC_PRESET::unisonWidth>},
    {OscDest::wavetablePosition, fieldAt<&OSC_PRESET::wavetablePosition>},
    {OscDest::wavetableSync, fieldAt<&OSC_PRESET::wavetableSync>},
    {OscDest::wavetableBend, fieldAt<&OSC_PRESET::wavetableBend>},
    {OscDest::wavetableFormant, fieldAt<&OSC_PRESET::wavetableFormant>},
    {OscDest::wavetableRemix, fieldAt<&OSC_PRESET::wavetableRemix>},
    {OscDest::wavetableMirror, fieldAt<&OSC_PRESET::wavetableMirror>},
    {OscDest::stretchFactor, fieldAt<&OSC_PRESET::stretchFactor>},
};

// One operator's fields, written with the destinations of operator 1. The ratio of the third
// operator is found as unit 2 and becomes `forUnit(OscDest::fm1Ratio, 2)`, so further operators
// need no rows.
constexpr OscField<FMOperatorPreset> operatorFields[] = {
    {OscDest::fm1Level, fieldAt<&FMOperatorPreset::level>},
    {OscDest::fm1Feedback, fieldAt<&FMOperatorPreset::feedback>},
    {OscDest::fm1Ratio, fieldAt<&FMOperatorPreset::freqRatio>},
    {OscDest::fm1Offset, fieldAt<&FMOperatorPreset::freqOffset>},
    {OscDest::fm1Attack, fieldAt<&FMOperatorPreset::attack>},
    {OscDest::fm1Decay, fieldAt<&FMOperatorPreset::decay>},
    {OscDest::fm1Sustain, fieldAt<&FMOperatorPreset::sustainLevel>},
    {OscDest::fm1Release, fieldAt<&FMOperatorPreset::release>},
    {OscDest::fm1Phase, fieldAt<&FMOperatorPreset::phase>},
};

// Here too the names differ in places: `cloudSpeed` moves `autoSpeed` and `cloudPanVariation`
// moves `balanceVariation`.
constexpr OscField<CLOUD_PRESET> cloudFields[] = {
    {OscDest::cloudDensity, fieldAt<&CLOUD_PRESET::density>},
    {OscDest::cloudLength, fieldAt<&CLOUD_PRESET::grainLength>},
    {OscDest::cloudSpeed, fieldAt<&CLOUD_PRESET::autoSpeed>},
    {OscDest::cloudPitchVariation, fieldAt<&CLOUD_PRESET::pitchVariation>},
    {OscDest::cloudOctaveChance, fieldAt<&CLOUD_PRESET::octaveChance>},
    {OscDest::cloudPanVariation, fieldAt<&CLOUD_PRESET::balanceVariation>},
    {OscDest::cloudVolumeVariation, fieldAt<&CLOUD_PRESET::volumeVariation>},
    {OscDest::cloudPositionVariation, fieldAt<&CLOUD_PRESET::positionVariation>},
    {OscDest::cloudReverseChance, fieldAt<&CLOUD_PRESET::reverseChance>},
    {OscDest::cloudShape, fieldAt<&CLOUD_PRESET::grainShape>},
};

/// The grain's read position moves at the speed that its control sets.
constexpr OscField<GRAIN_PRESET> grainFields[] = {
    {OscDest::grainPosition, fieldAt<&GRAIN_PRESET::autoSpeed>},
};

constexpr OscField<RETRO_PRESET> retroFields[] = {
    {OscDest::retroBits, fieldAt<&RETRO_PRESET::bits>},
    {OscDest::retroRate, fieldAt<&RETRO_PRESET::rate>},
};

// The probability is the only property with a row; the address of any other one finds nothing.
constexpr LayerField<LAY_PROPERTIES> propertyFields[] = {
    {LayerDest::probability, fieldAt<&LAY_PROPERTIES::probability>},
};

constexpr LayerField<AMP_PRESET> ampFields[] = {
    {LayerDest::volume, fieldAt<&AMP_PRESET::volume>},
    {LayerDest::ampAttack, fieldAt<&AMP_PRESET::attack>},
    {LayerDest::ampHold, fieldAt<&AMP_PRESET::hold>},
    {LayerDest::ampDecay, fieldAt<&AMP_PRESET::decay>},
    {LayerDest::ampSustain, fieldAt<&AMP_PRESET::sustain>},
    {LayerDest::ampRelease, fieldAt<&AMP_PRESET::release>},
    {LayerDest::ampSpread, fieldAt<&AMP_PRESET::spread>},
    {LayerDest::ampRandom, fieldAt<&AMP_PRESET::randomPan>},
    {LayerDest::ampSpike, fieldAt<&AMP_PRESET::spike>},
    {LayerDest::pan, fieldAt<&AMP_PRESET::pan>},
    {LayerDest::drive, fieldAt<&AMP_PRESET::drive>},
};

// One filter's fields, named for filter 1. The saturation destination moves the field called
// `drive`, and the envelope destination moves `envelopeAmount`.
constexpr LayerField<FILTER_PRESET> filterFields[] = {
    {LayerDest::filter1Cutoff, fieldAt<&FILTER_PRESET::cutoff>},
    {LayerDest::filter1Resonance, fieldAt<&FILTER_PRESET::resonance>},
    {LayerDest::filter1Saturation, fieldAt<&FILTER_PRESET::drive>},
    {LayerDest::filter1Envelope, fieldAt<&FILTER_PRESET::envelopeAmount>},
    {LayerDest::filter1Attack, fieldAt<&FILTER_PRESET::attack>},
    {LayerDest::filter1Hold, fieldAt<&FILTER_PRESET::hold>},
    {LayerDest::filter1Decay, fieldAt<&FILTER_PRESET::decay>},
    {LayerDest::filter1Sustain, fieldAt<&FILTER_PRESET::sustain>},
    {LayerDest::filter1Release, fieldAt<&FILTER_PRESET::release>},
    {LayerDest::filter1Random, fieldAt<&FILTER_PRESET::random>},
};

constexpr LayerField<LFO_PRESET> lfoFields[] = {
    {LayerDest::lfo1Speed, fieldAt<&LFO_PRESET::speed>},
    {LayerDest::lfo1Depth, fieldAt<&LFO_PRESET::depth>},
};

constexpr LayerField<MULTISTAGE_ENV_PRESET> envelopeFields[] = {
    {LayerDest::env1Speed, fieldAt<&MULTISTAGE_ENV_PRESET::speed>},
    {LayerDest::env1Depth, fieldAt<&MULTISTAGE_ENV_PRESET::depth>},
};

// Unlike the LFOs and envelopes, a step modulator has a third destination, its contour.
constexpr LayerField<STEPSEQUENCER_PRESET> stepFields[] = {
    {LayerDest::step1Speed, fieldAt<&STEPSEQUENCER_PRESET::speed>},
    {LayerDest::step1Depth, fieldAt<&STEPSEQUENCER_PRESET::depth>},
    {LayerDest::step1Contour, fieldAt<&STEPSEQUENCER_PRESET::contour>},
};

/// The destination of the field at `field` among the records, the first unit's moved to the unit
/// that holds it.
template <class Record, class Dest>
std::optional<Dest> destinationIn(std::span<const FieldDest<Record, Dest>> table,
                                  std::span<const Record> units, const void* field) {
    // The number of the unit is not passed in but follows from where the address matches. For the
    // cutoff of a layer's second filter, no row matches in unit 0; in unit 1 the cutoff row does,
    // and the result is `forUnit(LayerDest::filter1Cutoff, 1)`. Only the start of a field matches,
    // and a null pointer matches nothing.
    for (size_t unit = 0; unit < units.size(); ++unit)
        for (const auto& row : table)
            if (row.field(units[unit]) == field)
                return forUnit(row.destination, int(unit));
    return std::nullopt;
}

// For a record that a slot, layer or preset has once: it is searched as a list of one, so a match
// is always unit 0, for which `forUnit` has to leave the destination as it is.
template <class Record, class Dest, size_t N>
std::optional<Dest> destinationIn(const FieldDest<Record, Dest> (&table)[N], const Record& record,
                                  const void* field) {
    // The spans are spelled out because template deduction does not convert an array or a record
    // to a span.
    return destinationIn(std::span<const FieldDest<Record, Dest>>(table),
                         std::span<const Record>(&record, 1), field);
}

// For records that come in arrays. The table fixes `Record` as the element type, so an array
// cannot be taken for a single record by the overload above.
template <class Record, class Dest, size_t N, size_t Units>
std::optional<Dest> destinationIn(const FieldDest<Record, Dest> (&table)[N],
                                  const std::array<Record, Units>& units, const void* field) {
    return destinationIn(std::span<const FieldDest<Record, Dest>>(table),
                         std::span<const Record>(units), field);
}

// The first result that holds a destination, or none. The results are arguments, so all the
// searches have run before this one picks.
template <class Dest, class... Found>
std::optional<Dest> firstOf(Found... found) {
    // The fold assigns from left to right and keeps a value once it has one: nothing, `fm1Ratio`,
    // nothing gives `fm1Ratio`.
    std::optional<Dest> result;
    ((result = result ? result : found), ...);
    return result;
}

} // namespace

int oscillatorDestinationOf(const OS_PRESET& image, int slot, const void* field) {
    // Checked before the cast below, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= numOscillators)
        return noDest;
    const auto at = size_t(slot);
    // The slot's data is spread over five arrays of the image, all indexed by the slot. Only the
    // FM entry holds several units, its operators.
    const auto found =
        firstOf<OscDest>(destinationIn(oscillatorFields, image.oscillators[at], field),
                         destinationIn(operatorFields, image.fm[at].operators, field),
                         destinationIn(cloudFields, image.cloud[at], field),
                         destinationIn(grainFields, image.grain[at], field),
                         destinationIn(retroFields, image.retro[at], field));
    // Until here the destination is relative to its slot; the slot number makes it a global index.
    return found ? destIndex(slot, *found) : noDest;
}

int layerDestinationOf(const OS_PRESET& image, int layer, const void* field) {
    if (layer < 0 || layer >= numLayers)
        return noDest;
    // Unlike a slot's, all the records of a layer lie together in one place.
    const auto& record = image.layers[size_t(layer)];
    // Each search has its own table, so a new kind of record in a layer needs a table above and a
    // line here; without the line its controls get `noDest`.
    const auto found = firstOf<LayerDest>(destinationIn(propertyFields, record.properties, field),
                                          destinationIn(ampFields, record.amp, field),
                                          destinationIn(filterFields, record.filters, field),
                                          destinationIn(lfoFields, record.lfos, field),
                                          destinationIn(envelopeFields, record.envelopes, field),
                                          destinationIn(stepFields, record.stepModulators, field));
    // Two numbers are settled separately: the unit within the layer by `forUnit` during the
    // search, the layer itself here.
    return found ? destIndex(layer, *found) : noDest;
}

int groupDestinationOf(const OS_PRESET& image, int group, const void* field) {
    if (group < 0 || group >= numFxGroups)
        return noDest;
    // One table is enough here, so the result needs no `firstOf`.
    const auto found = destinationIn(groupLfoFields, image.fxGroups[size_t(group)].lfos, field);
    return found ? destIndex(group, *found) : noDest;
}

// Takes the record itself instead of an image and a number, and the index it returns does not tell
// which arpeggiator was asked about.
int arpeggiatorDestinationOf(const ARP_PRESET& arp, const void* field) {
    // One record, and no units within it to number.
    for (const auto& row : arpeggiatorFields)
        if (row.field(arp) == field)
            return destIndex(row.destination);
    return noDest;
}

int globalDestinationOf(const OS_PRESET& image, const void* field) {
    // Either speed field of the second preset LFO, plain or synced, gives the same
    // `forUnit(GlobalDest::lfo1Speed, 1)`.
    const auto found = firstOf<GlobalDest>(destinationIn(filterModFields, image.filterMod, field),
                                           destinationIn(ampModFields, image.ampMod, field),
                                           destinationIn(presetLfoFields, image.lfos, field));
    // These destinations exist once for the preset, so the index needs no owner's number.
    return found ? destIndex(*found) : noDest;
}

} // namespace Kivo
