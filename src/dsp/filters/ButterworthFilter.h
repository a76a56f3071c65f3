/// The filter unit of an effect group: four one-poles with feedback, mixed into sixteen responses.
/// The audio thread drives it; its type, controls and tap are open to the message thread.
#pragma once

#include "dsp/core/taps/SpectrumFifo.h"
#include "dsp/filters/models/FilterModule.h"

#include <atomic>
#include <string_view>

namespace Kivo {

/// A group plays it as voice 0. It has no use for `Param::drive`.
class CFilter_Butterworth final : public FilterModule {
public:
    /// Four codes for each `FilterResponse`; the third of each has no name.
    static constexpr int numTypes = 16;

    /// The name that presets store; empty for a code without one.
    static std::string_view getTypeName(int code);
    /// The code of exactly this name, or that of "lp6".
    static int getTypeByName(std::string_view name);

    /// Needs no lock.
    void setType(int code) override { type = std::clamp(code, 0, numTypes - 1); }
    int getType() const { return type; }

    void process(StereoBlock block, int voice) override;
    /// Called in place of `process` while the unit is skipped.
    void skipBlock(int numSamples, int voice);

    /// The editor switches the tap on while it shows the output.
    void setTapEnabled(bool enabled);
    SpectrumFifo& getTap() { return tap; }

private:
    struct Voice {
        std::array<Stereo, 5> taps{}; ///< the ladder's last input and its four outputs
        float nepers = 0.0f;          ///< the cutoff's logarithm, as a share of the reference rate
        float resonance = 0.0f;
        bool primed = false;
    };

    /// What a cutoff and resonance make of the ladder.
    struct Tuning {
        float pole, gain, feedback;
    };

    void clearVoice(int voice) override { voices[size_t(voice)] = {}; }
    Tuning tuningOf(float frequency, float resonance) const;

    Relaxed<int> type = getTypeByName("lp24");
    std::array<Voice, maxVoices> voices{};
    std::atomic<bool> tapEnabled = false;
    SpectrumFifo tap;
};

} // namespace Kivo
