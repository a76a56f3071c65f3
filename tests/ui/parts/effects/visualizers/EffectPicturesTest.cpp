// The effect pictures in their panels: each insert type shows its own picture, every picture
// paints bad values into tiny areas without hanging, the boost's curve is the running boost's
// response, a click on a compressor column switches its band as an edit, the icons glow with the
// echoes and fade, and the turntable stands still while animations are limited.

#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Overdrive.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "dsp/effects/inserts/modulation/Rotary.h"
#include "dsp/effects/inserts/modulation/Wahwah.h"
#include "dsp/effects/inserts/modulation/choruses/Chorus.h"
#include "dsp/effects/inserts/modulation/phasers/AAPhaser.h"
#include "dsp/effects/inserts/modulation/phasers/Phaser.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/WideMono.h"
#include "dsp/effects/reverb/ReverbEngine.h"
#include "dsp/effects/units/delay/Delay.h"
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/particle/Particle.h"
#include "dsp/effects/units/vinyl/Vinylizer.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "engine/effects/FXGroupEffects.h"
#include "model/effects/FxGroupPreset.h"
#include "support/Audio.h"
#include "support/SubBlocks.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/units/DelayPanels.h"
#include "ui/parts/effects/units/GUI_FX_AAReverb.h"
#include "ui/parts/effects/units/UnitPanels.h"
#include "ui/parts/effects/visualizers/AnalogVisualizers.h"
#include "ui/parts/effects/visualizers/FiniteContext.h"
#include "ui/parts/effects/visualizers/GUI_BBoostVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_IconVisualizers.h"
#include "ui/parts/effects/visualizers/GUI_OttVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_ParticleVisualizer.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"
#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/RibbonVisualizers.h"
#include "ui/parts/effects/visualizers/StereoVisualizers.h"
#include "ui/parts/effects/visualizers/TextureVisualizers.h"
#include "ui/parts/effects/visualizers/WaveVisualizers.h"

#include <cmath>
#include <limits>
#include <typeinfo>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;
// Drives the effect pictures at two levels. The plain tests build a picture around an effect they
// own and compare what it shows with that effect's measured output or its core's position. The
// panel tests open a panel on the main group, play through the engine, tick the panel with
// updateDisplay and often paint with paintInto. That order matters: playing brings parameters and
// signal to the effect, the tick passes them to the picture, and several animations advance as
// they are painted.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/// An effect whose every parameter reads as one value.
struct FixedEffect final : IEffect {
    explicit FixedEffect(float v) : value(v) {}
    void setParameter(ParamIndex, float) override {}
    // Ignores the index, and setParameter discards what it is given, so the value under test
    // reaches a picture through whichever parameter it reads.
    float getParameter(ParamIndex) const override { return value; }
    void process(StereoBlock) override {}
    float value;
};

/// Paints the picture into an image; returns how many values that were not finite reached the
/// drawing.
int paintInto(juce::Component& picture, int width, int height, bool enabled) {
    // Bounds and the enabled state are set before painting, so a picture lays itself out for this
    // size first. The image is kept at least one pixel each way because the component itself may
    // be empty.
    picture.setBounds(0, 0, width, height);
    picture.setEnabled(enabled);
    juce::Image image(juce::Image::ARGB, std::max(width, 1), std::max(height, 1), true);
    // The drawing goes through this context on its way to the image, which is how values that are
    // not finite get counted even when they would leave no visible mark.
    FiniteContext context(image);
    juce::Graphics g(context);
    picture.paintEntireComponent(g, false);
    return context.problems;
}

