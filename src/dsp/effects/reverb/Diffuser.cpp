/*
 * Smears and sustains a sound over eight channels of delay. Each diffusion stage delays the
 * channels by different times and then mixes them, and the diffuser runs its stages in series. The
 * feedback network mixes what leaves its lines back into their input. Both rest on the same eight
 * lines, which `setup` must size before sound passes.
 */
#include "dsp/effects/reverb/Diffuser.h"

#include "dsp/effects/reverb/Hadamard.h"

#include <numeric>

namespace Kivo {
namespace {

/// Shares of a stage's time.
constexpr EightChannels delayRatios{0.110331714f, 0.14590088f, 0.26450583f, 0.3750819f,
                                    0.56508553f,  0.7366321f,  0.77889186f, 0.99666274f};
constexpr EightChannels polarities{-1, 1, -1, -1, 1, -1, 1, 1};
constexpr float oneOverRootEight = 0.35355338f;

} // namespace

bool EightDelays::setup(const std::array<int, 8>& samples) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // Short spans can truncate to 0: a ratio of 0.11 over 8 samples gives 0, which becomes 1.
        delays[i] = std::max(1, samples[i]);
        if (!lines[i].allocate(delays[i]))
            return false;
    }
    return true;
}

void EightDelays::clear() {
    for (auto& line : lines)
        line.clear();
}

void EightDelays::write(const EightChannels& x) {
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i].write(x[i]);
}

EightChannels EightDelays::read() const {
    EightChannels delayed;
    for (size_t i = 0; i < lines.size(); ++i)
        delayed[i] = lines[i].read(delays[i]);
    return delayed;
}

bool DiffusionStage::setup(float timeMs, float sampleRate) {
    // In samples: 50 ms at 48000 Hz makes 2400, and the ratios then give delays from 264 to 2391.
    const float span = sampleRate * 0.001f * timeMs;
    std::array<int, 8> samples;
    std::ranges::transform(delayRatios, samples.begin(),
                           [&](float ratio) { return int(ratio * span); });
    return EightDelays::setup(samples);
}

EightChannels DiffusionStage::process(const EightChannels& x) {
    write(x);
    auto mixed = hadamard(read());
    // The scale undoes the matrix's gain of sqrt(8): a lone 1 leaves as eight values of 0.354 in
    // size, whose squares again sum to 1.
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] *= polarities[i] * oneOverRootEight;
    return mixed;
}

bool Diffuser::setup(float timeMs, float sampleRate) {
    // The time is halved before each stage uses it: 100 ms gives 50, 25, 12.5 and 6.25.
    return std::ranges::all_of(
        stages, [&](DiffusionStage& stage) { return stage.setup(timeMs *= 0.5f, sampleRate); });
}

void Diffuser::release() {
    for (auto& stage : stages)
        stage.release();
}

void Diffuser::clear() {
    for (auto& stage : stages)
        stage.clear();
}

EightChannels Diffuser::process(EightChannels x) {
    for (auto& stage : stages)
        x = stage.process(x);
    return x;
}

EightChannels FeedbackNetwork::process(const EightChannels& x) {
    const auto delayed = read();
    // A quarter of the sum is twice the mean of eight. If one line gives 1 and the rest 0, the
    // reflection makes 0.75 and seven times -0.25, with the energy still 1.
    const float twiceTheMean = std::accumulate(delayed.begin(), delayed.end(), 0.0f) * 0.25f;

    EightChannels feed;
    for (size_t i = 0; i < feed.size(); ++i)
        feed[i] = (delayed[i] - twiceTheMean) * gain + x[i];
    write(feed);
    return delayed;
}

} // namespace Kivo
