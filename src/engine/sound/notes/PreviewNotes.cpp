/*
 * Steps short notes through a fixed table of slots, from queued to sounding to free. Queueing and
 * stopping change the slots inside the region, while the tick only tries to enter and otherwise
 * leaves its work for later. Stopping merely sets `stopRequested`, so voices are faded in the tick
 * alone.
 */
#include "engine/sound/notes/PreviewNotes.h"

namespace Kivo {

constexpr int previewVelocity = 127;

void PreviewNotes::queuePreviewNote(int wantedLayer, int note, int delay) {
    const auto held = region.scopedEnter();
    for (const auto& layer : layers)
        if (wantedLayer == everyLayer || wantedLayer == layer.index)
            queueLayerPreviewNote(layer, note, delay);
}

void PreviewNotes::queueLayerPreviewNote(const Layer& layer, int note, int delay) {
    const auto free = std::ranges::find_if(slots, std::logical_not());
    if (layer.isActive() && note >= 0 && free != slots.end())
        *free = {.layer = layer.index, .note = std::min(note, highestNote), .ticksLeft = delay};
}

void PreviewNotes::stopPreviewNotes() {
    const auto held = region.scopedEnter();
    for (auto& slot : slots) {
        stopRequested |= slot && slot->started;
        slot.reset();
    }
}

void PreviewNotes::clear() {
    const auto held = region.scopedEnter();
    slots = {};
    stopRequested = false;
}

void PreviewNotes::dispatchPreviewNotes() {
    if (!active)
        return;
    const auto held = region.scopedTryEnter();
    if (!held)
        return;

    if (std::exchange(stopRequested, false))
        voices.fadeGatedVoices();
    for (auto& slot : slots)
        if (slot && !advance(*slot))
            slot.reset();
    // Taken while the region is held, so that `isIdle` can tell from a changed entry count that
    // the slots may have changed since.
    idleAtLastTick = std::ranges::none_of(slots, [](const auto& slot) { return slot.has_value(); });
    entriesAtLastTick = region.waitedEntries();
}

/// False when the note is over.
bool PreviewNotes::advance(PreviewNoteSlot& slot) {
    // A delay of 3 starts the note at the third tick; 0 or 1 starts it at the first. The same
    // counter then runs through `noteTicks` until the fade.
    if (--slot.ticksLeft > 0)
        return true;

    auto& layer = layers[size_t(slot.layer)];
    const auto pitch = context.framework.getTunedPitch(slot.note, 0);
    if (std::exchange(slot.started, true)) {
        voices.fadeLayerNote(layer, pitch);
        return false;
    }
    slot.ticksLeft = noteTicks;
    // If no voice could be started, the caller frees the slot at once.
    return voices.startVoice(layer, pitch, previewVelocity) != nullptr;
}

} // namespace Kivo
