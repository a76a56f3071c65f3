// The reverb's panel: each dial stores its field and is heard, the modulatable ones register the
// group's destination, and the model and shimmer decide what is enabled.

#include "modulation/DestIndex.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/units/GUI_FX_AAReverb.h"
#include "ui/widgets/envelopes/GUI_Cursors.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// Plays short notes through the main group's reverb and judges the panel by the tail that is left,
// next to checks of what it stores, registers and enables. The fixture shows the panel and
// measures the tail; tests move dials or write the record between those two steps. A direct write
// to the record needs refreshFromRecord before the controls follow, while menu and switch changes
// need messages pumped before the record does.
struct ReverbPanel : PanelTest {
    GUI_FX_AAReverb& panel(int group = mainFxGroup) {
        return show<GUI_FX_AAReverb>(FXId::reverb, group);
    }
    /// The level of the tail from half a second after a short note ends.
    double tail() {
        // The restart clears the tail of the measurement before. The note lasts 0.2 s of the 2.5
        // s, so a slice from 0.7 s holds reverb and not the note.
        restart();
        const auto sound = play(2.5, 0.2);
        return rms(slice(sound, 0.7, 2.5));
    }
};

TEST_F(ReverbPanel, RegistersTheGroupsDestinationsAndLetsGoOfThem) {
    // The numbers of the group's destination codes, counted for groups 0, 3 and the main one.
    struct Row {
        const char* name;
        int base; ///< 0: no destination
    };
    // The numbers do not follow the order of the dials: Modulation comes before Decay. Two dials
    // have none.
    const Row rows[] = {{"Mix", 6520},        {"Pre-Delay", 0},  {"Decay", 6522},
                        {"Modulation", 6521}, {"Low-Cut", 6523}, {"High-Cut", 6524},
                        {"Damping", 6525},    {"Early-Late", 0}, {"Feedback", 6526},
                        {"Shift", 6527}};
    for (const int group : {0, 3, mainFxGroup}) {
        panel(group);
        for (const auto& row : rows) {
            // Zero stands for "not registered", which is also what the rows without a destination
            // expect.
            int found = 0;
            // The targets are walked directly, because the page has to be checked along with the
            // number.
            for (const auto& target : context.targets)
                if (const auto* dial = dynamic_cast<const GUI_Dial*>(target.target);
                    dial != nullptr && dial->getName() == row.name) {
                    found = target.index;
                    EXPECT_EQ(target.page, ModulationPage::routing);
                }
            // The group's offset applies only to rows with a number: Decay in group 3 is 6522 +
            // 2703 = 9225, while Pre-Delay stays 0 in every group.
            EXPECT_EQ(found, row.base == 0 ? 0 : row.base + 901 * group)
                << row.name << " in group " << group;
        }
    }
    // Ties the counted numbers to the destination codes: 6520 + 3 * 901 = 9223.
    EXPECT_EQ(destIndex(3, GroupDest::reverbMix), 9223);
    // Targets point at the panel's dials, so none may remain once the panel is destroyed.
    frame.reset();
    EXPECT_TRUE(context.targets.empty());
}

TEST_F(ReverbPanel, TheModelAndTheShimmerDecideWhatIsEnabled) {
    auto& shown = panel();
    auto& record = chain(mainFxGroup).reverb;
    struct Case {
        const char* model;
        uint8_t shimmer;
        int8_t split;
        bool earlyLate;
        int shownSplit;
    };
    // Splits outside 0 and 1 (here 2 and -3) are shown as 0, and an unknown model leaves
    // early-late disabled.
    const Case cases[] = {
        {"hall", 1, 0, false, 0},  {"space", 1, 1, true, 1},  {"nuclear", 0, 2, true, 0},
        {"bogus", 0, 1, false, 1}, {"room", 1, -3, false, 0},
    };
    for (const auto& c : cases) {
        record.model = c.model;
        record.shimmer = c.shimmer;
        record.shimmerSplit = c.split;
        // The record was written behind the panel's back, so the panel has to be told to read it
        // again.
        shown.refreshFromRecord();
        EXPECT_EQ(shown.earlyLate.isEnabled(), c.earlyLate) << c.model;
        EXPECT_EQ(shown.split.getValue(), c.shownSplit) << int(c.split);
        for (juce::Component* part : std::initializer_list<juce::Component*>{
                 &shown.feedback, &shown.shift, &shown.split, &shown.lines})
            EXPECT_EQ(part->isEnabled(), c.shimmer != 0) << part->getName().toStdString();
        // The lines are dimmed as well as disabled. JUCE keeps a component's alpha in one byte, so
        // 0.3 comes back only approximately.
        EXPECT_NEAR(shown.lines.getAlpha(), c.shimmer != 0 ? 1.0f : 0.3f, 0.01f);
    }
}

