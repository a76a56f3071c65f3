/// The delay memory of the analog-modelled choruses: a left and a right line for each voice,
/// held only while the effect is active. Allocation runs off the audio thread, the rest on it.
#pragma once

#include "dsp/core/EffectMemory.h"
#include "dsp/core/stages/DelayLine.h"

#include <array>

namespace Kivo::voiceLines {

/// Each voice has members `left` and `right` of type `DelayLine<float>`.
template <typename Voice, size_t count>
void release(std::array<Voice, count>& voices) {
    for (auto& voice : voices) {
        voice.left.release();
        voice.right.release();
    }
}

/// False, with nothing held, when there is no memory.
template <typename Voice, size_t count>
bool allocate(std::array<Voice, count>& voices, int maxDelay) {
    for (auto& voice : voices)
        if (!voice.left.allocate(maxDelay) || !voice.right.allocate(maxDelay)) {
            release(voices);
            return false;
        }
    return true;
}

template <typename Voice, size_t count>
void clear(std::array<Voice, count>& voices) {
    for (auto& voice : voices) {
        voice.left.clear();
        voice.right.clear();
    }
}

/// The lines of `count` voices, made outside the engine lock and swapped into the voices under it.
template <size_t count>
using Lines = std::array<std::array<DelayLine<float>, 2>, count>;

/// Null when there is no memory.
template <size_t count>
EffectMemoryPtr make(int maxDelay) {
    Lines<count> made;
    for (auto& pair : made)
        for (auto& line : pair)
            if (!line.allocate(maxDelay))
                return nullptr;
    return MemoryOf<Lines<count>>::wrap(std::move(made));
}

template <typename Voice, size_t count>
void swap(std::array<Voice, count>& voices, Lines<count>& lines) {
    for (size_t i = 0; i < count; ++i) {
        std::swap(voices[i].left, lines[i][0]);
        std::swap(voices[i].right, lines[i][1]);
    }
}

/// Under the engine lock. False, with nothing moved, for memory that `make` did not make.
template <typename Voice, size_t count>
bool take(std::array<Voice, count>& voices, EffectMemoryPtr& memory, EffectMemoryPtr& shell) {
    return MemoryOf<Lines<count>>::take(memory, shell,
                                        [&](Lines<count>& made) { swap(voices, made); });
}

/// Under the engine lock: the voices' lines, handed back to be freed outside it.
template <typename Voice, size_t count>
EffectMemoryPtr giveBack(std::array<Voice, count>& voices, EffectMemoryPtr& shell) {
    return MemoryOf<Lines<count>>::giveBack(shell, [&](Lines<count>& held) { swap(voices, held); });
}

} // namespace Kivo::voiceLines
