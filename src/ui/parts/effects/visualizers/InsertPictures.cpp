/*
 * Pairs an insert type with a newly made picture and the closure that its panel runs on each tick.
 * The chorus types and the analog phaser share one wave picture, whose closure reads the
 * parameters afresh and pushes them in; the other closures only call the picture's refresh. The
 * closures hold plain pointers to the picture, and some also to the effect and the level pair, so
 * a tick must not outlive any of these. Apart from that, levelsOfUnit finds a unit's level pair by
 * its place in the chain.
 */
#include "ui/parts/effects/visualizers/InsertPictures.h"

#include "dsp/effects/inserts/modulation/choruses/Chorus.h"
#include "dsp/effects/inserts/modulation/phasers/AAPhaser.h"
#include "engine/effects/GroupMeters.h"
#include "model/effects/FxGroupPreset.h"
#include "ui/parts/effects/visualizers/AnalogVisualizers.h"
#include "ui/parts/effects/visualizers/RibbonVisualizers.h"
#include "ui/parts/effects/visualizers/StereoVisualizers.h"
#include "ui/parts/effects/visualizers/TextureVisualizers.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"
#include "ui/parts/effects/visualizers/WaveVisualizers.h"

namespace Kivo {
namespace {

using visuals::readParameter;

/// The voices that the chorus-type inserts stack behind the front wave.
int chorusVoices(InsertType type) {
    switch (type) {
    case InsertType::flanger:
        return 1;
    case InsertType::ensemble:
        return 3;
    default:
        return 2;
    }
}

// Takes the plain pointer before the unique_ptr moves into the result. The move hands over
// ownership but leaves the object where it is, so the closure's pointer holds for as long as the
// picture lives.
template <class Picture, class... Args>
InsertPicture repainting(Args&&... args) {
    auto picture = std::make_unique<Picture>(std::forward<Args>(args)...);
    auto* shown = picture.get();
    return {std::move(picture), [shown] { shown->refresh(); }};
}

} // namespace

// The result may be empty in both members. Calling an empty std::function throws, so a caller has
// to test the tick, or the picture, before using it.
InsertPicture makeInsertPicture(InsertType type, IEffect* effect, LevelPair* levels,
                                FXUnitTaps* taps, MotionTaps motion) {
    using enum InsertType;
    switch (type) {
    case chorus:
    case flanger:
    case ensemble: {
        auto picture = std::make_unique<GUI_DelayBasedVisualizer>(effect);
        auto* shown = picture.get();
        // Fixed when the picture is made, since the picture serves one type only; the speed, width
        // and depth are read on each tick, so changes to them show without a new picture.
        const int voices = chorusVoices(type);
        return {std::move(picture), [shown, effect, levels, voices] {
                    using P = fx::ChorusParam;
                    shown->setState(levels, voices, readParameter(effect, P::speed),
                                    readParameter(effect, P::width),
                                    readParameter(effect, P::depth));
                }};
    }
    case analogPhaser: {
        auto picture = std::make_unique<GUI_DelayBasedVisualizer>(effect);
        auto* shown = picture.get();
        return {std::move(picture), [shown, effect, levels] {
                    using P = fx::AAPhaserParam;
                    // The distance between the two frequencies stands where the chorus types pass
                    // their width. Only its size counts: 0.2 and 0.7 give 0.5 in either order.
                    const float lower = readParameter(effect, P::lowerFrequency);
                    const float upper = readParameter(effect, P::upperFrequency);
                    const float feedback = readParameter(effect, P::feedback);
                    // Maps the stages to 1..16 voices: 0 gives 1, 0.5 gives int(7.5) + 1 = 8, and
                    // 1 gives 16.
                    shown->setState(levels, int(15.0f * readParameter(effect, P::stages)) + 1,
                                    readParameter(effect, P::lfo), std::abs(upper - lower),
                                    std::abs(2.0f * feedback - 1.0f) * 0.75f + 0.25f);
                }};
    }
    case phaser:
        // Repaints only on the phaser's news, through the base refresh.
        return repainting<GUI_PhaserVisualizer>(effect);
    case degrader:
        return repainting<GUI_DegraderVisualizer>(effect, levels);
    case distortion:
        return repainting<GUI_DistortionVisualizer>(effect, levels);
    case stereoWidener:
        // The one picture that also takes the unit's taps.
        return repainting<GUI_StereoEnhancerVisualizer>(effect, levels, taps);
    case ringMod:
        return repainting<GUI_RingmodVisualizer>(effect, levels);
    case talkbox:
        return repainting<GUI_TalkboxVisualizer>(effect, levels);
    case overdrive:
        return repainting<GUI_QuenDistVisualizer>(effect, levels);
    case noise:
        return repainting<GUI_NoiseVisualizer>(effect, levels);
    case razor:
        return repainting<GUI_RazorVisualizer>(effect, levels);
    case magnetic:
        return repainting<GUI_MagneticVisualizer>(effect, levels);
    case wideMono:
        return repainting<GUI_WideMonoVisualizer>(effect, levels);
    case fuzzer:
        return repainting<GUI_FuzzerVisualizer>(effect, levels);
    case tube:
        return repainting<GUI_TubeVisualizer>(effect, levels);
    case wahWah:
        // Follows the live motion and takes no level pair, unlike the rotary below, which takes
        // both.
        return repainting<GUI_WahWahVisualizer>(effect, motion);
    case rotary:
        return repainting<GUI_RotaryVisualizer>(effect, levels, motion);
    // No picture of this kind: their pages show histograms, the analyser's views or dials alone.
    case gate:
    case compressor:
    case limiter:
    case analogChorus:
    case analogEnsemble1:
    case analogEnsemble2:
    case analogFlanger:
    case analogPhaser2:
    case analogCompressor:
    case tool:
    case puncher:
    case analyzer:
        return {};
    }
    // Reached only by a value outside the enum. With no default label above, a compiler that warns
    // about unhandled enumerators will point out a newly added type.
    return {};
}

// The index of the unit's id in the chain order is also its index in chainLevels, so a unit in
// third place gets chainLevels[2]. The pointer belongs to the place and not to the unit: after the
// chain is reordered it has to be looked up again.
LevelPair* levelsOfUnit(GroupMeters& meters, const FX_CHAIN_PRESET& chain,
                        OSHelpers::FX::FXId unit) {
    const auto& order = chain.properties;
    const std::string_view id = OSHelpers::FX::getSlotId(unit);
    for (int i = 0; i < order.length(); ++i)
        if (order.slotIds[size_t(i)].view() == id)
            return &meters.chainLevels[size_t(i)];
    return nullptr;
}

} // namespace Kivo
