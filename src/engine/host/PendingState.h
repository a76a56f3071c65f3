/// A state from the host that this version could not apply. It is handed back unchanged when the
/// host saves, so that opening a project here does not destroy it. Guarded by the state mutex.
#pragma once

#include "presets/StateTags.h"

namespace Kivo {

/// A state that the host set and this version cannot read, as it came through the host's call of
/// `kind`; empty bytes when there is none.
struct UnreadState {
    StateKind kind = StateKind::bank;
    Bytes bytes;
};

class PendingState {
public:
    void keep(StateKind newKind, ByteSpan state) {
        kind = newKind;
        bytes.assign(state.begin(), state.end());
    }

    void drop() { bytes = Bytes(); }

    StateKind getKind() const { return kind; }
    ByteSpan getBytes() const { return bytes; }

    /// Empty unless a state came through the host call of this kind.
    ByteSpan get(StateKind wanted) const { return wanted == kind ? ByteSpan(bytes) : ByteSpan(); }

private:
    StateKind kind = StateKind::bank;
    Bytes bytes;
};

} // namespace Kivo
