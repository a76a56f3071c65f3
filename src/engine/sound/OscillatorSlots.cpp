/*
 * Builds generators from the preset's oscillator records and names, then works out which sample
 * each slot needs and hands the loaded ones in. Generators come first: `requestOf` yields nothing
 * for a slot without them, so loading into empty slots does nothing. A single slot goes through
 * `findSampleFile`, `fetchSample` and `shareLoadedSample`; a whole preset goes through
 * `loadSamples`, which ends in the same sharing step. All slots write to one word of failure bits,
 * which `setSample` and `releaseOscillator` keep up to date.
 */
#include "engine/sound/OscillatorSlots.h"

#include "base/Logging.h"
#include "model/preset/Queries.h"

#include <set>

Kivo::LoadedSample OscillatorSlot::setSample(Kivo::LoadedSample loaded,
                                             Kivo::SampleGeneratorBase::Leaving leaving) {
    // The generators get a bare pointer, so the multisample has to outlive their use of it: the
    // new one is kept in `sample` below, and the old one goes back to the caller instead of dying
    // here.
    generators.updateSampleSet(loaded.multisample.get(), leaving);
    generators.setWavetable(loaded.wavetable);
    if (failures)
        *failures = loaded.failed() ? *failures | failureBit : *failures & ~failureBit;
    return std::exchange(sample, std::move(loaded));
}

