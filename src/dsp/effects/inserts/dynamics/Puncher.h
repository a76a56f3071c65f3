/// The insert "puncher": a long chain of all-passes that lets the lows arrive after the highs, so
/// that a click becomes a kick. Threads as `InsertEffect`.
#pragma once

#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

/// `intensity` chooses 1 to 32 sections; `twoPass` above 0 runs them twice.
enum class PuncherParam { intensity = 3, twoPass, count };

/// Another chain would click, so it fades to dry, switches, and fades back in.
class Puncher final : public InsertEffect<PuncherParam> {
public:
    Puncher();

    void reset() override;
    void restart(int numSamples) override;

private:
    static constexpr int maxSections = 32;

    struct Chain {
        int numSections = 0;
        int numPasses = 0;

        bool operator==(const Chain&) const = default;
    };

    void update() override;
    void render(StereoBlock block) override;
    Stereo disperse(Stereo x);
    /// Calls `perFrame(index, wetShare)` and switches the chain at the bottom of a fade.
    void runFade(int numFrames, auto perFrame);

    std::array<float, maxSections> coefficients{};
    std::array<std::array<Stereo, maxSections>, 2> passes{};
    Chain chain, wanted;
    bool fresh = true; ///< nothing has been heard since the last reset
    float wetShare = 1.0f;
    float fadeGoal = 1.0f; ///< climbs from -1 to 1, and the wet share chases it down and up again
};

} // namespace Kivo::fx
