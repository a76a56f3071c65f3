/// The constants of the six sound-quality rules of the tagger, in one record that the caller fills.
/// Plain data for any thread.
#pragma once

namespace Kivo::tagger {

/// The defaults are the values that previews are tagged with. Frequencies in Hz, levels in dB.
struct Settings {
    // Dark: how much the lowest band outweighs the one above it.
    float darkLowCrossover = 300.0f;
    float darkHighCrossover = 600.0f;
    float darkScoreZero = 0.0f;  ///< block value, in degrees, that scores 0
    float darkScoreOne = -15.0f; ///< block value, in degrees, that scores 1

    // Bright: the share of the peak above a high-pass.
    float brightHighPass = 3600.0f;
    float brightScoreZero = 0.0f;
    float brightScoreOne = 0.4f;

    // Energetic: how far band levels stray from their trend.
    float energeticWindowDivisor = 8.0f; ///< window length = (int)(22050 / this) samples
    float energeticLowCrossover = 500.0f;
    float energeticHighCrossover = 3000.0f;
    float energeticLevelQuantile = 0.95f;
    float energeticShortestSeconds = 1.0f;
    float energeticLevelFloor = -60.0f;
    float energeticScale = 0.2f;
    float energeticResidualQuantile = 0.75f;
    float energeticSilenceLevel = -48.0f;
    float energeticLongestSilenceSeconds = 0.4f;
    float energeticLowWeight = 0.66f;
    float energeticHighWeight = 1.6f;
    float energeticQuietBand = -48.0f; ///< a band whose mean level lies below this does not count

    // Spiky: a loud start that drops at once and stays low.
    float spikyWindowSeconds = 0.1f;
    float spikyHighPass = 1500.0f;
    float spikyScorePerDb = 0.1f;

    // Stereo: how far the left-right plot leans from the diagonal.
    double stereoReferenceAngle = 45.0; ///< degrees

    // Noisy: zero crossings of what is not gated away.
    float noisyCrossingsForOne = 0.2f; ///< per sample
};

} // namespace Kivo::tagger