TEST(EffectPictures, EveryPicturePaintsBadValuesIntoTinyAreasAndStops) {
    DELAY_PRESET delay;
    // The names in the presets are not ordinary ones: this one looks like a path that climbs out
    // of its folder, and the pictures have to paint with it all the same.
    delay.mode.assign("../../logo");
    REVERB_PRESET reverb;
    reverb.model.assign("room");
    OTTER_PRESET otter;
    FXUnitTaps taps;
    const juce::Rectangle<int> sizes[] = {{0, 0}, {1, 1}, {1, 40}, {200, 1}, {200, 60}};
    for (const float value : {nan, std::numeric_limits<float>::infinity(), -5.0f, 7.0f, 0.5f}) {
        FixedEffect effect(value);
        LevelPair levels;
        levels.left = value;
        // The two sides get opposite signs, so a level of 7 on the left comes with -7 on the
        // right, and the negative case is met for the positive values too.
        levels.right = -value;
        std::vector<std::unique_ptr<juce::Component>> pictures;
        for (int type = 0; type < numInsertTypes; ++type)
            if (auto made = makeInsertPicture(InsertType(type), &effect, &levels, &taps);
                made.picture != nullptr) {
                // The tick runs before the picture is moved out of made, while the two still
                // belong together. Types for which no picture is made are passed over.
                made.tick();
                pictures.push_back(std::move(made.picture));
            }
        pictures.push_back(std::make_unique<GUI_DelayVisualizer>(&effect, delay, &taps));
        pictures.push_back(std::make_unique<GUI_ReverbVisualizer>(&effect, reverb, &taps));
        pictures.push_back(std::make_unique<GUI_OttVisualizer>(&effect, otter));
        pictures.push_back(std::make_unique<GUI_ParticleVisualizer>(&effect));
        pictures.push_back(std::make_unique<GUI_BBoostVisualizer>(&effect));
        pictures.push_back(std::make_unique<GUI_VinylizerVisualizer>(&effect, &levels));
        pictures.push_back(std::make_unique<GUI_VowelVisualizer>(&effect, nullptr));
        for (auto& picture : pictures) {
            // typeid on a reference to a polymorphic object names its real class, so a failure
            // tells which picture it came from. Binding the reference first keeps the operand free
            // of calls.
            const auto& shownType = *picture;
            SCOPED_TRACE(typeid(shownType).name());
            // Not every entry has to be of this class, so the cast decides which ones are
            // refreshed before they are painted.
            if (auto* shown = dynamic_cast<GUI_FX_Visualization*>(picture.get()))
                shown->refresh();
            for (const auto& size : sizes)
                for (const bool enabled : {true, false})
                    EXPECT_EQ(paintInto(*picture, size.getWidth(), size.getHeight(), enabled), 0)
                        << "at " << value << " into " << size.getWidth() << " x "
                        << size.getHeight();
        }
    }
}

TEST(EffectPictures, TheBoostsCurveIsTheRunningBoostsResponse) {
    // The two rows differ in all four parameters, so a picture that mixed up their order would be
    // unlikely to match both.
    const float settings[][4] = {{0.3f, 0.9f, 0.5f, 0.2f}, {0.7f, 0.1f, 0.8f, 0.95f}};
    for (const auto& values : settings) {
        fx::LMH_Equalizer shown;
        for (int i = 0; i < 4; ++i)
            shown.setParameter(ParamIndex(i), values[i]);
        GUI_BBoostVisualizer picture(&shown);
        picture.setBounds(0, 0, 300, 80);
        // The response is taken over by refresh and not by painting, so decibelsAt can be asked
        // without drawing anything.
        picture.refresh();
        for (const float hz : {80.0f, 700.0f, 6000.0f}) {
            fx::LMH_Equalizer running;
            running.setSampleRate(44100.0f);
            for (int i = 0; i < 4; ++i)
                running.setParameter(ParamIndex(i), values[i]);
            running.reset();
            StereoSignal signal{sine(hz, 1.0, 0.1), sine(hz, 1.0, 0.1)};
            forEachSubBlock(signal, [&](StereoBlock block, int) { running.process(block); });
            // Only the second half of the one-second tone is measured. The start holds the
            // filters' settling, which would disturb the amplitude of the steady tone.
            const auto tail = slice(signal.left, 0.5, 1.0);
            // Dividing by the input amplitude of 0.1 leaves the gain: an output of 0.2 would give
            // a ratio of 2, about 6 dB.
            const double measured = toDecibels(amplitudeAt(tail, hz) / 0.1);
            EXPECT_NEAR(picture.decibelsAt(hz), measured, 1.0) << hz << " Hz";
        }
    }
    // An unchanged boost is not measured again; a changed one is.
    fx::LMH_Equalizer boost;
    GUI_BBoostVisualizer picture(&boost);
    picture.refresh();
    // This has to be a copy taken before the parameter changes, since the second refresh replaces
    // what the picture holds.
    const auto first = picture.getResponse();
    boost.setParameter(fx::BandBoostParam::low, 1.0f);
    picture.refresh();
    EXPECT_NE(picture.getResponse(), first);
}

/// What a private effect of this kind, set as the picture sets its own, makes of the picture's
/// sine after its first paint: three passes to settle, the fourth drawn.
template <class Effect>
std::vector<float>
probed(std::initializer_list<std::pair<typename Effect::Param, float>> settings) {
    // One effect lives through the four passes, so its filters and smoothed values carry over from
    // pass to pass. That is what makes the fourth differ from the first.
    Effect effect;
    for (auto [name, value] : settings)
        effect.setParameter(name, value);
    std::vector<float> out(256);
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<float> left(256), right(256);
        // The phase counts from the start of each pass: 4.5 cycles over 256 samples, shifted by
        // 0.003 of a cycle, so the first sample is about 0.019 and not zero. It must stay equal to
        // the picture's own sine, or the comparison means nothing.
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = float(std::sin(2 * M_PI * (4.5 * double(i) / 256 + 0.003)));
        effect.process({left, right});
        // The effect works in place, so left now holds its output. The input is built anew on the
        // next pass, otherwise the effect would be fed its own result.
        out = left;
    }
    return out;
}

