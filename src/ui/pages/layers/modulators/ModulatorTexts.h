/// What the layer's LFOs, step modulators and modulation envelopes say about their speed and
/// time, and the five "Modify" transforms of an envelope's points: the rules of those sections
/// that need no window. Plain functions, for the message thread.
#pragma once

#include "model/Modulators.h"

#include <juce_core/juce_core.h>

namespace ModulatorTexts {

/// "0.025 Hz" .. "100 Hz", or with sync "4/1" .. "1/16D"; v is 0..127.
juce::String lfoSpeed(int value, bool synced);
/// "16/1" .. "1/16D"; v is 0..1.
juce::String stepSpeed(float value);
/// "40.0 s" .. "10 ms", or with sync as the step speed.
juce::String envelopeSpeed(float value, bool synced);
/// What a time of 0..1 along the envelope is at its speed: seconds, or beats with sync.
juce::String envelopeTime(float position, float speed, bool synced);

} // namespace ModulatorTexts

namespace EnvelopeModify {

enum class Action { half = 1, twice, quantize, invertX, invertY };

/// Works on the first points (at most 128) of the record in place; loop points, bends and the
/// other fields stay. Quantize uses the record's X-Grid, 1 for a grid of 0 or less.
void apply(MULTISTAGE_ENV_PRESET& record, Action action);

} // namespace EnvelopeModify
