/// The engine of the models "room", "hall" and "arena": the classic reverb with its cut filters and
/// its mix. Threads as `ReverbEngine`.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/stages/CBiQuad_32.h"
#include "dsp/effects/reverb/ReverbEngine.h"
#include "dsp/effects/reverb/classic/ClassicReverb.h"

namespace Kivo {

/// It has no early/late balance.
class CAAR_Kivo final : public fx::ReverbEngine {
public:
    CAAR_Kivo();

    void setParameter(Param name, float value) override;
    void snapGains() override;
    void clear() override;
    void process(StereoBlock block) override;

private:
    struct Cut {
        void process(StereoBlock block);

        bool on = false;
        std::array<CBiQuad_32, 2> channels;
    };

    static constexpr float mixGlide = 0.001f;

    void updateDecayTime();

    CReverb_32 core;
    float decay = 0.0f; ///< the control, whose range depends on the model
    Cut lowCut, highCut;
    Smoother dry{.step = mixGlide}, wet{.step = mixGlide};
};

} // namespace Kivo
