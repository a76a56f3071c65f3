/// Hides the jump at the end of a loop by fading, just before it, into the audio that leads up to
/// the loop's start. Any thread.
#pragma once

#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "samples/sets/SampleSettings.h"

namespace Kivo {

/// What a zone asks for, cut to the audio that it has before and in its loop. None without a loop.
LoopCrossfade crossfadeOf(const SAMPLE_PRESET& zone);

/// Rewrites the `length` frames before `loopEnd`; `length` must not exceed `loopStart`. A curve
/// below 0 lifts both fades towards equal power, one above 0 lets them sag.
void crossfadeLoop(std::span<int16_t> samples, int loopStart, int loopEnd, int length, float curve);

} // namespace Kivo
