/*
 * Connects the undo manager to the engine through hooks set in the constructor. Each step carries
 * extra bytes: the engine's change counters first, then whatever the editor adds. Around a
 * restore, beforeRestore and afterRestore choose between two ways: if only controls change, the
 * editor refreshes the changed bytes, otherwise the engine is locked, reset and updated with its
 * files reloaded. A whole preset goes on through presetIO, and steps stay blocked until
 * reloadRestoredPreset.
 */
#include "engine/state/PresetHistory.h"

#include "base/codec/ByteReader.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/Messages.h"

namespace Kivo {
namespace {

/// The change counters that open a step's extra state. The first step has none from before it.
ByteSpan countersIn(const Bytes& extra) {
    return extra.size() >= sizeof(ChangeCounters) ? ByteSpan(extra).first(sizeof(ChangeCounters))
                                                  : ByteSpan();
}

// Extras without counters never count as equal, so a restore involving such a step takes the full
// way.
bool countersEqual(const Bytes& a, const Bytes& b) {
    return !countersIn(a).empty() && std::ranges::equal(countersIn(a), countersIn(b));
}

} // namespace

PresetHistory::PresetHistory(OS& engine, UndoManager& steps) : engine(engine), steps(steps) {
    steps.onChange = [&engine] { engine.processor.sendActionMessage(Message::undoState); };
    steps.getName = [&engine] { return std::string(engine.preset.properties.name.view()); };
    steps.beforeRestore = [this](const Info& info) { beforeRestore(info); };
    steps.afterRestore = [this](const Info& info) { afterRestore(info); };
    steps.getExtra = [this] {
        // A local copy, so that both ends of the inserted range point into the same bytes.
        const ChangeCounters counters = this->engine.sound.counters;
        Bytes extra = editor.getExtra ? editor.getExtra() : Bytes();
        extra.insert(extra.begin(), bytesOf(counters).begin(), bytesOf(counters).end());
        return extra;
    };
}

void PresetHistory::setEditorHooks(EditorHooks hooks) {
    const std::scoped_lock held(engine.stateMutex);
    editor = std::move(hooks);
}

Bytes PresetHistory::getCurrentExtra() const {
    auto extra = steps.getCurrentExtra();
    // Strips the counters, which are no business of the editor's; an extra too short to hold them
    // is left whole.
    extra.erase(extra.begin(), extra.begin() + std::ssize(countersIn(extra)));
    return extra;
}

Bytes PresetHistory::getRestoredExtra() const {
    const std::scoped_lock held(engine.stateMutex);
    return restoredExtra;
}

void PresetHistory::pushState(bool wholePreset) {
    const std::scoped_lock held(engine.stateMutex);
    if (steps.pushState(wholePreset) && !wholePreset)
        engine.processor.dropPendingState();
}

void PresetHistory::restore(void (UndoManager::*move)()) {
    // While a preset is being loaded or saved by presetIO the request is dropped, not queued.
    if (engine.processor.presetIO.isBusy())
        return;
    const std::scoped_lock held(engine.stateMutex);
    (steps.*move)();
}

void PresetHistory::reloadRestoredPreset() {
    const std::scoped_lock held(engine.stateMutex);
    engine.reloadPreset();
    steps.setBlocked(false);
}

bool PresetHistory::changes(const Info& info, const auto& field) const {
    // The field must lie inside `engine.preset`, as its byte offset there is what the changed
    // ranges are compared with: 4 bytes at offset 100 become the range 100 to 104.
    const auto start = static_cast<size_t>(bytesOf(field).data() - bytesOf(engine.preset).data());
    return info.touches({start, start + sizeof field});
}

bool PresetHistory::changesSource(const Info& info, int slot) const {
    return changes(info, engine.preset.oscillatorNames[slot]) ||
           changes(info, engine.preset.oscillators[slot].type);
}

// beforeRestore and afterRestore must get the same answer for one restore, because the first takes
// the engine lock that the second releases. The tests use only the fields' addresses and `info`,
// so the preset's bytes may change in between.
bool PresetHistory::onlyControlsChange(const Info& info) const {
    for (const auto& group : engine.preset.fxGroups)
        if (changes(info, group.chain.impulse))
            return false;
    for (int slot = 0; slot < numOscillators; ++slot)
        if (changesSource(info, slot))
            return false;
    return !info.wholePreset && countersEqual(info.extraNow, info.extraOfStep);
}

void PresetHistory::beforeRestore(const Info& info) {
    if (onlyControlsChange(info))
        return;
    engine.lock(); // until the end of afterRestore
    engine.reset(true);
}

void PresetHistory::afterRestore(const Info& info) {
    restoredExtra = info.extraOfStep;
    restoredExtra.erase(restoredExtra.begin(),
                        restoredExtra.begin() + std::ssize(countersIn(restoredExtra)));
    if (onlyControlsChange(info)) {
        // The ranges hold start and end, so 8 to 12 hands the editor 4 bytes.
        if (editor.refresh)
            for (const auto [start, end] : info.changedRanges)
                editor.refresh(bytesOf(engine.preset).subspan(start, end - start));
        return;
    }

    // Adopts the lock that beforeRestore left held, and so releases it on the way out of either
    // branch below.
    const std::scoped_lock held(std::adopt_lock, engine);
    if (info.wholePreset) {
        engine.update();
        steps.setBlocked(true);
        engine.processor.presetIO.undo();
    } else {
        reloadFiles(info);
        engine.update();
        // A step without counters leaves the engine's present ones alone.
        if (const auto stored = countersIn(info.extraOfStep); !stored.empty())
            ByteReader(stored).readInto(engine.sound.counters);
        engine.processor.resendHeldNotes();
    }
    engine.processor.sendActionMessage(Message::undo);
}

void PresetHistory::reloadFiles(const Info& info) {
    for (int group = 0; group < numFxGroups; ++group) {
        const auto& impulse = engine.preset.fxGroups[group].chain.impulse;
        // The name is tested first because it is part of the impulse: a new name needs the file
        // loaded, while a change to the other fields only needs the impulse prepared again.
        if (changes(info, impulse.name))
            engine.sound.fxGroups[group].effects.loadImpulse();
        else if (changes(info, impulse))
            engine.sound.fxGroups[group].effects.prepareImpulse();
    }
    for (int slot = 0; slot < numOscillators; ++slot)
        if (changesSource(info, slot))
            engine.reloadOscillator(slot);
}

} // namespace Kivo
