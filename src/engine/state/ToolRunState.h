/// The host's view of the instance's state while a content tool holds the engine. The run keeps
/// the state of both kinds as it found it; the host's get-state is answered from what is kept and
/// its set-state replaces it, both at once, and the run puts back what it finds here at its end.
/// Any thread but the audio thread; every call takes only this object's own lock.
#pragma once

#include "engine/host/PendingState.h"
#include "model/preset/Instance.h"
#include "presets/StateTags.h"

#include <mutex>
#include <optional>

namespace Kivo {

class ToolRunState {
public:
    /// At the run's start, while the run holds the state: the engine's bytes of each kind, the
    /// records that a bank starts from, and the state that the host set and the engine could not
    /// read, which the host gets back in place of the engine's.
    void begin(Bytes bank, Bytes preset, InstanceRecords defaults, UnreadState unread);

    bool isActive() const;

    /// The state of a kind as the host would have it now; nothing outside a run.
    std::optional<Bytes> get(StateKind kind) const;
    /// Takes a state from the host in place of what is kept, for the run to put back; false
    /// outside a run, when the caller applies it itself.
    bool replace(StateKind kind, ByteSpan state);
    /// Takes a state without a preset or bank tag from the host's call of kind `call`, for the run
    /// to hand to the host at its end; false outside a run.
    bool keepUnread(StateKind call, ByteSpan state);

    /// What the run puts back at its end: the bank, then the preset that the host set after it,
    /// when it did.
    struct Restore {
        Bytes bank, presetOnTop;
        bool fromHost = false; ///< the host set a state with a tag during the run
        /// The state without a tag that the host set during the run, after any with a tag.
        std::optional<UnreadState> unread;
        uint64_t version = 0;
    };
    Restore toRestore() const;
    /// Ends the run, unless the host has set another state since `toRestore` gave `version`: the
    /// run then puts that back too.
    bool endIfUnchanged(uint64_t version);
    /// Ends the run whatever was set.
    void end();

private:
    /// Which kind lags behind the host's last set-state, and is made from the other when asked.
    enum class Stale { none, preset, bank };

    /// The bank with the preset on top when there is one, as a state of the kind wanted.
    Bytes derive(StateKind wanted) const;

    mutable std::mutex mutex;
    bool active = false;
    mutable Bytes bank, preset;
    mutable Stale stale = Stale::none;
    bool fromHost = false;
    uint64_t version = 0;
    InstanceRecords defaults;
    UnreadState unread;
    bool unreadFromHost = false; ///< `unread` came during the run
};

} // namespace Kivo
