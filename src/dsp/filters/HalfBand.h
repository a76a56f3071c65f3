/// Polyphase half-band filters, which halve a sample rate with a few all-pass sections. The design
/// is for any thread; a section's state belongs to the audio thread.
#pragma once

#include <span>

namespace Kivo {

/// The all-pass coefficients of an elliptic half-band low-pass, in increasing order; they go to its
/// two branches in turn. `transition` is the width of the transition band as a share of the higher
/// sample rate, above 0 and below 0.5.
void designHalfBand(std::span<double> coefficients, double transition);

/// One first-order all-pass of a branch. It runs at the lower rate, on a float or a `Stereo` frame.
template <typename T = float>
struct HalfBandSection {
    T lastInput{}, lastOutput{};

    T process(T x, float coefficient) {
        lastOutput = (x - lastOutput) * coefficient + lastInput;
        lastInput = x;
        return lastOutput;
    }
};

} // namespace Kivo
