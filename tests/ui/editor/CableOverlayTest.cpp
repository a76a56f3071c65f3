// The cable of a dragged modulation source: it hangs from the handle to the pointer no lower than
// its floor, runs straight when the two are above each other, turns to the accepting colour over a
// knob that takes the source, and goes once the drag has ended or with the front panel.

#include "modulation/DestIds.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/modulation/CableCurve.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

TEST(Cable, HangsFromTheHandleToThePointerNoLowerThanItsFloor) {
    struct Case {
        juce::Point<float> source, mouse;
        float height;
        bool straight;
    };
    const Case cases[] = {
        {{20, 100}, {20, 10}, 120, true},   // straight up
        {{20, 100}, {22, 40}, 120, true},   // less than a sample to the side
        {{20, 100}, {600, 90}, 120, false}, // far to the right, a little higher
        {{600, 50}, {40, 60}, 80, false},   // to the left
        {{20, 20}, {300, 20}, 400, false},  // level, with room to sag
    };
    for (const auto& [source, mouse, height, straight] : cases) {
        const auto path = cable::buildCable(source, mouse, height);
        const auto bounds = path.getBounds();
        const float lowest = std::max(source.y, mouse.y) + cable::ringSize / 2;
        if (straight) {
            EXPECT_LE(bounds.getBottom(), lowest + 0.01f) << source.toString();
            EXPECT_LE(bounds.getWidth(), std::abs(source.x - mouse.x) + cable::ringSize + 0.01f);
        } else {
            EXPECT_GT(bounds.getBottom(), lowest + 1.0f) << "it sags: " << source.toString();
            EXPECT_LE(bounds.getBottom(), height - cable::floorHeight + 0.5f) << source.toString();
        }
        // Both rings and the cable between them.
        EXPECT_TRUE(path.contains(source, 4.0f) || bounds.contains(source));
        EXPECT_TRUE(bounds.contains(mouse));
    }
}

TEST(Cable, CrossesARingOnceFromItsCentre) {
    const juce::Point<float> centre(10, 10);
    const auto once = cable::intersectSegmentEllipse(centre, 7, 7, centre, {30, 10});
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0].x, 13.5f, 1e-4f);
    EXPECT_EQ(cable::intersectSegmentEllipse(centre, 7, 7, {0, 0}, {0, 30}).size(), 0u);
    EXPECT_EQ(cable::intersectSegmentEllipse(centre, 7, 7, {0, 10}, {30, 10}).size(), 2u);
    EXPECT_EQ(cable::intersectSegmentEllipse(centre, 7, 7, centre, centre).size(), 0u);
}

struct CableOverlay : EditorTest {
    CableOverlay() {
        openEditor();
        front().addAndMakeVisible(handle);
        handle.setBounds(400, 910, 21, 21);
    }

    int overlays() {
        int count = 0;
        for (auto* child : front().getChildren())
            count += dynamic_cast<Front_ModulationOverlay*>(child) != nullptr ? 1 : 0;
        return count;
    }
    Front_ModulationOverlay* overlay() {
        for (auto* child : front().getChildren())
            if (auto* found = dynamic_cast<Front_ModulationOverlay*>(child))
                return found;
        return nullptr;
    }

    juce::Component handle;
};

TEST_F(CableOverlay, FollowsThePointerAndGoesShortlyAfterTheDrag) {
    front().beginDragHighlight(handle);
    ASSERT_EQ(overlays(), 1);
    auto& cable = *overlay();
    EXPECT_TRUE(cable.isAlwaysOnTop());
    bool clicks = true, childClicks = true;
    cable.getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks || childClicks);

    engine().instanceRecords().ui.keyboardShown = 0;
    cable.updateBounds({700, 300});
    // From the handle's centre to the pointer, and down to the bottom of the editor's area.
    EXPECT_EQ(cable.getBounds(), juce::Rectangle<int>(410 - 7, 300 - 7, 290 + 14, 942 - 300 + 4));
    EXPECT_FALSE(cable.getCable().isEmpty());

    front().endDragHighlight();
    EXPECT_TRUE(pumpUntil([&] { return overlays() == 0; }));
}

TEST_F(CableOverlay, TakesTheAcceptingColourOverAKnobThatTakesTheSource) {
    GUI_Dial knob;
    front().getPage(PageId::layers).getComponent().addAndMakeVisible(knob);
    knob.setBounds(300, 300, 40, 40);
    front().showPage(PageId::layers);
    front().beginDragHighlight(handle);
    auto& cable = *overlay();

    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto drag = [&] {
        const auto at = mouse.getScreenPosition();
        cable.mouseDrag(juce::MouseEvent(mouse, front().getLocalPoint(nullptr, at), {}, 0, 0, 0, 0,
                                         0, &front(), &front(), juce::Time::getCurrentTime(), {},
                                         juce::Time::getCurrentTime(), 1, true));
    };
    mouse.setScreenPosition(knob.getScreenBounds().getCentre().toFloat());
    if (editor->getComponentUnderMouse() != &knob)
        GTEST_SKIP() << "the display does not move its pointer";
    for (const bool over : {true, false}) {
        knob.getProperties().set(GUI_ModSlider::modDragOverProperty, over);
        drag();
        EXPECT_EQ(cable.isHovering(), over);
    }
    front().endDragHighlight();
}

TEST_F(CableOverlay, IsGoneWithTheEditorWhileADragRuns) {
    front().beginDragHighlight(handle);
    ASSERT_EQ(overlays(), 1);
    overlay()->updateBounds({100, 100});
    closeEditor();
    pumpMessages(100);
}

} // namespace
} // namespace Kivo::test
