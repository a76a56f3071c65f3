/*
 * Keeps a bank and a preset as bytes and notes which of them is out of date after the host sets
 * the other. The outdated one is made only when get asks for it, by loading both into a scratch
 * image and encoding that. A version number tells the run whether the host has set anything since
 * toRestore.
 */
#include "engine/state/ToolRunState.h"

#include "presets/StateLoading.h"

namespace Kivo {

void ToolRunState::begin(Bytes bankState, Bytes presetState, InstanceRecords startDefaults,
                         UnreadState startUnread) {
    const std::scoped_lock held(mutex);
    active = true;
    bank = std::move(bankState);
    preset = std::move(presetState);
    stale = Stale::none;
    fromHost = false;
    defaults = std::move(startDefaults);
    unread = std::move(startUnread);
    unreadFromHost = false;
    // Counted on rather than reset, so a version from an earlier run does not match this one.
    ++version;
}

bool ToolRunState::isActive() const {
    const std::scoped_lock held(mutex);
    return active;
}

std::optional<Bytes> ToolRunState::get(StateKind kind) const {
    const std::scoped_lock held(mutex);
    if (!active)
        return std::nullopt;
    // Unreadable bytes are returned only for the kind of call they came with; the other kind is
    // answered from what is kept.
    if (kind == unread.kind && !unread.bytes.empty())
        return unread.bytes;
    if (kind == StateKind::bank && stale == Stale::bank) {
        // The derived bank already contains the preset, so from here on toRestore gives no preset
        // on top.
        bank = derive(StateKind::bank);
        stale = Stale::none;
    } else if (kind == StateKind::preset && stale == Stale::preset) {
        preset = derive(StateKind::preset);
        stale = Stale::none;
    }
    return kind == StateKind::bank ? bank : preset;
}

bool ToolRunState::replace(StateKind kind, ByteSpan state) {
    const std::scoped_lock held(mutex);
    if (!active)
        return false;
    if (kind == StateKind::bank) {
        bank.assign(state.begin(), state.end());
        // A bank replaces the kept preset too, while a preset is laid over the kept bank.
        stale = Stale::preset;
    } else {
        preset.assign(state.begin(), state.end());
        stale = Stale::bank;
    }
    fromHost = true;
    // The engine takes it in place of any state it could not read.
    unread = {};
    unreadFromHost = false;
    ++version;
    return true;
}

bool ToolRunState::keepUnread(StateKind call, ByteSpan state) {
    const std::scoped_lock held(mutex);
    if (!active)
        return false;
    unread = {.kind = call, .bytes = Bytes(state.begin(), state.end())};
    unreadFromHost = true;
    ++version;
    return true;
}

ToolRunState::Restore ToolRunState::toRestore() const {
    const std::scoped_lock held(mutex);
    return {.bank = bank,
            .presetOnTop = stale == Stale::bank ? preset : Bytes(),
            .fromHost = fromHost,
            .unread = unreadFromHost ? std::optional(unread) : std::nullopt,
            .version = version};
}

bool ToolRunState::endIfUnchanged(uint64_t restored) {
    const std::scoped_lock held(mutex);
    // If toRestore gave 5 and the host then sets a state, the version is 6: the run stays active
    // and must fetch again.
    if (restored != version)
        return false;
    active = false;
    return true;
}

void ToolRunState::end() {
    const std::scoped_lock held(mutex);
    active = false;
}

// Called with the mutex held, which is not recursive, so nothing here may lock it.
Bytes ToolRunState::derive(StateKind wanted) const {
    // Off the engine, as the engine would load them: the bank, and the preset over it.
    const auto image = std::make_unique<OS_PRESET>();
    auto records = defaults;
    (void)loadState(bank, StateKind::bank, *image, records, defaults, {}, LockedSections::none);
    // In the other case the kept preset is older than the bank and must not cover it.
    if (stale == Stale::bank)
        (void)loadState(preset, StateKind::preset, *image, records, defaults);
    return encodeState(wanted, *image, records);
}

} // namespace Kivo
