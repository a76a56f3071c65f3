/// The value texts of the effect panels that no other part of the editor shows. Pure functions,
/// for the message thread.
#pragma once

#include <juce_core/juce_core.h>

/// The bucket delay's time, 0..127: a note length while synced, else 10 ms to 1.0 s.
juce::String getBucketDelayTimeText(double value, bool synced);
