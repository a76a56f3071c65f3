#include "engine/edits/OscillatorEdits.h"

#include "engine/OS.h"
#include "engine/edits/OscillatorSources.h"
#include "model/preset/Queries.h"

#include <optional>

namespace OSHelpers::OSC {
namespace {

using Kivo::WrittenField;
using Kivo::WrittenFields;

/// An empty source: what a slot that no layer plays is left with.
constexpr char noSource[] = "OSC/";

OSC_PRESET& recordOf(OS& engine, int slot) {
    return engine.image().oscillators[size_t(slot)];
}

/// Writes one switch of every slot: on for `slot` alone when `on`, else off everywhere.
WrittenFields setExclusive(OS& engine, uint8_t OSC_PRESET::* field, int slot, bool on) {
    WrittenFields written;
    for (int other = 0; other < Kivo::numOscillators; ++other) {
        auto& value = recordOf(engine, other).*field;
        value = other == slot && on ? 1 : 0;
        written.push_back(WrittenField::of(value));
    }
    engine.update();
    return written;
}

WrittenFields setSwitch(OS& engine, uint8_t OSC_PRESET::* field, int slot, bool on) {
    auto& value = recordOf(engine, slot).*field;
    value = on ? 1 : 0;
    engine.update();
    return {WrittenField::of(value)};
}

/// A fresh record with the given source, for a slot that is taken up or given up.
void resetSlot(OS& engine, int slot, const char* source, WrittenFields& written) {
    auto& record = recordOf(engine, slot);
    auto& name = engine.image().oscillatorNames[size_t(slot)];
    Kivo::resetToDefaults(record);
    name.path.assign(source);
    written.push_back(WrittenField::of(record));
    written.push_back(WrittenField::of(name));
}

} // namespace

WrittenFields setMuted(OS& engine, int slot, bool muted) {
    return setSwitch(engine, &OSC_PRESET::mute, slot, muted);
}

WrittenFields setSoloed(OS& engine, int slot, bool soloed) {
    return setSwitch(engine, &OSC_PRESET::solo, slot, soloed);
}

WrittenFields setMutedExclusive(OS& engine, int slot, bool muted) {
    return setExclusive(engine, &OSC_PRESET::mute, slot, muted);
}

WrittenFields setSoloedExclusive(OS& engine, int slot, bool soloed) {
    return setExclusive(engine, &OSC_PRESET::solo, slot, soloed);
}

void changeMembership(OS& engine, int layer, int slot, bool member, WrittenFields& written) {
    auto& plays = engine.image().layers[size_t(layer)].sources.plays[size_t(slot)];
    const auto users = Layer::getLayersUsingOscillator(engine.image(), slot);
    if (member && users.empty()) {
        resetSlot(engine, slot, Kivo::defaultWaveform, written);
        engine.getOscillatorSlots().createGenerator(slot);
    } else if (!member && users == std::vector{layer}) {
        // Only the layer's own use ends the slot: another layer's sole slot stays as it is.
        resetSlot(engine, slot, noSource, written);
        engine.getOscillatorSlots().releaseOscillator(slot);
    }
    plays = member ? 1 : 0;
    written.push_back(WrittenField::of(plays));
}

void takeUpMembership(OS& engine) {
    engine.reset(true);
    engine.update();
    engine.resendHeldNotes();
}

WrittenFields setOscillatorMembership(OS& engine, int layer, int slot, bool member) {
    WrittenFields written;
    const std::scoped_lock held(engine);
    // No voice may sound in a slot whose generators change.
    engine.initVoices();
    changeMembership(engine, layer, slot, member, written);
    takeUpMembership(engine);
    return written;
}

WrittenFields setOscillatorType(OS& engine, int slot, int type) {
    const Kivo::SourceChoices choices{
        .favouriteExpansions = engine.getPreferences().favoriteEditorExpansions.get(),
        .holdsWavetables =
            [&engine](const juce::String& folder) {
                return engine.getContentCaches().samples->hasMarkerEntry(folder);
            },
        .namesIn =
            [&engine](const juce::String& folder) {
                return engine.getContentCaches().samples->getNames(folder);
            },
    };
    const auto& record = recordOf(engine, slot);
    auto& name = engine.image().oscillatorNames[size_t(slot)];
    const auto next = Kivo::switchType(record, name, type, choices);
    engine.switchOscillator(slot, next.record, next.name);
    engine.resendHeldNotes();
    return {WrittenField::of(name), WrittenField::of(record.type),
            WrittenField::of(record.tempoSync), WrittenField::of(record.stretchMode)};
}

void clearOscillator(OS& engine, int slot) {
    engine.reloadOscillator(slot);
}

void rebuildGenerators(OS& engine, int slot) {
    if (slot < 0 || slot >= Kivo::numOscillators)
        return;
    {
        const std::scoped_lock held(engine);
        engine.initVoices();
        auto& slots = engine.getOscillatorSlots();
        // Held here, so that releasing the old generators frees nothing that the new ones play.
        auto sample = slots[slot].getSample();
        if (slots.createGenerator(slot))
            slots[slot].setSample(std::move(sample));
        slots.resetOscillatorStates();
        engine.update();
    }
    engine.resendHeldNotes();
}

void pasteOscillator(OS& engine, int slot) {
    const auto& clipboard = engine.getGeneratorClipboard();
    if (!clipboard.valid)
        return;
    std::optional<juce::String> sample;
    clipboard.paste(engine, engine.image(), slot,
                    [&sample](int, const juce::String& name) { sample = name; });
    if (sample)
        engine.loadOscillatorSample(slot, *sample);
    engine.update();
    // The paste silenced every voice: the keys still held sound again, with the pasted slot.
    engine.resendHeldNotes();
}

} // namespace OSHelpers::OSC