namespace Kivo {

OscillatorSlots::OscillatorSlots(SoundContext& context) : context(context) {
    for (int slot = 0; slot < numOscillators; ++slot)
        linkFailures(slot);
}

namespace {

/// The folders of the samples that come with the instrument.
constexpr const char* builtInFolders[] = {"osc", "rom", "romext"};

/// Early presets say "nothing chosen" by naming a sub-folder of "ROM".
bool namesRomFolder(const juce::String& name) {
    // The first test is a prefix and also takes longer names; the other two must match the whole
    // path.
    return name.startsWithIgnoreCase("ROM/XP") || name.equalsIgnoreCase("ROM/OSC") ||
           name.equalsIgnoreCase("ROM/ROM");
}

std::string_view waveformOf(const OSC_NAME_PRESET& name) {
    const auto path = name.path.view();
    // Cuts by length alone, without comparing the folder. A path shorter than the folder gives an
    // empty name, where `substr` would otherwise throw.
    return path.substr(std::min(path.size(), std::string_view(waveformFolder).size()));
}

bool selectsSomething(OscillatorType type, const OSC_NAME_PRESET& name) {
    if (type == OscillatorType::fm)
        return true;
    return !namesNothing(type == OscillatorType::virtualAnalog ? waveformOf(name) : name.source());
}

bool readsFolder(OscillatorType type) {
    return type != OscillatorType::virtualAnalog && type != OscillatorType::fm;
}

std::optional<SampleRequest> requestFor(int slot, OscillatorType type,
                                        const OSC_NAME_PRESET& name) {
    if (!readsFolder(type) || namesRomFolder(name.path.toString()) || !selectsSomething(type, name))
        return std::nullopt;
    // The request owns a copy of the name, because the view points into the preset and the load
    // may run without the lock.
    return SampleRequest{slot, std::string(name.path.view()),
                         type == OscillatorType::wavetable ? SampleUse::wavetable
                                                           : SampleUse::multisample};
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

void OscillatorSlots::releaseOscillator(int index) {
    auto& slot = (*this)[index];
    // The framework has to let go of the generators before `slot = {}` destroys them.
    for (auto* generator : slot.generators.all())
        context.framework.removeModule(*generator);
    // Read now, because the assignment below zeroes the bit and the pointer to the shared word;
    // `linkFailures` then restores both.
    const auto bit = slot.failureBit;
    slot = {};
    linkFailures(index);
    failedLoads &= ~bit;
}

void OscillatorSlots::linkFailures(int index) {
    slots[size_t(index)].failures = &failedLoads;
    // The shift is done in 64 bits because slots beyond 31 would not fit an `int`: slot 40 owns
    // bit 40.
    slots[size_t(index)].failureBit = uint64_t{1} << index;
}

bool OscillatorSlots::createGenerator(int index) {
    releaseOscillator(index);

    const auto& record = context.preset.oscillators[size_t(index)];
    auto& name = context.preset.oscillatorNames[size_t(index)];
    name.path.assign(name.path.view()); // zeroes what lies behind the terminator
    // `name` refers to the preset itself, so the shortened path is what later requests see too.
    if (readsFolder(record.type) && namesRomFolder(name.path.toString()))
        name.path.assign(name.path.view().substr(0, name.folder().size() + 1));
    // Having nothing to play is no failure; the slot simply stays empty.
    if (!selectsSomething(record.type, name))
        return true;

    auto& slot = (*this)[index];
    try {
        slot.generators = OscillatorGenerators(record, waveformOf(name));
        for (auto* generator : slot.generators.all())
            context.framework.addModule(*generator);
    } catch (const std::bad_alloc&) {
        // Takes out whatever was added before memory ran out. It must come before `setSample`,
        // because releasing clears the failure bit that `setSample` updates.
        releaseOscillator(index);
        slot.setSample({LoadStatus::outOfMemory});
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

void OscillatorSlots::loadSamples(const LoadContext& loading) {
    std::vector<SampleRequest> requests;
    for (int slot = 0; slot < numOscillators; ++slot)
        if (auto request = requestOf(slot))
            requests.push_back(std::move(*request));

    // Relies on one result per request, in the order of the requests. When slots 2 and 5 want the
    // same sample, both are set twice and end with the result for slot 5.
    for (size_t i = 0; const auto& sample : Kivo::loadSamples(requests, loading))
        shareLoadedSample(requests[i++], sample);
}

std::optional<SampleRequest> OscillatorSlots::findSampleFile(int slot, OscillatorType type,
                                                             const OSC_NAME_PRESET& name) const {
    return requestFor(slot, type, name);
}

std::optional<SampleRequest> OscillatorSlots::requestOf(int slot) const {
    if ((*this)[slot].generators.empty())
        return std::nullopt;
    // The type is that of the generators in place, but the name is the preset's current one, so a
    // type changed in the preset has no effect here until the generators are rebuilt.
    return requestFor(slot, (*this)[slot].type, context.preset.oscillatorNames[size_t(slot)]);
}

bool OscillatorSlots::asksFor(int slot, const SampleRequest& request) const {
    const auto own = requestOf(slot);
    return own && own->asksForTheSameAs(request);
}

LoadedSample OscillatorSlots::fetchSample(const SampleRequest& request,
                                          const LoadContext& loading) const {
    for (int lower = 0; lower < request.oscillator; ++lower) {
        // The image may already name a sample that the slot has yet to load.
        const auto& slot = (*this)[lower];
        // `loadedName` was written with the same `decodeText` in `shareLoadedSample`, so the two
        // compare alike. Only slots below the requesting one are searched: slot 3 looks at 0, 1
        // and 2, and slot 0 always loads.
        if (asksFor(lower, request) && slot.getSample().hasAudio() &&
            slot.loadedName.equalsIgnoreCase(decodeText(request.name)))
            return slot.getSample();
    }
    return loadSample(request, loading);
}

// The samples that `setSample` returns are dropped here and may be freed at once, so this must not
// run on the audio thread. A sample without audio leaves an empty name, which keeps
// `getSampleContentFolder` from reporting it.
void OscillatorSlots::shareLoadedSample(const SampleRequest& request, const LoadedSample& sample) {
    for (int slot = 0; slot < numOscillators; ++slot) {
        if (!asksFor(slot, request))
            continue;
        (*this)[slot].setSample(sample);
        (*this)[slot].loadedName = sample.hasAudio() ? decodeText(request.name) : juce::String();
    }
}

uint64_t OscillatorSlots::getSampleMemory() const {
    std::set<std::pair<const Multisample*, const WavetablePreset*>> counted;
    uint64_t bytes = 0;
    // The pair of pointers is the sample's identity. Three slots with the same pair add its size
    // once, and all slots without a sample fall together under the null pair.
    for (const auto& slot : slots)
        if (const auto& sample = slot.getSample();
            counted.emplace(sample.multisample.get(), sample.wavetable.get()).second)
            bytes += sample.getMemorySize();
    return bytes;
}

void OscillatorSlots::resetOscillatorStates() {
    for (auto& slot : slots)
        slot.playState = {};
}

juce::String OscillatorSlots::getSampleContentFolder() const {
    for (const auto& slot : slots) {
        // A name without a slash, such as "FM" or "WAVE", gives index -1 and so an empty folder,
        // which is passed over.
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
        // Solo on an unused slot is ignored, as it would otherwise silence all the used ones.
        if (record.solo && used[size_t(slot)])
            soloed.add(slot);
        if (!record.mute)
            unmuted.add(slot);
    }
    // Solo wins over mute: if slot 2 is the only used slot with solo, it alone is audible, even
    // when it is muted too.
    audibleSlots = soloed.empty() ? unmuted : soloed;
}

} // namespace Kivo