TEST(EffectPictures, TheTubeAndFuzzerDrawTheirProbesOutput) {
    fx::Fuzzer fuzzer;
    fuzzer.setParameter(fx::FuzzerParam::distortion, 0.8f);
    fuzzer.setParameter(fx::FuzzerParam::fuzz, 0.6f);
    fuzzer.setParameter(fx::FuzzerParam::lowCut, 0.4f); // not drawn: the probe runs full range
    GUI_FuzzerVisualizer fuzzed(&fuzzer, nullptr);
    // The probe runs as part of painting, so the picture has to be painted once before its output
    // can be read.
    paintInto(fuzzed, 200, 60, true);
    using F = fx::FuzzerParam;
    // The expected output is fully wet with both cuts wide open, while the shown fuzzer has its
    // low cut at 0.4. The two can agree only if the picture keeps that setting out of its probe.
    const auto fuzzerOut = probed<fx::Fuzzer>({{F::dry, 0},
                                               {F::wet, 1},
                                               {F::lowCut, 0},
                                               {F::highCut, 1},
                                               {F::distortion, 0.8f},
                                               {F::fuzz, 0.6f}});
    const auto drawnFuzz = fuzzed.getProbeOutput();
    // The sizes are asserted first because the loop below indexes both outputs by the length of
    // one.
    ASSERT_EQ(drawnFuzz.size(), fuzzerOut.size());
    for (size_t i = 0; i < fuzzerOut.size(); ++i)
        EXPECT_NEAR(drawnFuzz[i], fuzzerOut[i], 0.01f) << i;

    fx::Tube tube;
    tube.setParameter(fx::TubeParam::drive, 0.9f);
    GUI_TubeVisualizer warmed(&tube, nullptr);
    paintInto(warmed, 200, 60, true);
    using T = fx::TubeParam;
    // Only the drive is copied from the shown tube. The other four settings are those of a probe
    // that lets the whole effect through and none of the dry signal.
    const auto tubeOut = probed<fx::Tube>(
        {{T::dry, 0}, {T::wet, 1}, {T::lowCut, 0}, {T::highCut, 1}, {T::drive, 0.9f}});
    const auto drawnTube = warmed.getProbeOutput();
    for (size_t i = 0; i < tubeOut.size(); ++i)
        EXPECT_NEAR(drawnTube[i], tubeOut[i], 0.01f) << i;
}

TEST(EffectPictures, ThePicturesReadTheParametersThatTheirRulesNumber) {
    // The rules of the pictures number the parameters; the pictures read them by name.
    const std::pair<int, int> pinned[] = {
        {int(fx::FreqShifterParam::depth), 3},
        {int(fx::FreqShifterParam::timbre), 6},
        {int(fx::TalkboxParam::wet), 1},
        {int(fx::TalkboxParam::formant), 5},
        {int(fx::OverdriveParam::drive), 3},
        {int(fx::OverdriveParam::symmetry), 7},
        {int(fx::StereoEnhancerParam::width), 3},
        {int(fx::StereoEnhancerParam::highCut), 6},
        {int(fx::WideMonoParam::width), 3},
        {int(fx::WideMonoParam::highCut), 6},
        {int(fx::TubeParam::lowCut), 3},
        {int(fx::TubeParam::drive), 5},
        {int(WahwahParam::mix), 14},
        {int(RotaryParam::mix), 9},
        {int(libFX::VinylParam::engine), 17},
        {int(libFX::VinylParam::engineSpeed), 18},
        {int(VowelFilterParam::fader), 5},
        {int(VowelFilterParam::brightness), 8},
        {int(fx::ChorusParam::speed), 5},
        {int(fx::ChorusParam::width), 8},
        {int(fx::AAPhaserParam::stages), 4},
        {int(fx::AAPhaserParam::feedback), 8},
        {int(fx::PhaserParam::rate), 3},
        {int(fx::PhaserParam::feedback), 5},
        {int(fx::DistortionParam::tone), 3},
        {int(fx::DistortionParam::output), 5},
        {int(fx::FuzzerParam::lowCut), 3},
        {int(fx::FuzzerParam::fuzz), 6},
        {int(fx::DegraderParam::rate), 3},
        {int(fx::DegraderParam::distortion), 5},
        {int(fx::MagneticParam::stereo), 3},
        {int(fx::MagneticParam::flutterDepth), 10},
        {int(fx::RazorParam::pattern), 3},
        {int(fx::RazorParam::damping), 6},
        {int(fx::NoiseParam::crackle), 3},
        {int(fx::NoiseParam::crackleRate), 8},
        {int(fx::ParticleParam::space), 8},
        {int(fx::ParticleParam::feedback), 9},
        {int(fx::OttParam::lowThreshold), 3},
        {int(fx::OttParam::highRatio), 8},
        {int(fx::DelayParam::modulation), 10},
        {int(fx::ReverbParam::modulation), 5},
        {int(fx::BandBoostParam::high), 3},
    };
    // The row number counts from zero, so "row 0" is the depth of the frequency shifter. When a
    // row fails, the number in the picture's rules has to move together with the enumerator.
    for (size_t i = 0; i < std::size(pinned); ++i)
        EXPECT_EQ(pinned[i].first, pinned[i].second) << "row " << i;
}

