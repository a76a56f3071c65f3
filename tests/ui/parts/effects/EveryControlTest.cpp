// Every control of every effect panel, of each unit and each insert type's page, is bound to the
// sound: moved as a drag or a click moves it, it changes its unit's record, the change survives a
// saved and restored state, and a render of a held chord through the main effects differs.

#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/effects/FXGroupEffects.h"
#include "framework/caches/NameCaches.h"
#include "samples/bank/ImpulseFile.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/support/UnheardControls.h"

#include <cstring>
#include <functional>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

/// The few controls that a held chord through the main effects cannot let be heard: what they
/// change sounds only under a condition that this render does not meet.
constexpr UnheardControl unheard[] = {
    {"follower", "*", "the follower feeds the modulation system; its own output is not audio"},
    // These draw random numbers of their own, or keep their state over a reset, so that two
    // renders of one setting differ by more than an edit does. The engine's tests measure their
    // parameters from a new unit.
    {"vinylizer", "*", "its surface noises are random"},
    {"particle", "*", "its grains are random"},
    {"magnetic", "*", "its drop-outs and flutter are random"},
    {"talkbox", "*", "it keeps its state over a reset"},
    {"reverb", "*", "its modulation is random"},
    {"ringmod", "*", "it keeps its state over a reset"},
    {"aphaser", "*", "it keeps its state over a reset"},
    {"noise", "*", "its crackles are random"},
    // Moved to its far end, the phase of the right side has turned a whole cycle and sounds as at
    // the start; the engine's tests measure the width that it gives between the ends.
    {"aensemble1", "LfoLRPhase", "its two ends are one phase"},
    {"aphaser2", "LfoLRPhase", "its two ends are one phase"},
    {"vowel", "Vowel2", "the fader stands at the first vowel, which alone sounds"},
    {"vowel", "Vowel3", "the fader stands at the first vowel, which alone sounds"},
    {"vowel", "Vowel4", "the fader stands at the first vowel, which alone sounds"},
    {"vowel", "Vowel5", "the fader stands at the first vowel, which alone sounds"},
    {"widemono", "Inbal", "the chord is the same on both sides, so there is nothing to balance"},
    {"wahwah", "Pedal", "the pedal's position counts only in the PEDAL mode"},
    {"glitch", "Gridx", "the grid only guides the pencil; the pattern is what sounds"},
    {"glitch", "Gridy", "the grid only guides the pencil; the pattern is what sounds"},
};

