/// An effect panel over a playing engine, as an inspector shows it: the editor's operations that a
/// panel may ask for, a record of its modulation targets, and a frame that lays it out.
#pragma once

#include "dsp/core/Random.h"
#include "model/effects/ChainEditing.h"
#include "support/Audio.h"
#include "support/EditorStub.h"
#include "support/MessageLoop.h"
#include "ui/parts/effects/EffectPanelFrame.h"
#include "ui/parts/effects/EffectPanels.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/inserts/GUI_FX_MultiEffect.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace Kivo::test {

/// An editor's context over a playing processor, whose commits update the engine.
struct PanelContext : EditorStub<EngineContext> {
    explicit PanelContext(LumarAudioProcessor& played) : EditorStub(played, played) {}
};

struct PanelTest : testing::Test {
    PanelTest() { processor->prepareToPlay(defaultRate, engineBlockSize); }
    ~PanelTest() override { frame.reset(); }

    OS& engine() { return processor->getEngine(); }
    FX_CHAIN_PRESET& chain(int group) {
        return engine().image().fxGroups[size_t(fxGroupIndex(group))].chain;
    }

    /// Puts the unit into the group's chain, switched on, and shows its panel.
    template <class Panel = GUI_FX_Base>
    Panel& show(OSHelpers::FX::FXId unit, int group) {
        frame.reset();
        OSHelpers::FX::addToChain(chain(group), unit);
        engine().update();
        auto panel = createEffectPanel(context, PageId::routing, unit, group, 0);
        EXPECT_NE(panel, nullptr);
        frame = std::make_unique<EffectPanelFrame>(std::move(panel));
        skin.add(*frame, {0, 0, 434, 202});
        return dynamic_cast<Panel&>(frame->getPanel());
    }

    /// Shows the insert slot `slot` of the group, switched on and playing `type`.
    GUI_FX_MultiEffect& showInsert(int group, int slot, InsertType type) {
        auto& record = chain(group).inserts[size_t(slot)];
        record.properties.type = type;
        record.properties.enabled = 1;
        return show<GUI_FX_MultiEffect>(OSHelpers::FX::insertIds[size_t(slot)], group);
    }

    /// Forgets every sound so far: voices, tails and echoes, and the random numbers drawn. The
    /// processor's own `reset` is the host's, which leaves the engine as it is.
    void restart() {
        engine().reset(false);
        setRandomSeed(1);
    }

    /// Moves the control as a drag does and waits for the commit.
    void move(juce::Slider& dial, double value) {
        dial.setValue(value, juce::sendNotificationSync);
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    }
    /// A dial's destination for group 0; 0 for none.
    struct Destination {
        OSHelpers::FX::FXId unit;
        const char* name;
        int base;
    };
    /// In groups 0 and 3 and in the main group, each unit's panel registers each row's
    /// destination, shifted by the group.
    void expectGroupDestinations(std::span<const Destination> rows) {
        constexpr int perGroup = 901;
        for (const int group : {0, 3, mainFxGroup})
            for (const auto& shown : rows) {
                if (&shown != &rows.front() && (&shown - 1)->unit == shown.unit)
                    continue;
                show(shown.unit, group);
                for (const auto& row : rows)
                    if (row.unit == shown.unit)
                        EXPECT_EQ(registered(row.name),
                                  row.base == 0 ? 0 : row.base + perGroup * group)
                            << row.name << " in group " << group;
            }
    }

    /// The destination that the dial of this name registered, or 0.
    int registered(const juce::String& name) const {
        for (const auto& target : context.targets)
            if (const auto* dial = dynamic_cast<const GUI_Dial*>(target.target);
                dial != nullptr && dial->getName() == name)
                return target.index;
        return 0;
    }

    /// What the processor plays over this long, holding a note for the first `held` seconds.
    Signal play(double seconds, double held) {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        auto sound = playLeft(*processor, held, on);
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::noteOff(1, 60), 0);
        const auto tail = playLeft(*processor, seconds - held, off);
        sound.insert(sound.end(), tail.begin(), tail.end());
        return sound;
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
    SkinnedWindow skin;
    std::unique_ptr<EffectPanelFrame> frame;
};

} // namespace Kivo::test
