// The group filter's panel: cutoff and resonance register the group's destinations and are heard,
// a mode chosen from the menu is stored and followed by the filter control, and the main group's
// filter, delay and reverb dials learn a controller from their menu that then moves them.

#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/units/DelayPanels.h"
#include "ui/parts/effects/units/GUI_FX_AAReverb.h"
#include "ui/parts/effects/units/GUI_FX_Multi_Filter.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

using FilterPanel = PanelTest;

// Drives the filter, delay and reverb panels and follows a change from the control to the chain
// record, the filter picture and the sound. Menu choices and controller moves arrive with a delay,
// so messages are pumped before the result is read. Sound is judged by the level of a held note,
// always after a restart. The controller tests compare each dial's learn byte with the instance's
// own records, then send real MIDI through the processor to fill and use those bytes.
TEST_F(FilterPanel, RegistersTheGroupsCutoffAndResonance) {
    for (const int group : {0, 3, 5, mainFxGroup}) {
        show(FXId::filter, group);
        // Groups lie 901 numbers apart: the cutoff of group 3 is 6513 + 2703 = 9216.
        EXPECT_EQ(registered("Cutoff"), 6513 + 901 * group);
        EXPECT_EQ(registered("Res"), 6514 + 901 * group);
    }
}

TEST_F(FilterPanel, AModeFromTheMenuIsStoredAndTheControlFollows) {
    auto& panel = show<GUI_FX_Multi_Filter>(FXId::filter, mainFxGroup);
    auto& record = chain(mainFxGroup).filter;
    // The menu shows a readable name while the record keeps a short code; three different modes in
    // a row make sure that each one replaces the last.
    for (const auto& [shown, stored] :
         {std::pair{"Band-pass 12dB", "bp12"}, {"Notch 24dB", "ntch24"}, {"Low-pass 6dB", "lp6"}}) {
        // Items are found by their text, so the test does not depend on the menu's order or ids.
        for (int i = 0; i < panel.mode.getNumItems(); ++i)
            if (panel.mode.getItemText(i) == shown)
                panel.mode.setSelectedId(panel.mode.getItemId(i), juce::sendNotificationSync);
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
        EXPECT_EQ(record.type.view(), stored);
        // The control draws from a block of its own, so it is checked separately from the record.
        EXPECT_EQ(panel.control.getBlock().type.view(), stored);
    }
    move(panel.cutoff, 40);
    EXPECT_EQ(panel.control.getBlock().cutoff, 40);
}

TEST_F(FilterPanel, TheCutoffIsHeard) {
    auto& panel = show<GUI_FX_Multi_Filter>(FXId::filter, mainFxGroup);
    // The level over the steady part of the note is enough here, since a closed low cutoff takes
    // away most of the sound and not one frequency.
    const auto level = [&] {
        restart();
        return rms(slice(play(0.6, 0.6), 0.2, 0.6));
    };
    move(panel.cutoff, 127);
    const double open = level();
    move(panel.cutoff, 0);
    EXPECT_EQ(chain(mainFxGroup).filter.cutoff, 0);
    // The closed level is measured inside this line, after the cutoff went to 0; the open one was
    // taken before.
    EXPECT_GT(toDecibels(open) - toDecibels(level()), 6.0);
}

TEST_F(FilterPanel, OnlyTheMainGroupsReverbDelayAndFilterDialsOfferTheirControllers) {
    auto& learn = engine().instanceRecords().midiLearn;
    struct Row {
        FXId unit;
        const char* dial;
        // The address is what counts: a dial must point at this very byte of the instance's
        // records, whatever value it holds.
        const uint8_t* byte;
    };
    const Row rows[] = {
        {FXId::reverb, "Mix", &learn.reverbMix},
        {FXId::reverb, "Modulation", &learn.reverbModulation},
        {FXId::reverb, "Decay", &learn.reverbDecay},
        {FXId::reverb, "Low-Cut", &learn.reverbLowCut},
        {FXId::reverb, "High-Cut", &learn.reverbHighCut},
        {FXId::delay, "Mix", &learn.delayMix},
        {FXId::delay, "Modulation", &learn.delayModulation},
        {FXId::delay, "Feedback", &learn.delayFeedback},
        {FXId::delay, "Low-Cut", &learn.delayLowCut},
        {FXId::delay, "High-Cut", &learn.delayHighCut},
        {FXId::filter, "Cutoff", &learn.mainCutoff},
        {FXId::filter, "Res", &learn.mainResonance},
    };
    for (const auto unit : {FXId::reverb, FXId::delay, FXId::filter})
        for (const int group : {3, mainFxGroup}) {
            auto& panel = show(unit, group);
            std::vector<GUI_Dial*> dials;
            collectIn(panel, dials);
            // Without any dials the loop below would check nothing and still pass.
            ASSERT_FALSE(dials.empty());
            for (auto* dial : dials) {
                // Null stays the expectation for each dial in group 3 and for main group dials
                // without a row, such as the reverb's pre-delay.
                const uint8_t* expected = nullptr;
                for (const auto& row : rows)
                    if (row.unit == unit && dial->getName() == row.dial && group == mainFxGroup)
                        expected = row.byte;
                EXPECT_EQ(dial->getMidiLearnByte(), expected)
                    << OSHelpers::FX::getSlotId(unit) << " " << dial->getName() << " in group "
                    << group;
            }
        }
}

