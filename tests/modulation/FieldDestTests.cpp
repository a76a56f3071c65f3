/*
 * Checks the way back from a preset field to the destination that modulates it. The lookups get an
 * untyped pointer and the record or index it should belong to, so the address alone has to tell
 * the field, its unit and its owner. Each test takes addresses within one preset and compares the
 * result with the index built from the named destination. A field that is not modulated, or
 * belongs to another owner, must give noDest.
 */
#include "model/preset/Preset.h"
#include "modulation/DestIndex.h"
#include "modulation/FieldDests.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo {
namespace {

// A section finds the destination of each of its dials from the field that the dial shows, so
// that every field must lead to the destination of its own slot or layer, and of its own unit
// where the slot or layer has several.
TEST(FieldDests, EachFieldLeadsToTheDestinationOfItsSlotOrLayer) {
    // The tables below hold addresses inside this preset, so it has to stay alive and in place
    // until the last lookup.
    const auto image = std::make_unique<OS_PRESET>();
    // Slot and layer differ from each other and from 0, so that a lookup that ignores the index or
    // takes the wrong one gives another number. Slot 5 starts at 29 + 5 * 72 = 389, and layer 3 at
    // 4637 + 3 * 117 = 4988.
    constexpr int slot = 5, layer = 3;
    const auto& osc = image->oscillators[slot];
    // FM operators, like the cloud, grain and retro records, lie in arrays of their own beside the
    // oscillators. All of them are reached with the same slot number and lead into the same
    // oscillator's block.
    const auto& fm = image->fm[slot].operators;
    const auto& lay = image->layers[layer];
    // At most one of the two expected destinations is real. The other column says that the field
    // means nothing to the other lookup.
    const struct {
        const char* what;
        const void* field;
        int oscillatorDest, layerDest;
    } cases[] = {
        {"level", &osc.level, destIndex(slot, OscDest::volume), noDest},
        {"asymmetry", &osc.asymmetry, destIndex(slot, OscDest::asymDrive), noDest},
        {"octave up", &osc.octaveUpLevel, destIndex(slot, OscDest::oneUp), noDest},
        {"hard sync, two bytes", &osc.hardSync, destIndex(slot, OscDest::sync), noDest},
        {"stretch", &osc.stretchFactor, destIndex(slot, OscDest::stretchFactor), noDest},
        {"first operator's level", &fm[0].level, destIndex(slot, OscDest::fm1Level), noDest},
        {"third operator's sustain", &fm[2].sustainLevel,
         destIndex(slot, forUnit(OscDest::fm1Sustain, 2)), noDest},
        {"last operator's ratio", &fm[3].freqRatio, destIndex(slot, OscDest::fm4Ratio), noDest},
        {"cloud's pan variation", &image->cloud[slot].balanceVariation,
         destIndex(slot, OscDest::cloudPanVariation), noDest},
        {"grain's speed", &image->grain[slot].autoSpeed, destIndex(slot, OscDest::grainPosition),
         noDest},
        {"retro rate", &image->retro[slot].rate, destIndex(slot, OscDest::retroRate), noDest},
        {"shift, moved by routes only", &osc.shiftAmount, noDest, noDest},
        {"key tracking, not modulated", &osc.keyTracking, noDest, noDest},
        {"probability", &lay.properties.probability, noDest,
         destIndex(layer, LayerDest::probability)},
        {"amplifier's random pan", &lay.amp.randomPan, noDest,
         destIndex(layer, LayerDest::ampRandom)},
        {"amplifier's drive", &lay.amp.drive, noDest, destIndex(layer, LayerDest::drive)},
        {"second filter's saturation", &lay.filters[1].drive, noDest,
         destIndex(layer, LayerDest::filter2Saturation)},
        {"first filter's random", &lay.filters[0].random, noDest,
         destIndex(layer, LayerDest::filter1Random)},
        {"second LFO's depth", &lay.lfos[1].depth, noDest, destIndex(layer, LayerDest::lfo2Depth)},
        {"fourth envelope's speed, a float", &lay.envelopes[3].speed, noDest,
         destIndex(layer, LayerDest::env4Speed)},
        {"second step modulator's contour", &lay.stepModulators[1].contour, noDest,
         destIndex(layer, LayerDest::step2Contour)},
        {"LFO's granularity, not modulated", &lay.lfos[0].granularity, noDest, noDest},
    };
    // Both lookups are run for each field, so an oscillator's field must also be turned down by
    // the layer lookup, and the other way round.
    for (const auto& c : cases) {
        EXPECT_EQ(oscillatorDestinationOf(*image, slot, c.field), c.oscillatorDest) << c.what;
        EXPECT_EQ(layerDestinationOf(*image, layer, c.field), c.layerDest) << c.what;
    }
    // Another slot's or layer's fields are not this one's.
    EXPECT_EQ(oscillatorDestinationOf(*image, slot + 1, &osc.level), noDest);
    // The field belongs to layer 3 but is asked for as layer 2. An answer here would put the dial
    // of one layer on the destination of another.
    EXPECT_EQ(layerDestinationOf(*image, layer - 1, &lay.amp.volume), noDest);
    // The count is the first index past the slots. An index out of range, at either end, must give
    // noDest although the field itself is a real one.
    EXPECT_EQ(oscillatorDestinationOf(*image, numOscillators, &osc.level), noDest);
    EXPECT_EQ(layerDestinationOf(*image, -1, &lay.amp.volume), noDest);
}

// The preset's own records, which the modifier cards and the preset's LFO panels show.
TEST(FieldDests, EachPresetFieldLeadsToItsGlobalDestination) {
    // These lookups take no index, because the preset has just one filter modifier and one amp
    // modifier; an LFO is told apart by the address of its field.
    const auto image = std::make_unique<OS_PRESET>();
    const auto& filter = image->filterMod;
    const auto& amp = image->ampMod;
    // Two fields may share a destination: the free and the synced speed of an LFO both lead to its
    // speed. The fields at the edge of a record, such as the drive in its last byte, would be the
    // first to be missed by a range that is one too short. A layer's drive has a destination of
    // its own, but not a global one.
    const struct {
        const char* what;
        const void* field;
        int destination;
    } cases[] = {
        {"filter modifier's velocity", &filter.velocity, destIndex(GlobalDest::filterVelocity)},
        {"filter modifier's envelope", &filter.envelope, destIndex(GlobalDest::filterEnvelope)},
        {"filter modifier's release", &filter.release, destIndex(GlobalDest::filterRelease)},
        {"amp modifier's drive, its last byte", &amp.drive, destIndex(GlobalDest::drive)},
        {"amp modifier's spike", &amp.spike, destIndex(GlobalDest::spike)},
        {"amp modifier's spread", &amp.spread, destIndex(GlobalDest::spread)},
        {"amp modifier's sustain", &amp.sustain, destIndex(GlobalDest::ampSustain)},
        {"third LFO's speed", &image->lfos[2].speed, destIndex(GlobalDest::lfo3Speed)},
        {"third LFO's synced speed", &image->lfos[2].syncedSpeed, destIndex(GlobalDest::lfo3Speed)},
        {"last LFO's depth", &image->lfos[3].depth, destIndex(GlobalDest::lfo4Depth)},
        {"a modifier's switch, not modulated", &amp.enabled, noDest},
        {"an LFO's smoothing, not modulated", &image->lfos[0].smoothing, noDest},
        {"a layer's drive", &image->layers[0].amp.drive, noDest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(globalDestinationOf(*image, c.field), c.destination) << c.what;
}

// Every arpeggiator, the preset's or a layer's, moves the same destinations.
TEST(FieldDests, EveryArpeggiatorsFieldsLeadToTheSharedDestinations) {
    const auto image = std::make_unique<OS_PRESET>();
    // The lookup gets the arpeggiator's record instead of an index, so the preset's and a layer's
    // go through the same code and must give equal results. The names differ in one place: the
    // field shuffle moves arpShift.
    for (const auto* arp : {&image->arp, &image->layers[7].arp}) {
        EXPECT_EQ(arpeggiatorDestinationOf(*arp, &arp->gate), destIndex(ArpGateDest::arpGate));
        EXPECT_EQ(arpeggiatorDestinationOf(*arp, &arp->shuffle), destIndex(ArpGateDest::arpShift));
        EXPECT_EQ(arpeggiatorDestinationOf(*arp, &arp->speed), destIndex(ArpGateDest::arpSpeed));
        EXPECT_EQ(arpeggiatorDestinationOf(*arp, &arp->strum), noDest) << "not modulated";
    }
    // The same field of another arpeggiator is refused, even though it would lead to the same
    // destination when asked with its own record.
    EXPECT_EQ(arpeggiatorDestinationOf(image->arp, &image->layers[0].arp.gate), noDest);
}

// An effect group's LFOs, which lie beside its chain.
TEST(FieldDests, AGroupsLfoFieldsLeadToTheDestinationsOfThatGroup) {
    const auto image = std::make_unique<OS_PRESET>();
    constexpr int group = 4;
    // Group 4 starts at 6509 + 4 * 901 = 10113, which is the index of its first LFO's speed.
    const auto& lfos = image->fxGroups[group].lfos;
    EXPECT_EQ(groupDestinationOf(*image, group, &lfos[0].speed),
              destIndex(group, GroupDest::lfo1Speed));
    EXPECT_EQ(groupDestinationOf(*image, group, &lfos[1].depth),
              destIndex(group, GroupDest::lfo2Depth));
    EXPECT_EQ(groupDestinationOf(*image, group, &lfos[1].smooth), noDest) << "not modulated";
    // Neither the next group nor an index past the last one may claim the field; both give noDest.
    EXPECT_EQ(groupDestinationOf(*image, group + 1, &lfos[0].speed), noDest) << "another group";
    EXPECT_EQ(groupDestinationOf(*image, numFxGroups, &lfos[0].speed), noDest);
}

} // namespace
} // namespace Kivo
