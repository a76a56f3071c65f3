/*
 * Works out the shapes, positions and values that the effect pictures draw, as functions that
 * leave the drawing itself to their callers. Between calls they keep only the overdrive curves,
 * decoded on first use; the random state of the noise dots belongs to the caller's NoiseDice.
 * Settings mostly pass through withinRange and phases through wrapPhase before use, which also
 * keeps the loops finite. Paths such as those of phaserWave and ribbonPath are in unit coordinates
 * and need a transform, while delayWave and rotaryRotor take real sizes.
 */
#include "ui/parts/effects/visualizers/PictureRules.h"

#include "dsp/core/Maths.h"
#include "services/Assets.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <vector>

namespace Kivo::visuals {
namespace {

/// +1 in the first half of a cycle, -1 in the second, 0 exactly between.
float squareOf(float m) {
    return m < 0.5f ? 1.0f : (m == 0.5f ? 0.0f : -1.0f);
}

// fmod keeps the sign of its input, so -0.25 is lifted to 0.75.
float fractionOf(float x) {
    const float t = std::fmod(x, 1.0f);
    return t < 0.0f ? t + 1.0f : t;
}

} // namespace

juce::Path delayWave(float w, float h) {
    juce::Path path;
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(w > 0.0f && h > 0.0f))
        return path;
    const float half = 0.5f * h;
    float x = -half;
    path.startNewSubPath(x, 0.0f);
    // A cycle is as long as the picture is high, and the wave runs on past the right edge. At 200
    // by 100 it starts at -50 and ends at 350 after four cycles.
    while (x <= w + h) {
        path.cubicTo(x + 0.2f * h, -half, x + 0.3f * h, half, x + half, half);
        path.cubicTo(x + 0.7f * h, half, x + 0.8f * h, -half, x + h, -half);
        x += h;
    }
    path.lineTo(x, 0.0f);
    return path;
}

float phaserPeriod(float rate) {
    return 1.0f / (4.6f * withinRange(rate) + 0.6f);
}

// A standing phaser draws flat whatever its depth. The root lifts small depths: 0.25 already gives
// half the height.
float phaserHeight(float rate, float depth) {
    return withinRange(rate) > 0.0f ? std::sqrt(withinRange(depth)) : 0.0f;
}

juce::Path phaserWave(float period) {
    // The loop below advances by this period, so the lower limit is what guarantees that it ends.
    const float p = withinRange(period, 0.05f, 2.0f);
    juce::Path path;
    float x = -0.1f;
    path.startNewSubPath(x, 0.0f);
    while (x <= 1.0f) {
        path.cubicTo(x + 0.2f * p, -0.45f, x + 0.3f * p, 0.45f, x + 0.5f * p, 0.5f);
        path.cubicTo(x + 0.7f * p, 0.45f, x + 0.8f * p, -0.45f, x + p, -0.5f);
        x += p;
    }
    path.lineTo(1.1f, 0.0f);
    return path;
}

// Blend 0 gives the sine and 1 the square wave. At t = 1/12 the sine is 0.5 and the square 1, so
// blend 0.5 gives 0.75 of the amplitude. t must not be negative, because fmod would then stay
// below 0.5 and the square would never flip.
float distortionValue(float t, float blend, float amplitude) {
    const float s = fastSinf(twoPi * t);
    const float q = squareOf(std::fmod(t, 1.0f));
    return ((q - s) * blend + s) * amplitude;
}

juce::Path distortionWave(float tone, float drive, float output, float phase, float pixels) {
    juce::Path path;
    if (!(pixels > 0.0f))
        return path;
    // Neither end is pure: the blend runs from 0.1 to 0.9, the amplitude from 0.8 to 1, and the
    // width holds 1.2 to 5.2 cycles.
    const float blend = 0.8f * withinRange(drive) + 0.1f;
    const float amplitude = 0.2f * withinRange(output) + 0.8f;
    const float cycles = 4.0f * withinRange(tone) + 1.2f;
    const float step = 1.0f / pixels;
    path.startNewSubPath(-1.0f, 0.0f);
    float t = wrapPhase(phase) + 0.7f;
    // One point per pixel, with t advancing by cycles for each unit of x. The path starts and ends
    // on the centre line well outside the picture, so the joining lines stay out of sight.
    for (float x = -0.1f; x < 1.1f; x += step, t += cycles * step)
        path.lineTo(x, distortionValue(t, blend, amplitude));
    path.lineTo(2.0f, 0.0f);
    return path;
}

