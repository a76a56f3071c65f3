/// The insert "overdrive": one of five waveshapers, run at twice the sample rate, some of them
/// between two state-variable filters. Threads as `IEffect`.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/Smoother.h"
#include "dsp/effects/inserts/distortion/OverdriveCurves.h"

#include <array>
#include <memory>

namespace juce::dsp {
template <typename>
class Oversampling;
}

namespace Kivo::fx {

enum class OverdriveParam { dry, wet, mix, drive, level, mode, colour, symmetry, count };

class QuenDistWrapper final : public IEffect {
public:
    using Param = OverdriveParam;

    QuenDistWrapper();
    ~QuenDistWrapper() override;

    void setParameter(ParamIndex index, float value) override;
    /// The mode reads back as a quarter of its number; the mix as itself.
    float getParameter(ParamIndex index) const override;
    void process(StereoBlock block) override;
    void reset() override;
    void setSampleRate(float rate) override;

    /// A topology-preserving state-variable filter whose coefficients glide to their design.
    class ToneFilter {
    public:
        enum class Type { lowPass, highPass };

        /// `rate` is the rate at which the filter is designed, 8 x the effect's.
        void setup(Type type, float rate, float frequency, float resonance);
        /// Redesigns only when a setting has moved noticeably.
        void request(float frequency, float resonance);
        Stereo process(Stereo x);

    private:
        struct Coefficients {
            float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, m0 = 0.0f, m1 = 0.0f, m2 = 0.0f;
        };
        void design();

        Type type = Type::lowPass;
        float rateFactor = 1.0f; ///< the design rate over 44.1 kHz
        float frequency = 0.0f, resonance = 0.0f;
        float appliedFrequency = -1.0f, appliedResonance = -1.0f;
        Coefficients target, current;
        Stereo ic1, ic2;
    };

    /// The kernel at the doubled rate.
    class Core {
    public:
        Core();
        ~Core();

        void setup(int maxBlock, int rate);
        /// At most `maxBlock` frames.
        void process(StereoBlock block);

        /// The controls' glides move this share of the way per sample at the doubled rate.
        static constexpr float glideStep = 0.001f;

        int mode = 0;
        Kivo::Smoother drive{glideStep, 0.5f, 0.5f}, level{glideStep, 0.5f, 0.5f},
            colour{glideStep, 0.0f, 0.0f}, symmetry{glideStep, 0.5f, 0.5f},
            dry{glideStep, 0.0f, 0.0f}, wet{glideStep, 1.0f, 1.0f};
        float mix = 1.0f;

    private:
        Stereo shape(Stereo x, int chunkMode);

        int block = 0, rate = 0;
        std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
        ToneFilter lowPass, highPass;
        Stereo dcInput, dcOutput;
        const OverdriveCurves& curves = OverdriveCurves::get();
    };

    /// Read by the editor's display.
    const Core& getCore() const { return kernel; }

private:
    int maxChunk = 45; ///< frames per pass through the oversampler
    Core kernel;
};

} // namespace Kivo::fx