using EffectPanelPictures = PanelTest;

// A page without a picture gives a null pointer, and the cast of a null pointer is null again, so
// a missing picture and one of the wrong class both answer false. As a template it yields one
// plain function per class, which the catalogue below can store.
template <class Picture>
bool showsA(GUI_FX_MultiEffect& panel) {
    return dynamic_cast<Picture*>(panel.findOnPage("vis")) != nullptr;
}

TEST_F(EffectPanelPictures, EachInsertTypeShowsItsOwnPicture) {
    using enum InsertType;
    // Chorus, flanger, ensemble and analogue phaser share one picture class. The other types each
    // have a class of their own, so a mix-up among those four would not show here.
    const std::pair<InsertType, bool (*)(GUI_FX_MultiEffect&)> catalogue[] = {
        {chorus, showsA<GUI_DelayBasedVisualizer>},
        {flanger, showsA<GUI_DelayBasedVisualizer>},
        {ensemble, showsA<GUI_DelayBasedVisualizer>},
        {analogPhaser, showsA<GUI_DelayBasedVisualizer>},
        {phaser, showsA<GUI_PhaserVisualizer>},
        {degrader, showsA<GUI_DegraderVisualizer>},
        {distortion, showsA<GUI_DistortionVisualizer>},
        {stereoWidener, showsA<GUI_StereoEnhancerVisualizer>},
        {ringMod, showsA<GUI_RingmodVisualizer>},
        {talkbox, showsA<GUI_TalkboxVisualizer>},
        {overdrive, showsA<GUI_QuenDistVisualizer>},
        {noise, showsA<GUI_NoiseVisualizer>},
        {razor, showsA<GUI_RazorVisualizer>},
        {magnetic, showsA<GUI_MagneticVisualizer>},
        {wideMono, showsA<GUI_WideMonoVisualizer>},
        {fuzzer, showsA<GUI_FuzzerVisualizer>},
        {tube, showsA<GUI_TubeVisualizer>},
        {wahWah, showsA<GUI_WahWahVisualizer>},
        {rotary, showsA<GUI_RotaryVisualizer>},
    };
    for (const auto& [type, check] : catalogue) {
        auto& panel = showInsert(mainFxGroup, 0, type);
        EXPECT_TRUE(check(panel)) << infoOf(type).name;
        // Its page gives it a place of its own, inside the panel.
        const auto* picture = panel.findOnPage("vis");
        // An assertion and not an expectation, because the next line dereferences the picture.
        ASSERT_NE(picture, nullptr) << infoOf(type).name;
        // The picture may sit inside nested components, so its bounds are converted to the panel's
        // coordinates before they are compared with the panel's area.
        const auto place = panel.getLocalArea(picture, picture->getLocalBounds());
        EXPECT_GE(place.getWidth(), 16) << infoOf(type).name;
        EXPECT_GE(place.getHeight(), 40) << infoOf(type).name;
        EXPECT_TRUE(panel.getLocalBounds().contains(place)) << infoOf(type).name;
        // One tick with each type in place makes sure that the panel can update the picture it has
        // just swapped in.
        panel.updateDisplay();
    }
}

TEST_F(EffectPanelPictures, TheChorusWaveSwaysAtTheEffectsRate) {
    auto& panel = showInsert(mainFxGroup, 0, InsertType::chorus);
    auto* wave = dynamic_cast<GUI_DelayBasedVisualizer*>(panel.findOnPage("vis"));
    ASSERT_NE(wave, nullptr);
    const auto phaseAfterTicks = [&](float speed) {
        // The record holds the speed in steps of 1/127: 0.1 is stored as 13 and 0.9 as 114, so the
        // effect sees about 0.102 and 0.898. The tolerances below leave room for this rounding.
        chain(mainFxGroup).inserts[0].chorus.speed = int8_t(std::lround(127 * speed));
        engine().update();
        play(0.02, 0.02); // the group takes its parameters up as it plays
        const float before = wave->getPhase();
        panel.updateDisplay();
        paintInto(*wave, 150, 60, true);
        // The phase wraps at 1, so a step across the end would come out negative. From 0.998 to
        // 0.007 the difference is -0.991; adding 1 and taking the remainder gives the true step of
        // 0.009.
        return std::fmod(wave->getPhase() - before + 1.0f, 1.0f);
    };
    const float slow = phaseAfterTicks(0.1f), fast = phaseAfterTicks(0.9f);
    // One tick and one paint move the wave by about a hundredth of the speed, so the two cases
    // differ ninefold, and a step that ignored the speed would fail at least one of them.
    EXPECT_NEAR(slow, 0.001f, 0.0005f);
    EXPECT_NEAR(fast, 0.009f, 0.0005f);
    EXPECT_EQ(wave->getVoices(), 2);
}