// Rounds the time first and the level second. With 8 time steps, u = 0.1 becomes 0.125, whose sine
// is 0.707; with blend 0 and 2 level steps that becomes 0.5. Both step counts are divisors and
// must not be zero.
float degraderValue(float u, float timeSteps, float levelSteps, float blend) {
    const float q = std::round(u * timeSteps) / timeSteps;
    const float sine = fastSinf(twoPi * q);
    const float v = sine + blend * (squareOf(q) - sine);
    return std::round(v * levelSteps) / levelSteps;
}

juce::Path degraderWave(float rate, float bits, float distortion, float phase, float pixels) {
    juce::Path path;
    if (!(pixels > 0.0f))
        return path;
    const float r = withinRange(rate), b = withinRange(bits);
    // Squaring gives the low end of the dial the finer control: rate 0.5 gives 28 steps, not 52.
    // The clamps keep both divisors of degraderValue above zero.
    const float timeSteps = std::clamp(96.0f * r * r + 4.0f, 4.0f, 100.0f);
    const float levelSteps = std::clamp(98.0f * b * b + 2.0f, 2.0f, 100.0f);
    const float blend = 0.6f * withinRange(distortion);
    const float step = 1.0f / pixels;
    const float p = wrapPhase(phase);
    const auto value = [&](float u) { return degraderValue(u, timeSteps, levelSteps, blend); };
    path.startNewSubPath(-1.0f, 0.0f);
    // The same phase as the loop's first point, 1.7 + p, so the wave comes in at its own height.
    path.lineTo(-0.1f, value(wrapPhase(1.7f + p)));
    float x = -0.1f, t = p + 0.7f;
    do {
        path.lineTo(x, value(wrapPhase(t + 1.0f)));
        x += step;
        t += 3.2f * step;
    } while (x < 1.1f);
    path.lineTo(1.1f, 0.0f);
    return path;
}

// Draws one edge from left to right and the mirrored one back from right to left, each with its
// own phase, and closes them into one shape.
juce::Path ribbonPath(const Ribbon& ribbon) {
    const float p = withinRange(ribbon.period, 0.05f, 1.0f);
    const float c = withinRange(ribbon.control, -1.0f, 1.0f);
    const float trough = withinRange(ribbon.trough, -1.0f, 1.0f);
    juce::Path path;
    float x = -(1.0f + wrapPhase(ribbon.phaseA)) * p;
    path.startNewSubPath(x, 0.0f);
    while (x <= 1.0f) {
        path.quadraticTo(x + 0.25f * p, c, x + 0.5f * p, 1.0f);
        path.quadraticTo(x + 0.75f * p, c, x + p, trough);
        x += p;
    }
    path.lineTo(x, 0.0f);
    // Rising phaseA slides the first edge to the left, while rising phaseB slides this one to the
    // right.
    x = -(1.0f - wrapPhase(ribbon.phaseB)) * p;
    // Moves to the first whole period beyond 1 + p, so that the way back starts outside the right
    // edge. With period 0.5 and phase 0, x goes from -0.5 to 2.
    while (x <= 1.0f + p)
        x += p;
    while (x >= 0.0f) {
        path.quadraticTo(x - 0.25f * p, -c, x - 0.5f * p, -1.0f);
        path.quadraticTo(x - 0.75f * p, -c, x - p, -trough);
        x -= p;
    }
    path.closeSubPath();
    return path;
}

// The negative height turns y upwards: 1 lands on the area's top edge, 0 on its middle and -1 on
// its bottom.
juce::AffineTransform ribbonTransform(juce::Rectangle<float> area) {
    return juce::AffineTransform::scale(area.getWidth(), -area.getHeight() / 2.0f)
        .translated(area.getX(), area.getY() + area.getHeight() / 2.0f);
}

