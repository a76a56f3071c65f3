/*
 * Shapes stereo blocks in place with a bit crusher and a three-kernel distortion. setParameter
 * turns control values into gains, poles and thresholds ahead of time, so the process loops work
 * from stored numbers. A distortion kernel takes the input less a one-pole low-pass of it, bends
 * the rest, smooths the result with a second one-pole and blends it with the untouched input. Both
 * filter states are shared by the kernels and carry over from block to block, also when the kernel
 * changes.
 */
#include "dsp/effects/units/vinyl/FXLibrary.h"

#include "dsp/core/Maths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kivo::libFX {
namespace {

constexpr float hertzToStep = 4.5351473e-05f; ///< 2 / 44100: the filters are tuned for 44.1 kHz
constexpr float filterFloor = 1e-12f;
constexpr float lowestThreshold = 0.0630957f; ///< -24 dB
constexpr float thresholdRange = 0.93690425f;
constexpr float postGainRange = 2.981072f;
constexpr float driveGainRange = 125.8926f;
constexpr float kernelRounding = 0.02f;

constexpr int softClipSize = 32000;

/// Built once, on first use, for every distortion of the process.
const std::vector<float>& softClipTable() {
    static const std::vector<float> table = [] {
        std::vector<float> values(softClipSize + 1);
        for (int i = 0; i < softClipSize; ++i) {
            // Dividing by size + 1 keeps t below 1 in the loop, and the last slot gets its end
            // value by hand. At t = 1 the fraction would be 161 / 161, so the curve runs up to the
            // same 0.28.
            const float t = float(i) / float(softClipSize + 1);
            values[size_t(i)] = 0.28f * t * (t + 160.0f) / (t * t + 1.0f + 159.0f * t);
        }
        values[softClipSize] = 0.28f;
        return values;
    }();
    return table;
}

} // namespace

float softClipCurve(float x) {
    const auto& table = softClipTable();
    // Held within the table before it becomes an index; not a number is silence.
    const float held = std::isnan(x) ? 0.0f : limit(x, -1.0f, 1.0f);
    // The cast truncates towards zero and the curve is odd: -0.5 becomes index -16000 and reads
    // -table[16000].
    const auto index = int(held * float(softClipSize));
    return index >= 0 ? table[size_t(index)] : -table[size_t(-index)];
}

// Bit crusher
// --------------------------------------------------------------------------------------

void libFXBitcrusher::setSampleRate(float rate) {
    CFXBase::setSampleRate(rate);
    rateRatio = referenceRate / rate;
}

void libFXBitcrusher::setParameter(int index, float v) {
    switch (index) {
    case bits:
        bitsValue = v;
        // Runs from 2 levels at v = 0 (-16000 + 16002) to 16002 at v = 1. The scale is steep near
        // 1: v = 0.5 already leaves about 34 levels.
        levels = (8.016e6f * v - 8.016e6f) / (501.0f - 500.0f * v) + 16002.0f;
        stepOfLevel = 1.0f / levels;
        break;
    case rateHz:
        // The phase gained per frame at the reference rate: 44100 gives 1, 39690 about 0.38, and 0
        // gives 0.01.
        increment = (0.0003367347f * v - 14.85f) / (15.0f - 0.0003174603f * v) + 1.0f;
        break;
    case mix:
        mixValue = v;
        break;
    default:
        break;
    }
}

void libFXBitcrusher::reset() {
    held = {};
    phase = 0.0f;
}

void libFXBitcrusher::process(StereoBlock block) {
    const bool quantises = bitsValue < 1.0f;
    for (int i = 0; i < block.size(); ++i) {
        Stereo x = block.frame(i);
        if (quantises)
            x = {std::trunc(levels * x.left) * stepOfLevel,
                 std::trunc(levels * x.right) * stepOfLevel};
        phase += rateRatio * increment;
        if (phase >= 1.0f) {
            // Taking off the whole part, not just 1, keeps the phase below 1 for larger increments
            // too. After a reset, at 0.38 a frame, the phase first passes 1 on the third frame;
            // until then the held frame is silence.
            phase -= std::trunc(phase);
            held = x;
        }
        block.setFrame(i, x + (held - x) * mixValue);
    }
}

// Distortion
// ---------------------------------------------------------------------------------------

libFXDistortion::libFXDistortion() {
    // Called for its side effect: the table is allocated here and not inside the first process
    // call.
    softClipTable();
}

