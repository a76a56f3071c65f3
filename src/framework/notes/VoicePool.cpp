/*
 * Hands out voices from a fixed array without allocating. The free list is a stack whose height is
 * `capacity - numActive`, so one counter describes both lists.
 */
#include "framework/notes/VoicePool.h"

namespace Kivo {

void VoicePool::reset() {
    for (int number = 0; number < capacity; ++number) {
        voices[number] = {.number = number};
        freeList[number] = &voices[number];
    }
    numActive = 0;
}

MoraVoice* VoicePool::allocateVoice() {
    if (numActive == capacity)
        return nullptr;

    MoraVoice* voice = freeList[capacity - 1 - numActive];
    activePosition[voice->number] = static_cast<uint8_t>(numActive);
    activeList[numActive++] = voice;

    // The fields not set here keep the values of the voice's last use until the caller writes
    // them.
    voice->age = 0;
    voice->gain = {};
    voice->gate = true;
    voice->fading = false;
    return voice;
}

void VoicePool::freeVoice(MoraVoice& voice) {
    const uint8_t position = activePosition[voice.number];
    // Makes freeing a voice that is not active do nothing, so it cannot enter the free list twice.
    if (position >= numActive || activeList[position] != &voice)
        return;

    MoraVoice* last = activeList[--numActive];
    activeList[position] = last;
    activePosition[last->number] = position;
    freeList[capacity - 1 - numActive] = &voice;
}

} // namespace Kivo
