/*
 * Feeds a block of sine through an effect and turns the result into a path fitted to a picture.
 * processProbe keeps the order: settings first, then the run, then the path, which reads the left
 * output that the run leaves in the SineProbe.
 */
#include "ui/parts/effects/visualizers/SineProbe.h"

#include "dsp/core/IEffect.h"
#include "dsp/core/Maths.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

#include <cmath>

namespace Kivo {

/// 4.5 periods over the probe's length.
constexpr float periodsPerSample = 0.017578125f;

bool SineProbe::run(IEffect& effect, float phase) {
    for (int i = 0; i < length; ++i)
        outLeft[size_t(i)] = outRight[size_t(i)] =
            fastSinf(twoPi * (float(i) * periodsPerSample + phase));
    for (int pass = 0; pass < 3; ++pass) {
        // The settling passes work on copies, because process overwrites its buffers and each pass
        // needs the same untouched sine.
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
    // Without this, a NaN held in the effect's state could spoil every later paint.
    if (!finite)
        effect.reset();
    return finite && !silent;
}

juce::Path SineProbe::path(bool drawn, float start, float end,
                           juce::Rectangle<float> target) const {
    juce::Path path;
    if (!drawn) {
        path.startNewSubPath(target.getX(), target.getCentreY());
        path.lineTo(target.getRight(), target.getCentreY());
        return path;
    }
    path.startNewSubPath(start, 0.0f);
    for (int i = 0; i < length; ++i)
        path.lineTo(float(i) / float(length), outLeft[size_t(i)]);
    path.lineTo(end, 0.0f);
    // Proportions are not kept, so a quiet output fills the target's height as a loud one does. A
    // silent one has no height to scale from, which is why it takes the flat line above.
    path.applyTransform(path.getTransformToScaleToFit(target, false));
    return path;
}

ProbePicture::ProbePicture(IEffect* shownEffect, LevelPair* pair, std::unique_ptr<IEffect> ownProbe)
    : LevelPicture(shownEffect, pair), probe(std::move(ownProbe)) {}

// Defined here, where IEffect is a complete type, as unique_ptr needs that to delete the probe.
ProbePicture::~ProbePicture() = default;

void ProbePicture::settle(std::initializer_list<std::pair<ParamIndex, float>> fixed,
                          std::initializer_list<ParamIndex> copied) {
    const auto put = [this](ParamIndex index, float value) {
        if (probe->getParameter(index) != value)
            probe->setParameter(index, value);
    };
    for (const auto& [index, value] : fixed)
        put(index, value);
    for (const auto index : copied)
        put(index, visuals::readParameter(effect, index));
}

juce::Path ProbePicture::processProbe() {
    applySettings();
    const bool drawn = sine.run(*probe, phase);
    const auto at = place(getArea());
    return sine.path(drawn, at.start, at.end, at.target);
}

} // namespace Kivo
