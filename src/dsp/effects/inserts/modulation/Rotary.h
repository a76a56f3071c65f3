/// The core of the insert "rotary": a driven preamp, a crossover into a rotating horn and a
/// rotating drum, the horn heard by two microphones through a moving delay. Threads as `FX`;
/// displays read the rotor positions.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/analog/FX.h"

#include <array>
#include <vector>

enum class RotaryParam {
    speed,
    inertia,
    drive,
    hornBalance,
    crossover,
    hornDamping,
    clean,
    spread,
    doppler,
    mix,
    level,
    count
};

class VFX_Rotary final : public FX<RotaryParam> {
public:
    VFX_Rotary();

    void process(Kivo::StereoBlock block) override;
    void snapSmoothers() override;

    /// In sixteenths of a turn.
    float getHornPosition() const { return shownHorn; }
    /// In turns.
    float getDrumPosition() const { return shownDrum; }
    /// The same two, for a display that keeps following them.
    const Kivo::Relaxed<float>& getHornTap() const { return shownHorn; }
    const Kivo::Relaxed<float>& getDrumTap() const { return shownDrum; }

private:
    /// A microphone's read position in the horn's delay line.
    struct Tap {
        int index = 0;
        float fraction = 0.0f, increment = 0.0f;
        float read(const std::vector<float>& line, int length);
    };

    /// Speeds up or slows down by a fixed step towards its target.
    struct Rotor {
        float position = 0.0f, speed = 0.0f, target = 0.0f;
        void turn(float step, float turn);
    };

    void prepare() override;
    void parameterChanged(Param name, float value) override;
    void updateWetGain();
    void startBlock(int numSamples);
    void controlTick();
    float tapDistance(const Tap& tap) const;

    std::vector<float> line; ///< the horn's sound, newest at the write index
    int lineLength = 0;
    int writeIndex = 0; ///< counts down
    Tap tapLeft, tapRight;
    int countdown = 1; ///< samples to the next control tick

    Kivo::LinearRamp hornLeft, hornRight, drumLeft,
        drumRight; ///< amplitude modulation of the rotors

    // The preamp and the crossover.
    float residue = 0.0f, preampBand = 0.0f, preampLow = 0.0f, follower = 0.0f;
    float drumBand = 0.0f, drumLow = 0.0f, hornBand = 0.0f, hornLow = 0.0f;

    Rotor horn, drum; ///< in table steps and in turns
    float accelerationScale = 0.0f;
    float dopplerDepth = 0.0f, dopplerTarget = 0.0f; ///< samples
    float baseDelay = 1.0f;                          ///< samples
    float dry = 1.0f, dryTarget = 0.0f, dryIncrement = 0.0f;
    float hornDamping = 0.0f;
    float hornLevel = 0.0f;
    float preampCutoff = 0.0f, followerCoefficient = 0.0f;

    FXSmoother drive, preampGain, residueCutoff, balance, crossover, clean, outputGain, wet, spread;
    std::array<FXSmoother*, 9> smoothers() {
        return {&drive, &preampGain, &residueCutoff, &balance, &crossover,
                &clean, &outputGain, &wet,           &spread};
    }

    Kivo::Relaxed<float> shownHorn = 0.0f, shownDrum = 0.0f;
};
