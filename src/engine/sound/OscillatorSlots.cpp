#include "engine/sound/OscillatorSlots.h"

#include "base/Logging.h"
#include "model/Queries.h"

void OscillatorSlot::setMultisample(Kivo::Multisample::Ptr sample) {
    generators.updateSampleSet(sample.get());
    multisample = std::move(sample);
}

namespace Kivo {
namespace {

/// The folders of the samples that come with the instrument.
constexpr const char* builtInFolders[] = {"osc", "rom", "romext"};

/// Early presets say "nothing chosen" by naming a sub-folder of "ROM".
bool namesRomFolder(const juce::String& name) {
    return name.startsWithIgnoreCase("ROM/XP") || name.equalsIgnoreCase("ROM/OSC") ||
           name.equalsIgnoreCase("ROM/ROM");
}

std::string_view waveformOf(const OSC_NAME_PRESET& name) {
    const auto path = name.path.view();
    return path.substr(std::min(path.size(), std::string_view(waveformFolder).size()));
}

bool selectsSomething(OscillatorType type, const OSC_NAME_PRESET& name) {
    if (type == OscillatorType::fm)
        return true;
    return !namesNothing(type == OscillatorType::virtualAnalog ? waveformOf(name) : name.source());
}

/// A sample gets its name when it has been loaded.
juce::String loadedNameOf(OscillatorType type, const OSC_NAME_PRESET& name) {
    switch (type) {
    case OscillatorType::virtualAnalog:
        return name.path.toString();
    case OscillatorType::fm:
        return "FM";
    case OscillatorType::wavetable:
        return "WAVE";
    default:
        return {};
    }
}

} // namespace

void OscillatorSlots::releaseOscillator(int slot) {
    for (auto* generator : (*this)[slot].generators.all())
        context.framework.removeModule(*generator);
    (*this)[slot] = {};
}

bool OscillatorSlots::createGenerator(int index) {
    releaseOscillator(index);

    const auto& record = context.preset.oscillators[size_t(index)];
    auto& name = context.preset.oscillatorNames[size_t(index)];
    name.path.assign(name.path.view()); // zeroes what lies behind the terminator
    const bool readsFolder =
        record.type != OscillatorType::virtualAnalog && record.type != OscillatorType::fm;
    if (readsFolder && namesRomFolder(name.path.toString()))
        name.path.assign(name.path.view().substr(0, name.folder().size() + 1));
    if (!selectsSomething(record.type, name))
        return true;

    auto& slot = (*this)[index];
    try {
        slot.generators = OscillatorGenerators(record, waveformOf(name));
        for (auto* generator : slot.generators.all())
            context.framework.addModule(*generator);
    } catch (const std::bad_alloc&) {
        releaseOscillator(index);
        slot.status = OscillatorSlot::LoadStatus::outOfMemory;
        Logging::log("Out of memory: " + name.path.toString().quoted(), LogLevel::error);
        return false;
    }
    slot.type = record.type;
    slot.loadedName = loadedNameOf(record.type, name);
    applySettings(index);
    return true;
}

int OscillatorSlots::createGenerators() {
    // All go first, so that the old sound and the new one are never in memory together.
    for (int slot = 0; slot < numOscillators; ++slot)
        releaseOscillator(slot);

    int failures = 0;
    for (int slot = 0; slot < numOscillators; ++slot)
        failures += createGenerator(slot) ? 0 : 1;
    return failures;
}

std::optional<int> OscillatorSlots::findSlotWithSameSample(int slot) const {
    const auto playsSample = [&](int index) {
        return !(*this)[index].generators.empty() && !(*this)[index].isSynthetic();
    };
    const auto nameOf = [&](int index) {
        return context.preset.oscillatorNames[size_t(index)].path.toString();
    };

    if (playsSample(slot))
        for (int lower = 0; lower < slot; ++lower)
            if (playsSample(lower) && nameOf(lower).equalsIgnoreCase(nameOf(slot)))
                return lower;
    return std::nullopt;
}

void OscillatorSlots::shareLoadedSamples() {
    for (int slot = 0; slot < numOscillators; ++slot) {
        if (const auto lower = findSlotWithSameSample(slot)) {
            (*this)[slot].setMultisample((*this)[*lower].getMultisample());
            (*this)[slot].loadedName = (*this)[*lower].loadedName;
        }
    }
}

void OscillatorSlots::resetOscillatorStates() {
    for (auto& slot : slots)
        slot.playState = {};
}

juce::String OscillatorSlots::getSampleContentFolder() const {
    for (const auto& slot : slots) {
        const auto folder = slot.loadedName.substring(0, slot.loadedName.indexOfChar('/'));
        const auto isThis = [&](const char* builtIn) { return folder.equalsIgnoreCase(builtIn); };
        if (folder.isNotEmpty() && std::ranges::none_of(builtInFolders, isThis))
            return folder;
    }
    return {};
}

void OscillatorSlots::applySettings(int slot) {
    (*this)[slot].generators.applySettings(context.preset.oscillators[size_t(slot)],
                                           context.preset.fm[size_t(slot)],
                                           context.instance.sound.masterTuning);
}

void OscillatorSlots::updateMuteAndSolo() {
    const auto used = OSHelpers::OSC::getUsedOscillatorMask(context.preset);
    SlotMask soloed, unmuted;
    for (int slot = 0; slot < numOscillators; ++slot) {
        const auto& record = context.preset.oscillators[size_t(slot)];
        if (record.solo && used[size_t(slot)])
            soloed.add(slot);
        if (!record.mute)
            unmuted.add(slot);
    }
    audibleSlots = soloed.empty() ? unmuted : soloed;
}

} // namespace Kivo
