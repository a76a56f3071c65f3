/// The value texts of the effect panels that no other part of the editor shows. Pure functions,
/// for the message thread.
#pragma once

#include <juce_core/juce_core.h>

/// The bucket delay's time, 0..127: a note length while synced, else 10 ms to 1.0 s. Typed text
/// goes back to the value: a note length by its name (0 for none), a time in "ms" or, without a
/// unit, in seconds.
juce::String getBucketDelayTimeText(double value, bool synced);
double getBucketDelayTimeFromText(const juce::String& text, bool synced);

/// The follower's attack and release, 0..127: 1 ms to 2.0 s; typed text back as for the bucket
/// delay's free time.
juce::String getFollowerTimeText(double value);
double getFollowerTimeFromText(const juce::String& text);

/// The follower's delay, an index into its list of note lengths; "---" for none. A typed name
/// goes back to its index, anything else to none.
juce::String getFollowerDelayText(double value);
double getFollowerDelayFromText(const juce::String& text);

/// How many delays the follower offers.
inline constexpr int numFollowerDelays = 24;

/// A level stored in tenths of a decibel, as "+3.5 db", "0.0 db" or "-24.0 db"; and typed text
/// back, read as decibels.
juce::String getTenthsDecibelText(double tenths);
double getTenthsDecibelFromText(const juce::String& text);

/// The insert tool's gain, -127..127, as the readout beside its slider: "0.0dB", "12.0dB", and
/// "-INF dB" where the gain is gone.
juce::String getToolGainText(int value);

/// What the wah's mode byte selects: 0 automatic, 1 pedal, 2 LFO.
enum class WahMode { automatic, pedal, lfo };
WahMode getWahMode(int value);

/// The item that the impulse list's arrows select from `selected` among `count` items, -1 for
/// none; both wrap around. With no items, nothing is selected.
int getNextItem(int selected, int count);
int getPreviousItem(int selected, int count);

/// The columns of the impulse list's pop-up for `count` names: one per 32, rounded half to even,
/// at least one.
int getImpulseListColumns(int count);

/// The trance gate's step lengths, by the speed byte, and its delay and fade-in, by theirs.
const juce::StringArray& getTranceGateSpeedNames();
const juce::StringArray& getTranceGateDelayNames();