void libFXDistortion::setParameter(int index, float v) {
    switch (index) {
    case drive:
        driveValue = v;
        clipGain = 1.0f + driveGainRange * v * v;
        // The thresholds depend on the asymmetry alone, but they start at 0, so this also gives
        // them their first values when just the drive is set.
        setThresholds();
        break;
    case outputDecibels:
        outputGain = fastPowf(10.0f, v * 0.05f);
        break;
    case mix:
        mixValue = v;
        break;
    case inputCutHz:
        inputPole = v * hertzToStep + filterFloor;
        break;
    case kernel: {
        // The small addition lets a value just under a whole number, such as 1.99, still pick that
        // kernel. Numbers other than 1 and 2 fall to the soft clip.
        const int chosen = int(v + kernelRounding);
        selected = chosen == 1   ? Kernel::asymmetricClip
                   : chosen == 2 ? Kernel::hardClip
                                 : Kernel::softClip;
        break;
    }
    case asymmetry:
        asymmetryValue = v;
        setThresholds();
        break;
    case outputCutHz:
        outputPole = v * hertzToStep + filterFloor;
        break;
    default:
        break;
    }
}

void libFXDistortion::setThresholds() {
    const float a = std::abs(asymmetryValue);
    lower = -lowestThreshold * (1.0f - a);
    upper = lowestThreshold + thresholdRange * a;
    postGain = 1.0f + postGainRange * (1.0f - a);
    // A negative asymmetry mirrors the pair, and lower must take the old upper before upper is
    // replaced. At -0.25 the limits go from -0.047 and 0.297 to -0.297 and 0.047.
    if (asymmetryValue < 0.0f) {
        lower = -upper;
        upper = lowestThreshold * (1.0f - a);
    }
}

void libFXDistortion::process(StereoBlock block) {
    switch (selected) {
    case Kernel::hardClip:
        processHardClip(block);
        break;
    case Kernel::asymmetricClip:
        processAsymmetricClip(block);
        break;
    case Kernel::softClip:
        processSoftClip(block);
        break;
    }
}

void libFXDistortion::processHardClip(StereoBlock block) {
    // Fades the clipper in over the first tenth of the drive: 0.05 gives half the mix, 0.1 and
    // above all of it, and 0 leaves the input as it was.
    const float wet = std::clamp(10.0f * driveValue, 0.0f, 1.0f) * mixValue;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        inputState += (x - inputState) * inputPole;
        const Stereo y = limit((x - inputState) * clipGain, lower, upper);
        outputState += (y * postGain - outputState) * outputPole;
        block.setFrame(i, x + (outputState * outputGain - x) * wet);
    }
}

void libFXDistortion::processAsymmetricClip(StereoBlock block) {
    // More drive lowers the ceiling while raising the gain: drive 0 gives 1 and 1, drive 1 gives
    // 0.125 and 2.5.
    const float ceiling = 1.0f - 0.875f * driveValue;
    const float lean = std::abs(asymmetryValue) * ceiling;
    const float gain = (19.0f * driveValue + 1.0f) * ceiling;
    const auto clip = [&](float h) {
        float top, bottom;
        // One half loses the lean while the other gains three times as much. With ceiling 0.8 and
        // asymmetry -0.25 the lean is 0.2, so positive input stops at 0.6 and negative at -1.4.
        if (asymmetryValue <= 0.0f) {
            top = ceiling - (h > 0.0f ? lean : 0.0f);
            bottom = -ceiling - (h <= 0.0f ? 3.0f * lean : 0.0f);
        } else {
            top = ceiling + (h >= 0.0f ? 3.0f * lean : 0.0f);
            bottom = h < 0.0f ? lean - ceiling : -ceiling;
        }
        return limit(h * gain, bottom, top);
    };
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        inputState += (x - inputState) * inputPole;
        const Stereo h = x - inputState;
        const Stereo y{clip(h.left), clip(h.right)};
        outputState += (y * outputGain - outputState) * outputPole;
        block.setFrame(i, x + (outputState - x) * mixValue);
    }
}

void libFXDistortion::processSoftClip(StereoBlock block) {
    // Falls from 1 at no drive to 0 at a drive of 0.1, so the raw input gives way to the shaped
    // signal without a jump.
    const float blend = 1.0f - std::min(10.0f * driveValue, 1.0f);
    const float a = std::abs(asymmetryValue);
    const auto shape = [&](float x, float h) {
        const float s = h + (softClipCurve(h) - h) * driveValue;
        float y;
        if (asymmetryValue <= 0.0f)
            y = x > 0.0f ? std::clamp(s - a / 4, 0.0f, 1.0f) : x * a + s;
        else
            y = x >= 0.0f ? x * a + s : std::clamp(s + a / 4, -1.0f, 0.0f);
        // At drive 0 the blend is 1 and u is the raw x, lows included. The lopsided y then enters
        // by the share a, so an asymmetry of 0 leaves it out altogether.
        const float u = s + blend * (x - s);
        return u + (y - u) * a;
    };
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        inputState += (x - inputState) * inputPole;
        const Stereo h = x - inputState;
        const Stereo z{shape(x.left, h.left), shape(x.right, h.right)};
        outputState += (z * outputGain - outputState) * outputPole;
        block.setFrame(i, x + (outputState - x) * mixValue);
    }
}

} // namespace Kivo::libFX