TEST_F(EffectPanelPictures, TheWahAndTheRotaryOfASlotFollowItsCoreWhileANotePlays) {
    // Each reads its positions from the slot's own member through the group's meters.
    using Reading = std::pair<float, float> (*)(juce::Component*);
    // The lambdas capture nothing, so they convert to the plain function pointer. Each returns -1
    // for a picture of another class, a value the check on the first reading rejects.
    const std::pair<InsertType, Reading> types[] = {
        {InsertType::wahWah,
         [](juce::Component* shown) {
             auto* bars = dynamic_cast<GUI_WahWahVisualizer*>(shown);
             return bars != nullptr ? bars->getSweep() : std::pair{-1.0f, -1.0f};
         }},
        {InsertType::rotary,
         [](juce::Component* shown) {
             auto* rotors = dynamic_cast<GUI_RotaryVisualizer*>(shown);
             return rotors != nullptr ? rotors->getTurns() : std::pair{-1.0f, -1.0f};
         }},
    };
    for (const auto& [type, read] : types) {
        SCOPED_TRACE(infoOf(type).name);
        auto& panel = showInsert(mainFxGroup, 0, type);
        auto* picture = panel.findOnPage("vis");
        std::vector<std::pair<float, float>> seen;
        for (int tick = 0; tick < 4; ++tick) {
            play(0.1, 0.1);
            panel.updateDisplay();
            // A reading is taken after each stretch of playing and each tick. The first and last
            // are compared, so 0.3 s of playing lies between them.
            seen.push_back(read(picture));
        }
        // Only the first value is checked against zero, because a wrong picture would return -1
        // for both.
        EXPECT_GE(seen.front().first, 0.0f);
        EXPECT_NE(seen.front(), seen.back()) << "the picture moves as the core plays";
    }
}

TEST_F(EffectPanelPictures, AClickOnAColumnSwitchesItsBandAsAnEdit) {
    auto& panel = show<GUI_FX_Otter>(FXId::otter, mainFxGroup);
    auto& picture = panel.visualizer;
    auto& record = chain(mainFxGroup).otter;
    std::vector<const void*> edits;
    // The callback holds a reference to the local list, so it is taken off again at the end of the
    // test. Left in place, a later edit would write to a list that no longer exists.
    context.getDirectMemory().onUserEdit = [&](const void* field) { edits.push_back(field); };
    picture.setBounds(0, 0, 300, 60);
    const auto clickAt = [&](float share) {
        // The picture is 300 wide with three columns of about 100, so a share of 0.5 clicks at x =
        // 150, in the middle band, and 0.335 at x = 100.5, right at the border of the first two.
        const auto at = juce::Point<float>(share * 300.0f, 30.0f);
        picture.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                           {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &picture, &picture,
                                           juce::Time(), at, juce::Time(), 1, false));
        // An edit is committed only after a delay, so messages are pumped for three times that
        // long. The short play afterwards lets the group take the new value, without which the
        // engine would still answer with the old one.
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
        play(0.02, 0.02);
    };
    auto* otter = engine().getFxGroupForDisplay(mainFxGroup).effect<fx::OttCompressor>(FXId::otter);
    ASSERT_NE(otter, nullptr);
    clickAt(0.5f);
    EXPECT_EQ(record.midOn, 0);
    EXPECT_EQ(record.lowOn, 1);
    // Comparing the whole list proves two things at once: the edit was reported for this field,
    // and nothing else was reported with it.
    EXPECT_EQ(edits, std::vector<const void*>{&record.midOn});
    EXPECT_LT(otter->getParameter(fx::OttParam::midOn), 0.5f) << "the engine hears it";
    EXPECT_FALSE(picture.isBandOn(1));
    clickAt(0.335f); // between two columns: nothing
    // The count stays at one, so the click between the columns has reported no edit for either
    // neighbour.
    EXPECT_EQ(edits.size(), 1u);
    clickAt(0.5f);
    EXPECT_EQ(record.midOn, 1);
    EXPECT_GT(otter->getParameter(fx::OttParam::midOn), 0.5f);
    // An undo or a load that changes the field shows in the switch.
    record.highOn = 0;
    // Writing the field directly tells no control about it, so the refresh by the field's address
    // is what carries the change to the switch.
    context.getDirectMemory().refresh(&record.highOn);
    EXPECT_FALSE(picture.getSwitch(2).getToggleState());
    context.getDirectMemory().onUserEdit = nullptr;
}

