/*
 * Runs each product's presets through a Preset_Processor batch and logs what it finds, while the
 * process callback returns NoChange so that no file is written. For each loaded preset,
 * checkPresetForErrors looks at the image first, then at the engine's slots if samples were
 * loaded, and last, on request, at a render. Image and slots must belong to the same preset, so
 * the check has to run inside the batch callback, while the engine still holds what was just
 * loaded. renderAndMeasure plays the engine through RenderHold into one long buffer and meters
 * that buffer once the hold has ended.
 */
#include "tools/PresetCheck.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "engine/OS.h"
#include "framework/caches/SampleNameCache.h"
#include "library/previews/loudness/LoudnessMeter.h"
#include "model/preset/Queries.h"
#include "samples/ContentPacks.h"
#include "tools/BuiltInWaves.h"
#include "tools/PresetProcessor.h"

namespace Kivo {
namespace {

constexpr double renderRate = 44100.0;
constexpr int renderChannels = 2;
constexpr int noteFrames = 264'600; ///< 6 s
constexpr int renderedNotes[] = {57, 45, 69, 33, 81, 60, 48, 72, 36, 84};
// Ten notes of 264,600 frames make 2,646,000 frames, which is 60 s at 44,100 Hz, or about 21 MB
// for two channels of floats.
constexpr int renderFrames = noteFrames * int(std::size(renderedNotes));
constexpr int noteVelocity = 100;
constexpr int meterBlock = 256;
constexpr int meterUpdatesPerSecond = 10;
constexpr float veryLoud = -5.5f, veryQuiet = -23.0f; ///< LUFS
constexpr float clipping = 1.1f;
constexpr int shortestWaveName = 6;
// The check is "below this", so a zone with -1 passes and one with -2 is logged.
constexpr int lowestRootKey = -1; ///< none

struct StatusWord {
    LoadStatus status;
    const char* word;
};
constexpr StatusWord statusWords[] = {
    {LoadStatus::loaded, "OK"},
    {LoadStatus::needsUpdate, "Update needed"},
    {LoadStatus::outOfMemory, "Out of memory"},
    {LoadStatus::unknownExpansion, "Unknown expansion"},
    {LoadStatus::missing, "File Missing"},
    {LoadStatus::corrupt, "File Corrupt"},
};

// A status that the table does not list gives an empty word, which the log then shows as "[]".
juce::String wordOf(LoadStatus status) {
    for (const auto& [each, word] : statusWords)
        if (each == status)
            return word;
    return {};
}

/// The engine as the render plays it, and as it was again on every way out. The held engine fades
/// its output to silence; a short hold of our own lets it play, and keeps the host out all the
/// same.
class RenderHold {
public:
    // Expects the caller to hold the engine lock, as a batch run does. The members are initialised
    // before this body runs, so the short lock is already taken when the long one is opened and no
    // gap is left between them.
    RenderHold(OS& engine, float hostRate) : engine(engine), region(engine), hostRate(hostRate) {
        engine.Mora::unlock();
        engine.reset(false);
        engine.setSampleRate(float(renderRate));
    }

