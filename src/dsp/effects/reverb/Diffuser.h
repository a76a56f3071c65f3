/// An eight-channel reverberator in two blocks: a diffuser that smears its input and a network that
/// keeps it ringing. `setup` and `release` run under the engine lock, the rest on the audio thread.
#pragma once

#include "dsp/core/stages/DelayLine.h"

#include <array>

namespace Kivo {

using EightChannels = std::array<float, 8>;

/// Eight delays of different lengths.
class EightDelays {
public:
    /// Makes silent lines, each at least one sample long. False when there is no memory.
    bool setup(const std::array<int, 8>& samples);
    void release() { lines = {}; }
    void clear();

protected:
    void write(const EightChannels& x);
    EightChannels read() const;

private:
    std::array<DelayLine<>, 8> lines;
    std::array<int, 8> delays{};
};

/// Turns each echo into eight, without changing its energy.
class DiffusionStage : public EightDelays {
public:
    /// The delays are spread over `timeMs`.
    bool setup(float timeMs, float sampleRate);
    EightChannels process(const EightChannels& x);
};

/// Four stages, each half as long as the one before.
class Diffuser {
public:
    /// The first stage takes half of `timeMs`. False when there is no memory.
    bool setup(float timeMs, float sampleRate);
    void release();
    void clear();
    EightChannels process(EightChannels x);

private:
    std::array<DiffusionStage, 4> stages;
};

/// Feeds its lines back through a Householder reflection, which is lossless at a gain of 1.
class FeedbackNetwork : public EightDelays {
public:
    /// Returns what leaves the lines.
    EightChannels process(const EightChannels& x);

    float gain = 0.85f;
};

} // namespace Kivo
