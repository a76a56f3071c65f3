/// The insert "talkbox": three narrow resonances that swing between "ee" and "oo" by way of "ah".
/// Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/Chamberlin.h"
#include "dsp/core/stages/EffectLfo.h"
#include "dsp/effects/inserts/InsertEffect.h"

namespace Kivo::fx {

/// `offset` is the right channel's lead in cycles; `formant` moves all three by an octave either
/// way.
enum class TalkboxParam { dry, wet, mix, speed, offset, formant, count };

class Talkbox final : public InsertEffect<TalkboxParam> {
public:
    Talkbox();

private:
    void update() override;
    void render(StereoBlock block) override;

    EffectLfo lfo;
    std::array<Chamberlin<Stereo>, 3> resonators;
    SmoothedParam formantScale, rightOffset;
    DryWetGains gains;
};

} // namespace Kivo::fx