/// What a unit needs besides its defaults for each of its controls to change the chord: a band
/// with gain, a closed filter, patterns whose steps differ, a held impulse.
void prepare(FX_CHAIN_PRESET& chain, FXId unit) {
    switch (unit) {
    case FXId::filter:
        chain.filter.cutoff = 60;
        chain.filter.resonance = 40;
        break;
    case FXId::eq1:
    case FXId::eq2:
    case FXId::eq3:
    case FXId::eq4: {
        auto& band = chain.eq[size_t(OSHelpers::FX::getEqBandIndex(unit))];
        band.frequency = 800;
        band.gain = 120;
        break;
    }
    case FXId::tranceGate:
        // The sides play other steps, and the steps after the eighth differ from the first.
        chain.tranceGate.stepBits[TG_PRESET::right].fill(0b1010'1010);
        chain.tranceGate.stepBits[TG_PRESET::left][1] = 0xFF;
        chain.tranceGate.speed = 1; // 1/32, so that the render passes the ninth step
        break;
    case FXId::glitch:
        // Both sides heard, a short shifted length, and patterns that differ from one another.
        chain.glitch.dry = chain.glitch.wet = 64;
        chain.glitch.length = 0; // 1/8, so that the wet side sounds within the render
        chain.glitch.shift = 30;
        for (size_t k = 0; k < chain.glitch.patterns.size(); ++k) {
            auto& pattern = chain.glitch.patterns[k];
            const float y = float(k + 1) / float(chain.glitch.patterns.size() + 1);
            pattern.numPoints = 2;
            pattern.points[0] = {.x = 0.0f, .y = y};
            pattern.points[1] = {.x = 0.5f, .y = 1.0f - y};
        }
        break;
    case FXId::delay:
        chain.delay.time = 3;       // a short note, so that the render hears several echoes
        chain.delay.modulation = 0; // its wobble runs on over a reset
        break;
    case FXId::bucketDelay:
        chain.bucketDelay.time = 3; // as the delay, several echoes within the render
        break;
    case FXId::impulse:
        chain.impulse.dry = 0;
        chain.impulse.wet = 127;
        break;
    case FXId::boost:
        chain.boost.low = 120;
        break;
    case FXId::otter:
        chain.otter.lowThreshold = chain.otter.midThreshold = chain.otter.highThreshold = 20;
        break;
    default:
        break;
    }
}

/// The same for an insert type: a band split to move, a level that reaches the limiter and the
/// compressor, LFOs fast enough to show their phase within the render.
void prepare(FX_CHAIN_PRESET& chain, InsertType type) {
    auto& insert = chain.inserts[0];
    switch (type) {
    case InsertType::limiter:
        insert.limiter.gain = 120;
        insert.limiter.threshold = 20;
        break;
    case InsertType::analogCompressor:
        insert.analogCompressor.gainIn = 100;
        break;
    case InsertType::analogEnsemble1:
        insert.analogEnsemble1.lfoSlow = insert.analogEnsemble1.lfoFast = 127;
        insert.analogEnsemble1.depthSlow = insert.analogEnsemble1.depthFast = 127;
        break;
    case InsertType::analogPhaser2:
        insert.analogPhaser2.lfoRate = 127;
        break;
    default:
        break;
    }
}

/// The smallest change of a band's level that counts as heard, in decibels.
constexpr double audible = 0.5;

/// The controls a user edits: dials, sliders and selectors, switches and menus, in the order of
/// the panel's children.
void collect(juce::Component& parent, std::vector<juce::Component*>& found) {
    for (auto* child : parent.getChildren()) {
        if (!child->isVisible())
            continue;
        const bool editable = dynamic_cast<juce::Slider*>(child) != nullptr ||
                              dynamic_cast<juce::ComboBox*>(child) != nullptr ||
                              (dynamic_cast<juce::Button*>(child) != nullptr &&
                               static_cast<juce::Button*>(child)->getClickingTogglesState());
        // Choosing the pattern that is chosen already changes nothing.
        const auto* button = dynamic_cast<juce::Button*>(child);
        const bool chosen =
            button != nullptr && button->getRadioGroupId() != 0 && button->getToggleState();
        if (editable && !chosen)
            found.push_back(child);
        else
            collect(*child, found);
    }
}

/// How long the chord is held, and how long its tail is heard, in seconds.
constexpr double heldSeconds = 0.35, tailSeconds = 0.25;
/// The stretch of time over which a band's level is measured, in seconds.
constexpr double stretchSeconds = 0.05;

struct EveryControl : PanelTest {
    EveryControl() { restored->prepareToPlay(defaultRate, engineBlockSize); }
    ~EveryControl() override { ImpulseNameCache::getInstance()->clear(); }

    /// A chord held for a moment and its tail, both sides, from a reset engine.
    StereoSignal render() {
        restart();
        juce::MidiBuffer on;
        for (const int note : {48, 55, 60, 64})
            on.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
        auto sound = playStereo(*processor, heldSeconds, on);
        juce::MidiBuffer off;
        for (const int note : {48, 55, 60, 64})
            off.addEvent(juce::MidiMessage::noteOff(1, note), 0);
        const auto tail = playStereo(*processor, tailSeconds, off);
        sound.left.insert(sound.left.end(), tail.left.begin(), tail.left.end());
        sound.right.insert(sound.right.end(), tail.right.begin(), tail.right.end());
        return sound;
    }

    /// What a listener tells apart: the level of each octave band in each twentieth of a second,
    /// of the left and the right side and of their difference, in decibels; bands far below the
    /// loudest count as silent.
    static std::vector<double> portrait(const StereoSignal& sound) {
        constexpr double range = 50.0; // dB below the loudest band
        Signal side(sound.left.size());
        for (size_t i = 0; i < side.size(); ++i)
            side[i] = sound.left[i] - sound.right[i];
        double loudest = -300.0;
        std::vector<double> levels;
        const Signal* channels[] = {&sound.left, &sound.right, &side};
        for (const auto* channel : channels)
            for (double from = 0.0; from < heldSeconds + tailSeconds; from += stretchSeconds) {
                const Spectrum spectrum(slice(*channel, from, from + stretchSeconds));
                for (double low = 31.25; low < 16000.0; low *= 2.0) {
                    levels.push_back(10.0 * std::log10(spectrum.energy(low, 2.0 * low) + 1e-30));
                    loudest = std::max(loudest, levels.back());
                }
            }
        for (auto& level : levels)
            level = std::max(level, loudest - range);
        return levels;
    }

    static double difference(const StereoSignal& a, const StereoSignal& b) {
        const auto first = portrait(a), second = portrait(b);
        double largest = 0.0;
        for (size_t i = 0; i < first.size(); ++i)
            largest = std::max(largest, std::abs(first[i] - second[i]));
        return largest;
    }

    /// Moves the control to the far end of its range, the other item or the other state, as the
    /// mouse does, and waits for the commit.
    void edit(juce::Component& control) {
        if (auto* slider = dynamic_cast<juce::Slider*>(&control)) {
            const double value = slider->getValue();
            const double far = value - slider->getMinimum() > slider->getMaximum() - value
                                   ? slider->getMinimum()
                                   : slider->getMaximum();
            slider->setValue(far, juce::sendNotificationSync);
        } else if (auto* menu = dynamic_cast<juce::ComboBox*>(&control)) {
            const int count = menu->getNumItems();
            const int index = menu->getSelectedItemIndex();
            menu->setSelectedItemIndex(index <= count / 2 ? count - 1 : 0,
                                       juce::sendNotificationSync);
        } else if (auto* button = dynamic_cast<juce::Button*>(&control)) {
            button->triggerClick();
        }
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    }

    std::vector<uint8_t> storedChain() {
        const auto& stored = chain(mainFxGroup);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&stored);
        return {bytes, bytes + sizeof(stored)};
    }

    /// The main effects' record as a restored state holds it.
    std::vector<uint8_t> restoredChain() {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        restored->setStateInformation(state.getData(), int(state.getSize()));
        const auto& stored = restored->getEngine().image().mainGroup().chain;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&stored);
        return {bytes, bytes + sizeof(stored)};
    }

    /// Every control of the panel that shows: stored, kept by the state and, unless the table of
    /// exceptions names it, heard. Each is put back before the next is moved.
    void expectEveryControlBound(const juce::String& panelName, juce::Component& controls,
                                 bool withUnitSwitch) {
        std::vector<juce::Component*> found;
        if (withUnitSwitch)
            found.push_back(&frame->getUnitSwitch());
        collect(controls, found);
        ASSERT_GT(found.size(), size_t(1)) << panelName;
        render(); // the first sound of a unit just put in place settles its smoothed controls
        const auto base = render();
        ASSERT_GT(peak(base.left), 1e-3) << panelName << " plays nothing";
        // Units that draw random numbers of their own (noise, grains, drift) differ a little from
        // render to render; what counts as heard is well beyond that.
        const double atRest = std::max(difference(base, render()), difference(base, render()));
        const double heard = std::max(audible, 2.0 * atRest);

        for (auto* control : found) {
            const auto name = control->getName();
            const auto before = storedChain();
            edit(*control);
            const auto after = storedChain();
            EXPECT_NE(before, after) << panelName << " " << name << " stores nothing";
            const auto kept = restoredChain();
            for (size_t i = 0; i < after.size(); ++i)
                if (after[i] != before[i]) {
                    EXPECT_EQ(kept[i], after[i])
                        << panelName << " " << name << " is not kept at byte " << i;
                    break;
                }
            // What its panel greys does not apply to the sound as it stands (a wah's speed out of
            // the LFO mode, the shimmer's controls while it is off).
            if (control->isEnabled() && !isUnheard(unheard, panelName, name)) {
                const double change = difference(base, render());
                EXPECT_GT(change, heard) << panelName << " " << name << " is not heard: " << change
                                         << " dB against " << atRest << " dB at rest";
            }
            // Back as it was, from the record, as an undo does.
            std::memcpy(&chain(mainFxGroup), before.data(), before.size());
            context.binder.refreshAll();
            engine().update();
            pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
        }
    }

    /// Two impulses in the library's folder, a short bright one and a long dark one, the first of
    /// them chosen.
    void provideImpulses() {
        const auto folder = Paths::folder(Paths::InLibrary::impulses);
        folder.createDirectory();
        for (const auto& [name, length, fall] :
             {std::tuple{"Bright", 2000, 0.999}, std::tuple{"Dark", 20000, 0.9998}}) {
            ImpulseSamples samples;
            double level = 16000.0;
            for (int i = 0; i < length; ++i, level *= fall)
                samples.left.push_back(int16_t(i % 7 == 0 ? level : -0.3 * level));
            samples.right = samples.left;
            ASSERT_TRUE(writeFileSafely(folder.getChildFile(juce::String(name) + impulseExtension),
                                        encodeImpulse(samples, name)));
        }
        auto cache = ImpulseNameCache::getInstance();
        cache->addFolder(folder);
        cache->scan();
        chain(mainFxGroup).impulse.name = "Bright";
    }

    std::unique_ptr<LumarAudioProcessor> restored = std::make_unique<LumarAudioProcessor>(false);
};

