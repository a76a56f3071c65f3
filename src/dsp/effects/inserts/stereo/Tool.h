/// The insert "tool": a gain and a pan. Threads as `InsertEffect`.
#pragma once

#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

/// Both run from -1 to 1 and change nothing at 0. The gain goes from silence to +12 dB.
enum class ToolParam { gain = 3, pan, count };

class Tool final : public InsertEffect<ToolParam> {
public:
    Tool() {
        setSmoothedParameters({&leftGain, &rightGain});
        setParameters({{Param::gain, 0.0f}, {Param::pan, 0.0f}});
    }

    void setParameter(ParamIndex index, float value) override {
        InsertEffect::setParameter(index, limit(value, -1.0f, 1.0f));
    }

private:
    void update() override {
        const Stereo gains =
            unityCentrePan(0.5f + 0.5f * param(Param::pan)) * squared(1.0f + param(Param::gain));
        leftGain.target = gains.left;
        rightGain.target = gains.right;
    }

    void render(StereoBlock block) override {
        for (int i = 0; i < block.size(); ++i)
            block.setFrame(i, block.frame(i) * Stereo(leftGain.next(), rightGain.next()));
    }

    SmoothedParam leftGain, rightGain;
};

} // namespace Kivo::fx
