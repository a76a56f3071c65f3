/*
 * Makes its own presets and banks in the library, runs a tool over them and divides their number
 * by the wall time taken. The presets come first, because the render that follows loads one of
 * them; the banks are written only after that. Making the material is not part of the timed spans.
 */
#include "ContentToolCost.h"

#include "Measure.h"
#include "SineBank.h"
#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "presets/ResetPreset.h"
#include "samples/bank/BankWriter.h"
#include "tools/PresetCheck.h"
#include "tools/PresetProcessor.h"
#include "tools/SampleExtraction.h"

namespace Kivo::bench {
namespace {

constexpr const char* packName = "Bench Pack";
constexpr int zonesPerBank = 4;
constexpr uint32_t zoneFrames = 44100;
constexpr int firstKey = 36;

/// A sound of two layers with a few oscillators, saved `count` times under other names.
juce::File writePack(OS& engine, int count) {
    const auto folder = Paths::folder(Paths::InLibrary::presets).getChildFile(packName);
    // Whatever a folder of this name holds is erased, so the runner meets exactly `count` presets.
    folder.deleteRecursively();
    folder.createDirectory();
    {
        // Held while the image is changed, and let go before the saves.
        const std::scoped_lock held(engine);
        auto& image = engine.image();
        resetPreset(image, false);
        for (int layer = 0; layer < 2; ++layer) {
            image.layers[size_t(layer)].properties.enabled = 1;
            // Layer 0 plays slots 0 and 1, layer 1 slots 4 and 5 (1 * 4 + 0 and 1 * 4 + 1). These
            // are the slots that get a sample below, so the two loops must stay in step.
            for (int slot = 0; slot < 2; ++slot)
                image.layers[size_t(layer)].sources.plays[size_t(layer * 4 + slot)] = 1;
        }
        for (const int slot : {0, 1, 4, 5})
            image.oscillatorNames[size_t(slot)].path.assign("OSC/BASIC_SAW");
        image.mainGroup().properties.enabled = 1;
    }
    for (int i = 0; i < count; ++i) {
        // Only the name differs between the presets, and it matches the file's name.
        engine.image().properties.name.assign("Bench " + juce::String(i));
        engine.saveFxpFile(folder.getChildFile("Bench " + juce::String(i) + ".fxp"));
    }
    return folder;
}

juce::File writeBanks(int count) {
    const auto folder = Paths::folder(Paths::InLibrary::samples).getChildFile("Bench Banks");
    folder.deleteRecursively();
    folder.createDirectory();
    // The zones are made once and shared; the banks differ only in their names.
    const auto variation = sineZones(zonesPerBank, zoneFrames, firstKey, currentFormatVersion);
    for (int i = 0; i < count; ++i) {
        const auto name = "Bank " + juce::String(i);
        const auto bytes = encodeBank({&variation, 1}, currentFormatVersion,
                                      ("Bench Banks/" + name).toStdString());
        folder.getChildFile(name + ".lmr").replaceWithData(bytes.data(), bytes.size());
        // Dated an hour back, so that files extracted now are clearly newer than their bank.
        folder.getChildFile(name + ".lmr")
            .setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::hours(1));
    }
    return folder;
}

} // namespace

// Both counts must be above 0 for the rates to mean anything, and `presets` also because "Bench 0"
// is loaded for the render.
ContentToolCost measureContentTools(int presets, int banks) {
    ContentToolCost cost;
    LumarAudioProcessor processor(false);
    processor.prepareToPlay(benchRate, benchBlockSize);
    auto& engine = processor.getEngine();

    const auto pack = writePack(engine, presets);
    double start = wallSeconds();
    // The callback leaves each preset as it is but asks for a save, so the rate covers loading and
    // saving with no processing of its own.
    Preset_Processor(engine).batchProcess(
        packName, {},
        [](const juce::File&, OS_PRESET&) { return Preset_Processor::ProcessResult::Save; }, {},
        {});
    cost.presetsPerSecond = presets / (wallSeconds() - start);

    // Without this preset there is nothing to render: the render and bank figures then stay 0.
    if (!engine.loadFxpFile(pack.getChildFile("Bench 0.fxp")))
        return cost;
    {
        // Taken before the clock starts, so waiting for the engine does not count, and held
        // through the render.
        const std::scoped_lock held(engine);
        start = wallSeconds();
        renderAndMeasure(engine);
        cost.renderSeconds = wallSeconds() - start;
    }
    pack.deleteRecursively();

    const auto folder = writeBanks(banks);
    // Lies inside the folder of the banks, so one deletion at the end removes both.
    const auto output = folder.getChildFile("wav_out");
    start = wallSeconds();
    for (int i = 0; i < banks; ++i)
        BankExtraction{folder.getChildFile("Bank " + juce::String(i) + ".lmr"), output}.extract(
            "Bench Banks");
    cost.banksPerSecond = banks / (wallSeconds() - start);
    folder.deleteRecursively();
    return cost;
}

} // namespace Kivo::bench
