/*
 * Puts a heavily configured engine under stress in two ways: one test counts allocations while
 * notes, edits and controllers arrive, the other overwrites stored records with random bytes. The
 * fixture's constructor fills the preset and commits it with sound.update(). Each test then
 * changes settings, commits them the same way, and has run() render blocks and report whether the
 * output stayed finite.
 */
#include "engine/EngineFixture.h"
#include "modulation/DestIds.h"
#include "support/AllocationGuard.h"

#include <random>

namespace Kivo::test {
namespace {

/// One layer for each type of oscillator, with every kind of route and both arpeggiators.
struct BusyEngine : EngineTest {
    static constexpr int numBusyLayers = numOscillatorTypes;

    BusyEngine() {
        std::vector<Multisample::Variation> variations(2);
        for (auto& variation : variations)
            variation.push_back(sineZone(60, {.looped = true}));
        const auto sample = std::make_shared<const Multisample>(std::move(variations));

        for (int index = 0; index < numBusyLayers; ++index) {
            auto& busy = addLayer(index);
            busy.filters[0].enabled = busy.filters[1].enabled = 1;
            // Index 0, 1 and 2 give types 3, 8 and 13, so the second filter differs from layer to
            // layer.
            busy.filters[1].type = FilterType(index * 5 + 3);
            busy.filterRouting.parallel = index % 2;
            // The two functions read each other, func1 from func2 and func2 from func1, so
            // evaluating them has to cope with a cycle.
            busy.functions[0] = {.sourceA = "func2", .sourceB = "step1", .operation = 8};
            busy.functions[1] = {.sourceA = "func1", .sourceB = "env1", .operation = 8};
            busy.modSlots[0] = {.source = "LFO1", .destination = "Pan", .amount = 50};
            busy.modSlots[1] = {.source = "func1", .destination = "Dtn", .amount = 1};
            preset.oscillators[size_t(index)].octaveUp = 1;
            if (index > 0)
                loadSample(index, OscillatorType(index), sample);
        }
        preset.layers[1].arp.enabled = preset.layers[4].arp.enabled = 1;
        preset.layers[4].arp.mode = ArpMode::sequence;
        preset.layers[4].sequence = {.count = 1, .wrap = 8, .notes = {{{.length = 8}}}};
        route(0, GlobalSource::lfo1, destIndex(GlobalDest::filterCutoff), -40);
        sound.update();
    }

    /// Allocates nothing itself. False for a sample that is not finite.
    bool run(int blocks) {
        std::array<float, blockSize> left, right;
        float* outputs[] = {left.data(), right.data()};
        bool finite = true;
        while (blocks-- > 0) {
            processBlock(nullptr, outputs, blockSize);
            // One bad sample makes the result false for good, but the remaining blocks are still
            // rendered, so the engine advances equally far either way.
            finite = finite && allFinite(left) && allFinite(right);
        }
        return finite;
    }
};

} // namespace

TEST_F(BusyEngine, NeitherPlayingNorCommittingValuesAllocates) {
    sound.mixer.metering = true;
    sound.previewNotes.setActive(true);
    // Counting starts after metering and preview notes are switched on, so whatever that set-up
    // allocates stays out of the total.
    const AllocationGuard guard;

    sound.previewNotes.queuePreviewNote(PreviewNotes::everyLayer, 50, 3);
    press({40, 52, 55, 60, 64, 67, 72});
    EXPECT_TRUE(run(30));
    layer.filters[0].cutoff = 60;
    layer.modSlots[0].amount = 20;
    sound.update();
    release({40, 52});
    controller(64, 127);
    EXPECT_TRUE(run(30));
    controller(120, 0);
    EXPECT_TRUE(run(30));
    EXPECT_EQ(guard.count(), 0);
}

TEST_F(BusyEngine, AnyStoredBytesGiveFiniteSoundAndLeaveNoNoteHanging) {
    // The fixed seed repeats the same sequence on each run, so the round named in a failure can be
    // reached again.
    std::mt19937 random(7);
    // Replaces about one byte in three. The others keep what the last round left, because the
    // preset is not reset between rounds and the changes pile up.
    const auto scramble = [&](auto& record) {
        for (auto& byte : std::as_writable_bytes(std::span(&record, 1)))
            if (random() % 3 == 0)
                byte = std::byte(random());
    };
    const auto scrambleAll = [&](auto&... records) { (scramble(records), ...); };

    for (int round = 0; round < 40; ++round) {
        scrambleAll(preset.filterMod, preset.ampMod, preset.vibrato, preset.pitchBend, preset.lfos,
                    preset.macros, preset.modSlots, preset.properties.polyphony, instance.scale,
                    instance.sound, preset.pitchWheel, preset.modWheel);
        for (size_t index = 0; index < numBusyLayers; ++index) {
            auto& busy = preset.layers[index];
            scrambleAll(busy.filterRouting, busy.filters, busy.amp, busy.portamento, busy.arp,
                        busy.arpPattern, busy.sequence, busy.lfos, busy.envelopes,
                        busy.stepModulators, busy.keyZone, busy.properties.gain,
                        preset.oscillators[index], preset.cloud[index], preset.retro[index],
                        preset.grain[index]);
            // Set after the scramble, which would otherwise overwrite it. The mode below is drawn
            // from -1 to 7, so a negative one is tried too.
            busy.arp.enabled = random() % 2;
            busy.arp.mode = ArpMode(random() % 9 - 1);
            busy.properties.triggerMode = TriggerMode(random() % 2);
            preset.oscillators[index].solo = preset.oscillators[index].mute = 0;
            preset.oscillators[index].rangesEnabled = random() % 4 == 0;
            busy.modSlots[1].destination.assign(
                localDestId(destIndex(0, LayerDest(random() % destCount<LayerDest>))));
        }
        sound.update();

        press({0, 60, 127});
        ASSERT_TRUE(run(12)) << "round " << round;
        release({0, 60, 127});
        ASSERT_TRUE(run(2)) << "round " << round;
        for (const auto* voice : voices().active())
            EXPECT_TRUE(!voice->gate || voice->age < 10) << "round " << round;
        // Controller 120 is MIDI's All Sound Off. It needs the block after it to be processed
        // before the voices are set up again for the next round.
        controller(120, 0);
        run(1);
        initVoices();
    }
}

} // namespace Kivo::test
