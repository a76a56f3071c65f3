/*
 * Tests records against their ranges and replaces what does not fit. For arps and trance gates a
 * check function logs each bad field, and repairPattern tries to mend the loop before it resets
 * the record. Effect chains are repaired field by field, with the counts limited first and then
 * the floats, the gate and the inserts.
 */
#include "presets/upgrade/RecordRepairs.h"

#include "model/tables/TempoSync.h"
#include "presets/upgrade/FieldEdits.h"

#include <algorithm>
#include <initializer_list>

namespace Kivo {
namespace {

// Both the arp and the trance gate take their speed limit from this table, so it moves with the
// table's size.
constexpr int numSpeeds = static_cast<int>(arpStepLengths.size());
constexpr int numArpKeyFilters = 10;
constexpr int numArpOctaves = 4;
constexpr int minGateSteps = 2;

struct FieldCheck {
    const char* name;
    int value;
    bool valid;
};

FieldCheck within(const char* name, int value, int low, int high) {
    return {name, value, value >= low && value <= high};
}

FieldCheck control(const char* name, int value) {
    return within(name, value, 0, maxControl);
}

bool passes(std::string_view record, std::initializer_list<FieldCheck> checks) {
    // Every bad field is logged before the result is formed, so the first one does not hide the
    // others.
    for (const auto& check : checks)
        if (!check.valid)
            logBadField(fmt::format("{}.{}", record, check.name), check.value);
    return std::ranges::all_of(checks, &FieldCheck::valid);
}

/// A loop that starts behind the pattern means "end in a rest", so it gets a step of its own.
template <class Record>
void repairPattern(Record& record, int length, int maxSteps, bool (*check)(const Record&)) {
    if (check(record))
        return;

    // An enabled arp of length 8 with loopStart 11 gets loopStart 8 and length 9, so it loops on
    // the added step. At maxSteps there is no room to grow; an arp's loop then still lies outside,
    // and the record is reset.
    if (record.enabled && record.loopStart >= length) {
        record.loopStart = record.length;
        if (length < maxSteps)
            ++record.length;
    }
    // The second check covers every field again, so a mended loop does not save a record whose
    // gate or speed is also out of range.
    if (!check(record))
        record = {};
}

/// The editor keeps a curve's points in order, and the curve can only be drawn so. Points at the
/// same position keep their order, as a jump between them is drawn.
void sortByPosition(std::span<EnvelopeNode> points) {
    // Inserts each point behind the last one whose x is not greater: 0, 0.5, 0.2 becomes 0, 0.2,
    // 0.5. The search needs an ordered range, so any NaN must be replaced beforehand.
    for (auto next = points.begin(); next != points.end(); ++next)
        std::rotate(std::ranges::upper_bound(points.begin(), next, next->x, {}, &EnvelopeNode::x),
                    next, next + 1);
}

void repairChainFloats(FX_CHAIN_PRESET& chain) {
    constexpr ImpulseEnvelope defaults;
    auto& envelope = chain.impulse.envelope;
    replaceNonFinite(envelope.ends, defaults.ends);
    replaceNonFinite(envelope.levels, defaults.levels);
    replaceNonFinite(envelope.curves, defaults.curves);

    constexpr EnvelopeNode defaultPoint;
    for (auto& pattern : chain.glitch.patterns) {
        for (auto& point : pattern.points) {
            replaceNonFinite(point.x, defaultPoint.x);
            replaceNonFinite(point.y, defaultPoint.y);
            replaceNonFinite(point.z, defaultPoint.z);
        }
        sortByPosition(std::span(pattern.points).first(pattern.nodes().size()));
    }
}

// The dry and wet levels are read as unsigned bytes, so -56 enters limitedControl as 200; the
// parameters after them go in with their sign.
void repairInsertRanges(INSERT_FX_PRESET& insert) {
    auto& degrader = insert.degrader;
    auto& phaser = insert.analogPhaser;

    // These levels were once stored unsigned, so a negative one has overflowed.
    for (auto* level : {&degrader.dry, &degrader.wet, &phaser.dry, &phaser.wet})
        *level = limitedControl(static_cast<uint8_t>(*level));

    for (auto* value : {&degrader.rate, &degrader.bits, &degrader.distortion, &degrader.highCut,
                        &phaser.preFilter, &phaser.lowerFrequency, &phaser.upperFrequency,
                        &phaser.lfoRate, &phaser.phase})
        *value = limitedControl(*value);

    constexpr int8_t maxPhaserStages = 16;
    phaser.stages = std::clamp<int8_t>(phaser.stages, 1, maxPhaserStages);
    // Feedback may be negative, so only its lower end is limited here.
    phaser.feedback = std::max<int8_t>(phaser.feedback, -maxControl);
}

} // namespace

bool checkArpPreset(const ARP_PRESET& arp) {
    const bool loopIsInside = arp.loopStart >= 0 && arp.loopStart < arp.length;
    return passes("ARP_PRESET",
                  {{"length", arp.length, arp.length <= ARP_PATTERN_PRESET::maxSteps},
                   {"loopStart", arp.loopStart, arp.length <= 0 || loopIsInside},
                   within("inputFilter", static_cast<int>(arp.keyFilter), 0, numArpKeyFilters - 1),
                   within("octaves", arp.extraOctaves, 0, numArpOctaves - 1),
                   within("speed", arp.speed, 0, numSpeeds - 1),
                   control("gate", arp.gate),
                   control("strumDelay", arp.strum),
                   control("shuffle", arp.shuffle)});
}

bool checkTrancegatePreset(const TG_PRESET& gate) {
    // Old presets leave the length of a gate that they never used at 0: not worth a line.
    const bool neverUsed = gate.length == 0;
    const bool lengthFits = gate.length >= minGateSteps && gate.length <= TG_PRESET::maxSteps;
    // The range checks run first, so other bad fields are logged even for an unused gate. Length 0
    // then still returns false, which makes repairPattern reset the record.
    return passes("TG_PRESET", {{"length", gate.length, lengthFits || neverUsed},
                                control("mix", gate.mix),
                                control("width", gate.width),
                                control("shuffle", gate.shuffle),
                                control("contour", gate.contour),
                                control("delay", gate.delay),
                                control("fadeIn", gate.fadeIn),
                                within("speed", gate.speed, 0, numSpeeds - 1),
                                control("loopStart", gate.loopStart)}) &&
           !neverUsed;
}

void repairArpPreset(ARP_PRESET& arp) {
    repairPattern(arp, arp.length, ARP_PATTERN_PRESET::maxSteps, checkArpPreset);
}

void repairTrancegatePreset(TG_PRESET& gate) {
    // As an unsigned byte, a length of -1 counts as 255 instead of lying below every valid loop
    // start.
    repairPattern(gate, static_cast<uint8_t>(gate.length), TG_PRESET::maxSteps,
                  checkTrancegatePreset);
}

void repairChainIndexes(FX_CHAIN_PRESET& chain) {
    limitField(chain.properties.count, 0, FX_CHAIN_PROP::maxLength, "FX_CHAIN_PROP.count");

    // A replaced type also switches the insert off, so that an unknown effect does not turn into
    // an audible chorus.
    for (auto& insert : chain.inserts)
        if (replaceBadIndex(insert.properties.type, numInsertTypes, InsertType::chorus,
                            "INSERT_FX_PROP.type"))
            insert.properties.enabled = 0;

    for (auto& pattern : chain.glitch.patterns)
        limitField(pattern.numPoints, 0, maxEnvelopeNodes, "GLITCH_PRESET.numPoints");
}

void repairEffectChain(FX_CHAIN_PRESET& chain) {
    repairChainIndexes(chain);
    repairChainFloats(chain);
    repairTrancegatePreset(chain.tranceGate);
    for (auto& insert : chain.inserts)
        repairInsertRanges(insert);
}

} // namespace Kivo
