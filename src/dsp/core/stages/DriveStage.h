/// The soft saturator behind every "drive" knob of a voice. Audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"

namespace Kivo {

/// One voice's saturator. Its curve glides when the drive moves, and costs nothing at drive 0.
class DriveStage {
public:
    /// An oscillator's drive makes it louder too, by up to 14 dB; a layer's does not.
    enum class Boost : bool { off, on };

    DriveStage() = default;
    explicit DriveStage(Boost boost) : boost(boost) {}

    /// The next block glides from this drive.
    void startAt(float drive) {
        curve = Curve::forDrive(drive, boost);
        started = true;
    }

    /// The next block starts on its drive at once instead of gliding there.
    void reset() { started = false; }

    /// Shapes in place for a drive of 0..1. Accepts mono; two channels share one glide.
    void process(StereoBlock block, float drive) {
        if (drive != 0.0f || !started || curve.saturation != 0.0f)
            shape(block, drive);
    }

private:
    struct Curve {
        static Curve forDrive(float drive, Boost boost);
        bool isNear(const Curve& other) const;

        float preGain = 1.0f;
        float saturation = 0.0f;
        float makeUp = 1.0f;
    };

    void shape(StereoBlock block, float drive);
    void glide(StereoBlock block, const Curve& target);

    Curve curve;
    Boost boost = Boost::on;
    bool started = false;
};

} // namespace Kivo
