// The switches by which a panel asks the engine for display data: on while a panel that shows
// ticks, kept on for the other panel of the same unit when one goes, off once none shows.

#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "engine/effects/FXGroupEffects.h"
#include "engine/effects/units/GroupFilter.h"
#include "ui/parts/effects/PanelFixture.h"

#include <functional>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct DisplaySwitches : PanelTest {
    FXGroupEffects& effects() { return engine().getFxGroupForDisplay(mainFxGroup); }
};

TEST_F(DisplaySwitches, StayOnWhileAnyPanelOfTheUnitShowsAndGoOffWithTheLast) {
    struct Case {
        FXId unit;
        std::function<bool(FXGroupEffects&)> isOn;
    };
    const Case cases[] = {
        {FXId::eq3,
         [](auto& e) { return bool(e.template effect<fx::Equalizer>(FXId::eq3)->tapEnabled); }},
        {FXId::boost,
         [](auto& e) {
             return bool(e.template effect<fx::LMH_Equalizer>(FXId::boost)->tapEnabled);
         }},
        // The filter's switch is private to it; its claims are what turn it.
        {FXId::filter,
         [](auto& e) {
             return DisplayShare::claimsOn(&e.template effect<GroupFilter>(FXId::filter)->module) >
                    0;
         }},
        {FXId::follower,
         [](auto& e) { return bool(e.template effect<fx::Follower>(FXId::follower)->display); }},
        {FXId::reverb,
         [](auto& e) { return e.meters.tapsOf(FXId::reverb)->mode != FXUnitTaps::Mode::off; }},
        {FXId::delay,
         [](auto& e) { return e.meters.tapsOf(FXId::delay)->mode != FXUnitTaps::Mode::off; }},
    };
    for (const auto& c : cases) {
        const auto name = OSHelpers::FX::getSlotId(c.unit);
        show(c.unit, mainFxGroup);
        // The same unit beside the librarian, as the main effects show in both places.
        auto other = std::make_unique<EffectPanelFrame>(
            createEffectPanel(context, PageId::librarian, c.unit, mainFxGroup, 0));
        skin.add(*other, {0, 210, 434, 202});
        for (auto* shown : {frame.get(), other.get()})
            shown->getPanel().updateDisplay();
        EXPECT_TRUE(c.isOn(effects())) << name;

        frame.reset();
        EXPECT_TRUE(c.isOn(effects())) << name << ": the other panel still shows";
        other->setVisible(false);
        EXPECT_FALSE(c.isOn(effects())) << name << ": no panel shows";
        other->setVisible(true);
        other->getPanel().updateDisplay();
        EXPECT_TRUE(c.isOn(effects())) << name;
        other.reset();
        EXPECT_FALSE(c.isOn(effects())) << name << ": the last panel is gone";
    }
}

} // namespace
} // namespace Kivo::test
