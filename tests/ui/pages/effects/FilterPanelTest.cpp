// The group filter's panel: cutoff and resonance register the group's destinations and are heard,
// and a mode chosen from the menu is stored and followed by the filter control.

#include "ui/pages/effects/GUI_FX_Multi_Filter.h"
#include "ui/pages/effects/PanelFixture.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

using FilterPanel = PanelTest;

TEST_F(FilterPanel, RegistersTheGroupsCutoffAndResonance) {
    for (const int group : {0, 3, 5, mainFxGroup}) {
        show(FXId::filter, group);
        // Neighbouring groups lie 901 numbers apart: group 0 expects 6513 and 6514, group 3
        // expects 9216 and 9217.
        EXPECT_EQ(registered("Cutoff"), 6513 + 901 * group);
        EXPECT_EQ(registered("Res"), 6514 + 901 * group);
    }
}

TEST_F(FilterPanel, AModeFromTheMenuIsStoredAndTheControlFollows) {
    auto& panel = show<GUI_FX_Multi_Filter>(FXId::filter, mainFxGroup);
    auto& record = chain(mainFxGroup).filter;
    for (const auto& [shown, stored] :
         {std::pair{"Band-pass 12dB", "bp12"}, {"Notch 24dB", "ntch24"}, {"Low-pass 6dB", "lp6"}}) {
        // The entry is found by its visible text, so the test does not depend on the menu's ids. A
        // text that is not there selects nothing and leaves the mode as it was.
        for (int i = 0; i < panel.mode.getNumItems(); ++i)
            if (panel.mode.getItemText(i) == shown)
                panel.mode.setSelectedId(panel.mode.getItemId(i), juce::sendNotificationSync);
        // The choice is committed after a delay, so the record is read only once three such delays
        // have passed.
        pumpMessages(3 * PanelBindings::commitDelayMs);
        EXPECT_EQ(record.type.view(), stored);
        EXPECT_EQ(panel.control.getBlock().type.view(), stored);
    }
    move(panel.cutoff, 40);
    EXPECT_EQ(panel.control.getBlock().cutoff, 40);
}

TEST_F(FilterPanel, TheCutoffIsHeard) {
    auto& panel = show<GUI_FX_Multi_Filter>(FXId::filter, mainFxGroup);
    const auto level = [&] {
        restart();
        // Measuring from 0.2 s leaves out the note's start.
        return rms(slice(play(0.6, 0.6), 0.2, 0.6));
    };
    move(panel.cutoff, 127);
    const double open = level();
    move(panel.cutoff, 0);
    EXPECT_EQ(chain(mainFxGroup).filter.cutoff, 0);
    // 6 dB is about half the RMS level, so closing the filter must cost more than that.
    EXPECT_GT(toDecibels(open) - toDecibels(level()), 6.0);
}

} // namespace
} // namespace Kivo::test
