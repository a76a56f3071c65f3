/// The small stereo effects that the vinyl simulator is built from: a bit crusher and a
/// distortion with three kernels. Audio thread; they are configured before use.
#pragma once

#include "dsp/core/StereoBlock.h"

#include <array>

namespace Kivo::libFX {

/// What the library's effects share: a stereo block in, the same block out.
class CFXBase {
public:
    virtual ~CFXBase() = default;

    virtual void setSampleRate(float rate) { sampleRate = rate; }
    float getSampleRate() const { return sampleRate; }
    virtual void setParameter(int index, float value) = 0;
    virtual void reset() {}
    virtual void process(StereoBlock block) = 0;

protected:
    float sampleRate = referenceRate;
};

/// Fewer levels and a lower rate. Its parameters are plain numbers.
class libFXBitcrusher final : public CFXBase {
public:
    enum Param { bits, rateHz, mix };

    void setSampleRate(float rate) override;
    void setParameter(int index, float value) override;
    void reset() override;
    void process(StereoBlock block) override;

private:
    float bitsValue = 1.0f, mixValue = 1.0f;
    float levels = 16002.0f, stepOfLevel = 1.0f / 16002.0f;
    float increment = 0.01f, phase = 0.0f, rateRatio = 1.0f;
    Stereo held;
};

/// A waveshaper between an input high-pass and an output low-pass.
class libFXDistortion final : public CFXBase {
public:
    enum Param { drive, outputDecibels, mix, inputCutHz, kernel, asymmetry, outputCutHz };
    enum class Kernel { softClip, asymmetricClip, hardClip };

    /// Silent until the output gain is set. The first one builds the soft-clip curve that all
    /// share.
    libFXDistortion();

    void setParameter(int index, float value) override;
    void process(StereoBlock block) override;

private:
    void setThresholds();
    void processHardClip(StereoBlock block);
    void processAsymmetricClip(StereoBlock block);
    void processSoftClip(StereoBlock block);

    float driveValue = 0.0f, outputGain = 0.0f, mixValue = 0.3f, asymmetryValue = 0.0f;
    float inputPole = 0.0f, outputPole = 1.0f; ///< shares of a step, fixed against 44.1 kHz
    Stereo inputState, outputState;
    float clipGain = 0.0f, lower = 0.0f, upper = 0.0f, postGain = 0.0f;
    Kernel selected = Kernel::softClip;
};

/// The soft-clip curve at -1..1; anything beyond is taken to the nearer end, not a number to 0.
float softClipCurve(float x);

} // namespace Kivo::libFX