TEST_F(ReverbPanel, ChoosingAModelStoresItsNameAndTheEngineTakesItUp) {
    auto& shown = panel();
    auto& record = chain(mainFxGroup).reverb;
    for (const auto& [shownName, stored, earlyLate] :
         {std::tuple{"Hall", "hall", false}, {"Space", "space", true}, {"Room", "room", false}}) {
        // Looks the item up by its text. JUCE reserves id 0 for "nothing selected", so it can
        // safely mean "not found" here.
        const int item = [&] {
            for (int i = 0; i < shown.model.getNumItems(); ++i)
                if (shown.model.getItemText(i) == shownName)
                    return shown.model.getItemId(i);
            return 0;
        }();
        ASSERT_NE(item, 0) << shownName;
        shown.model.setSelectedId(item, juce::sendNotificationSync);
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
        EXPECT_EQ(record.model.view(), stored);
        EXPECT_EQ(shown.earlyLate.isEnabled(), earlyLate) << shownName;
    }
}

TEST_F(ReverbPanel, DialsAreHeard) {
    auto& shown = panel();
    auto& record = chain(mainFxGroup).reverb;
    move(shown.mix, 100);
    EXPECT_EQ(record.mix, 100);

    struct Case {
        const char* name;
        juce::Slider& dial;
        double low, high;
    };
    const Case cases[] = {
        {"Decay", shown.decay, 10, 120},
        {"Mix", shown.mix, 5, 110},
    };
    for (const auto& c : cases) {
        // Both dials return to 90 before each case, so the extreme left by the case before does
        // not colour this one.
        move(shown.decay, 90);
        move(shown.mix, 90);
        move(c.dial, c.low);
        const double shortTail = tail();
        move(c.dial, c.high);
        const double longTail = tail();
        EXPECT_GT(toDecibels(longTail) - toDecibels(shortTail), 3.0) << c.name;
    }
}

TEST_F(ReverbPanel, SwitchingTheUnitOffSilencesItsTail) {
    auto& shown = panel();
    // A loud, long tail gives the 20 dB drop below something to fall from.
    move(shown.mix, 120);
    move(shown.decay, 120);
    const double on = tail();
    // triggerClick only posts the click, so the switch changes while the messages below are
    // pumped.
    frame->getUnitSwitch().triggerClick();
    pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    EXPECT_EQ(chain(mainFxGroup).reverb.enabled, 0);
    EXPECT_FALSE(shown.isUnitEnabled());
    EXPECT_GT(toDecibels(on) - toDecibels(tail()), 20.0);
}

TEST_F(ReverbPanel, TheTitleStripShowsTheClosedHandByWhichTheChainIsReordered) {
    auto& shown = panel();
    const auto hand = GUI_Cursors::getInstance()->getHandRock();
    const auto origin = shown.getScreenPosition();
    // The cursor depends on where the pointer is, so the test moves the real one and puts it back
    // at the end.
    const auto wasAt = juce::Desktop::getMousePosition();
    // Four pixels above the strip's lower edge and then four below it, so the strip's exact height
    // is what decides.
    juce::Desktop::setMousePosition(origin + juce::Point{60, GUI_FX_Base::titleStripHeight - 4});
    EXPECT_TRUE(shown.getMouseCursor() == hand);
    juce::Desktop::setMousePosition(origin + juce::Point{60, GUI_FX_Base::titleStripHeight + 4});
    EXPECT_FALSE(shown.getMouseCursor() == hand);
    juce::Desktop::setMousePosition(wasAt);
}

} // namespace
} // namespace Kivo::test
