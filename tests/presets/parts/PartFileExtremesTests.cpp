// Every kind of part preset read from bytes that no save of ours would write: all zeros, all 0xFF
// and noise, as whole files and as the records inside a file of valid framing. A reader either
// refuses them or gives records that are already within what the engine plays.

#include "presets/StateFixture.h"

#include "model/effects/EffectPresetNames.h"

#include "presets/parts/ArpPresets.h"
#include "presets/parts/EffectPresets.h"
#include "presets/parts/ModulatorPresets.h"
#include "presets/parts/TranceGatePresets.h"
#include "presets/upgrade/RecordRepairs.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <random>

using namespace Kivo;
using namespace Kivo::test;
using OSHelpers::FX::FXId;

namespace {

// A pattern of bytes that depends on the position alone, so asking again, in any order, gives the
// same bytes and a failure can be repeated.
struct Filler {
    const char* name;
    std::function<uint8_t(size_t)> byteAt;
};

std::vector<Filler> fillers() {
    // Each position gets its own generator, so no state passes from byte to byte. For seed 1 at
    // position 0 the generator starts from 7919 and gives 7919 * 48271 = 382258049; shifted right
    // by 7 and cut to 8 bits that is 151. Position 1 gives 16.
    auto noise = [](unsigned seed) {
        return [seed](size_t at) {
            std::minstd_rand generator(seed * 7919u + unsigned(at));
            return static_cast<uint8_t>(generator() >> 7);
        };
    };
    return {{"zeros", [](size_t) { return uint8_t{0}; }},
            {"0xFF", [](size_t) { return uint8_t{0xFF}; }},
            {"noise 1", noise(1)},
            {"noise 2", noise(2)},
            {"noise 3", noise(3)}};
}

Bytes filled(size_t size, const Filler& filler) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = filler.byteAt(i);
    return bytes;
}

// Overwrites the whole record, padding included, so no default value is left. Copying bytes in
// like this needs a trivially copyable Record.
template <typename Record>
void fill(Record& record, const Filler& filler) {
    const auto bytes = filled(sizeof(Record), filler);
    std::memcpy(&record, bytes.data(), sizeof(Record));
}

/// The repair changes nothing in a record that is within limits.
template <typename Record, typename Repair>
bool untouchedBy(const Record& record, Repair repair) {
    // The repair runs on a copy, as the original is needed for the comparison. Comparing bytes
    // covers fields that no check here names.
    auto copy = std::make_unique<Record>(record);
    repair(*copy);
    return recordBytes(*copy) == recordBytes(record);
}

// The last step is numSteps - 1, so with 32 steps a loop may start at 31 but not at 32. Contour
// and step values may go down to -127; -128 fails.
bool stepInLimits(const STEPSEQUENCER_PRESET& step) {
    return step.numSteps >= 2 && step.numSteps <= STEPSEQUENCER_PRESET::maxSteps &&
           step.loopStart >= 0 && step.loopStart < step.numSteps && step.depth >= 0 &&
           step.contour >= -127 && std::isfinite(step.speed) && step.speed >= 0.0f &&
           step.speed <= 1.0f &&
           std::ranges::all_of(step.steps, [](const ModulatorStep& s) { return s.value >= -127; });
}

// Points are checked over the whole array, also those beyond numPoints, so leftovers behind the
// used ones must be within limits too.
bool envelopeInLimits(const MULTISTAGE_ENV_PRESET& envelope) {
    const int count = envelope.numPoints;
    // No isfinite is needed here: a comparison with NaN is false and infinity is outside the
    // ranges. Four bytes of 0xFF read as a float are a NaN, so that filler does reach this case.
    const bool pointsFinite = std::ranges::all_of(envelope.points, [](const EnvelopePoint& p) {
        return p.time >= 0.0f && p.time <= 1.0f && p.level >= 0.0f && p.level <= 1.0f &&
               std::abs(p.curve) <= modulators::steepestBend;
    });
    // Both loop positions are indices and must stay below the count, 0 to 4 for five points.
    return count >= 2 && count <= MULTISTAGE_ENV_PRESET::maxPoints && envelope.loopStart >= 0 &&
           envelope.loopStart < count && envelope.loopEnd >= 0 && envelope.loopEnd < count &&
           envelope.gridX >= 1 && envelope.gridX <= 32 && envelope.gridY >= 1 &&
           envelope.gridY <= 24 && envelope.depth >= 0 && std::isfinite(envelope.speed) &&
           envelope.speed >= 0.0f && envelope.speed <= 1.0f && pointsFinite &&
           int(envelope.timeMode) <= int(EnvelopeTimeMode::tempoSync);
}