juce::String overdriveAssetName(int curve, bool high) {
    if (curve < 0 || curve >= int(overdriveCurveNames.size()))
        return {};
    return juce::String("Overdrive/overdrive") + overdriveCurveNames[size_t(curve)] +
           (high ? "High.f32" : "Low.f32");
}

// Data that is too short gives an empty curve, which overdriveValue draws as a flat line; surplus
// bytes are ignored.
std::vector<float> decodeOverdriveCurve(std::span<const uint8_t> bytes) {
    std::vector<float> values;
    if (bytes.size() < size_t(overdriveCurveLength) * sizeof(float))
        return values;
    values.resize(size_t(overdriveCurveLength));
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t word = 0;
        // Put together byte by byte, lowest first, so that neither the machine's byte order nor
        // the data's alignment matters.
        for (size_t b = 0; b < 4; ++b)
            word |= uint32_t(bytes[4 * i + b]) << (8 * b);
        const float v = std::bit_cast<float>(word);
        // A non-finite sample becomes 0, since clamp would let NaN through.
        values[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    return values;
}

std::span<const float> overdriveCurve(int curve, bool high) {
    if (curve < 0 || curve >= int(overdriveCurveNames.size()))
        return {};
    // Decoded once per process.
    static std::array<std::vector<float>, 2 * overdriveCurveNames.size()> curves;
    static std::once_flag decoded;
    // Threads that arrive during the first call wait for it to finish. The vectors are not changed
    // afterwards, so the returned spans stay valid.
    std::call_once(decoded, [] {
        for (int n = 0; n < int(overdriveCurveNames.size()); ++n)
            for (const bool h : {false, true}) {
                const auto bytes = getAssetData(overdriveAssetName(n, h));
                curves[size_t(2 * n + (h ? 1 : 0))] =
                    decodeOverdriveCurve({bytes.data(), bytes.size()});
            }
    });
    // Low and high lie side by side: curve 3 has its low one at 6 and its high one at 7.
    return curves[size_t(2 * curve + (high ? 1 : 0))];
}

float overdriveValue(int curve, float u, float drive, float modulation) {
    const auto low = overdriveCurve(curve, false), high = overdriveCurve(curve, true);
    if (low.empty() || high.empty())
        return 0.0f;
    const float m = withinRange(modulation);
    float t = fractionOf(std::isfinite(u) ? u : 0.0f);
    // Bends the phase without moving the ends of the cycle. Modulation 0.5 leaves it alone, while
    // t = 0.5 moves to 0.75 at modulation 0 and to 0.25 at 1.
    t = fractionOf(t + (1.0f - 2.0f * m) * t * (1.0f - t));
    // The clamp catches a product that rounds up to the full length when t is just below 1.
    const int i = std::clamp(int(float(overdriveCurveLength) * t), 0, overdriveCurveLength - 1);
    return -(low[size_t(i)] + (high[size_t(i)] - low[size_t(i)]) * std::sqrt(withinRange(drive)));
}

// 0 is all mid, 1 all side and 0.5 an even mix: mid 0.8 with side 0.4 gives 0.25. Near silence it
// rests at 0.5, which also avoids dividing by almost nothing.
float stereoBalanceTarget(float mid, float side) {
    mid = withinRange(mid, 0.0f, 1e6f);
    side = withinRange(side, 0.0f, 1e6f);
    const float m = std::max(mid, side);
    if (m <= 0.001f)
        return 0.5f;
    return withinRange(0.5f + 0.5f * (side - mid) / m);
}

// Both sides start 0.125 from the shifted middle and step outwards by 0.1. Width 0.3 with a
// centred input gives 0.625, 0.725 and 0.825 on the right; a width below 0.075 gives no arrows.
std::vector<float> wideMonoArrows(float width, float inputBalance, bool right) {
    const float a = std::abs(withinRange(width, -1.0f, 1.0f));
    const float b = 0.43f * withinRange(inputBalance, -1.0f, 1.0f);
    constexpr float halfArrow = 0.025f;
    std::vector<float> centres;
    // Counted in whole steps, so that no rounding adds or drops an arrow at the ends. An arrow
    // that would cross the picture's edge is left out with those beyond it, never drawn in part.
    for (int k = 0;; ++k) {
        const float pos = right ? 0.625f + b + 0.1f * float(k) : 0.375f + b - 0.1f * float(k);
        if (right ? pos > 0.55f + b + a : pos < 0.45f + b - a)
            break;
        if (pos - halfArrow < 0.0f || pos + halfArrow > 1.0f)
            break;
        centres.push_back(pos);
    }
    return centres;
}

// The cutoff arrives as a share of the sample rate: 0.05 at 48000 is 2400 Hz. With both dials at 0
// the sweep starts at 100 Hz and spans 3500, so the position is 2300 / 3500, about 0.66.
float wahSweepPosition(float cutoffShare, float sampleRate, float lowCutoff, float range) {
    constexpr float lowestHz = 100.0f, lowSpanHz = 2900.0f, narrowestHz = 3500.0f,
                    rangeSpanHz = 14400.0f;
    const float hz = withinRange(cutoffShare, 0.0f, 0.5f) * withinRange(sampleRate, 0.0f, 1e6f);
    const float lowest = lowSpanHz * withinRange(lowCutoff) + lowestHz;
    const float span = rangeSpanHz * withinRange(range) + narrowestHz;
    return withinRange((hz - lowest) / span);
}

// Built around the origin, so that a rotation about it turns the rotor before it is put in place.
// The size follows the height: at 100 the large one reaches about 38 to the left.
juce::Path rotaryRotor(bool large, float areaHeight) {
    const float k = withinRange(areaHeight, 0.0f, 1e5f) * 0.010233918f;
    juce::Path path;
    if (large) {
        path.startNewSubPath(-7.0f, -5.0f);
        path.lineTo(-34.2f, -13.8f);
        path.quadraticTo(-40.014f, 0.0f, -34.2f, 13.8f);
        path.lineTo(-7.0f, 5.0f);
        path.closeSubPath();
        path.addRectangle(-5.0f, -5.5f, 3.0f, 11.0f);
    } else {
        path.startNewSubPath(-7.0f, -4.0f);
        path.lineTo(-24.2f, -11.8f);
        path.quadraticTo(-28.314f, 0.0f, -24.2f, 11.8f);
        path.lineTo(-7.0f, 4.0f);
        path.closeSubPath();
        path.addRectangle(-5.0f, -4.5f, 3.0f, 9.0f);
    }
    path.applyTransform(juce::AffineTransform::scale(k));
    return path;
}

float vinylStep(float engineSpeed) {
    // The 0.02 keeps a middle setting that lies slightly under 0.5 from falling back to the
    // slowest speed.
    switch (int(2.0f * withinRange(engineSpeed) + 0.02f)) {
    case 1:
        return 0.012500002f; // 45 rpm
    case 2:
        return 0.021666670f; // 78 rpm
    default:
        return 0.0091666682f; // 33 rpm
    }
}

// Each shape lists its corners in the same order, which lets vowelShape blend corner k of one with
// corner k of another.
juce::Point<float> vowelCorner(int shape, int corner) {
    static constexpr float table[7][4][2] = {
        {{-0.6f, -0.8f}, {0.6f, -0.8f}, {1.0f, 0.9f}, {-1.0f, 0.9f}},
        {{-0.05f, -1.0f}, {0.05f, -1.0f}, {1.0f, 0.9f}, {-1.0f, 0.9f}},
        {{-0.4f, -0.8f}, {0.4f, -0.8f}, {1.0f, 0.9f}, {-1.0f, 0.9f}},
        {{-0.8f, -0.4f}, {0.8f, -1.0f}, {0.8f, 1.0f}, {-0.8f, 0.4f}},
        {{-0.2f, -1.0f}, {0.2f, -1.0f}, {0.2f, 1.0f}, {-0.2f, 1.0f}},
        {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}},
        {{-1.0f, -0.8f}, {1.0f, -0.8f}, {0.4f, 0.9f}, {-0.4f, 0.9f}},
    };
    const auto& c = table[std::clamp(shape, 0, 6)][std::clamp(corner, 0, 3)];
    return {c[0], c[1]};
}

