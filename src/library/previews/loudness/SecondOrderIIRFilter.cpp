/*
 * Sets up the two weighting filters that LoudnessMeter runs one after the other, the shelf first
 * and then the high-pass. Each Design holds finished coefficients for 48 kHz and the parameters
 * from which prepare() derives them for other rates.
 */
#include "library/previews/loudness/SecondOrderIIRFilter.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr double designRate = 48000.0; // Hz

} // namespace

const SecondOrderIIRFilter::Design SecondOrderIIRFilter::preFilter{
    .b0 = 1.53512485958697,
    .b1 = -2.69169618940638,
    .b2 = 1.19839281085285,
    .a1 = -1.69065929318241,
    .a2 = 0.73248077421585,
    .q = 0.7071752369554193,
    .inputGain = 1.5848647011308554,
    .bandGain = 1.2587209302325613,
    .lowGain = 1.000000000000008,
    .centreAt48k = 0.11008497038849221,
};

const SecondOrderIIRFilter::Design SecondOrderIIRFilter::highPass{
    .b0 = 1.0,
    .b1 = -2.0,
    .b2 = 1.0,
    .a1 = -1.99004745483398,
    .a2 = 0.99007225036621,
    .q = 0.5003270373250421,
    .inputGain = 1.0049948987146884,
    .bandGain = 0.0,
    .lowGain = 0.0,
    .centreAt48k = 0.0024959607321996717,
};

void SecondOrderIIRFilter::prepare(int numChannels, double sampleRate) {
    // Empties the filter memory, so nothing of an earlier signal rings into the new one.
    states.assign(static_cast<size_t>(std::max(0, numChannels)), State{});
    // At exactly 48 kHz the tabled coefficients are used as they are, without rounding from the
    // formulas.
    if (sampleRate == designRate) {
        active = {design.b0, design.b1, design.b2, design.a1, design.a2};
        return;
    }
    // The bilinear transform of the analogue prototype, prewarped at the centre frequency.
    const double k = std::tan(design.centreAt48k * designRate / sampleRate);
    const double kOverQ = k / design.q;
    const double a0 = 1.0 + kOverQ + k * k;
    // Dividing by a0 makes the leading feedback coefficient 1. The gain is then lowGain at 0 Hz
    // and inputGain at half the rate.
    active = {
        .b0 = (design.inputGain + design.bandGain * kOverQ + design.lowGain * k * k) / a0,
        .b1 = 2.0 * (design.lowGain * k * k - design.inputGain) / a0,
        .b2 = (design.inputGain - design.bandGain * kOverQ + design.lowGain * k * k) / a0,
        .a1 = 2.0 * (k * k - 1.0) / a0,
        .a2 = (1.0 - kOverQ + k * k) / a0,
    };
}

} // namespace Kivo