// Here -1 is accepted for last and firstLooped besides real indices. With five notes they may run
// from -1 to 4; the max with 1 lets an empty sequence hold 0 as well as -1.
bool sequenceInLimits(const SEQUENCE_PRESET& sequence) {
    return sequence.count >= 0 && sequence.count <= SEQUENCE_PRESET::maxNotes &&
           sequence.last >= -1 && sequence.last < std::max<int>(sequence.count, 1) &&
           sequence.firstLooped >= -1 && sequence.firstLooped < std::max<int>(sequence.count, 1) &&
           sequence.wrap >= 0;
}

/// One kind of file: how a file with the filler in its records is made, how it is read, and
/// whether what was read is within limits.
struct Kind {
    std::string name;
    size_t typicalSize;
    std::function<Bytes(const Filler&)> framed;
    std::function<bool(ByteSpan)> readsWithinLimits; ///< true also when the file is refused
};

std::vector<Kind> kinds() {
    // A refusal counts as success in each of these readers; only a file that was accepted has its
    // records checked.
    const auto readStep = [](ByteSpan file) {
        const auto step = OSHelpers::Modulators::decodeStepPreset(file);
        return !step || stepInLimits(*step);
    };
    const auto readEnvelope = [](ByteSpan file) {
        const auto envelope = OSHelpers::Modulators::decodeEnvelopePreset(file);
        return !envelope || envelopeInLimits(*envelope);
    };
    // The records are read with index 4 although the framed file below is written with 3, so the
    // two need not agree.
    const auto readArp = [](ByteSpan file) {
        auto records = std::make_unique<OSHelpers::Arp::ArpRecords>();
        if (!OSHelpers::Arp::decodePreset(file, *records, 4, "x"))
            return true;
        return checkArpPreset(records->arp) && sequenceInLimits(records->sequence);
    };
    const auto readGate = [](ByteSpan file) {
        TG_PRESET gate;
        if (!OSHelpers::Trancegate::decodePreset(file, gate, 2, "x"))
            return true;
        return checkTrancegatePreset(gate);
    };
    // The chain's limits are not listed here. The repair itself is the judge: a decoded chain on
    // which it still changes something was handed out unrepaired.
    const auto chainInLimits = [](const FX_GROUP_PRESET& group) {
        return untouchedBy(group.chain, [](FX_CHAIN_PRESET& chain) { repairEffectChain(chain); });
    };
    // Makes a reader for one unit. The captures are copies because the result is stored in a Kind
    // and called after this function has returned; references would dangle.
    const auto readUnit = [chainInLimits](FXId unit) {
        return [chainInLimits, unit](ByteSpan file) {
            auto group = std::make_unique<FX_GROUP_PRESET>();
            if (!OSHelpers::FX::decodeFXPreset(file, *group, unit, "x"))
                return true;
            return chainInLimits(*group);
        };
    };
    const auto readRack = [chainInLimits](ByteSpan file) {
        auto group = std::make_unique<FX_GROUP_PRESET>();
        if (!OSHelpers::FX::decodeRackPreset(file, *group, "x"))
            return true;
        return chainInLimits(*group);
    };
    // Gives the group away by pointer. Callers dereference the temporary inside the encode call,
    // where it lives until that full expression ends.
    const auto filledGroup = [](const Filler& filler) {
        auto group = std::make_unique<FX_GROUP_PRESET>();
        fill(*group, filler);
        return group;
    };
    const auto unitFile = [filledGroup](FXId unit) {
        return [filledGroup, unit](const Filler& filler) {
            return OSHelpers::FX::encodeFXPreset(*filledGroup(filler), unit, "x");
        };
    };

    // The step and envelope files are built as the bare record, with nothing around it, so their
    // typical size is the exact record size and the framed file equals the whole-file filling. The
    // other kinds go through their encoders, which add the framing.
    std::vector<Kind> all{
        {".step", sizeof(STEPSEQUENCER_PRESET),
         [](const Filler& filler) { return filled(sizeof(STEPSEQUENCER_PRESET), filler); },
         readStep},
        {".env", sizeof(MULTISTAGE_ENV_PRESET),
         [](const Filler& filler) { return filled(sizeof(MULTISTAGE_ENV_PRESET), filler); },
         readEnvelope},
        {".lap", 2000,
         [](const Filler& filler) {
             auto records = std::make_unique<OSHelpers::Arp::ArpRecords>();
             fill(*records, filler);
             return OSHelpers::Arp::encodePreset(*records, 3);
         },
         readArp},
        {".ltp", 176,
         [](const Filler& filler) {
             TG_PRESET gate;
             fill(gate, filler);
             return OSHelpers::Trancegate::encodePreset(gate, 1);
         },
         readGate},
        {".lfp", 20000,
         [filledGroup](const Filler& filler) {
             return OSHelpers::FX::encodeRackPreset(*filledGroup(filler));
         },
         readRack},
    };
    // A preset of each single unit, the inserts' among them.
    for (int id = 0; id < OSHelpers::FX::numFXIds; ++id) {
        const auto unit = FXId(id);
        all.push_back({fmt::format("unit {} (.{})", id,
                                   OSHelpers::FX::getPresetExtension(unit).toStdString()),
                       600, unitFile(unit), readUnit(unit)});
    }
    return all;
}

} // namespace

