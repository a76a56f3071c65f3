/// One stage of the K-weighting that loudness is measured through: a second-order section kept
/// as a design at 48 kHz and derived again for any other rate. Belongs to the thread of its meter.
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Kivo {

/// A biquad in direct form II, in double precision, with one state per channel.
class SecondOrderIIRFilter {
public:
    /// The section as published for 48 kHz (a0 is 1), with the analogue terms behind it.
    struct Design {
        double b0, b1, b2, a1, a2;
        double q;
        double inputGain;   ///< VH
        double bandGain;    ///< VB, of the K/Q term
        double lowGain;     ///< VL, of the K² term
        double centreAt48k; ///< pi * f0 / 48000
    };

    explicit SecondOrderIIRFilter(const Design& design) : design(design) {}
    virtual ~SecondOrderIIRFilter() = default;

    /// Clears the states and sets the coefficients for the rate.
    virtual void prepare(int numChannels, double sampleRate);

    /// One sample of one channel. Outputs this close to 0 become 0, so a tail leaves no denormals.
    double processSample(int channel, double x) {
        auto& [z1, z2] = states[static_cast<size_t>(channel)];
        const double w = x - active.a1 * z1 - active.a2 * z2;
        const double y = active.b0 * w + active.b1 * z1 + active.b2 * z2;
        z2 = z1;
        z1 = w;
        return std::abs(y) <= flushLimit ? 0.0 : y;
    }

    int getNumChannels() const { return static_cast<int>(states.size()); }

    /// The high-shelf of ITU-R BS.1770 that models the head (+4 dB above about 1.7 kHz).
    static const Design preFilter;
    /// The revised low-frequency B-curve: a high-pass at about 38 Hz.
    static const Design highPass;

private:
    static constexpr double flushLimit = 1e-8;

    struct Coefficients {
        double b0, b1, b2, a1, a2;
    };
    struct State {
        double z1 = 0.0, z2 = 0.0;
    };

    Design design;
    Coefficients active{design.b0, design.b1, design.b2, design.a1, design.a2};
    std::vector<State> states;
};

} // namespace Kivo