    // Undoes the constructor in reverse. The short lock is a member and so is released only after
    // this body, when the long lock is held again.
    ~RenderHold() {
        engine.setSampleRate(hostRate);
        engine.Mora::lock();
    }

private:
    OS& engine;
    const Mora::ShortLock region;
    const float hostRate;
    JUCE_DECLARE_NON_COPYABLE(RenderHold)
};

// A modulation that is switched off also counts as changed: enabled 1 with amounts 0, 0, 0 passes,
// while enabled 0 with the same amounts does not.
bool isLeftToDefault(uint8_t enabled, std::span<const int8_t> amounts) {
    return enabled != 0 && std::ranges::all_of(amounts, [](int8_t amount) { return amount == 0; });
}

// Views the record's bytes after the first as signed amounts, so a record of 5 bytes gives 4. This
// holds only while the record starts with its one-byte switch and has nothing but one-byte amounts
// behind it. The span points into the record and must not outlive it.
template <typename Record>
std::span<const int8_t> amountsOf(const Record& record) {
    return {reinterpret_cast<const int8_t*>(&record) + 1, sizeof(Record) - 1};
}

/// The message about the sample name of an active slot, if it has one.
std::optional<juce::String> findNameFault(const juce::String& name) {
    // A name without a folder, or with nothing after its last slash, names no sample file and is
    // passed over.
    const int slash = name.indexOfChar('/');
    if (slash < 0 || name.fromLastOccurrenceOf("/", false, false).isEmpty())
        return std::nullopt;
    // Built-in waves are looked up by name, in exact letter case, and never searched for on disk.
    if (name.startsWith(SampleNameCache::oscillatorCategory)) {
        if (name.length() >= shortestWaveName && !builtInWaveNames().contains(name))
            return juce::String(" that is unknown type in osc ");
        return std::nullopt;
    }
    const auto folder = name.substring(0, slash);
    const auto packs = getContentPackNames();
    // The pack is found in any letter case, and the path is then built with the pack's own
    // spelling: "bass/Sub/A" with a pack "Bass" becomes "Bass/Sub/A.lmr".
    const int index = packs.indexOf(folder, true);
    if (index < 0)
        return juce::String(" that uses a sample from unknown expansion in osc ");
    const auto canonical = packs[index];
    const auto relative = canonical + name.substring(slash) + ".lmr";
    const auto file = childInside(Paths::folder(Paths::InLibrary::samples), relative);
    if (!file || !SampleNameCache::getCaseCorrectName(*file).existsAsFile())
        return juce::String(" that has a missing LMR file in osc ");
    return std::nullopt;
}

} // namespace

// The checks do not depend on each other, so one preset can give several log lines.
void checkPresetForErrors(OS& engine, const PresetCheckOptions& options,
                          const juce::String& product, const juce::File& file,
                          const OS_PRESET& preset) {
    engine.update();
    const auto name = preset.properties.name.toString();
    const auto path = file.getFullPathName();
    const auto lead = "Preset " + product + " / " + name;
    const auto used = OSHelpers::OSC::getUsedOscillatorMask(preset);
    const auto& slots = engine.getOscillatorSlots();
    // What the engine plays: muted slots are silent, and so are the others while one is soloed.
    const auto audible = slots.audible();

    for (int i = 0; i < numOscillators; ++i) {
        const auto sample = preset.oscillatorNames[size_t(i)].path.toString();
        // The log counts oscillators from 1. The texts of findNameFault end in "osc " so that this
        // number can follow directly.
        const auto number = juce::String(i + 1);
        const bool active = used[size_t(i)] && audible.contains(i);
        if (active)
            if (const auto fault = findNameFault(sample))
                Logging::log(lead + " uses OSC " + sample + *fault + number + " [" + path + "]",
                             LogLevel::error);
        // What the slots hold describes this preset only when its samples were loaded.
        if (!options.loadSamples)
            continue;
        const auto& loaded = slots[i].getSample();
        if (active && loaded.failed())
            Logging::log(lead + " uses sample " + sample + " with error in osc " + number + " [" +
                             wordOf(loaded.status) + "][" + path + "]",
                         LogLevel::error);
        // Unlike the load error above, root keys are checked in every slot that holds a
        // multisample, whether it is heard or not.
        if (const auto& multisample = loaded.multisample)
            for (int v = 0; v < multisample->getNumVariations(); ++v)
                for (const auto& zone : multisample->getZones(v))
                    if (zone.rootKey < lowestRootKey)
                        Logging::log("Preset " + name + " uses sample " + sample +
                                         " with rootKey == " + juce::String(zone.rootKey) +
                                         "  in osc " + number + " [" + path + "]",
                                     LogLevel::error);
    }

    if (!isLeftToDefault(preset.ampMod.enabled, amountsOf(preset.ampMod)))
        Logging::log(lead + " has an AMP MOD that is not left to default!", LogLevel::warning);
    if (!isLeftToDefault(preset.filterMod.enabled, amountsOf(preset.filterMod)))
        Logging::log(lead + " has an FILTER MOD that is not left to default!", LogLevel::warning);

    if (!options.render)
        return;
    // The reason for a missing result has already been logged by renderAndMeasure.
    const auto levels = renderAndMeasure(engine);
    if (!levels)
        return;
    const auto fileName = file.getFileName();
    // Both limits are exclusive: a preset at exactly -5.5 or -23 LUFS is not logged.
    if (levels->maxLoudness > veryLoud)
        Logging::log("Very loud preset! " + fileName + ". Max momentary loudness " +
                         juce::String(levels->maxLoudness),
                     LogLevel::warning);
    else if (levels->maxLoudness < veryQuiet)
        Logging::log("Very quiet preset! " + fileName + ". Max momentary loudness " +
                         juce::String(levels->maxLoudness),
                     LogLevel::warning);
    // Separate from loudness, since a short peak can clip in a preset of moderate loudness. Full
    // scale is 1.0, so a peak of 1.05 is still let through.
    if (levels->peak > clipping)
        Logging::log("Preset clipping >110%! " + fileName + ". Max float value " +
                         juce::String(levels->peak),
                     LogLevel::warning);
}

std::optional<RenderLevels> renderAndMeasure(OS& engine) {
    // Read before RenderHold changes the rate, because this is the value it puts back. Without a
    // valid rate there would be nothing to return to, so the render is refused.
    const float hostRate = engine.getHostSampleRate();
    if (hostRate <= 0.0f) {
        Logging::log("A preset cannot be rendered before the host has started the plug-in",
                     LogLevel::error);
        return std::nullopt;
    }
    std::unique_ptr<juce::AudioBuffer<float>> buffer;
    // Caught here so that only this render is lost. Left to itself, the exception would reach the
    // handler in batchProcess and end the run for the product's remaining presets.
    try {
        buffer = std::make_unique<juce::AudioBuffer<float>>(renderChannels, renderFrames);
    } catch (const std::bad_alloc&) {
        Logging::log("Out of memory: cannot render a preset for its levels", LogLevel::error);
        return std::nullopt;
    }

    {
        // The inner scope ends the hold before the metering, which needs only the buffer.
        const RenderHold hold(engine, hostRate);
        for (int k = 0; k < int(std::size(renderedNotes)); ++k) {
            engine.playNote(renderedNotes[k], noteVelocity, 0);
            // Each note fills its own stretch of the buffer, the second one starting at frame
            // 264,600.
            std::array<float*, renderChannels> outputs{buffer->getWritePointer(0, k * noteFrames),
                                                       buffer->getWritePointer(1, k * noteFrames)};
            engine.processBlock(nullptr, outputs.data(), noteFrames);
        }
    }

    LoudnessMeter meter;
    meter.prepare(renderChannels, meterBlock, meterUpdatesPerSecond, renderRate);
    meter.setActive(true);
    // The meter was prepared for blocks of at most 256 frames. The render gives 10,335 full blocks
    // and a last one of 240. Each view refers to the buffer's memory and copies nothing.
    for (int start = 0; start < renderFrames; start += meterBlock) {
        const int frames = std::min(meterBlock, renderFrames - start);
        juce::AudioBuffer<float> view(buffer->getArrayOfWritePointers(), renderChannels, start,
                                      frames);
        meter.process(view);
    }
    const float peak = std::max(buffer->getMagnitude(0, 0, renderFrames),
                                buffer->getMagnitude(1, 0, renderFrames));
    return RenderLevels{.maxLoudness = meter.getMaxLoudness(), .peak = peak};
}

void checkPresets(OS& engine, const PresetCheckOptions& options, const juce::StringArray& products,
                  ToolProgress& progress, const std::function<bool()>& shouldStop) {
    progress.start();
    for (int k = 0; k < products.size(); ++k) {
        // Asked between products here and, through the processor, before each file. A stopped run
        // still reaches finish().
        if (shouldStop && shouldStop())
            break;
        const auto& product = products[k];
        Preset_Processor(engine, shouldStop)
            .batchProcess(
                product,
                [&](const juce::File&, const juce::File&) {
                    // The batch switches batch mode on before it calls this, and in that mode
                    // presets load without their samples. It has to be switched off here for each
                    // product, after the run has taken the engine and before the first preset
                    // loads.
                    if (options.loadSamples)
                        engine.setBatchMode(false);
                    return true;
                },
                [&](const juce::File& file, OS_PRESET& preset) {
                    checkPresetForErrors(engine, options, product, file, preset);
                    return Preset_Processor::ProcessResult::NoChange;
                },
                {}, [&](float done) { progress.item(done); });
        progress.step(ToolProgress::fractionOf(k + 1, products.size()));
    }
    progress.finish();
}

} // namespace Kivo
