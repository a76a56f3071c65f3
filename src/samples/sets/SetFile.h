/// The ".sample" file of a user's set: a sealed chunk list of all its records. The audio stays in
/// the files beside it. Any thread but the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "samples/sets/SampleSettings.h"

namespace Kivo {

inline constexpr const char* sampleSetExtension = ".sample";
inline constexpr std::string_view sampleSetTag = "USER_SAMPLE_1";
/// Part of the format, and no secret. Every set ever saved depends on it: it must never change.
inline constexpr std::string_view sampleSetKey = "Kivo sample sets";

/// Fewer bytes cannot hold a set, whole or damaged.
inline constexpr int64_t minSampleSetSize = 56;

/// The name by which oscillators ask for the set in this file.
juce::String sampleNameOfSet(const juce::File& file);

Bytes encodeSampleSet(const SAMPLE_SETTINGS& settings, std::string_view setName);

/// Every field of the result lies within its range.
Result<std::unique_ptr<SAMPLE_SETTINGS>> decodeSampleSet(ByteSpan bytes);

Result<> writeSampleSet(const juce::File& file, const SAMPLE_SETTINGS& settings);
Result<std::unique_ptr<SAMPLE_SETTINGS>> readSampleSet(const juce::File& file);

} // namespace Kivo