TEST_F(EffectPanelPictures, AColumnThatIsOffGreysAndUndoAndRedoSwitchItBack) {
    auto& panel = show<GUI_FX_Otter>(FXId::otter, mainFxGroup);
    auto& picture = panel.visualizer;
    auto& record = chain(mainFxGroup).otter;
    auto& memory = context.getDirectMemory();
    // As the editor shows what an undo or a redo brought back.
    const auto restore = [&](bool back) {
        back ? engine().undo() : engine().redo();
        // Undo and redo may change any part of the record, so its whole range is refreshed and not
        // just the one switch.
        memory.refreshRange(&record, sizeof record);
    };
    constexpr int w = 300, h = 60;
    // The brightest pixel of each column, painted.
    const auto brightness = [&] {
        picture.setBounds(0, 0, w, h);
        juce::Image image(juce::Image::ARGB, w, h, true);
        juce::Graphics g(image);
        picture.paintEntireComponent(g, false);
        // The braces set the three maxima to zero, which the comparisons below rely on.
        std::array<float, 3> most{};
        for (int y = 0; y < h; ++y)
            for (int x = 4; x < w - 4; ++x)
                if (x % (w / 3) > 4 && x % (w / 3) < w / 3 - 4) {
                    // Five pixels at either side of a column are left out, so x runs from 5 to 95
                    // within each hundred and a frame or a neighbour's edge cannot count. The
                    // limit of 2 would catch the leftover pixels of a width that three does not
                    // divide.
                    auto& column = most[size_t(std::min(x / (w / 3), 2))];
                    column = std::max(column, image.getPixelAt(x, y).getBrightness());
                }
        return most;
    };
    const auto lit = brightness();
    // One step is pushed before the switch and another after it. Undo then returns to the state
    // with the band on, and redo to the one with it off.
    engine().pushUndoStep(false);
    picture.toggleBand(2);
    pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    EXPECT_EQ(record.highOn, 0);
    const auto greyed = brightness();
    // Measured against the same column while it was lit, so the check does not depend on the
    // colours of the skin, only on how far they fall.
    EXPECT_LT(greyed[2], 0.6f * lit[2]) << "the column that is off greys";
    EXPECT_NEAR(greyed[0], lit[0], 0.02f) << "the others stay lit";
    engine().pushUndoStep(false);
    restore(true);
    EXPECT_EQ(record.highOn, 1);
    EXPECT_TRUE(picture.getSwitch(2).getToggleState());
    EXPECT_NEAR(brightness()[2], lit[2], 0.02f);
    restore(false);
    EXPECT_EQ(record.highOn, 0);
    EXPECT_FALSE(picture.getSwitch(2).getToggleState());
    auto* otter = engine().getFxGroupForDisplay(mainFxGroup).effect<fx::OttCompressor>(FXId::otter);
    ASSERT_NE(otter, nullptr);
    // The group takes its parameters as it plays, so without this the effect could still hold the
    // value from before the redo.
    play(0.02, 0.02);
    EXPECT_LT(otter->getParameter(fx::OttParam::highOn), 0.5f) << "the engine hears the redo";
}

TEST_F(EffectPanelPictures, TheDelayIconGlowsWithTheEchoesAndFades) {
    auto& panel = show<GUI_FX_Delay>(FXId::delay, mainFxGroup);
    auto& icon = panel.visualizer;
    icon.setBounds(0, 0, 100, 60);
    auto* taps = engine().getFxGroupForDisplay(mainFxGroup).meters.tapsOf(FXId::delay);
    ASSERT_NE(taps, nullptr);
    // This first tick has to come before the note: it switches the tap on, and a tap that is off
    // would have nothing to show for what is played.
    panel.updateDisplay();
    EXPECT_EQ(taps->mode, FXUnitTaps::Mode::outputOnly) << "the panel's tick asks for the echoes";
    play(0.3, 0.2);
    panel.updateDisplay();
    const float lit = icon.getActivity();
    EXPECT_GT(lit, 0.5f);
    for (int i = 0; i < 69; ++i)
        paintInto(icon, 100, 60, true);
    // A factor of 0.248 after 69 paints is a fall of about 2 % per paint, since 0.98 to the power
    // of 69 is about 0.248. Nothing is played or ticked in between, so the fall comes from
    // painting alone.
    EXPECT_NEAR(icon.getActivity(), lit * 0.248f, 0.01f);
    // The limited update does not let the glow fade out. It drops it to exactly zero and switches
    // the tap off in the same step.
    panel.updateDisplayLimited();
    EXPECT_EQ(icon.getActivity(), 0.0f);
    EXPECT_EQ(taps->mode, FXUnitTaps::Mode::off) << "a resting icon needs no tap";
}

