/// A state from the host that this version could not apply. It is handed back unchanged when the
/// host saves, so that opening a project here does not destroy it. Guarded by the state mutex.
#pragma once

#include "presets/StateTags.h"

namespace Kivo {

class PendingState {
public:
    void keep(StateKind newKind, ByteSpan state) {
        kind = newKind;
        bytes.assign(state.begin(), state.end());
    }

    void drop() { bytes = Bytes(); }

    /// Empty unless a state came through the host call of this kind.
    ByteSpan get(StateKind wanted) const { return wanted == kind ? ByteSpan(bytes) : ByteSpan(); }

private:
    StateKind kind = StateKind::bank;
    Bytes bytes;
};

} // namespace Kivo
