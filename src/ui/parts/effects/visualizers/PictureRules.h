/// The drawing rules of the effect pictures as free functions of their inputs: the waves, ribbons,
/// stripes, lit cells, the noise layout and the spark seeds. Every input is held within its range
/// by the caller; every loop here ends for any size, a size of 0 giving an empty path. For the
/// message thread, and for tests without a window.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Kivo::visuals {

// Waves of the modulation delays and the phaser.

/// One wave in pixels, period and peak-to-peak height `h`, from -h/2 to beyond `w` + h.
juce::Path delayWave(float w, float h);
/// The phaser's wave in unit widths, of period `period`, from -0.1 to 1.1.
juce::Path phaserWave(float period);
/// The phaser's period and height from its rate p3 and depth p4.
float phaserPeriod(float rate);
float phaserHeight(float rate, float depth);

// Shaped waves.

/// The distortion's sine-to-square blend at phase t.
float distortionValue(float t, float blend, float amplitude);
/// The distortion's wave in unit space over an area `pixels` wide.
juce::Path distortionWave(float tone, float drive, float output, float phase, float pixels);
/// The degrader's stepped value at a position 0..1.
float degraderValue(float u, float timeSteps, float levelSteps, float blend);
juce::Path degraderWave(float rate, float bits, float distortion, float phase, float pixels);

// Ribbons of the ringmod and talkbox, in the ribbon space (y = +1 at the top).

struct Ribbon {
    float period = 1.0f;
    float phaseA = 0.0f, phaseB = 0.0f;
    float control = 1.0f; ///< height of the control points
    float trough = 0.0f;  ///< height of the troughs
};
juce::Path ribbonPath(const Ribbon& ribbon);
juce::AffineTransform ribbonTransform(juce::Rectangle<float> area);

// The overdrive's curves.

/// The five curve names, by the truncated 4 x type.
inline constexpr std::array<const char*, 5> overdriveCurveNames{"Asymmetric", "Tortoise", "Neptune",
                                                                "Orange", "Metal"};
inline constexpr int overdriveCurveLength = 490;
/// The asset of a curve, "Overdrive/overdrive" + name + "Low.f32" or "...High.f32".
juce::String overdriveAssetName(int curve, bool high);
/// The 490 values of a curve from the bytes of its asset, little-endian floats held within -1..1,
/// one that is not finite as 0; empty when the asset is shorter.
std::vector<float> decodeOverdriveCurve(std::span<const uint8_t> bytes);
/// A curve as its asset holds it; empty when missing or shorter than its 490 floats.
std::span<const float> overdriveCurve(int curve, bool high);
/// f(u) of the Part's curve function; 0 for a curve outside 0..4 or a missing asset.
float overdriveValue(int curve, float u, float drive, float modulation);

// The stereo widener and wide mono.

/// The balance that the mid and side levels drive towards: 0 mono, 1 all side.
float stereoBalanceTarget(float mid, float side);
/// The centres of wide mono's arrows, as shares of the width, left arrows first from the middle;
/// only those that lie wholly inside the picture.
std::vector<float> wideMonoArrows(float width, float inputBalance, bool right);

// The wah, the rotary and the vowel.

/// A wah cutoff (share of the rate) as its sweep position 0..1 over the range that the wah's Low
/// and Range parameters set.
float wahSweepPosition(float cutoffShare, float sampleRate, float lowCutoff, float range);
/// The rotary's large and small rotor at a height, pointing left from the origin.
juce::Path rotaryRotor(bool large, float areaHeight);
/// The vinyl's turn per paint for its speed setting.
float vinylStep(float engineSpeed);
/// One corner of the vowel shape table.
juce::Point<float> vowelCorner(int shape, int corner);
/// The vowel outline in its unit space (about -1..1), from the five vowels, the fader and phase.
juce::Path vowelShape(std::span<const float, 5> vowels, float fader, float phase);

// Tape, razor and noise.

/// The magnetic band's outline in its unit space.
juce::Path magneticBand(float slow, float fast, double slowPhase, double fastPhase, float slowDepth,
                        float fastDepth);
/// The stripe stops along two widths: each position and whether it is the strong colour.
struct Stop {
    float position;
    bool strong;
};
std::vector<Stop> magneticStripes(float drops, float smoothing);

/// The razor's lit cells of a row for its mode and phase; a mode outside 0..3 is held there.
uint16_t razorLitCells(int mode, float phase, int row);
int razorMode(float pattern);

/// The noise band's half-thickness at x.
float noiseBand(float x, float follow, float tail);
/// One step of the noise layout's generator and its value in [0, 1).
struct NoiseDice {
    static constexpr uint64_t seed = 0xC83015CA07A0A663ull;
    uint64_t state = seed;
    float draw();
};
struct NoiseDot {
    float x, y, size, alpha;
};
/// The dots that fall inside the band, for the dot alpha scale `dotAlpha`.
std::vector<NoiseDot> noiseDots(float noise, float follow, float tail, float phase, float dotAlpha,
                                NoiseDice& dice);
/// Where a dot of `size` at `centre` (pixels) is drawn: the square of a four-sided polygon of
/// that radius turned by an eighth, whose sides lie along the axes.
juce::Rectangle<float> noiseDotBox(juce::Point<float> centre, float size);
/// The upright line from a spike's foot to its tip and the level one across its foot, both
/// `thickness` thick and the foot `footWidth` wide, as rectangles: the upright one first.
std::array<juce::Rectangle<float>, 2> noiseSpikeBoxes(juce::Point<float> foot, float tipY,
                                                      float thickness, float footWidth);

// Sparks of the particle picture.

uint32_t xorshift(uint32_t x);
/// A unit value of 23 bits from a seed.
uint32_t unitBits(uint32_t x);
struct Spark {
    float a = 0, b = 0, c = 0, age = 0, life = 0;
};
/// A new spark of grain `slot` with the pan-like a, speed-like b and base lifetime.
Spark makeSpark(int slot, float a, float b, float baseLife);
/// Where a spark's jitter puts it, as shares of the picture (0.5 centre), and its size share.
struct SparkPlace {
    float x, y, size;
};
SparkPlace placeSpark(const Spark& spark);

// The three-band compressor.

/// The band of a click at a share of the width, or -1 in the gaps.
int ottBandAt(float share);
/// A meter reading in dB as the column's share.
float ottMeterShare(float decibels);

} // namespace Kivo::visuals
