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
        bool wasOn = false; ///< in the last block
        int fadingOut = 0;  ///< frames left of the fade to the unfiltered sound
        std::array<CBiQuad_32, 2> channels;
    };

    static constexpr float mixGlide = 0.001f;

    /// A control that reshapes the whole reverb, and would click if it jumped: it glides, and the
    /// reverb follows it once per block.
    struct GlidedControl {
        Param name;
        float applied = 0.0f, target = 0.0f;
        bool known = false; ///< the first setting is taken at once
    };

    void apply(Param name, float value);
    void glide(int numSamples);
    void updateDecayTime();

    CReverb_32 core;
    float decay = 0.0f; ///< the control, whose range depends on the model
    Cut lowCut, highCut;
    Smoother dry{.step = mixGlide}, wet{.step = mixGlide};
    std::array<GlidedControl, 4> glided{
        {{Param::decay}, {Param::modulation}, {Param::lowCut}, {Param::highCut}}};
};

} // namespace Kivo
