/// The insert "wide mono": it folds one band to mono and makes new width from an echo that cancels
/// when the sides are summed. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/stages/ThreeBandSplit.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

/// `width` and `inputBalance` run from -1 to 1.
enum class WideMonoParam { width = 3, inputBalance, lowCut, highCut, count };

class WideMono final : public DelayingInsertEffect<WideMonoParam, DelayLine<float>> {
public:
    WideMono();

    void setParameter(ParamIndex index, float value) override;
    void reset() override;

private:
    bool makeLines(DelayLine<float>& line) const override;
    void swapLines(DelayLine<float>& other) override { std::swap(echo, other); }
    void tookLines() override;
    void update() override;
    void render(StereoBlock block) override;

    ThreeBandSplit crossovers;
    DelayLine<float> echo;
    float echoDelay = 0.0f; ///< samples
};

} // namespace Kivo::fx