TEST_F(EffectPanelPictures, TheReverbIconGlowsWithItsTailAndComesToRestInSilence) {
    auto& panel = show<GUI_FX_AAReverb>(FXId::reverb, mainFxGroup);
    auto& icon = panel.visualizer;
    panel.updateDisplay();
    // Paints take what the tap held since the last one and let the glow fall; they do not play.
    const auto glowAfter = [&](double seconds) {
        // The first paint empties the tap of earlier sound and the next 300 let that glow fall.
        // The paint after the silence therefore shows just what came through in those seconds.
        paintInto(icon, 100, 60, true);
        for (int i = 0; i < 300; ++i)
            paintInto(icon, 100, 60, true);
        play(seconds, 0.0);
        paintInto(icon, 100, 60, true);
        return icon.getActivity();
    };
    // A short note, and what follows it from 1.95 s to 2.25 s after its end: the reverb's tail.
    const auto tailGlow = [&] {
        play(2.0, 0.05);
        return glowAfter(0.3);
    };
    const float wet = tailGlow();
    // The ten seconds let the tail run out before the short second reading is taken. Had the glow
    // gone fully dark, rest would stay at 0 and miss the expected floor of about 0.032.
    const float rest = glowAfter(10.0) > 0.0f ? glowAfter(0.1) : 0.0f;
    chain(mainFxGroup).reverb.mix = 0;
    engine().update();
    // What the reverb still holds from the wet run must end first, or it could pass for a tail of
    // the dry one.
    play(10.0, 0.0);
    const float dry = tailGlow();
    EXPECT_GT(wet, 0.15f) << "the tail lights the icon";
    EXPECT_LT(dry, 0.05f) << "without the reverb the note has long ended";
    // The square root of 0.001 is about 0.0316, so the accepted range is roughly 0.030 to 0.034.
    // An icon that went completely dark would fail as well as one that kept glowing.
    EXPECT_NEAR(rest, std::sqrt(0.001f), 0.002f) << "silence leaves the least glow";
}

TEST_F(EffectPanelPictures, TheDelayAndReverbIconsAreNotDrawnAgainWhileTheirGlowStands) {
    // Ticks of the panel, each followed by the paint that a repaint asks for; the whole fall of a
    // glow to its floor takes fewer.
    constexpr int ticksToStand = 600, ticksWatched = 60;
    const auto watch = [&](auto& panel, const char* name) {
        SCOPED_TRACE(name);
        auto& icon = panel.visualizer;
        const auto tick = [&] {
            // Requests from earlier ticks are cleared, so what is found below was asked for by
            // this tick.
            skin.window.repaints.clear();
            panel.updateDisplay();
            // Repaints are recorded in the window's coordinates, so the icon's area is converted
            // to them. Requests for other parts of the panel then do not count.
            const auto area = skin.window.getLocalArea(&icon, icon.getLocalBounds());
            const bool asked = std::ranges::any_of(
                skin.window.repaints, [&](const auto& asked) { return asked.intersects(area); });
            // The paint follows only when it was asked for, because painting is what moves the
            // glow. Painting every time would hide an icon that stops asking before its glow has
            // settled.
            if (asked)
                paintInto(icon, 100, 60, true);
            return asked;
        };
        play(0.3, 0.2);
        EXPECT_TRUE(tick()) << "a note lights the icon";
        // Ten seconds without a note let the echoes and the tail die away, so the ticks that
        // follow meet silence.
        play(10.0, 0.0);
        for (int i = 0; i < ticksToStand; ++i)
            tick();
        int drawnAgain = 0;
        // The result of each tick is counted over a whole stretch, so even a single stray repaint
        // while the glow stands makes the test fail.
        for (int i = 0; i < ticksWatched; ++i)
            drawnAgain += tick() ? 1 : 0;
        EXPECT_EQ(drawnAgain, 0) << "its glow stands in silence: glow " << icon.getActivity();
        play(0.3, 0.2);
        EXPECT_TRUE(tick()) << "the next note lights it again";
    };
    // The two panels have different classes, which is why watch takes its panel as auto. Each
    // panel is shown just before it is watched.
    watch(show<GUI_FX_Delay>(FXId::delay, mainFxGroup), "delay");
    watch(show<GUI_FX_AAReverb>(FXId::reverb, mainFxGroup), "reverb");
}

TEST_F(EffectPanelPictures, ParticlesSparkWhileTheUnitPlaysAndGoOutInSilence) {
    auto& panel = show<GUI_FX_Particle>(FXId::particle, mainFxGroup);
    auto& sparks = panel.visualizer;
    int most = 0;
    for (int tick = 0; tick < 60; ++tick) {
        play(0.05, 0.05);
        panel.updateDisplay();
        paintInto(sparks, 200, 80, true);
        // Sparks come and go, so the highest count over the run is kept. It shows both that some
        // appeared and that the limit held.
        most = std::max(most, sparks.getNumSparks());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, GUI_ParticleVisualizer::maxSparks);
    // Silence: no new sparks, and every life runs out within 7 units of 60 paints.
    play(8.0, 0.0);
    // 7 * 60 is 420 paints, and one more covers a spark whose life ends exactly on the last of
    // them.
    for (int tick = 0; tick < 7 * 60 + 1; ++tick) {
        play(0.001, 0.0);
        paintInto(sparks, 200, 80, true);
    }
    EXPECT_EQ(sparks.getNumSparks(), 0);
}