juce::Path vowelShape(std::span<const float, 5> vowels, float fader, float phase) {
    static constexpr float offsets[] = {0.0f, 1.337f, 2.674f, 4.011f};
    const float position = 4.0f * withinRange(fader);
    // Fader 0.6 gives position 2.4, a blend of vowels 2 and 3 with t = 0.4. On a whole position
    // both indices agree, so fader 1 reads vowel 4 twice and not one past the end.
    const int i0 = int(std::floor(position)), i1 = int(std::ceil(position));
    const float t = position - float(i0);
    const int s0 = int(std::round(6.0f * withinRange(vowels[size_t(i0)])));
    const int s1 = int(std::round(6.0f * withinRange(vowels[size_t(i1)])));
    juce::Path path;
    for (int k = 0; k < 4; ++k) {
        // The doubled phase makes whole turns, so the small wobble does not jump when the phase
        // wraps.
        const float angle = twoPi * wrapPhase(2.0f * wrapPhase(phase) + offsets[k]);
        const auto a = vowelCorner(s0, k), b = vowelCorner(s1, k);
        const juce::Point<float> point{a.x + t * (b.x - a.x) + 0.005f * fastSinf(angle),
                                       a.y + t * (b.y - a.y) + 0.005f * fastCosf(angle)};
        if (k == 0)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    path.closeSubPath();
    return path.createPathWithRoundedCorners(0.2f);
}

juce::Path magneticBand(float slow, float fast, double slowPhase, double fastPhase, float slowDepth,
                        float fastDepth) {
    // In hundredths, from a step before the left edge to a step past the right one: the band's
    // closing sides lie just outside the picture, and nothing is drawn that the edges would cut.
    constexpr int firstStep = -1, lastStep = 101;
    constexpr int numPoints = lastStep - firstStep + 1;
    constexpr float step = 0.01f;
    // The slow wave has 1 to 4.9 cycles across the width and the fast one 5.1 to 10. Their depths
    // add up to at most 1, so the centre line strays by no more than half the band's thickness.
    const double w1 = (3.9 * withinRange(slow) + 1.0) * juce::MathConstants<double>::twoPi;
    const double w2 = (4.9 * withinRange(fast) + 5.1) * juce::MathConstants<double>::twoPi;
    const double a1 = 0.7 * withinRange(slowDepth), a2 = 0.3 * withinRange(fastDepth);
    std::array<float, numPoints> v{};
    const auto xAt = [](int i) { return step * float(i + firstStep); };
    for (int i = 0; i < numPoints; ++i) {
        const float x = xAt(i);
        const double wobble =
            a2 * fastSin((fastPhase + x) * w2) + a1 * fastSin((slowPhase + x) * w1);
        // The sine over x pins the band at both edges and lets it swing most in the middle.
        v[size_t(i)] = fastSinf(pi * x) * 0.5f * float(wobble);
    }
    juce::Path path;
    // Three floats for each point of both edges and one for the closing mark.
    path.preallocateSpace(3 * 2 * numPoints + 1);
    path.startNewSubPath(xAt(0), v[0] + 0.5f);
    for (int i = 1; i < numPoints; ++i)
        path.lineTo(xAt(i), v[size_t(i)] + 0.5f);
    // Back along the lower edge, exactly 1 below the upper one, so the thickness is constant.
    for (int i = numPoints - 1; i >= 0; --i)
        path.lineTo(xAt(i), v[size_t(i)] - 0.5f);
    path.closeSubPath();
    return path;
}

std::vector<Stop> magneticStripes(float drops, float smoothing) {
    const float s = 0.8f - 0.7f * withinRange(drops);
    const float half = 0.5f * s;
    // The ramp stays under half a stripe, which keeps the stops in ascending order. With drops 0,
    // smoothing 0 switches on between 0.196 and 0.2, and smoothing 1 between 0.004 and 0.2.
    const float ramp = (0.49f - 0.48f * withinRange(smoothing)) * s;
    std::vector<Stop> stops{{0.0f, false}};
    float f = 0.0f, next = s, placed = 0.0f;
    do {
        stops.push_back({(f + ramp) / 2.0f, false});
        stops.push_back({(f + half) / 2.0f, true});
        stops.push_back({(f + ramp + half) / 2.0f, true});
        stops.push_back({next / 2.0f, false});
        placed = next;
        f = next;
        next += s;
    } while (placed <= 1.0f);
    return stops;
}

// Only the lowest few steps of 127 tell the modes apart: 0.02 gives int(2.54) = 2, and anything
// from about 0.024 up gives 3.
int razorMode(float pattern) {
    return std::clamp(int(127.0f * withinRange(pattern)), 0, 3);
}

// Runs of n lit and n dark cells, moved on by the phase, with odd rows shifted by one run. Mode 2
// at phase 0 lights cells 0, 1, 4 and 5 in even rows and 2, 3, 6 and 7 in odd ones.
uint16_t razorLitCells(int mode, float phase, int row) {
    const int n = 4 - std::clamp(mode, 0, 3);
    const int offset = int(wrapPhase(phase) * float(2 * n));
    uint16_t lit = 0;
    for (int k = 0; k < 8; ++k)
        if ((n * (row & 1) + offset + k) % (2 * n) < n)
            lit = uint16_t(lit | (1u << k));
    return lit;
}

float noiseBand(float x, float follow, float tail) {
    x = withinRange(x, -1.0f, 2.0f);
    // Follow 0 holds the band at full height; at 1 it takes the sine's shape, down to nothing at
    // its zeros.
    const float a = std::max(std::abs(fastSinf(2.4f * pi * x)), 1.0f - withinRange(follow));
    const float t = withinRange(tail);
    const float lo = std::min(1.0f, 0.6f * t), hi = std::max(1.0f, 0.6f * t);
    // Level up to x = 0.75, then a straight fall that reaches 0.6 of the tail at x = 1 and stays
    // there.
    const float k = std::max(std::min((x - 0.75f) * (2.4f * t - 4.0f) + 1.0f, hi), lo);
    return 0.5f * a * k;
}

// The result comes from the state before it advances, so equal starting states give equal
// pictures. Sixteen bits over 65536 stay below 1.
float NoiseDice::draw() {
    const auto mixed = uint32_t(((state >> 45) ^ (state >> 27)) & 0xFFFFFFFFu);
    const uint32_t out = std::rotr(mixed, int(state >> 59));
    state = state * 6364136223846793005ull + 0xDA3E39CB94BA8424ull;
    return float(out & 0xFFFFu) / 65536.0f;
}

std::vector<NoiseDot> noiseDots(float noise, float follow, float tail, float phase, float dotAlpha,
                                NoiseDice& dice) {
    std::vector<NoiseDot> dots;
    const float n = withinRange(noise);
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 30; ++i) {
            // One dot in each cell of a 30 by 10 grid, moved at random within it, which spreads
            // them more evenly than free placing.
            const float x = (float(i) + dice.draw()) / 30.0f;
            const float v = (dice.draw() + float(j)) * 0.1f;
            const float b = noiseBand(x, follow, tail);
            // Keeps dots at least 0.05 inside the band: b = 0.3 accepts 0.25 to 0.75, and b up to
            // 0.05 accepts none. A dropped dot uses two draws and a kept one four, so a change of
            // the band also changes the dots after it.
            if (!(0.55f - b < v && v < 0.45f + b))
                continue;
            const float ra = dice.draw(), rs = dice.draw();
            // The size pulses between 1.25 and 3 with a phase of its own for each dot, and noise 0
            // leaves every dot fully transparent.
            dots.push_back({x, v, 2.125f + 0.875f * fastSinf(twoPi * (rs + n + wrapPhase(phase))),
                            std::min(ra, n) * dotAlpha});
        }
    return dots;
}

