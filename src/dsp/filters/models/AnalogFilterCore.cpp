/*
 * Plays one voice through a loop of two saturating integrators, which steps twice per sample, then
 * through a decimator and, for some kinds, extra one-pole filters. A row of `family` describes
 * each kind, and `process` picks the `run` compiled for it. `run` gets its targets from a
 * `Designer`, once per block or, while loud samples bend the cutoff, for every sample. The tuning
 * and the poles glide towards these targets, whereas the feedback coupling takes its new value at
 * once.
 */
#include "dsp/filters/models/AnalogFilterCore.h"

#include <utility>

namespace Kivo {
namespace {

using enum FilterResponse;

/// What the drive control does to the cutoff.
enum class Drive {
    bends,  ///< loud samples pull it down
    lowers, ///< with `raises`, this spreads the two sides of a notch
    raises
};

struct Member {
    FilterResponse response;
    Drive drive;
    // The input gain sets how hard the sound meets the saturation, and the output gain makes up
    // for it. For the first kind, a quiet steady input comes out at 0.4454 x 0.5896 (`coreGain`) x
    // 2 (the decimator's sum) x 2.0974, or about 1.10.
    float inputGain, outputGain;
    float hardness = 1.0f; ///< of the integrators' saturation
    size_t numLowPasses = 0;
    size_t numHighPasses = 0;
    float highPassRatio = 0.0f;           ///< their corner as a share of the cutoff
    bool resonanceRaisesHighPass = false; ///< from `gentleHighPassRatio` up to that ratio
};

constexpr float gentleHighPassRatio = 0.1f;
constexpr float steepHighPassRatio = 0.3f;
constexpr float lowPassRatio = 1.1f;
constexpr float softHardness = 0.65f;

// clang-format off
/// By `AnalogFilterKind`.
constexpr std::array<Member, size_t(AnalogFilterKind::count)> family{{
    {lowPass,  Drive::bends,  0.44544935f, 2.0973661f},
    {lowPass,  Drive::bends,  0.44544935f, 2.0973661f, softHardness, 2},
    {highPass, Drive::bends,  0.44544935f, 4.1947322f, 1.0f, 0, 1, gentleHighPassRatio},
    {highPass, Drive::bends,  0.39685026f, 4.7084274f, 1.0f, 0, 2, steepHighPassRatio},
    {bandPass, Drive::bends,  0.28061551f, 3.3293612f},
    {bandPass, Drive::bends,  0.28061551f, 6.2849970f, 1.0f, 2, 2, steepHighPassRatio},
    {lowPass,  Drive::lowers, 0.44544935f, 2.0973661f},
    {highPass, Drive::raises, 0.44544935f, 4.1947322f, 1.0f, 0, 1, gentleHighPassRatio},
    {lowPass,  Drive::lowers, 0.44544935f, 2.0973661f, softHardness, 2},
    {highPass, Drive::raises, 0.39685026f, 4.7084274f, 1.0f, 0, 2, steepHighPassRatio, true},
}};
// clang-format on

constexpr float highestHz = 22050.0f;
constexpr float coreGain = 0.5896f;
constexpr float coefficientGlide = 1.0f / 64.0f; ///< per step
constexpr float audibleDrive = 0.001f;
constexpr float denormalGuard = 1e-19f;

/// Close to the hyperbolic tangent of `hardness` x `u`, scaled back to unit slope.
Stereo saturate(Stereo u, float hardness = 1.0f) {
    // With a hardness of 1 the curve reaches exactly 1 at an input of 3. At 0.65 it bends later
    // and reaches 1.54 at about 4.6. Beyond that it is no hard limit but goes on rising, towards a
    // ninth of the input.
    const float knee = 27.0f / (hardness * hardness);
    const Stereo square = u * u;
    return u * (square + knee) / (9.0f * square + knee);
}

} // namespace

Stereo VFX_AnalogFilter::Decimator::process(Stereo early, Stereo late) {
    // Both output samples of the filter are wanted, so each branch takes its two inputs as one.
    const Stereo now = direct[0].process(early + late, 0.12073212f);
    // This branch runs one half step behind: it pairs `early` with the `late` of the previous
    // call, which `exchange` hands over while storing the new one.
    const Stereo before = delayed[0].process(early + std::exchange(lastLate, late), 0.39036217f);
    return 0.5f * (direct[1].process(now, 0.66320205f) + delayed[1].process(before, 0.8907868f));
}

/// Works out once what a block's designs share, because a bend needs one for every sample.
template <AnalogFilterKind kind>
class VFX_AnalogFilter::Designer {
public:
    Designer(FilterSettings settings, float sampleRate)
        : radiansPerHz(twoPi / sampleRate), resonance(settings.resonance),
          fullResonanceGain(resonanceGain(resonanceCeiling)) {}

