/// A scrolling sine run through an effect of the picture's own, never attached to an engine: the
/// tube's and the fuzzer's pictures draw what it gives back. Its buffers are made once. For the
/// message thread.
#pragma once

#include "dsp/core/ParamIndex.h"
#include "ui/parts/effects/visualizers/LevelPicture.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

namespace Kivo {

class IEffect;

class SineProbe {
public:
    static constexpr int length = 256;

    /// 4.5 periods from `phase`, three times through the effect to settle it and once more for
    /// the picture. False when the output is silent or not finite; an effect that went wrong is
    /// reset, to start again from rest.
    bool run(IEffect& effect, float phase);
    std::span<const float> output() const { return outLeft; }

    /// The output from (start, 0) through (i / length, y) to (end, 0), stretched into `target`;
    /// when `drawn` is false, a flat line through the middle of `target`.
    juce::Path path(bool drawn, float start, float end, juce::Rectangle<float> target) const;

private:
    std::array<float, length> outLeft{}, outRight{}, scratchLeft{}, scratchRight{};
};

/// A picture of what its own copy of the shown effect makes of the scrolling sine: the probe
/// takes the shown effect's settings that shape the sound, at full wet and full range.
class ProbePicture : public LevelPicture {
public:
    ProbePicture(IEffect* shownEffect, LevelPair* levels, std::unique_ptr<IEffect> ownProbe);
    ~ProbePicture() override;

    /// This paint's output fitted into the area; a flat line when the output is silent or not
    /// finite.
    juce::Path processProbe();
    std::span<const float> getProbeOutput() const { return sine.output(); }

protected:
    /// Where the output goes: its span in unit widths, stretched over `target`.
    struct Placement {
        float start, end;
        juce::Rectangle<float> target;
    };
    /// Puts the probe's settings in place, through `settle`.
    virtual void applySettings() = 0;
    virtual Placement place(juce::Rectangle<float> area) const = 0;

    /// Gives the probe its fixed settings and the shown effect's `copied` ones, each only when it
    /// differs from what the probe has.
    void settle(std::initializer_list<std::pair<ParamIndex, float>> fixed,
                std::initializer_list<ParamIndex> copied);

    float phase = 0.0f;

private:
    std::unique_ptr<IEffect> probe;
    SineProbe sine;
};

} // namespace Kivo
