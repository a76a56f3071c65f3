/*
 * Ties the undo manager's callbacks to the engine, the host and an open editor. A restore runs
 * beforeRestore, then the undo manager writes the image, then afterRestore brings the sound in
 * line. A step that moved only controls needs no engine lock; otherwise the lock taken in the
 * first callback is given back in the second. For an undone load the host takes over, and
 * reloadRestoredPreset completes the work. The extra state of a step is the engine's change
 * counters followed by the editor's own bytes.
 */
#include "engine/PresetHistory.h"

#include "base/ThreadCheck.h"
#include "base/codec/ByteReader.h"
#include "engine/Messages.h"
#include "engine/OS.h"

#include <cstring>
#include <type_traits>

namespace Kivo {
namespace {

/// The change counters that open a step's extra state. The first step has none from before it.
ByteSpan countersIn(const Bytes& extra) {
    // An extra state too short to hold the counters gives an empty span. Callers that strip the
    // counters then erase nothing, and those that compare or copy them skip the work.
    return extra.size() >= sizeof(ChangeCounters) ? ByteSpan(extra).first(sizeof(ChangeCounters))
                                                  : ByteSpan();
}

bool countersEqual(const Bytes& a, const Bytes& b) {
    // Two empty spans would compare as equal, so without the first test a step that lacks counters
    // would pass for one that left them unchanged.
    return !countersIn(a).empty() && std::ranges::equal(countersIn(a), countersIn(b));
}

/// The value that a field of the image will have once the restore has written it.
template <typename Field>
Field restoredValue(const UndoManager::Info& info, size_t offset) {
    Field value;
    // Copied bytewise because the offset points into plain bytes, which need not hold an aligned
    // object of this type.
    std::memcpy(&value, info.restored.data() + offset, sizeof value);
    return value;
}

} // namespace

struct PresetHistory::PreparedFiles {
    std::vector<std::pair<int, OS::PreparedSample>> oscillators;
};

PresetHistory::PresetHistory(OS& engine, EngineHost& host, UndoManager& steps)
    : engine(engine), host(host), steps(steps) {
    steps.onChange = [&host] { host.announce(Message::undoState); };
    steps.getName = [&engine] { return std::string(engine.image().properties.name.view()); };
    steps.beforeRestore = [this](const Info& info) { beforeRestore(info); };
    steps.afterRestore = [this](const Info& info) { afterRestore(info); };
    steps.getExtra = [this] {
        const ChangeCounters counters = this->engine.getChangeCounters();
        Bytes extra = editor.getExtra ? editor.getExtra() : Bytes();
        // The counters go in front because countersIn reads them from there. Both bytesOf calls
        // must view the same local, so that begin and end belong to one range.
        extra.insert(extra.begin(), bytesOf(counters).begin(), bytesOf(counters).end());
        return extra;
    };
}

PresetHistory::~PresetHistory() = default;

void PresetHistory::setEditorHooks(EditorHooks hooks) {
    const auto held = engine.holdState();
    editor = std::move(hooks);
}

Bytes PresetHistory::getCurrentExtra() const {
    auto extra = steps.getCurrentExtra();
    extra.erase(extra.begin(), extra.begin() + std::ssize(countersIn(extra)));
    return extra;
}

Bytes PresetHistory::getRestoredExtra() const {
    const auto held = engine.holdState();
    return restoredExtra;
}

void PresetHistory::pushState(bool wholePreset) {
    ThreadCheck::notAudio("PresetHistory::pushState");
    const auto held = engine.holdState();
    // The host hears only of edits for which the undo manager returned true; a whole preset is
    // stored without this notice.
    if (steps.pushState(wholePreset) && !wholePreset)
        host.stateSettled(EngineHost::StateChange::edited);
}

void PresetHistory::restore(void (UndoManager::*move)()) {
    ThreadCheck::notAudio("PresetHistory::restore");
    if (host.isPresetWorkerBusy())
        return;
    // Held across the whole move, so both restore callbacks run under the state lock, as does the
    // write to restoredExtra.
    const auto held = engine.holdState();
    (steps.*move)();
}

void PresetHistory::reloadRestoredPreset() {
    const auto held = engine.holdState();
    engine.reloadPreset();
    // Lifts the block that afterRestore set before it passed the load to the host.
    steps.setBlocked(false);
    // What the reload repairs belongs to the restored state, so that the redo steps stay.
    const ChangeCounters counters = engine.getChangeCounters();
    steps.takeUpChanges([&counters](Bytes& extra) {
        if (!countersIn(extra).empty())
            std::ranges::copy(bytesOf(counters), extra.begin());
    });
}

// The field must be a reference into the engine's own image. A copy lies elsewhere in memory, and
// its distance from the image would mean nothing.
size_t PresetHistory::offsetInImage(const auto& field) const {
    return static_cast<size_t>(bytesOf(field).data() - bytesOf(engine.image()).data());
}

bool PresetHistory::changes(const Info& info, const auto& field) const {
    // The range is half open: a field of 4 bytes at offset 100 is tested as 100 to 104, and a
    // change that starts at 104 belongs to the next field.
    const auto start = offsetInImage(field);
    return info.touches({start, start + sizeof field});
}

bool PresetHistory::changesSource(const Info& info, int slot) const {
    // The stretcher is built with the generator, so its mode and block value count as the source.
    const auto& record = engine.image().oscillators[slot];
    return changes(info, engine.image().oscillatorNames[slot]) || changes(info, record.type) ||
           changes(info, record.stretchMode) || changes(info, record.stretchOrder);
}

// Asked both before and after the image is written, and the answers must agree, since one callback
// locks the engine and the other unlocks it. That holds because the test uses field offsets and
// the step's info, never the values in the image.
bool PresetHistory::onlyControlsChange(const Info& info) const {
    for (const auto& group : engine.image().fxGroups)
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
    // The sound plays on while the files are read; the lock is only for swapping them in.
    if (!info.wholePreset)
        readFiles(info);
    // Taken after the files are read and before the image is overwritten.
    engine.lock(); // until the end of afterRestore
    engine.reset(true);
}

void PresetHistory::afterRestore(const Info& info) {
    // Kept without the counters, so that the editor gets back just the bytes it gave.
    restoredExtra = info.extraOfStep;
    restoredExtra.erase(restoredExtra.begin(),
                        restoredExtra.begin() + std::ssize(countersIn(restoredExtra)));
    if (onlyControlsChange(info)) {
        if (editor.refresh)
            for (const auto [start, end] : info.changedRanges)
                editor.refresh(bytesOf(engine.image()).subspan(start, end - start));
        return;
    }

    // Adopts the lock from beforeRestore without locking again, and releases it when this function
    // ends.
    const std::scoped_lock held(std::adopt_lock, engine);
    if (info.wholePreset) {
        engine.update();
        // Stays in force until reloadRestoredPreset has run, as the image is restored by now but
        // its samples are not yet loaded.
        steps.setBlocked(true);
        if (editor.beforeReload)
            editor.beforeReload(restoredExtra);
        host.undoPresetLoad();
    } else {
        takeUpFiles(info);
        engine.update();
        // Written after the files and the update, so that the step's own counters stand whatever
        // those calls did to them. A later comparison relies on this.
        if (const auto stored = countersIn(info.extraOfStep); !stored.empty())
            ByteReader(stored).readInto(engine.getChangeCounters());
        host.resendHeldNotes();
    }
    host.announce(Message::undo);
}

// Runs while the image still holds the old values, so the names and types to load come from the
// restored bytes at the same offsets.
void PresetHistory::readFiles(const Info& info) {
    prepared = std::make_unique<PreparedFiles>();
    for (int group = 0; group < numFxGroups; ++group) {
        const auto& name = engine.image().fxGroups[group].chain.impulse.name;
        if (changes(info, name))
            engine.getGroupEffects(group).readImpulse(
                restoredValue<std::decay_t<decltype(name)>>(info, offsetInImage(name)).view());
    }
    for (int slot = 0; slot < numOscillators; ++slot) {
        if (!changesSource(info, slot))
            continue;
        const auto& type = engine.image().oscillators[slot].type;
        const auto& name = engine.image().oscillatorNames[slot];
        // Type and name are both taken from the restored bytes, even when only the stretch
        // settings differ, because the generator is built from all of them together.
        prepared->oscillators.emplace_back(
            slot,
            engine.prepareOscillator(slot, restoredValue<OscillatorType>(info, offsetInImage(type)),
                                     restoredValue<OSC_NAME_PRESET>(info, offsetInImage(name))));
    }
}

void PresetHistory::takeUpFiles(const Info& info) {
    // Tests the whole impulse record, where readFiles tests just its name. A change beside the
    // name thus prepares the impulse again without reading a file.
    for (int group = 0; group < numFxGroups; ++group)
        if (changes(info, engine.image().fxGroups[group].chain.impulse))
            engine.getGroupEffects(group).prepareImpulse();
    // Moving into a local empties the member, so a later restore cannot install these samples
    // again. It is null when nothing was prepared, and the loop is skipped.
    if (const auto files = std::move(prepared))
        for (const auto& [slot, sample] : files->oscillators)
            engine.installOscillator(slot, sample);
}

} // namespace Kivo
