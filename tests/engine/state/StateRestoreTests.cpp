/*
 * Fills a processor's image with known layers and effects, saves it as a chunk or through the
 * host's calls, and loads it into the same or a freshly made processor. The restored side is
 * judged by saving it again and comparing the bytes, and in the first test by rendering the same
 * notes on both. One test draws the bytes of the bank's records at random and asks only for finite
 * sound, then loads the intact state over the result. An edit to the image counts only after
 * reloadPreset(), so each test that changes it reloads before it saves.
 */
#include "base/codec/ByteReader.h"
#include "base/codec/SealedPayload.h"
#include "base/files/Paths.h"
#include "engine/ProcessorFixture.h"
#include "model/effects/ChainEditing.h"

#include <fmt/format.h>

#include <random>

namespace Kivo::test {
namespace {

using Processor = ProcessorTest;
using OSHelpers::FX::FXId;

constexpr const char* waveforms[] = {"BASIC_SAW", "BASIC_SQR", "BASIC_TRI", "BASIC_SINE"};
// With the four oscillators that each layer gets here, slots 0 to 3 belong to layer 0 and slots 4
// to 7 to layer 1.
constexpr int oscillatorsPerLayer = numOscillators / numLayers;

/// Every layer plays four oscillators of its own into a group of its own, and every group is
/// busy, the main one included.
void fillEverything(OS_PRESET& image) {
    for (int slot = 0; slot < numOscillators; ++slot) {
        // Slot 6 gives layer 6 / 4 = 1, hence group 1, a transpose of 6 and the waveform at 6 % 4
        // = 2, BASIC_TRI.
        const int layerIndex = slot / oscillatorsPerLayer;
        auto& layer = image.layers[size_t(layerIndex)];
        layer.properties.enabled = layer.properties.active = 1;
        layer.properties.fxGroup = int8_t(layerIndex);
        layer.sources.plays[size_t(slot)] = 1;

        auto& osc = image.oscillators[size_t(slot)];
        osc.type = OscillatorType::virtualAnalog;
        osc.startPhaseSource = StartPhaseSource::velocity; // no chance in what is heard
        osc.transpose = int8_t(slot % 12);
        osc.level = 40;
        image.oscillatorNames[size_t(slot)].path.assign(
            fmt::format("OSC/{}", waveforms[slot % std::size(waveforms)]));
    }

    for (auto& group : image.fxGroups) {
        group.properties.enabled = 1;
        // A chain may already hold one of these units, so each is added only if it is absent.
        // Being in the chain does not switch a unit on; the enabled flags below do that.
        for (const auto unit : {FXId::delay, FXId::boost})
            if (!OSHelpers::FX::isInChain(group.chain, unit))
                OSHelpers::FX::addToChain(group.chain, unit);
        group.chain.delay.enabled = group.chain.boost.enabled = 1;
    }
}

TEST_F(Processor, AFullSoundPlaysAndSavesTheSameInAnotherInstance) {
    fillEverything(image);
    ASSERT_TRUE(engine.reloadPreset());
    // The last layer and the last group stand for the rest: if the reload had dropped them, the
    // comparisons below would pass on a smaller sound.
    ASSERT_EQ(engine.image().layers[15].properties.enabled, 1);
    ASSERT_EQ(engine.image().fxGroups[15].properties.enabled, 1);

    const auto other = makeProcessor();
    // The bank comes last, so the sound compared below is the one that the bank restored.
    for (const bool isPreset : {true, false}) {
        SCOPED_TRACE(isPreset ? "preset" : "bank");
        const auto saved = engine.getChunk(isPreset);
        ASSERT_TRUE(other->getEngine().setChunk(saved, isPreset));
        EXPECT_TRUE(other->getEngine().getChunk(isPreset) == saved);
        // Saving must not alter the source either: a second save gives the same bytes.
        EXPECT_TRUE(engine.getChunk(isPreset) == saved);
    }

    // The samples are compared for exact equality, so both instances are reset before they get the
    // same notes. The level check keeps two silent signals from passing as equal.
    processor->reset();
    other->reset();
    const auto original = play(0.5, {keyDown(57), keyDown(64)});
    const auto restored = test::play(*other, 0.5, {keyDown(57), keyDown(64)});
    ASSERT_GT(rms(slice(original, 0.1, 0.5)), 0.01);
    EXPECT_EQ(original, restored);
}

/// Which records of a state get random bytes.
enum class Randomised { everything, effectUnits };

// The version record keeps its bytes in both modes. Its name here has twelve characters, the full
// width of an id field.
bool isRandomised(std::string_view id, Randomised which) {
    if (id == "PRESET_VERSI")
        return false;
    // The groups stay switched on and keep their chains, so that the notes pass every unit.
    return which == Randomised::everything ||
           (id.starts_with("FXG") && !id.ends_with("_PROP") && !id.ends_with("_FXPR"));
}

/// The bank with the bytes of some records drawn at random.
Bytes withRandomRecords(ByteSpan state, Randomised which, uint32_t seed) {
    constexpr auto key = "Lumar format 5.0";
    constexpr size_t largestState = 2'000'000;
    constexpr size_t idSize = 12;
    constexpr size_t alignment = 16;

    auto payload = *unsealPayload(key, state, largestState);
    // The standard fixes the sequence of mt19937, so a seed that fails draws the same bytes again
    // for the same state and choice of records.
    std::mt19937 random(seed);
    // A record is a 12-byte id, a 4-byte size and the data padded to 16 bytes. The walk ends at
    // the first id that reads as empty.
    for (ByteReader reader(payload);;) {
        const auto id = reader.readText(idSize);
        if (id.empty())
            break;
        const auto size = reader.read<uint32_t>();
        // After the size is read, the position is the first byte of the data. Ids, sizes and
        // padding stay as they were, so the walk still finds the next record.
        if (isRandomised(id, which))
            for (auto& byte : std::span(payload).subspan(reader.position(), size))
                byte = uint8_t(random());
        // Rounds up to whole blocks of 16: a size of 20 skips 32 bytes, and a size of 32 skips
        // just 32.
        reader.skip((size + alignment - 1) / alignment * alignment);
    }
    // Sealed again after the change, so that the random bytes lie inside the records and not in
    // the wrapping around them.
    return sealPayload("LUMAR5 Bank", key, "", payload);
}

TEST_F(Processor, PlaysAStateOfAnyRecordBytesWithoutHarm) {
    fillEverything(image);
    // Adds each remaining unit to every group, so that the random records reach all kinds of
    // effect.
    for (auto& group : image.fxGroups)
        for (const auto unit : OSHelpers::FX::getAllFXIds())
            if (!OSHelpers::FX::isInChain(group.chain, unit))
                OSHelpers::FX::addToChain(group.chain, unit);
    ASSERT_TRUE(engine.reloadPreset());
    const auto state = engine.getChunk(false);

    for (const auto which : {Randomised::everything, Randomised::effectUnits}) {
        for (const uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE(fmt::format("{} {}", int(which), seed));
            // A new instance for each of the four runs, so that nothing left by one run reaches
            // the next.
            const auto other = makeProcessor();
            // The result is ignored on purpose: the state may be taken or refused, and the sound
            // must be finite either way.
            other->getEngine().setChunk(withRandomRecords(state, which, seed), false);
            const auto sound = test::play(*other, 0.3, {keyDown(60), keyDown(67)});
            EXPECT_TRUE(std::ranges::all_of(sound, [](float x) { return std::isfinite(x); }));

            // And the sound before comes back whole.
            ASSERT_TRUE(other->getEngine().setChunk(state, false));
            EXPECT_TRUE(other->getEngine().getChunk(false) == state);
        }
    }
}

/// The host's two states, as it takes them.
juce::MemoryBlock hostState(LumarAudioProcessor& processor, bool isPreset) {
    juce::MemoryBlock state;
    if (isPreset)
        processor.getCurrentProgramStateInformation(state);
    else
        processor.getStateInformation(state);
    return state;
}

// The counterpart of hostState(): isPreset must be the same in both calls, as a program's state
// and a bank's go through different calls.
void restoreHostState(LumarAudioProcessor& processor, const juce::MemoryBlock& state,
                      bool isPreset) {
    if (isPreset)
        processor.setCurrentProgramStateInformation(state.getData(), int(state.getSize()));
    else
        processor.setStateInformation(state.getData(), int(state.getSize()));
}

TEST_F(Processor, AStateRestoredByTheHostReadsBackByteForByteAsItWasSaved) {
    // A preset file of a category whose layers are renamed when it is loaded.
    const auto drums = Paths::folder(Paths::InUserFolder::presets).getChildFile("DR Kit.fxp");
    ASSERT_TRUE(drums.getParentDirectory().createDirectory());
    // The second layer plays an oscillator of its own, so that it is kept.
    image.oscillators[4] = image.oscillators[0];
    image.oscillatorNames[4] = image.oscillatorNames[0];
    // Slot 4 is the first of layer 1, since 4 / 4 = 1.
    image.layers[1].sources.plays[4] = 1;
    for (const auto* name : {"layer1", "Mine"}) {
        auto& layer = image.layers[name[0] == 'l' ? 0 : 1].properties;
        layer.enabled = layer.active = 1;
        layer.name.assign(name);
    }
    ASSERT_TRUE(engine.reloadPreset());
    // The reload leaves the name alone, so a different name later can come only from what runs
    // between save and restore.
    ASSERT_EQ(image.layers[0].properties.name, "layer1");
    processor->getPresetIO().savePreset(drums);
    // The file has to be complete before a case below loads it.
    waitFor("hideProgress");

    struct Between {
        const char* name;
        std::function<void()> run;
    };
    const Between betweens[] = {
        {"nothing", [] {}},
        {"a preset file of another category loaded",
         [&] {
             processor->getPresetIO().loadPreset(drums);
             waitFor("hideProgress");
         }},
        {"the editor open", [&] { engine.setEditorOpen(true); }},
    };
    for (const bool isPreset : {false, true}) {
        for (const auto& between : betweens) {
            SCOPED_TRACE(std::string(isPreset ? "program, " : "bank, ") + between.name);
            const auto saved = hostState(*processor, isPreset);
            between.run();
            restoreHostState(*processor, saved, isPreset);
            // Loading the file renames layers, so this fails if the restore keeps the loaded name
            // or renames the layer once more.
            EXPECT_EQ(image.layers[0].properties.name, "layer1");
            EXPECT_TRUE(hostState(*processor, isPreset) == saved) << "read back as saved";

            // And so in another instance, whatever that one played before.
            const auto other = makeProcessor();
            other->getPresetIO().loadPresetNow(drums);
            restoreHostState(*other, saved, isPreset);
            EXPECT_EQ(other->getEngine().image().layers[0].properties.name, "layer1");
            EXPECT_TRUE(hostState(*other, isPreset) == saved) << "in another instance";
            // Undoes the last case, so that the program round starts with the editor closed, as
            // the bank round did.
            engine.setEditorOpen(false);
        }
    }
}

TEST_F(Processor, AStateTakenIntoABlockThatHeldOneBeforeIsThatStateAlone) {
    for (const bool isPreset : {false, true}) {
        const auto first = hostState(*processor, isPreset);
        // The copy fills the block beforehand. A save that appended to it would leave twice the
        // bytes and fail the comparison.
        auto reused = first;
        if (isPreset)
            processor->getCurrentProgramStateInformation(reused);
        else
            processor->getStateInformation(reused);
        EXPECT_TRUE(reused == first) << (isPreset ? "preset" : "bank");
    }
}

} // namespace
} // namespace Kivo::test
