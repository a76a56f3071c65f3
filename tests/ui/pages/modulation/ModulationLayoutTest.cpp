// The modulation page and the keyboard strip laid out from their documents at both scales: the
// pass logs nothing, and the controls stand where the documents put them.

#include "support/LogCapture.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/keyboard/GUI_Keyboard.h"
#include "ui/pages/modulation/ModulationPage.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

// Opens a fresh editor at each scale, lays the page and the keyboard strip out once more by
// calling resized directly, and compares bounds with fixed numbers. The same numbers hold at both
// scales, because bounds are in units before scaling.
TEST_F(EditorTest, ThePageAndTheKeyboardStripAreLaidOutWithoutComplaintAtBothScales) {
    engine().instanceRecords().ui.keyboardShown = 1;
    for (const float scale : {1.0f, 2.0f}) {
        // Made before the editor opens, so that it also catches what is logged while the editor is
        // built; each round has its own.
        const LogCapture log;
        engine().instanceRecords().ui.scale = scale;
        openEditor();
        editor->setScale(scale);
        front().showPage(PageId::modulation);
        auto* page =
            dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
        auto* strip = dynamic_cast<GUI_Keyboard*>(&front().getKeyboard().getComponent());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(strip, nullptr);
        page->resized();
        strip->resized();
        pumpMessages(20);

        // Each rectangle is x, y, width and height within the component's own parent, which is why
        // controls of different sections can have nearly the same place.
        const std::pair<const juce::Component*, juce::Rectangle<int>> places[] = {
            {&page->bendMin, {107, 67, 45, 32}},        {&page->bendMax, {156, 67, 45, 32}},
            {&page->voices, {105, 67, 47, 32}},         {&page->vibratoSource, {90, 72, 96, 26}},
            {&page->portamentoMode, {70, 72, 100, 26}}, {&page->lfos[2]->sync, {90, 197, 25, 12}},
            {&page->lfos[2]->trig, {242, 197, 25, 12}},
        };
        for (const auto& [component, bounds] : places)
            EXPECT_EQ(component->getBounds(), bounds) << component->getName() << " at " << scale;
        // By the places above, the first box ends at 107 + 45 = 152 and the second starts at 156.
        EXPECT_GT(page->bendMax.getX(), page->bendMin.getRight())
            << "the bend's boxes, which fill their bounds, stand apart";
        EXPECT_EQ(page->lfos[3]->getWidth(), 358);
        EXPECT_EQ(page->lfos[3]->getHeight(), 224);
        EXPECT_EQ(page->matrix.getList().getPosition(), juce::Point<int>(23, 50));

        EXPECT_EQ(strip->keyzones.getWidth(), 1169) << scale;
        EXPECT_EQ(strip->keyzones.getBounds().getCentreX(), strip->getWidth() / 2) << scale;
        EXPECT_EQ(strip->keyboard.getHeight(), 111) << scale;
        EXPECT_EQ(strip->keyboard.getY(), strip->keyzones.getBottom() + 4) << scale;
        EXPECT_EQ(strip->pitchBend.getWidth(), 30) << scale;
        // Tied to the keyboard's right edge, 48 further on, not to a fixed x.
        EXPECT_EQ(strip->logo.getBounds(),
                  juce::Rectangle<int>(strip->keyboard.getRight() + 3 + 45, 38, 45, 45))
            << scale;

        // Read last, after both passes of the layout, so that a complaint from either counts.
        EXPECT_THAT(log.warnings(), IsEmpty()) << scale;
        EXPECT_THAT(log.errors(), IsEmpty()) << scale;
        closeEditor();
    }
}

} // namespace
} // namespace Kivo::test
