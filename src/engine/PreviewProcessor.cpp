/*
 * Builds headless processors for rendering previews and reads names and versions back from them.
 * The deterministic variant loads a preset through the plain one, overwrites the random settings
 * in the engine's image, reloads noise oscillators as a sine and then has the engine update.
 * previewHooks bundles these functions for the preview renderer, which sees only the general
 * processor type.
 */
#include "engine/PreviewProcessor.h"

#include "base/product/Product.h"
#include "base/text/Text.h"
#include "dsp/core/Random.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/services/PreviewHooks.h"

namespace Kivo {
namespace {

constexpr uint32_t previewSeed = 4711;

// Changes the field only if it is set to the random choice; a preset that uses some other mode
// keeps it.
template <typename Value>
void replace(Value& field, Value random, Value steady) {
    if (field == random)
        field = steady;
}

void removeChance(ARP_PRESET& arp) {
    replace(arp.mode, ArpMode::random, ArpMode::up);
    arp.strum = 0;
}

void removeChance(LAY_PRESET& layer) {
    for (auto& lfo : layer.lfos)
        replace(lfo.shape, LfoShape::random, LfoShape::sine);
    for (auto& filter : layer.filters)
        filter.random = 0;
    replace(layer.properties.oscillatorMode, OscillatorMode::random, OscillatorMode::inTurn);
    layer.properties.probability = 100;
    layer.amp.randomPan = 0;
    removeChance(layer.arp);
}

void removeChance(FX_GROUP_PRESET& group) {
    for (auto& lfo : group.lfos)
        replace(lfo.shape, LfoShape::random, LfoShape::sine);
    for (const char* classicModel : {"room", "hall", "arena"}) // these modulate at random
        if (group.chain.reverb.model == classicModel)
            group.chain.reverb.model.assign("solar");
}

void removeChance(OSC_PRESET& oscillator) {
    replace(oscillator.unisonMode, UnisonMode::random, UnisonMode::uniform);
    replace(oscillator.variationMode, VariationMode::random, VariationMode::cycle);
    replace(oscillator.shiftMode, SampleShiftMode::random, SampleShiftMode::roundRobin);
    // Narrows the range to a single value: a start phase between 20 and 90 becomes 20 to 20,
    // leaving nothing to draw.
    oscillator.startPhaseMax = oscillator.startPhaseMin;
    oscillator.randomPitch = 0;
}

// Both the type and the waveform must match, since a slot of another type may still carry a noise
// name.
bool playsNoise(const OS_PRESET& image, int slot) {
    const auto waveform = image.oscillatorNames[slot].source();
    return image.oscillators[slot].type == OscillatorType::virtualAnalog &&
           (equalsIgnoringCase(waveform, "NOISE_WHITE") ||
            equalsIgnoringCase(waveform, "NOISE_BLUE"));
}

// The pointer form of dynamic_cast yields null for a foreign processor, which callers answer with
// empty strings.
const OS* engineOf(const juce::AudioProcessor& processor) {
    const auto* lumar = dynamic_cast<const LumarAudioProcessor*>(&processor);
    return lumar != nullptr ? &lumar->getEngine() : nullptr;
}

} // namespace

std::unique_ptr<LumarAudioProcessor> createPreviewProcessor(const juce::File& file) {
    auto processor = std::make_unique<LumarAudioProcessor>(true);
    // Seeded after construction, so that random numbers drawn there do not shift those used in
    // loading.
    setRandomSeed(previewSeed);
    if (!processor->getEngine().loadFxpFile(file))
        return nullptr;
    // Seeded again because loading may have used up some of the sequence; rendering then starts
    // from the same point for every preset.
    setRandomSeed(previewSeed);
    return processor;
}

std::unique_ptr<LumarAudioProcessor> createDeterministicPreviewProcessor(const juce::File& file) {
    auto processor = createPreviewProcessor(file);
    if (processor == nullptr)
        return nullptr;

    auto& engine = processor->getEngine();
    auto& image = engine.image();
    // Disabled layers keep their random settings.
    for (auto& layer : image.layers)
        if (layer.properties.enabled)
            removeChance(layer);
    removeChance(image.arp);
    for (auto& group : image.fxGroups)
        removeChance(group);
    for (int slot = 0; slot < numOscillators; ++slot) {
        removeChance(image.oscillators[slot]);
        if (playsNoise(image, slot)) {
            image.oscillatorNames[slot].path.assign(std::string(waveformFolder) + "BASIC_SINE");
            // Changing the path alters only the image; the slot has to be loaded again to play the
            // new waveform. The other edits reach the engine through the single update after the
            // loop.
            engine.reloadOscillator(slot);
        }
    }
    engine.update();
    return processor;
}

std::pair<juce::String, juce::String> getPreviewNames(const juce::AudioProcessor& processor) {
    const auto* engine = engineOf(processor);
    if (engine == nullptr)
        return {};
    const auto& properties = engine->image().properties;
    // Falls back to the current name when no first name is stored.
    const auto& name = properties.initialName.empty() ? properties.name : properties.initialName;
    return {properties.folder.toString(), name.toString()};
}

juce::String getPreviewVersions(const juce::AudioProcessor& processor) {
    const auto* engine = engineOf(processor);
    if (engine == nullptr)
        return {};
    // Puts dots between the first three digits, so a stored 123 reads as 1.2.3.
    const juce::String digits(engine->getLastLoad().storedVersion);
    return digits.substring(0, 1) + "." + digits.substring(1, 2) + "." + digits.substring(2, 3) +
           "," + Product::version;
}

PresetPreviews::Hooks previewHooks() {
    return {
        .load = [](const juce::File& preset) -> std::unique_ptr<juce::AudioProcessor> {
            return createDeterministicPreviewProcessor(preset);
        },
        .identify = [](juce::AudioProcessor& processor) { return getPreviewNames(processor); },
        .describe = [](juce::AudioProcessor& processor) { return getPreviewVersions(processor); }};
}

} // namespace Kivo
