/*
 * Resamples an impulse file's 16-bit channels to the effect's rate and scales them by a piecewise
 * level envelope. The envelope comes after resampling, so its ends are shares of the finished
 * length whatever the pitch.
 */
#include "engine/effects/units/ImpulseResponse.h"

#include "dsp/core/Maths.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Kivo {
namespace {

/// 100 doubles the speed and -100 halves it.
double speedOf(int pitch) {
    // The slopes differ so that both ends are an octave away: 50 gives 1.5 and -50 gives 0.75.
    // shapeImpulse divides by the result, so pitch has to stay above -200.
    return 1.0 + pitch * (pitch >= 0 ? 0.01 : 0.005);
}

/// `ratio` is the number of output samples to one of the file.
std::vector<float> resample(std::span<const int16_t> samples, double ratio) {
    constexpr float fullScale = 32768.0f;
    // Reads outside the file give silence, because the cubic reaches one sample before the
    // position and two past it.
    const auto at = [&](ptrdiff_t i) {
        return i >= 0 && i < std::ssize(samples) ? float(samples[size_t(i)]) / fullScale : 0.0f;
    };

    std::vector<float> response(size_t(double(samples.size()) * ratio));
    for (size_t i = 0; i < response.size(); ++i) {
        const double position = double(i) / ratio;
        const auto whole = ptrdiff_t(position);
        response[i] = interpolateCubic(at(whole - 1), at(whole), at(whole + 1), at(whole + 2),
                                       float(position - double(whole)));
    }
    return response;
}

// NaN has no defined conversion to a sample index, so one non-finite value leaves the whole
// envelope unapplied.
bool isFinite(const ImpulseEnvelope& envelope) {
    const auto allFinite = [](std::span<const float> values) {
        return std::ranges::all_of(values, [](float x) { return std::isfinite(x); });
    };
    return allFinite(envelope.ends) && allFinite(envelope.levels) && allFinite(envelope.curves);
}

void applyEnvelope(std::span<float> response, const ImpulseEnvelope& envelope) {
    const auto sampleAt = [&](float share) {
        return size_t(double(clamp01(share)) * double(response.size()));
    };
    const size_t firstEnd = sampleAt(envelope.ends[0]);
    // The second end is raised to the first, or the unsigned length of the middle part would wrap.
    // With 1000 samples, ends of 0.6 and 0.4 give 0, 600, 600, 1000: an empty middle.
    const std::array bounds{size_t(0), firstEnd, std::max(firstEnd, sampleAt(envelope.ends[1])),
                            response.size()};

    for (size_t segment = 0; segment < envelope.curves.size(); ++segment) {
        const auto part = response.subspan(bounds[segment], bounds[segment + 1] - bounds[segment]);
        const float from = clamp01(envelope.levels[segment]);
        const float to = clamp01(envelope.levels[segment + 1]);
        for (size_t i = 0; i < part.size(); ++i)
            part[i] *= interpolateLinear(
                from, to, bendRamp(float(i) / float(part.size()), envelope.curves[segment]));
    }
}

} // namespace

ImpulseResponse shapeImpulse(const ImpulseSamples& samples, const IMPULSE_PRESET& record,
                             float sampleRate) {
    // At equal rates, pitch 100 gives 0.5, so the response is half as long as the file.
    const double ratio = sampleRate / (samples.sampleRate * speedOf(record.pitch));
    const auto shape = [&](std::span<const int16_t> channel) {
        auto response = resample(channel, ratio);
        if (record.envelopeOn && isFinite(record.envelope))
            applyEnvelope(response, record.envelope);
        return response;
    };

    ImpulseResponse response;
    response.left = shape(samples.left);
    response.right = samples.isStereo() ? shape(samples.right) : response.left;
    return response;
}

} // namespace Kivo
