/*
 * Loads presets holding missing, oversized or contradictory values and checks both the repaired
 * fields and the messages logged on the way. Most cases are stamped with the current version, so
 * that what changes comes from the repairs and not from converting an old format. Tests write into
 * the shared image and instance, run upgradeFrom, and call startAfresh before a case that must not
 * inherit the last one's state. Tables go through expectChanges with loadOf as the operation, and
 * a LogCapture has to exist before the load whose messages it collects. The last test fills
 * everything with random bytes and demands that a second pass finds no more errors.
 */
#include "base/codec/Bytes.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIndex.h"
#include "presets/StateChunk.h"
#include "presets/upgrade/RecordRepairs.h"
#include "presets/upgrade/UpgradeFixture.h"

#include <cmath>
#include <limits>
#include <random>

namespace Kivo::test {
namespace {

using OSHelpers::FX::addToChain;
using OSHelpers::FX::FXId;
using testing::ElementsAre;

// The newest stamp used in these tests. Older ones are passed where the outcome depends on the
// version.
constexpr int32_t current = 0x50106;

using Repairs = UpgradeTest;

TEST_F(Repairs, ASoundPresetLoadsWithoutAWordAndSettlesAtOnce) {
    // Early versions are plain decimals and later ones packed hexadecimal. 0x40500 is 263424, so
    // comparing them as numbers still puts it after 4050.
    for (const int32_t version : {0, 2000, 3400, 4050, 0x40500, 0x50000, current}) {
        SCOPED_TRACE(version);
        startAfresh();
        // At version 0 the gates hold a length of zero, which the load has to put right without
        // logging anything.
        if (version == 0)
            for (auto& group : image.fxGroups)
                group.chain.tranceGate.length = 0;

        const LogCapture log;
        upgradeFrom(version);
        EXPECT_THAT(log.errors(), ElementsAre());
        EXPECT_THAT(log.warnings(), ElementsAre());
        EXPECT_EQ(image.layers[0].properties.enabled, 1);

        // The second pass must change nothing. Comparing the encoded bank covers the whole saved
        // state, where single expectations would miss a field that drifts a little with each load.
        const auto saved = encodeState(StateKind::bank, image, instance);
        upgradePreset(image, instance);
        EXPECT_EQ(encodeState(StateKind::bank, image, instance), saved);
    }
}

TEST_F(Repairs, OscillatorsThatPlayNothingLeaveTheirLayers) {
    using enum OscillatorType;
    // The rows show that the folder's case matters, since OSC/Bass is found and osc/Bass is not,
    // and that an FM oscillator plays without a usable wave. Where a name is dropped, the path
    // falls back to a bare folder.
    const struct {
        OscillatorType type;
        const char* stored;
        const char* repaired;
        bool plays;
        int samples;
    } cases[] = {{virtualAnalog, "osc/polygonal", "osc/polygonal", true, 0},
                 {virtualAnalog, "OSC/Bass", "OSC/Bass", true, 0},
                 {virtualAnalog, "osc/Bass", "Rom/", false, 0},
                 {fm, "OSC/", "Rom/", true, 0},
                 {sample, "Keys/Piano", "Keys/Piano", true, 1},
                 {sample, "Piano/", "Rom/", false, 0},
                 {sample, "Piano/-x", "Rom/", false, 0},
                 {sample, "ROM/XP Bass", "ROM/", false, 0},
                 {sample, "", "", false, 0}};

    for (const auto& [type, stored, repaired, plays, samples] : cases) {
        SCOPED_TRACE(stored);
        startAfresh();
        image.oscillators[0].type = type;
        image.oscillatorNames[0].path.assign(stored);
        // No layer plays oscillator 9, so its sample must not be counted. The expected totals of 0
        // and 1 depend on that.
        image.oscillatorNames[9].path.assign("Keys/Unused");
        upgradeFrom(current);

        EXPECT_EQ(image.oscillatorNames[0].path.view(), repaired);
        EXPECT_EQ(image.layers[0].sources.plays[0], plays);
        // The layer has just this one source, so it is switched off together with it.
        EXPECT_EQ(image.layers[0].properties.enabled, plays);
        EXPECT_EQ(countSampleOscillators(image), samples);
    }
}

TEST_F(Repairs, FieldsAreCompletedAndLimited) {
    // Stores the same old numeric index for delay, filter and reverb at once, so each row can look
    // at the one name it cares about. Index 2 gives the arena reverb and the cross delay. Index 5
    // gives the room reverb and also moves its pre-delay to 1000.
    const auto legacyModes = [](int8_t index) {
        return [=](OS_PRESET& p) {
            auto& chain = p.fxGroups[2].chain;
            chain.delay.legacyMode = chain.filter.legacyType = index;
            chain.reverb = {.legacyModel = index, .legacySize = 127, .model = ""};
        };
    };
    // The old name field is used only while the newer one still holds the initial preset name. A
    // preset already named New keeps that.
    const auto oldName = [](auto& p) { p.properties.legacyName.assign("Old"); };
    const auto noZones = [](auto& p) { p.keyZones.count = 0; };

    // Not every value is simply clamped. A polyphony of 0 means unset and becomes 32, while -4 and
    // 500 go to the limits 1 and 100. The byte -56 reads as 200 without its sign, which fits the
    // degrader's wet ending at 127, while bits is taken as negative and ends at 0. Oscillator 5
    // and group 2 are used by no layer, so the one is reset and the other switched off, but the
    // main group stays on.
    expectChanges(loadOf(current),
                  {{FIELD(properties.polyphony), 0, 32},
                   {FIELD(properties.polyphony), -4, 1},
                   {FIELD(properties.polyphony), 500, 100},
                   {FIELD(properties.name), initPresetName, "Old", oldName},
                   {FIELD(properties.name), "New", "New", oldName},
                   {FIELD(oscillators[0].startPhaseSource), 2, 0},
                   {FIELD(oscillators[0].sampleTempo), 0, 100},
                   {FIELD(oscillators[5].level), 3, 100},
                   {FIELD(fxGroups[2].chain.reverb.model), "black hole", "singularity"},
                   {FIELD(fxGroups[2].chain.reverb.model), "", "arena", legacyModes(2)},
                   {FIELD(fxGroups[2].chain.reverb.model), "", "room", legacyModes(5)},
                   {FIELD(fxGroups[2].chain.reverb.preDelay), 0, 1000, legacyModes(5)},
                   {FIELD(fxGroups[2].chain.delay.mode), "", "cross", legacyModes(2)},
                   {FIELD(fxGroups[2].chain.delay.mode), "", "pingpong"},
                   {FIELD(fxGroups[2].chain.filter.type), "", "ntch24", legacyModes(11)},
                   {FIELD(fxGroups[2].chain.filter.type), "", "lp24", legacyModes(12)},
                   {FIELD(mainGroup().chain.impulse.name), "", "Synth Verb 1"},
                   {FIELD(fxGroups[2].chain.inserts[3].degrader.wet), -56, 127},
                   {FIELD(fxGroups[2].chain.inserts[3].degrader.bits), -56, 0},
                   {FIELD(fxGroups[2].chain.inserts[3].analogPhaser.stages), 0, 1},
                   {FIELD(fxGroups[2].chain.inserts[3].analogPhaser.stages), 17, 16},
                   {FIELD(fxGroups[2].chain.inserts[3].analogPhaser.feedback), -128, -127},
                   {FIELD(fxGroups[2].properties.enabled), 1, 0},
                   {FIELD(mainGroup().properties.enabled), 1, 1},
                   {FIELD(layers[0].keyZone), 3, 0, noZones},
                   {FIELD(keyZones.zones[0].low), 9, 0, noZones},
                   {FIELD(modSlots[0].destinationIndex), 60000, 0}});
}

TEST_F(Repairs, EachBadIndexIsRepairedAndLogged) {
    // An insert type past the end of the list cannot be played, so the slot must be switched off
    // too. The row checks that through the enabled flag.
    const auto badType = [](auto& p) {
        p.fxGroups[1].chain.inserts[0].properties.type = InsertType(31);
    };
    // Raising the point count from 0 to 2 would leave the default loop end outside the envelope.
    // Putting the end at index 1 beforehand keeps that from causing a second message, as each case
    // must log exactly one.
    const auto twoPointLoop = [](auto& p) { p.layers[0].envelopes[3].loopEnd = 1; };
    // Out of range values go to the nearest valid one in some fields and to a fixed default in
    // others. A group index of 17 becomes 16, but a key zone of 16 becomes 0 and a filter type of
    // 39 becomes 2. Loop positions are held to the last point or step, so a start of 99 in the
    // step modulator becomes 7.
    const Change cases[] = {{FIELD(fxGroups[1].chain.properties.count), 33, 32},
                            {FIELD(fxGroups[1].chain.properties.count), -1, 0},
                            {FIELD(fxGroups[1].chain.inserts[0].properties.type), -1, 0},
                            {FIELD(fxGroups[1].chain.inserts[0].properties.enabled), 1, 0, badType},
                            {FIELD(fxGroups[1].chain.glitch.patterns[11].numPoints), 65535, 256},
                            {FIELD(layers[0].properties.fxGroup), 17, 16},
                            {FIELD(layers[0].filters[1].type), 39, 2},
                            {FIELD(layers[0].keyZone), 16, 0},
                            {FIELD(layers[0].envelopes[3].numPoints), 200, 128},
                            // Counts and loops as the engine plays them and the editors show
                            // them: two points or steps at the least, loops inside them.
                            {FIELD(layers[0].envelopes[3].numPoints), 0, 2, twoPointLoop},
                            {FIELD(layers[0].envelopes[3].loopEnd), -9, 0},
                            {FIELD(layers[0].envelopes[3].loopStart), 9, 2},
                            {FIELD(layers[0].envelopes[3].loopEnd), 127, 2},
                            {FIELD(layers[0].stepModulators[1].numSteps), 0, 2},
                            {FIELD(layers[0].stepModulators[1].loopStart), 99, 7},
                            {FIELD(layers[0].stepModulators[1].loopStart), -1, 0},
                            {FIELD(layers[0].sequence.count), 2000, 1024},
                            {FIELD(layers[0].sequence.last), 40, 0},
                            {FIELD(sequence.last), -5, -1},
                            {FIELD(keyZones.count), 17, 16},
                            {FIELD(modSlots[7].source), 45, 0}};
    for (const auto& change : cases) {
        // A new capture for each case, so the count of one is not mixed with messages from the
        // cases before.
        const LogCapture log;
        EXPECT_EQ(valueAfter(loadOf(current), change), change.after) << change.field.name;
        EXPECT_EQ(log.errors().size(), 1u) << change.field.name;
    }
}

TEST_F(Repairs, FloatsThatAreNotFiniteTakeTheirDefaults) {
    auto& chain = image.fxGroups[3].chain;
    // One field from each kind of place that holds floats, in the image as well as in the
    // instance. Point 255 is the last a glitch pattern can hold, so the repair has to cover the
    // whole array and not just the points in use.
    const std::pair<float*, float> fields[] = {{&image.macros[1].value, 0.0f},
                                               {&image.layers[0].envelopes[1].speed, 0.175f},
                                               {&image.layers[0].envelopes[1].points[1].time, 0.5f},
                                               {&image.layers[0].stepModulators[1].speed, 0.175f},
                                               {&chain.glitch.patterns[11].points[255].z, 1.0f},
                                               {&chain.impulse.envelope.curves[1], -12.0f},
                                               {&instance.tuning.pitches[69], 69.0f}};
    // NaN fails every ordered comparison, so a plain clamp written with comparisons can let it
    // through. Infinity takes the default too, where a clamp would leave it at a limit.
    for (const float bad : {std::nanf(""), -std::numeric_limits<float>::infinity()}) {
        for (const auto& [field, fallback] : fields)
            *field = bad;
        upgradeFrom(current);
        for (const auto& [field, fallback] : fields)
            EXPECT_EQ(*field, fallback);
    }
}

TEST_F(Repairs, GlitchCurvesHaveTheirPointsInOrder) {
    // Out of order, the curve cannot be drawn in any time a load may take.
    auto& pattern = image.fxGroups[6].chain.glitch.patterns[4];
    pattern.numPoints = 5;
    // The y values serve as labels to show where each point went. Sorting the first five by x
    // gives 0, 0.25, 0.25, 0.5 and 0.75, with labels 0.5, 0.2, 0.4, 0.3 and 0.1. The sixth lies
    // beyond numPoints and must stay last although its x is 0.1.
    const std::array<EnvelopeNode, 6> stored{
        {{0.75f, 0.1f}, {0.25f, 0.2f}, {0.5f, 0.3f}, {0.25f, 0.4f}, {0.0f, 0.5f}, {0.1f, 0.6f}}};
    std::ranges::copy(stored, pattern.points.begin());
    upgradeFrom(current);

    const auto y = [&](size_t i) { return pattern.points[i].y; };
    EXPECT_THAT((std::array{y(0), y(1), y(2), y(3), y(4), y(5)}),
                ElementsAre(0.5f, 0.2f, 0.4f, 0.3f, 0.1f, 0.6f))
        << "points at one position keep their order, and unused ones stay where they are";
}

TEST_F(Repairs, ArpeggiatorsHaveTheirLoopMendedOrAreReset) {
    // A loop start past the end is mended if the arpeggiator is enabled: 20 is limited to 16 and
    // the length grows to 17 to contain it. If it is disabled, a start of 16 in 16 steps resets
    // the whole record, as does any other bad field listed here. A length of 0 is left alone.
    const struct {
        ARP_PRESET stored;
        int length, loopStart;
        bool kept;
        const char* firstError;
    } cases[] = {{{.length = 0, .loopStart = 9}, 0, 9, true, nullptr},
                 {{.length = 256}, 256, 0, true, nullptr},
                 {{.enabled = 1, .loopStart = 20}, 17, 16, true, "ARP_PRESET.loopStart is 20"},
                 {{.loopStart = 16}, 16, 0, false, "ARP_PRESET.loopStart is 16"},
                 {{.length = 257}, 16, 0, false, "ARP_PRESET.length is 257"},
                 {{.extraOctaves = 7, .gate = -1}, 16, 0, false, "ARP_PRESET.octaves is 7"},
                 {{.keyFilter = ArpKeyFilter(-3)}, 16, 0, false, "ARP_PRESET.inputFilter is -3"}};

    for (const auto& [stored, length, loopStart, kept, firstError] : cases) {
        const LogCapture log;
        auto& arp = image.layers[7].arp = stored;
        // The name tells the two outcomes apart: mending keeps Mine, while a reset brings back
        // Init.
        arp.name.assign("Mine");
        upgradeFrom(current);

        EXPECT_EQ(std::pair(int(arp.length), int(arp.loopStart)), std::pair(length, loopStart));
        EXPECT_EQ(arp.name.view(), kept ? "Mine" : "Init");
        // Only the first message is compared, because a record with several bad fields, such as
        // the one with octaves 7 and gate -1, may log more.
        EXPECT_EQ(log.errors().empty() ? "" : log.errors().front(), firstError ? firstError : "");
    }
}

TEST_F(Repairs, TranceGatesHaveTheirLoopMendedOrAreReset) {
    const auto length = FIELD(fxGroups[6].chain.tranceGate.length);
    // With the gate on and its loop starting at step 4, a length of 1 is raised to the minimum of
    // 2 instead of going back to the default of 8.
    const auto restAtEnd = [](auto& p) {
        p.fxGroups[6].chain.tranceGate.enabled = 1;
        p.fxGroups[6].chain.tranceGate.loopStart = 4;
    };
    expectChanges(loadOf(current), {{length, 2, 2},
                                    {length, 32, 32},
                                    {length, 33, 8},
                                    {length, -8, 8, restAtEnd},
                                    {length, 1, 2, restAtEnd},
                                    {length, 0, 8}});

    TG_PRESET gate;
    const LogCapture log;
    // A length of 0 fails the check silently, so the messages expected below come from the second
    // call alone.
    gate.length = 0;
    EXPECT_FALSE(checkTrancegatePreset(gate));
    gate.length = 1;
    // Three bad fields at once show that the check reports every one of them and does not stop at
    // the first.
    gate.speed = gate.fadeIn = -2;
    EXPECT_FALSE(checkTrancegatePreset(gate));
    EXPECT_THAT(log.errors(), ElementsAre("TG_PRESET.length is 1", "TG_PRESET.fadeIn is -2",
                                          "TG_PRESET.speed is -2"));
}

TEST_F(Repairs, GlobalRowsAreCheckedAndResolved) {
    // The destination's name decides and the stored index is worked out again from it. Capital
    // letters do not prevent a match.
    image.modSlots[0] = {.source = 24, .destination = "L3VOL"};
    // An unknown name sets the index to 0 but is itself kept. Both warnings expected below belong
    // to this row.
    image.modSlots[1] = {.source = 24, .destinationIndex = 9, .destination = "gone"};
    // A source past the end of the list clears the whole row, amount and destination included, and
    // is logged as an error. The source of -1 in the next row is accepted and its destination
    // still resolved.
    image.modSlots[2] = {.source = 49, .amount = 5, .destination = "pan", .enabled = 0};
    image.modSlots[3] = {.source = -1, .destination = "pan"};
    const LogCapture log;
    upgradeFrom(current);

    EXPECT_EQ(image.modSlots[0].destinationIndex, 4871);
    EXPECT_EQ(image.modSlots[1].destinationIndex, 0);
    EXPECT_EQ(image.modSlots[1].destination, "gone");
    EXPECT_TRUE(sameBytes(image.modSlots[2], MODMATRIX_SLOT{}));
    EXPECT_EQ(image.modSlots[3].destinationIndex, 11);
    EXPECT_THAT(log.errors(), ElementsAre("MODMATRIX_SLOT.src is invalid: 49"));
    EXPECT_THAT(log.warnings(),
                ElementsAre("mod dest not found: gone", "mod dest not found for source: macro1"));
}

TEST_F(Repairs, MainBandsStayWhileTheyCanBeHeardOrTheUserPutThemThere) {
    using enum EQ_BAND::Shape;
    constexpr int32_t fixedChain = 0x40400; // all four main bands were always on
    // A band that is on can be heard if it has gain, if it is a notch, or if a global or group
    // route moves its gain. The route to xMeq1Gn does not help, since the band tested is the
    // second. From the fixed chain a silent band is dropped, whereas in a current preset it was
    // added on purpose and stays. An unknown shape or a disabled band goes at either version.
    const struct {
        EQ_BAND band;
        const char* globalTarget;
        const char* groupTarget;
        int32_t version;
        bool stays;
    } cases[] = {
        {{.enabled = 1, .gain = 30}, "---", "---", fixedChain, true},
        {{.enabled = 1, .shape = notch}, "---", "---", fixedChain, true},
        {{.enabled = 1}, "xMEQ2gn", "---", fixedChain, true},
        {{.enabled = 1}, "---", "eq2Gn", fixedChain, true},
        {{.enabled = 1}, "---", "---", fixedChain, false},
        {{.enabled = 1, .shape = highShelf}, "xMeq1Gn", "---", fixedChain, false},
        {{.enabled = 1}, "---", "---", current, true},
        {{.enabled = 1, .shape = lowShelf}, "---", "---", current, true},
        {{.enabled = 1, .gain = 30}, "---", "---", current, true},
        {{.enabled = 1, .shape = EQ_BAND::Shape(8), .gain = 30}, "---", "---", current, false},
        {{.enabled = 1, .shape = EQ_BAND::Shape(8)}, "---", "---", fixedChain, false},
        {{.enabled = 0, .gain = 30}, "---", "---", current, false}};

    for (const auto& [band, globalTarget, groupTarget, version, stays] : cases) {
        SCOPED_TRACE(testing::Message() << int(band.shape) << " " << band.gain << " " << version);
        startAfresh();
        auto& group = image.mainGroup();
        // Unit eq2 is element 1 of the bands, so the band has to be written there to match it.
        addToChain(group.chain, FXId::eq2);
        group.chain.eq[1] = band;
        group.modSlots[0].destination.assign(groupTarget);
        image.modSlots[0].destination.assign(globalTarget);
        upgradeFrom(version);

        EXPECT_EQ(group.chain.eq[1].enabled, stays);
        // The expected flag doubles as a count: one unit left in the chain if the band stays, none
        // if it goes.
        EXPECT_EQ(unitsOf(group).size(), stays);
    }
}

TEST_F(Repairs, LayersAndGroupsGetNames) {
    // Sets up two layers in slots 0 and 1 that both feed group 4. A group without a name of its
    // own takes the layers' name only if they agree on it.
    const auto feeding = [](const char* first, const char* second) {
        return [=](OS_PRESET& p) {
            p.fxGroups[4].properties.enabled = 1;
            for (size_t i = 0; const auto* name : {first, second}) {
                auto& properties = addLayer(p, i++).properties;
                properties.name.assign(name);
                properties.fxGroup = 4;
            }
        };
    };
    const auto layer = FIELD(layers[2].properties.name);
    const auto group = FIELD(fxGroups[4].properties.name);
    // Default names count from one, so layers[2] is layer3 and fxGroups[4] is fxgrp5. The row with
    // Big percussions shows the limit for a layer name: its fifteenth letter is cut off.
    expectChanges(loadOf(current), {{layer, "", "layer3"},
                                    {layer, "Big percussions", "Big percussion"},
                                    {FIELD(mainGroup().properties.name), "", "main"},
                                    {group, "layer5", "fxgrp5"},
                                    {group, "", "bass", feeding("bass", "bass")},
                                    {group, "", "fxgrp5", feeding("bass", "lead")},
                                    {group, "Mine", "Mine", feeding("bass", "bass")},
                                    // a layer still named after its slot names no group
                                    {group, "", "fxgrp5", feeding("layer1", "layer1")},
                                    {group, "", "layer3", feeding("layer3", "layer3")}});

    // The load ignores its argument and upgrades the fixture's own image, so it relies on
    // expectChanges preparing that same image.
    const auto from = [&](PresetOrigin origin) {
        return [this, origin](OS_PRESET&) { upgradeFrom(current, {.origin = origin}); };
    };
    // The capital PD that opens the part after the slash marks the preset as a pad, so a layer
    // still named after its slot becomes pads. The lower-case pd further down has no such effect.
    expectChanges(from({"BA Pack/PD Warm", {}}),
                  {{layer, "Layer3", "pads"}, {layer, "Mine", "mine"}});
    expectChanges(from({"pd Warm", {}}), {{layer, "", "layer3"}});
    // The names supplied with the origin go by slot, so the third belongs to layers[2] and wins
    // over the name stored in the preset.
    expectChanges(from({"PD Warm", {{"a", "b", "Stored"}}}), {{layer, "Mine", "Stored"}});
}

TEST_F(Repairs, ALoneLayerHandsOverItsPortamento) {
    for (const bool alone : {true, false}) {
        startAfresh();
        if (!alone)
            addLayer(image, 1);
        // The second value is the speed and the third the switch. The settings move up to the
        // whole preset only if no other layer could be affected. Otherwise the global speed keeps
        // its default of 2 and the layer's own glide stays on.
        image.layers[0].portamento = {PortamentoMode::legato, 9, 1};
        upgradeFrom(current);
        EXPECT_EQ(image.portamento.speed, alone ? 9 : 2);
        EXPECT_EQ(image.portamento.enabled, alone);
        EXPECT_EQ(image.layers[0].portamento.enabled, !alone);
    }
}

TEST_F(Repairs, EachLockKeepsItsOwnSectionAcrossAPresetLoad) {
    const auto previous = std::make_unique<OS_PRESET>();
    auto& locks = instance.sound;
    // Pairs each lock with one field from the section it protects. A new lock needs a row here, or
    // nothing checks that it leaves the other sections alone.
    const std::pair<uint8_t*, Field> sections[] = {
        {&locks.filterModLock.bits, FIELD(filterMod.cutoff)},
        {&locks.ampModLock.bits, FIELD(ampMod.drive)},
        {&locks.mainReverbLock.bits, FIELD(mainGroup().chain.reverb.mix)},
        {&locks.mainDelayLock.bits, FIELD(mainGroup().chain.delay.mix)},
        {&locks.mainFilterLock.bits, FIELD(mainGroup().chain.filter.cutoff)},
        {&locks.tranceGateLock, FIELD(mainGroup().chain.tranceGate.mix)},
        {&locks.arpLock, FIELD(sequence.notes[9].pitch)},
        {&locks.vibratoLock, FIELD(vibrato.depth)},
        {&locks.pitchBendLock, FIELD(pitchBend.rangeUp)},
        {&locks.portamentoLock, FIELD(portamento.speed)},
        {&locks.voicesLock, FIELD(properties.polyphony)}};
    // Marks each section of the previous preset with 11, so a field that holds 11 after a load
    // must have been carried over.
    for (const auto& [lock, field] : sections)
        field.set(*previous, 11);

    // startAfresh also has to clear the lock set in the round before, since exactly one may be
    // active at a time.
    for (const auto& [lock, lockedField] : sections) {
        startAfresh();
        *lock = 1;
        upgradeFrom(current, {.isPreset = false, .previousImage = previous.get()});
        EXPECT_NE(lockedField.get(image), FieldValue(11)) << "a bank replaces everything";

        upgradeFrom(current, {.previousImage = previous.get()});
        // Checks all fields under each lock. Comparing the lock pointers picks out the one field
        // that may hold 11, so a lock that reaches into another section fails.
        for (const auto& [other, field] : sections)
            EXPECT_EQ(field.get(image) == FieldValue(11), other == lock) << field.name;
    }

    // The earlier preset has only otter in its main chain. The delay lock brings in the delay unit
    // and not otter, while the lock on all main effects takes over the earlier chain as a whole
    // and outweighs the delay lock that is still set.
    addToChain(previous->mainGroup().chain, FXId::otter);
    locks.mainDelayLock.bits = 1;
    upgradeFrom(current, {.previousImage = previous.get()});
    EXPECT_THAT(unitsOf(image.mainGroup()), ElementsAre("delay"));
    locks.mainEffectsLock = 1;
    upgradeFrom(current, {.previousImage = previous.get()});
    EXPECT_THAT(unitsOf(image.mainGroup()), ElementsAre("otter"));
}

TEST_F(Repairs, AnyBytesOfAnyVersionComeOutSafeToIndexWith) {
    // The fixed seed makes a failure repeatable, with the same bytes on each run.
    std::mt19937 random(7);
    for (const int32_t version : {-1, 3300, 4050, 0x40500, current}) {
        for (const auto bytes : {mutableBytesOf(image), mutableBytesOf(instance)})
            std::ranges::generate(bytes, [&] { return uint8_t(random()); });
        // Put back after the fill, so everything but the byte order mark is noise.
        image.endian = {};
        upgradeFrom(version, {.isPreset = false, .origin = PresetOrigin{}});

        // Starts only after the first load, which may log as much as it likes. The second pass
        // must report no error, which shows that the repaired values satisfy the very checks that
        // changed them.
        const LogCapture log;
        upgradePreset(image, instance);
        EXPECT_THAT(log.errors(), ElementsAre()) << version;
        // These indices are meant for looking up a table of destinations, so whatever the random
        // bytes held, each has to end below its size.
        for (const auto& row : image.modSlots)
            EXPECT_LT(row.destinationIndex, numModDests);
    }
}

} // namespace
} // namespace Kivo::test
