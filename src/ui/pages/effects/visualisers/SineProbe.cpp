/*
 * Feeds a short sine through an effect and turns the left output into a path. path() draws what
 * the last run() left in the buffers, and its caller passes in whether there is something to draw.
 */
#include "ui/pages/effects/visualisers/SineProbe.h"

#include "dsp/core/IEffect.h"
#include "dsp/core/Maths.h"

#include <cmath>

namespace Kivo {

/// 4.5 periods over the probe's length.
constexpr float periodsPerSample = 0.017578125f;

bool SineProbe::run(IEffect& effect, float phase) {
    for (int i = 0; i < length; ++i)
        outLeft[size_t(i)] = outRight[size_t(i)] =
            fastSinf(twoPi * (float(i) * periodsPerSample + phase));
    // The settling passes work on copies, because process() overwrites its buffers; each pass, and
    // the final one below, thus starts from the same sine.
    for (int pass = 0; pass < 3; ++pass) {
        scratchLeft = outLeft;
        scratchRight = outRight;
        effect.process({scratchLeft, scratchRight});
    }
    effect.process({outLeft, outRight});

    bool finite = true, silent = true;
    for (const float v : outLeft) {
        finite = finite && std::isfinite(v);
        silent = silent && v == 0.0f;
    }
    if (!finite)
        effect.reset();
    return finite && !silent;
}

juce::Path SineProbe::path(bool drawn, float start, float end,
                           juce::Rectangle<float> target) const {
    juce::Path path;
    // A silent output has no height, and scaling it to the target would divide by zero.
    if (!drawn) {
        path.startNewSubPath(target.getX(), target.getCentreY());
        path.lineTo(target.getRight(), target.getCentreY());
        return path;
    }
    path.startNewSubPath(start, 0.0f);
    for (int i = 0; i < length; ++i)
        path.lineTo(float(i) / float(length), outLeft[size_t(i)]);
    path.lineTo(end, 0.0f);
    // Width and height are scaled separately, so even a quiet output fills the target's full
    // height.
    path.applyTransform(path.getTransformToScaleToFit(target, false));
    return path;
}

} // namespace Kivo