TEST_F(EveryControl, OfEveryUnitsPanelIsStoredKeptAndHeard) {
    provideImpulses();
    for (const auto unit : OSHelpers::FX::getAllFXIds()) {
        if (OSHelpers::FX::isInsert(unit))
            continue;
        chain(mainFxGroup).properties.count = 0;
        prepare(chain(mainFxGroup), unit);
        auto& panel = show(unit, mainFxGroup);
        if (unit == FXId::impulse) {
            context.binder.refresh(chain(mainFxGroup).impulse.name.chars.data());
            ASSERT_NE(engine().getFxGroupForDisplay(mainFxGroup).impulseSamples(), nullptr);
        }
        expectEveryControlBound(panel.getName(), panel, true);
    }
}

TEST_F(EveryControl, OfEveryInsertTypesPageIsStoredKeptAndHeard) {
    for (int type = 0; type < numInsertTypes; ++type) {
        if (InsertType(type) == InsertType::analyzer)
            continue; // it measures and has no control
        chain(mainFxGroup).properties.count = 0;
        prepare(chain(mainFxGroup), InsertType(type));
        auto& panel = showInsert(mainFxGroup, 0, InsertType(type));
        if (InsertType(type) == InsertType::distortion) {
            chain(mainFxGroup).properties.positions[0] = {
                .split = 1, .lowSplit = 40, .highSplit = 90};
            context.binder.refreshAll();
            engine().update();
        }
        auto* page = panel.getPage(InsertType(type));
        ASSERT_NE(page, nullptr);
        expectEveryControlBound(page->getName(), *page, false);
    }
}

} // namespace
} // namespace Kivo::test