TEST_F(EffectPanelPictures, TheRecordTurnsOnlyWhileAnimationsRun) {
    auto& panel = show<GUI_FX_Vinylizer>(FXId::vinylizer, mainFxGroup);
    auto& record = panel.visualizer;
    record.setBounds(0, 0, 80, 80);
    panel.updateDisplay();
    paintInto(record, 80, 80, true);
    // The record stores the speed from 0 to 127, so a stored 64 would be about 0.504 here.
    const float speed = float(chain(mainFxGroup).vinylizer.engineSpeed) / 127.0f;
    // The record starts at angle zero and has been painted once since the tick, so its rotation
    // equals a single step.
    EXPECT_FLOAT_EQ(record.getRotation(), visuals::vinylStep(speed));
    panel.updateDisplayLimited();
    paintInto(record, 80, 80, true);
    // Limited updates return the record to its starting angle as well as stopping it, so even the
    // step gained above is gone after the paint.
    EXPECT_EQ(record.getRotation(), 0.0f);
}

TEST(EffectPictures, TheRotorsTurnAsTheCoreTurnsThem) {
    fx::AAAnalogFXWrapper<VFX_Rotary> rotary;
    rotary.setSampleRate(44100.0f);
    if (rotary.needsActivation())
        rotary.activate();
    // The picture is given taps that look into this wrapper's core, so the readings below follow
    // the audio without a panel, an engine or a paint.
    GUI_RotaryVisualizer rotors(&rotary, nullptr, motionTapsOf(&rotary, InsertType::rotary));
    const auto turnsAfter = [&](double seconds) {
        auto left = test::sine(220.0, seconds, 0.5), right = left;
        // The signal goes through in place in blocks of 64, with a separate buffer for each side.
        // A remainder shorter than a block is not played: 200 samples would give three blocks and
        // leave 8.
        for (size_t at = 0; at + 64 <= left.size(); at += 64)
            rotary.process({std::span(left).subspan(at, 64), std::span(right).subspan(at, 64)});
        return rotors.getTurns();
    };
    const auto first = turnsAfter(0.3);
    const auto second = turnsAfter(0.3);
    EXPECT_NE(first, second) << "the rotors move while the rotary plays";
    const auto [drum, horn] = second;
    const float turns = rotary.core.getDrumPosition();
    // The drum's position counts whole turns and the picture shows the fraction, so 3.25 turns
    // read as 0.25. The horn is compared differently: it is limited to the range 0 to 16 and keeps
    // its whole part.
    EXPECT_FLOAT_EQ(drum, turns - std::trunc(turns));
    EXPECT_FLOAT_EQ(horn, std::clamp(rotary.core.getHornPosition(), 0.0f, 16.0f));
    EXPECT_GE(drum, 0.0f);
    EXPECT_LT(drum, 1.0f);
}

TEST(EffectPictures, TheWahsBarsStandWhereItsCoreSweeps) {
    fx::AAAnalogFXWrapper<VFX_Wahwah> wah;
    wah.setSampleRate(44100.0f);
    GUI_WahWahVisualizer bars(&wah, motionTapsOf(&wah, InsertType::wahWah));
    // The three calls share one wah, so each starts from where the last left the core. Half a
    // second of signal gives the sweep time to reach its new place before it is read.
    const auto sweepAfter = [&](float mode, float position, double amplitude) {
        wah.setParameter(WahwahParam::mode, mode);
        wah.setParameter(WahwahParam::position, position);
        auto left = test::sine(220.0, 0.5, amplitude), right = left;
        for (size_t at = 0; at + 64 <= left.size(); at += 64)
            wah.process({std::span(left).subspan(at, 64), std::span(right).subspan(at, 64)});
        return bars.getSweep();
    };
    // The envelope opens the wah as loud as it plays; by hand it stands at the square of its
    // position.
    const auto [restLeft, restRight] = sweepAfter(0.0f, 0.0f, 0.0);
    EXPECT_NEAR(restLeft, 0.0f, 1e-4f);
    EXPECT_NEAR(restRight, 0.0f, 1e-4f);
    // Mode and position are the same as before and only the amplitude differs, so the opening can
    // come from nothing but the loudness.
    const auto [loudLeft, loudRight] = sweepAfter(0.0f, 0.0f, 0.8);
    EXPECT_GT(loudLeft, 0.9f);
    EXPECT_GT(loudRight, 0.9f);
    const auto [handLeft, handRight] = sweepAfter(0.5f, 0.8f, 0.5);
    // In the mode set by hand the position 0.8 gives 0.8 * 0.8 = 0.64 on both sides. A linear
    // reading would stand at 0.8 and fail.
    EXPECT_NEAR(handLeft, 0.64f, 0.01f);
    EXPECT_NEAR(handRight, 0.64f, 0.01f);
}

} // namespace
} // namespace Kivo::test
