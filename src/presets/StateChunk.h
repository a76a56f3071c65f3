/// The state chunk: the one form in which a sound leaves the engine and comes back, be it in the
/// host's project or in a preset or bank file. Not for the audio thread; the caller keeps other
/// threads away from the records, and the audio thread too while they are decoded.
#pragma once

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "presets/StateTags.h"

namespace Kivo {

/// The same state always gives the same bytes. A preset takes nothing from `records`.
Bytes encodeState(StateKind kind, const OS_PRESET& image, const InstanceRecords& records);

struct DecodedState {
    enum class Outcome {
        loaded,
        corrupt,
        futureFormat, ///< written by a later version, or of the other kind
    };

    Outcome outcome = Outcome::loaded;
    bool untagged = false; ///< converted field by field, so its byte order needs no repair
    uint32_t storedVersion = currentFormatVersion;

    bool ok() const { return outcome == Outcome::loaded; }
};

/// Replaces the image with the state's, in the version that it was stored in: the upgrade comes
/// next. A bank also replaces `records`, starting from `defaults`; a preset only clears the view
/// positions that belonged to the sound before.
///
/// A state that cannot be read is logged and leaves the image as `resetPreset` makes it, with no
/// layer enabled.
[[nodiscard]] DecodedState decodeState(ByteSpan state, StateKind kind, OS_PRESET& image,
                                       InstanceRecords& records, const InstanceRecords& defaults);

} // namespace Kivo
