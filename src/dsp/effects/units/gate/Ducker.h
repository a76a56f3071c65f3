/// The ducker of an effect group: a one-beat envelope that pulls the level down on the beat and
/// lets it rise again, like a side-chained compressor without the side chain. Audio thread; the
/// editor reads the play position.
#pragma once

#include "dsp/core/Effect.h"

#include <array>

namespace Kivo::fx {

enum class DuckerParam {
    depth,  ///< 0..1: how far the beat pulls the level down
    length, ///< 0..1: the rise takes a quarter to fifteen sixteenths of the beat
    shape,  ///< -1..1: a rise that starts steeply, straight or late
    count
};

class Ducker final : public Effect<DuckerParam> {
public:
    struct Point {
        float beats, value, curve; ///< `curve` bends the segment that ends here
        bool operator==(const Point&) const = default;
    };

    Ducker() = default;

    /// Once per control tick: moves the envelope on.
    void tick(float controlRate);
    /// The play position in beats, 0..1, for the editor's cursor.
    float getEnvelope() const { return position; }
    /// The shape as it stands, for the editor's picture, while modulation may be moving it on the
    /// audio thread: each value is read once, so a shape caught mid-change is only a frame old.
    std::array<Point, 4> points() const;

    void trigger() override;
    void process(StereoBlock block) override;

private:
    static constexpr int loopStart = 0, loopEnd = 3;

    void parameterChanged(Param name, float value) override;
    void evaluate();

    /// A point of the shape, which the audio thread writes and the editor reads.
    struct SharedPoint {
        Relaxed<float> beats, value, curve;
    };

    std::array<SharedPoint, 4> envelope{
        {{0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.5f}, {0.9375f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
    Relaxed<float> position = 0.0f;
    float value = 0.0f;
    int segment = 0; ///< the point that the position moves towards
    Stereo gain{0.0f};
};

} // namespace Kivo::fx