    static float cutoffHz(FilterSettings settings) {
        const float hz = threeDecadesToHz(settings.cutoff);
        // At a drive of 0.5 the spread is about 5, so a notch set to 1000 Hz has its low side at
        // 200 Hz and its high side at 5000 Hz. Even without drive the sides stand 1.6 % off the
        // set cutoff.
        const float spread = 1.0162667f + 15.934667f * settings.drive * settings.drive;
        return std::min(highestHz, member.drive == Drive::lowers   ? hz / spread
                                   : member.drive == Drive::raises ? hz * spread
                                                                   : hz);
    }

    Coefficients at(float hz) const {
        // This is 2 sin(pi x hz / rate) with the rate doubled, as the integrators step twice per
        // sample: 1000 Hz at 44.1 kHz gives about 0.071. The limit on the angle keeps the tuning
        // at 2 or below, so the coupling cannot turn negative.
        const float tuning = 2.0f * polySin(std::min(halfPi, 0.25f * radiansPerHz * hz));

        // The resonance is taken back above 7 kHz, where it would be shrill.
        const float excess = std::max(0.0f, (hz - 7000.0f) * 6.644518e-5f);
        // `excess` reaches 1 at 22050 Hz, where the base has fallen to about 0.86. Kinds with the
        // lower ceiling notice nothing until about 17.2 kHz, where the base drops below 1.217; up
        // to there the stored gain spares a `pow` per sample.
        const float base = fullResonanceBase - 0.658853f * excess * excess;
        const float gain = base < resonanceCeiling ? resonanceGain(base) : fullResonanceGain;

        Coefficients result{.tuning = tuning, .coupling = (2.0f - tuning) * gain};
        if constexpr (member.numLowPasses > 0)
            result.lowPassPole = std::exp(-radiansPerHz * std::min(lowPassRatio * hz, highestHz));
        if constexpr (member.numHighPasses > 0)
            result.highPassPole = std::exp(-radiansPerHz * highPassRatio() * hz);
        return result;
    }

private:
    static constexpr Member member = family[size_t(kind)];
    static constexpr float fullResonanceBase = 1.5216f;
    /// Only the plain low-passes may scream.
    static constexpr float resonanceCeiling =
        member.response == lowPass && member.drive == Drive::bends ? fullResonanceBase : 1.21728f;

    // The fifth root makes the resonance act early: a setting of 0.01 already gives 40 % of the
    // full gain. A negative setting would yield NaN.
    float resonanceGain(float base) const { return 1.00068f * std::pow(base * resonance, 0.2f); }

    // In the kind that uses this, a resonance of 0.05 puts the corner at 0.2 of the cutoff, and
    // from 0.1 on it stays at 0.3.
    float highPassRatio() const {
        return member.resonanceRaisesHighPass
                   ? std::min(gentleHighPassRatio + 2.0f * resonance, member.highPassRatio)
                   : member.highPassRatio;
    }

