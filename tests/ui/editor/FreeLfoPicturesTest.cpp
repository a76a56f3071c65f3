// What runs without notes, the LFOs whose pictures show them move, goes on moving while the rest
// of the editor rests, and the page sleeps between the moves of their dots.
#include "engine/OS.h"
#include "modulation/DestIds.h"
#include "modulation/DestLists.h"
#include "modulation/Sources.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/EditorRest.h"
#include "ui/parts/inspector/GUI_Group_ModInspector.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"

#include <functional>
#include <ostream>
#include <string>

namespace Kivo::test {
namespace {

juce::Component* findLfoDisplay(juce::Component& in) {
    if (dynamic_cast<GUI_LFODisplay*>(&in) != nullptr && in.isShowing())
        return &in;
    for (auto* child : in.getChildren())
        if (auto* found = findLfoDisplay(*child))
            return found;
    return nullptr;
}

/// A picture of an LFO that runs without notes, as a user opens it, and a route that makes that
/// LFO reach something.
struct FreeLfoCase {
    const char* name;
    const char* what;
    PageId page;
    std::function<GUI_LFODisplay*(EditorTest&)> open;
    std::function<void(EditorTest&)> route;
};

/// The main group's first LFO strip in the routing page's inspector, unfolded.
GUI_LFODisplay* openMainGroupLfos(EditorTest& test) {
    auto& root = test.front().getPage(PageId::routing).getComponent();
    auto* frame = findIn<GUI_RoutingInspectorFrame>(root);
    if (frame == nullptr)
        return nullptr;
    frame->getInspector().showFXInspector(mainFxGroup);
    if (!frame->isExpanded())
        frame->getExpandButton().setToggleState(true, juce::sendNotificationSync);
    pumpMessages(10);
    auto* section = dynamic_cast<GUI_Group_ModInspector*>(frame->getGroupLfos());
    return section == nullptr ? nullptr : &section->getStrip(0).vis;
}

void routeMainGroupLfo(EditorTest& test) {
    const auto offered = getFxGroupModDestList(test.engine().image(), mainFxGroup,
                                               GUI_Group_ModInspector::destinationOptions);
    ASSERT_FALSE(offered.empty());
    auto& slot = test.engine().image().mainGroup().modSlots[0];
    slot.source.assign("LFO1");
    slot.destination.assign(offered.front().id);
    slot.amount = 127;
    test.engine().rebuildFxGroupModulation(mainFxGroup);
}

const FreeLfoCase freeLfoCases[] = {
    {"PresetLfo", "the preset's LFO on the modulation page", PageId::modulation,
     [](EditorTest& test) {
         return dynamic_cast<GUI_LFODisplay*>(
             findLfoDisplay(test.front().getPage(PageId::modulation).getComponent()));
     },
     [](EditorTest& test) {
         // The preset's first LFO on the first layer's cutoff: its ring moves with no note.
         auto& row = test.engine().image().modSlots[0];
         row.source = int8_t(GlobalSource::lfo1);
         row.amount = 127;
         row.enabled = 1;
         row.destination.assign("l1Cut");
         row.destinationIndex = uint16_t(*lookUpModDest("l1Cut"));
         test.engine().update();
     }},
    {"GroupLfo", "the main group's LFO in the routing page's inspector", PageId::routing,
     openMainGroupLfos, routeMainGroupLfo},
};

void PrintTo(const FreeLfoCase& shown, std::ostream* out) {
    *out << shown.what;
}

struct FreeLfoPicture : EditorTest, testing::WithParamInterface<FreeLfoCase> {};

TEST_P(FreeLfoPicture, RunsOnWhileTheRestRests) {
    const auto& [name, what, id, open, route] = GetParam();
    SCOPED_TRACE(what);
    openEditor();
    juce::AudioBuffer<float> block(2, editorTestBlock);
    juce::MidiBuffer none;
    const auto play = [&] {
        for (int b = 0; b < editorBlocksPerTick; ++b)
            processor->processBlock(block, none);
    };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            play();
            front().tick();
        }
    };
    front().showPage(id);
    pumpMessages(10);
    auto* display = open(*this);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->isShowing());
    frames(2 * EditorRest::settleTicks);
    ASSERT_TRUE(front().isResting()) << "nothing routed, nothing sounds";
    const float phase = display->getLivePhase();
    ASSERT_GE(phase, 0.0f) << "the picture shows its LFO's place";
    frames(30);
    EXPECT_NE(display->getLivePhase(), phase) << "the LFO runs on in its picture";

    // Asleep, the panel's own alarm moves the dot on as the host plays on, and nothing else
    // steps.
    ASSERT_TRUE(front().isAsleep());
    auto& page = counted(id);
    const float asleepAt = display->getLivePhase();
    for (int i = 0; i < 30 && display->getLivePhase() == asleepAt; ++i) {
        play();
        pumpMessages(1000 / PluginEditor_Front::timerHz);
    }
    EXPECT_NE(display->getLivePhase(), asleepAt) << "the alarm stepped the page";
    // A next move that lies within two frames is stepped on the frames, and the panel sleeps
    // again after it: how near it lies depends on how the blocks fell against the clock.
    for (int i = 0; i < editorNearMoveFrames && !front().isAsleep(); ++i) {
        play();
        pumpMessages(1000 / PluginEditor_Front::timerHz);
    }
    EXPECT_TRUE(front().isAsleep());
    EXPECT_EQ(page.timerSteps, 0);
    EXPECT_GT(page.restSteps, 0);
    EXPECT_LT(page.restSteps, 30) << "a step for each move of a dot, not one each frame";

    // A host that plays no blocks leaves the LFOs standing: the page looks only now and then.
    pumpMessages(2 * 1000);
    const int standing = page.restSteps;
    pumpMessages(2 * 1000);
    EXPECT_LE(page.restSteps - standing, 3) << "about once a second";
    EXPECT_TRUE(front().isAsleep());

    route(*this);
    frames(2 * EditorRest::settleTicks);
    EXPECT_FALSE(front().isResting()) << "a free-running LFO that reaches a destination moves";
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, FreeLfoPicture, testing::ValuesIn(freeLfoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kivo::test
