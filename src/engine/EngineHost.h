/// What the engine asks of the object that owns it: the processor in the plug-in. The engine calls
/// it on the thread named at each operation, never on the audio thread.
#pragma once

#include "engine/host/PendingState.h"

#include <juce_core/juce_core.h>

namespace Kivo {

class EngineHost {
public:
    virtual ~EngineHost() = default;

    /// "folder/name" of the current preset file; empty when there is none. Any thread.
    virtual juce::String getPresetName() const = 0;

    enum class StateChange {
        edited,   ///< an undo step was stored
        replaced, ///< a state chunk was read into the image
    };
    /// The engine's own state counts again when the host next saves; after `replaced` the host also
    /// hears that the program, its parameters and the latency may differ. Under the state mutex.
    virtual void stateSettled(StateChange change) = 0;

    /// Keys that are down or latched sound again, after something has ended all voices. Any thread.
    virtual void resendHeldNotes() = 0;

    /// Whether the preset worker is loading, saving or reloading. Any thread.
    virtual bool isPresetWorkerBusy() const = 0;
    /// Has the preset worker reload the preset that an undo step has put back into the image. Never
    /// ignored: it waits for the worker's current job.
    virtual void undoPresetLoad() = 0;

    /// The state that the host's get-state hands back in place of the engine's. Under the state
    /// mutex.
    virtual UnreadState getUnreadState() const = 0;
    /// Takes a state without a preset or bank tag, as the host's set-state does: kept to be handed
    /// back unchanged, or dropped when empty. Under the state mutex.
    virtual void keepUnreadState(StateKind call, ByteSpan state) = 0;

    /// A state with a preset or bank tag that the host set is in the image, however it came in:
    /// directly, or at the end of a content tool's run that it fell in. The sound then comes from
    /// no file, an undo step stores it, and listeners hear of the load. Under the state mutex.
    virtual void hostStateTaken(StateKind kind) = 0;

    /// Sends one of `Kivo::Message` to whoever listens; it arrives on the message thread.
    virtual void announce(const juce::String& message) = 0;
};

} // namespace Kivo