TEST_F(FilterPanel, TheMainGroupsDialsLearnAControllerThatMovesThemAndTheSound) {
    auto& learn = engine().instanceRecords().midiLearn;
    auto& main = chain(mainFxGroup);
    auto& filter = show<GUI_FX_Multi_Filter>(FXId::filter, mainFxGroup);
    struct Row {
        const char* what;
        // A function and not a reference, because the delay and reverb panels are shown only when
        // their row's turn comes, each taking the place of the panel before.
        std::function<GUI_Dial&()> dial;
        uint8_t* byte;
        int8_t* field;
    };
    const Row rows[] = {
        {"filter cutoff", [&]() -> GUI_Dial& { return filter.cutoff; }, &learn.mainCutoff,
         &main.filter.cutoff},
        {"delay mix",
         [&]() -> GUI_Dial& { return show<GUI_FX_Delay>(FXId::delay, mainFxGroup).mix; },
         &learn.delayMix, &main.delay.mix},
        {"reverb mix",
         [&]() -> GUI_Dial& { return show<GUI_FX_AAReverb>(FXId::reverb, mainFxGroup).mix; },
         &learn.reverbMix, &main.reverb.mix},
    };
    // Sends one controller message through a short block of audio, hands what the audio thread
    // noticed to the message thread, then waits until pending commits are done.
    const auto controller = [&](int number, int value) {
        juce::MidiBuffer events;
        events.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
        playLeft(*processor, 0.01, events);
        engine().relayAudioThreadNews();
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    };
    // Each row learns a number of its own, 20 to 22, so that a later row cannot move an earlier
    // row's dial.
    int number = 20;
    for (const auto& row : rows) {
        auto& dial = row.dial();
        // "start learning" from the menu that a right click on the dial opens.
        skin.window.click(dial, rightButton);
        // The menu opens asynchronously, so the test waits for a modal component before it sends
        // keys to it.
        ASSERT_TRUE(pumpUntil([] {
            return juce::Component::getCurrentlyModalComponent() != nullptr;
        })) << row.what;
        auto* menu = juce::Component::getCurrentlyModalComponent();
        // Down marks the first item and return chooses it, so "start learning" has to stay the
        // first entry of the dial's menu.
        menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        pumpMessages(20);
        ASSERT_EQ(engine().getMidiLearn().isMidiLearnActive(), true) << row.what;
        // The first message while learning assigns the controller number; the two after it prove
        // that the number now moves the field.
        controller(number, 127);
        EXPECT_EQ(*row.byte, number) << row.what;
        // The value goes to 0 before 127, so both ends are seen as changes and the filter is left
        // open for the measurement below.
        controller(number, 0);
        EXPECT_EQ(*row.field, 0) << row.what;
        controller(number, 127);
        EXPECT_EQ(*row.field, 127) << row.what;
        ++number;
    }

    // The learnt controller closes the filter, heard, and the dial shows it.
    show<GUI_FX_Multi_Filter>(FXId::filter, mainFxGroup);
    const auto level = [&] {
        restart();
        return rms(slice(play(0.6, 0.6), 0.2, 0.6));
    };
    // The cutoff still stands at 127 from its row in the loop, so this is the open level.
    const double open = level();
    // Number 20 is the one that the cutoff learnt in the first row.
    controller(20, 0);
    // The controller wrote the record and not the dial, so the dial is refreshed from memory
    // before it is read.
    context.getDirectMemory().refreshAll();
    // The panel is taken from the frame, since the reference from the start of the test belongs to
    // a panel that has been replaced.
    EXPECT_EQ(dynamic_cast<GUI_FX_Multi_Filter&>(frame->getPanel()).cutoff.getValue(), 0.0);
    EXPECT_GT(toDecibels(open) - toDecibels(level()), 6.0);
}

} // namespace
} // namespace Kivo::test
