/*
 * Builds one preset image in memory and saves it as a program file. Construction starts from a
 * reset preset, and the later steps write straight into its layers, oscillators, key zones, matrix
 * and effect groups, so they mix freely with direct edits of the image. Oscillator slots come in
 * order from one counter that all layers share. Saving works on a copy, whose effect chains are
 * settled just before it is encoded.
 */
#include "Sound.h"

#include "SampleSources.h"

#include "framework/ProgramFile.h"
#include "framework/parameters/HostParameters.h"
#include "model/effects/ChainEditing.h"
#include "modulation/Sources.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"
#include "presets/upgrade/Conversions.h"

#include <fmt/format.h>

#include <cmath>

namespace Kivo::content {
namespace {

constexpr int unityOutputLevel = 64; ///< the output gain goes with the square of the level
constexpr int highestLevel = 127;

} // namespace

Sound::Sound(std::string_view name) : preset(std::make_unique<OS_PRESET>()) {
    resetPreset(*preset, false);
    preset->properties.name.assign(name);
    preset->properties.initialName.assign(name);
    preset->properties.folder.assign(factoryPack);
}

LAY_PRESET& Sound::layer(int index) {
    auto& layer = preset->layers[size_t(index)];
    // Runs only while the layer is off, so later calls return it as it stands, and a first filter
    // turned off in the meantime stays off.
    if (!layer.properties.enabled) {
        layer.properties.enabled = 1;
        layer.filters.front().enabled = 1;
    }
    return layer;
}

int Sound::addOscillator(int layerIndex, OscillatorType type, std::string_view source) {
    const int slot = nextSlot++;
    layer(layerIndex).sources.plays[size_t(slot)] = 1;
    auto& oscillator = preset->oscillators[size_t(slot)];
    // Clears the whole slot, so the type has to be set after this line.
    oscillator = OSC_PRESET{};
    oscillator.type = type;
    preset->oscillatorNames[size_t(slot)].path.assign(source);
    return slot;
}

void Sound::splitKeyboard(std::initializer_list<int> lowest) {
    auto& zones = preset->keyZones;
    zones.count = int8_t(lowest.size());
    int index = 0;
    for (auto low = lowest.begin(); low != lowest.end(); ++low, ++index) {
        // A zone ends one key below the next start and the last runs to 127: {0, 48, 72} gives 0
        // to 47, 48 to 71 and 72 to 127. The starts must rise.
        const auto next = std::next(low);
        zones.zones[size_t(index)] = {.enabled = 1,
                                      .low = int8_t(*low),
                                      .high = int8_t(next == lowest.end() ? 127 : *next - 1)};
        preset->layers[size_t(index)].keyZone = int8_t(index);
    }
}

void Sound::addMacro(int macro, std::string_view name, float value, const char* destination,
                     int amount) {
    auto& record = preset->macros[size_t(macro)];
    record.name.assign(name);
    record.value = value;
    // A slot counts as free when it lacks either a source or a destination.
    const auto free = std::ranges::find_if(preset->modSlots, [](const MODMATRIX_SLOT& slot) {
        return slot.source == 0 || namesNothing(slot.destination);
    });
    *free = {.source = int8_t(static_cast<int>(GlobalSource::macro1) + macro),
             .amount = int8_t(amount),
             .destination = destination};
}

FX_GROUP_PRESET& Sound::ownFxGroup(int layerIndex, int group) {
    layer(layerIndex).properties.fxGroup = int8_t(group);
    auto& record = preset->fxGroups[size_t(group)];
    record.properties.enabled = 1;
    return record;
}

void Sound::setGain(double decibels) {
    // Dividing by 40 instead of 20 allows for the squared level: -12 dB gives 64 * 0.501, rounded
    // to 32. The cap of 127 is reached at about +11.9 dB.
    const double level = unityOutputLevel * std::pow(10.0, decibels / 40.0);
    preset->properties.outputLevel = int8_t(std::clamp<long>(std::lround(level), 0, highestLevel));
}

bool Sound::write(const juce::File& file) const {
    const auto copy = std::make_unique<OS_PRESET>(*preset);
    rebuildFxChainFromFlags(*copy);
    // A group of its own lists only the units that the sound switches on, as the routing page
    // builds a group.
    for (auto& group : std::span(copy->fxGroups).first<mainFxGroup>()) {
        if (!group.properties.enabled)
            continue;
        // Walks the list of all units, not the chain itself, because the chain changes as units
        // are taken out.
        for (const auto unit : OSHelpers::FX::getAllFXIds())
            if (OSHelpers::FX::isInChain(group.chain, unit) &&
                !OSHelpers::FX::isEnabled(group.chain, unit))
                OSHelpers::FX::removeFromChain(group.chain, unit);
    }
    const auto records = std::make_unique<InstanceRecords>();
    const ProgramFile program{.isPreset = true,
                              .chunk = encodeState(StateKind::preset, *copy, *records)};
    if (writeProgramFile(file, program, lumarPluginInfo))
        return true;
    fmt::print(stderr, "Cannot write {}\n", file.getFullPathName().toStdString());
    return false;
}

} // namespace Kivo::content
