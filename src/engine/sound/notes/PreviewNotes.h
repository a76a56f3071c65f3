/// Short notes that the pattern editors sound without MIDI. The editor queues them; the control
/// tick starts and ends them.
#pragma once

#include "engine/sound/voices/Voices.h"

namespace Kivo {

class PreviewNotes {
public:
    static constexpr int everyLayer = -1;
    static constexpr int noteTicks = 190;

    PreviewNotes(SoundContext& context, Layers& layers, Voices& voices)
        : context(context), layers(layers), voices(voices) {}

    // Any thread but the audio thread.

    /// Notes play only while a pattern editor has this on.
    void setActive(bool on) { active = on; }
    /// `delay` is in control ticks. A layer that is not active, or a full queue, drops the note.
    void queuePreviewNote(int layer, int note, int delay);
    /// Forgets what is queued. If a preview note sounds, every held voice is faded out.
    void stopPreviewNotes();
    void clear();

    /// Once per control tick. It waits for the next one while the editor is queueing.
    void dispatchPreviewNotes();
    /// Audio thread: nothing is queued or sounds, and nothing was queued since the last tick.
    bool isIdle() const {
        return !active || (idleAtLastTick && region.waitedEntries() == entriesAtLastTick);
    }

private:
    struct PreviewNoteSlot {
        int layer = 0;
        int note = 0;
        bool started = false;
        int ticksLeft = 0; ///< until it starts, and then until it ends
    };

    void queueLayerPreviewNote(const Layer& layer, int note, int delay);
    bool advance(PreviewNoteSlot& slot);

    SoundContext& context;
    Layers& layers;
    Voices& voices;

    Relaxed<bool> active = false;
    CriticalRegion region;
    std::array<std::optional<PreviewNoteSlot>, 32> slots;
    bool stopRequested = false;
    bool idleAtLastTick = false;
    uint32_t entriesAtLastTick = 0;
};

} // namespace Kivo