// With this side the corners lie exactly size away from the centre.
juce::Rectangle<float> noiseDotBox(juce::Point<float> centre, float size) {
    const float side = juce::MathConstants<float>::sqrt2 * size;
    return juce::Rectangle<float>(side, side).withCentre(centre);
}

std::array<juce::Rectangle<float>, 2> noiseSpikeBoxes(juce::Point<float> foot, float tipY,
                                                      float thickness, float footWidth) {
    // The min and the abs let the tip lie on either side of the foot without a negative height.
    return {juce::Rectangle<float>(foot.x - thickness / 2.0f, std::min(foot.y, tipY), thickness,
                                   std::abs(tipY - foot.y)),
            juce::Rectangle<float>(footWidth, thickness).withCentre(foot)};
}

// The order of the shifts shapes the sequence, so changing it would move every spark. Zero maps to
// itself.
uint32_t xorshift(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// Keeps the top 23 bits, which a float holds exactly: times 2^-23 they span 0 to just under 1, and
// times 2^-22 less 1 they span -1 to just under 1.
uint32_t unitBits(uint32_t x) {
    return (x * 1597334677u) >> 9;
}

namespace {

/// A truncated value as the seeds take it: negative numbers wrap.
uint32_t seedPart(float value, float scale) {
    // The limit comes before the scaling so that the product fits an int32. The step through int32
    // is needed because converting a negative float straight to unsigned is undefined.
    return uint32_t(int32_t(std::trunc(withinRange(value, -1e6f, 1e6f) * scale)));
}

} // namespace

// Nothing here is random: the same slot and values give the same spark. Its life is the base plus
// less than one unit.
Spark makeSpark(int slot, float a, float b, float baseLife) {
    a = withinRange(a, -1.0f, 1.0f);
    b = withinRange(b, 0.0f, 16.0f);
    baseLife = withinRange(baseLife, 0.0f, 100.0f);
    const uint32_t seed = seedPart(a, 100.0f) + uint32_t(slot) + seedPart(b, 100.0f) + 2134514476u;
    const uint32_t x1 = xorshift(seed), x2 = xorshift(x1);
    return {.a = a,
            .b = b,
            .c = float(unitBits(x1)) * 0x1p-22f - 1.0f,
            .age = 0.0f,
            .life = float(unitBits(x2)) * 0x1p-23f + baseLife};
}

SparkPlace placeSpark(const Spark& spark) {
    const float f = wrapPhase(spark.age);
    // The size starts at 0, peaks at about f = 0.19, where both terms are equal, is near half at
    // 0.5 and returns to 0 at the end of the unit.
    const float e = std::abs(0.5f * f - 0.5f * std::pow(1.0f - f, 8.0f));
    // Only the whole part of the age enters the seed, so a spark stays put for one unit and jumps
    // at the next, just when its size is 0.
    const uint32_t seed = uint32_t(int32_t(std::trunc(spark.age))) * 312u +
                          seedPart(spark.a, 123.0f) + seedPart(spark.b, 231.0f) + 2072688569u;
    const uint32_t x1 = xorshift(seed), x2 = xorshift(x1);
    const float j1 = float(unitBits(x1)) * 0x1p-22f - 1.0f;
    const float j2 = float(unitBits(x2)) * 0x1p-22f - 1.0f;
    // Both coordinates stay within 0.1 to 0.9. The spread grows with the fields a and c, so a
    // spark with a = 0 keeps to the middle across the width.
    return {0.4f * spark.a * j1 + 0.5f, 0.4f * spark.c * j2 + 0.5f, (1.0f - 2.0f * e) * 0.1f};
}

// The narrow gaps between columns belong to no band: 0.335 gives -1, as do NaN and shares outside
// the picture.
int ottBandAt(float share) {
    if (share >= 0.0f && share < 0.33f)
        return 0;
    if (share >= 0.34f && share < 0.66f)
        return 1;
    if (share >= 0.67f && share < 1.0f)
        return 2;
    return -1;
}

// Boost and cut count alike, and 25 decibels fill the meter: -10 gives 0.4.
float ottMeterShare(float decibels) {
    return std::min(std::abs(withinRange(decibels, -1000.0f, 1000.0f)) * 0.04f, 1.0f);
}

} // namespace Kivo::visuals
