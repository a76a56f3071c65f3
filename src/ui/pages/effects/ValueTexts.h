/// The value texts of the effect panels that no other part of the editor shows. Pure functions,
/// for the message thread.
#pragma once

#include <juce_core/juce_core.h>

/// The bucket delay's time, 0..127: a note length while synced, else 10 ms to 1.0 s.
juce::String getBucketDelayTimeText(double value, bool synced);

/// The follower's attack and release, 0..127: 1 ms to 2.0 s.
juce::String getFollowerTimeText(double value);

/// The follower's delay, an index into its list of note lengths; "---" for none.
juce::String getFollowerDelayText(double value);

/// How many delays the follower offers.
inline constexpr int numFollowerDelays = 24;

/// A level stored in tenths of a decibel, as "+3.5 db", "0.0 db" or "-24.0 db"; and typed text
/// back, read as decibels.
juce::String getTenthsDecibelText(double tenths);
double getTenthsDecibelFromText(const juce::String& text);
