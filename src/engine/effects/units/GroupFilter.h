/// A group's filter: a filter module that plays one voice, offered as an effect. Threads as
/// `IEffect`.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/filters/ButterworthFilter.h"

namespace Kivo {

class GroupFilter final : public IEffect {
public:
    using Param = FilterModule::Param;

    void setParameter(ParamIndex index, float value) override { module.setParameter(index, value); }
    float getParameter(ParamIndex index) const override { return module.getParameter(index); }
    void process(StereoBlock block) override { module.process(block, voice); }
    void restart(int numSamples) override { module.skipBlock(numSamples, voice); }
    void reset() override { module.noteOn(voice); }
    void setSampleRate(float rate) override { module.setSampleRate(rate); }
    int getTailSamples() const override { return 0; }

    /// The editor reads its type and its tap.
    CFilter_Butterworth module;

private:
    static constexpr int voice = 0;
};

} // namespace Kivo
