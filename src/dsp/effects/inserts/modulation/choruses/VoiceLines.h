/// The delay memory of the analog-modelled choruses: a left and a right line for each voice,
/// held only while the effect is active. Allocation runs off the audio thread, the rest on it.
#pragma once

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

} // namespace Kivo::voiceLines