// Each pair of kind and filler is read three times: as a file of filler alone, as a properly
// written file with filler in its records, and as that file with its bytes from 20 on replaced.
// The checks are EXPECTs, so one failure does not hide the pairs after it.
TEST(PartFileExtremes, EveryKindReadsWithinLimitsOrNotAtAll) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        for (const auto& filler : fillers()) {
            SCOPED_TRACE(filler.name);
            EXPECT_TRUE(kind.readsWithinLimits(filled(kind.typicalSize, filler))) << "whole file";
            const auto framed = kind.framed(filler);
            EXPECT_TRUE(kind.readsWithinLimits(framed)) << "records inside a valid file";
            // The framing kept, what follows it replaced.
            auto tail = framed;
            const auto noise = filled(tail.size(), filler);
            // The first 20 bytes stay, which covers a 16-byte tag and the four bytes behind it.
            // Both ranges start at the same offset and have equal length; the min makes them empty
            // for a file shorter than 20 bytes.
            std::copy(noise.begin() + std::min<ptrdiff_t>(20, ptrdiff_t(noise.size())), noise.end(),
                      tail.begin() + std::min<ptrdiff_t>(20, ptrdiff_t(tail.size())));
            EXPECT_TRUE(kind.readsWithinLimits(tail)) << "noise behind the tag";
        }
    }
}

// The counterpart to the test above: values right at the limits must come back byte for byte, so a
// repair that is too eager fails here.
TEST(PartFileExtremes, ARecordWithinLimitsIsReadAsItWasWritten) {
    STEPSEQUENCER_PRESET step;
    // The loop starts on the last step, 31 of 0 to 31, and contour and speed sit on the limits
    // that stepInLimits accepts.
    step.numSteps = 32;
    step.loopStart = 31;
    step.contour = -127;
    step.speed = 1.0f;
    const auto readStep =
        OSHelpers::Modulators::decodeStepPreset(OSHelpers::Modulators::encodeStepPreset(step));
    ASSERT_TRUE(readStep);
    EXPECT_EQ(recordBytes(*readStep), recordBytes(step));

    auto envelope = std::make_unique<MULTISTAGE_ENV_PRESET>();
    // The loop ends on the last of 128 points, and one point has the steepest bend allowed
    // downwards.
    envelope->numPoints = 128;
    envelope->loopStart = 5;
    envelope->loopEnd = 127;
    envelope->points[9] = {0.5f, 0.25f, -modulators::steepestBend};
    envelope->gridX = 32;
    envelope->gridY = 24;
    const auto readEnvelope = OSHelpers::Modulators::decodeEnvelopePreset(
        OSHelpers::Modulators::encodeEnvelopePreset(*envelope));
    ASSERT_TRUE(readEnvelope);
    EXPECT_EQ(recordBytes(*readEnvelope), recordBytes(*envelope));
}