    // The order matters: members are initialised as declared, and `fullResonanceGain` is computed
    // from `resonance`.
    float radiansPerHz, resonance, fullResonanceGain;
};

template <AnalogFilterKind kind>
void VFX_AnalogFilter::run(StereoBlock block, FilterSettings settings, float sampleRate) {
    static constexpr Member member = family[size_t(kind)];
    const Designer<kind> designer(settings, sampleRate);
    const float hz = designer.cutoffHz(settings);
    const bool bending = member.drive == Drive::bends && settings.drive > audibleDrive;
    auto target = designer.at(hz);

    if (!std::exchange(started, true)) {
        // A nudge, so that a high resonance sings from the start of the note.
        first = member.inputGain * 0.25f * clamp01(30.0f * settings.resonance - 19.8f);
        // The first block starts on its targets, as a glide up from zero would be heard as a
        // sweep.
        tuning = target.tuning;
        for (auto& stage : lowPasses)
            stage.pole = target.lowPassPole;
        for (auto& stage : highPasses)
            stage.pole = target.highPassPole;
    }

    // The loop works on a copy that replaces the whole object at the end, so a member changed
    // directly in between would lose its new value. The start values above must therefore be set
    // before the copy is made.
    auto state = *this;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo input = member.inputGain * block.frame(i) + denormalGuard;
        // With a drive of 0.5, a sample that peaks at 0.4 lowers the cutoff to 0.9 of its setting.
        // At full drive and a peak of 1 or more it is halved, which is the furthest it goes.
        if (bending)
            target =
                designer.at(hz * (1.0f - 0.5f * settings.drive * std::min(1.0f, input.peak())));

        const Stereo x = coreGain * input;
        const auto halfStep = [&] {
            state.tuning = interpolateLinear(state.tuning, target.tuning, coefficientGlide);
            // `fedBack` and `passedOn` are both read before either integrator moves, so the second
            // follows the first with a delay of one step. The feedback is subtracted in the first
            // and added in the second, so for a quiet steady input it cancels out: a low-pass
            // settles at `x` whatever the resonance, and a band-pass, which also subtracts `x`, at
            // zero.
            const Stereo fedBack = target.coupling * state.second;
            const Stereo passedOn = member.response == bandPass ? state.first - x : state.first;
            state.first += state.tuning * (saturate(x - fedBack, member.hardness) - state.first);
            state.second +=
                state.tuning * (saturate(passedOn + fedBack, member.hardness) - state.second);
            return state.second;
        };
        // A statement of its own, because C++ does not fix the order in which arguments are
        // evaluated, and the two half steps must not change places.
        const Stereo early = halfStep();
        Stereo y = state.decimator.process(early, halfStep());

        // The decimator returns the sum of two half steps, so half of it is the low-pass signal,
        // and taking that from the input leaves the highs.
        if constexpr (member.response == highPass)
            y = saturate(x) - 0.5f * y;
        for (auto& stage : std::span(state.lowPasses).first(member.numLowPasses)) {
            stage.pole = interpolateLinear(stage.pole, target.lowPassPole, coefficientGlide);
            y = stage.lowPass(y);
        }
        for (auto& stage : std::span(state.highPasses).first(member.numHighPasses)) {
            stage.pole = interpolateLinear(stage.pole, target.highPassPole, coefficientGlide);
            y = stage.highPass(y);
        }
        block.setFrame(i, member.outputGain * y);
    }
    *this = state;
}

void VFX_AnalogFilter::process(StereoBlock block, AnalogFilterKind kind, FilterSettings settings,
                               float sampleRate) {
    // One instance of `run` per row of `family`, in the order of the enum. `kind` is used as the
    // index unchecked, so it must be below `count`.
    static constexpr auto routines = []<size_t... index>(std::index_sequence<index...>) {
        return std::array{&VFX_AnalogFilter::run<AnalogFilterKind(index)>...};
    }(std::make_index_sequence<family.size()>());

    (this->*routines[size_t(kind)])(block, settings, sampleRate);
}

} // namespace Kivo
