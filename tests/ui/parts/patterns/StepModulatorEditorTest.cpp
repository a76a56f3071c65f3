// A layer's step modulator as its editor on the layer page sets it, heard through a route to the
// volume: the contour decides when a step's new value arrives, and the loop point decides which
// steps repeat once the row has played through.

#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::test {
namespace {

constexpr int numSteps = 8;
/// The speed's default plays the eight steps in two seconds.
constexpr double stepSeconds = 0.25;

struct StepModulatorEditor : EditorTest {
    StepModulatorEditor() {
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(50);
        auto& slot = layer().modSlots[0];
        slot.source.assign("step1");
        slot.destination.assign("Vol");
        slot.amount = 127;
        engine().commit(&SoundEngine::rebuildLayerModMatrix, 0);
        window.click(lfos().getTabs().getTab(2));
        pumpMessages(10);
    }
    LAY_PRESET& layer() { return engine().image().layers[0]; }
    STEPSEQUENCER_PRESET& steps() { return layer().stepModulators[0]; }
    GUI_LayerItem::GUI_StepLFO& lfos() {
        auto& page = dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
        return page.getFrame().getItem(0)->getStepLfoSection();
    }
    GUI_StepsPatternEditorGroup& editorGroup() { return lfos().getStepPage(0).steps; }
    /// A stored field changed as the layer page's controls change it.
    void store(int8_t& field, int8_t value) {
        field = value;
        editor->getDirectMemory().refresh(&field);
        pumpMessages(10);
    }
    /// A held note's level over `seconds`.
    Signal held(double seconds) { return playHeld({.seconds = seconds, .fromReset = true}).left; }
    static double levelIn(const Signal& signal, double step, double from, double to) {
        return rms(slice(signal, (step + from) * stepSeconds, (step + to) * stepSeconds));
    }
};

TEST_F(StepModulatorEditor, TheContourAndTheLoopPointAreHeardWhereTheEditorShowsThem) {
    // Loud steps with one step 3 at the foot, which halves the volume: the contour decides how
    // soon that comes.
    steps().numSteps = numSteps;
    for (int i = 0; i < numSteps; ++i)
        steps().steps[size_t(i)].value = i == 3 ? 0 : 127;
    editor->getDirectMemory().refresh(&steps());
    struct Case {
        int8_t contour;
        bool quietEarly; ///< in the first quarter of step 3
    };
    for (const auto [contour, quietEarly] : {Case{127, true}, Case{-127, false}}) {
        store(steps().contour, contour);
        const auto played = held(4.0 * stepSeconds);
        const double loud = levelIn(played, 1.0, 0.3, 0.9);
        const double early = levelIn(played, 3.0, 0.05, 0.25);
        if (quietEarly)
            EXPECT_LT(early, loud * 0.7) << "contour " << int(contour) << " jumps at once";
        else
            EXPECT_GT(early, loud * 0.9) << "contour " << int(contour) << " arrives late";
    }

    // Once the row has played through, only the steps from the loop point on repeat: with the
    // loop point on the last step, at the foot here, the second pass stays quiet.
    store(steps().contour, 127);
    steps().steps[3].value = 127;
    steps().steps[size_t(numSteps - 1)].value = 0;
    editor->getDirectMemory().refresh(&steps());
    pumpMessages(10);
    const auto second = [&] {
        const auto played = held(11.0 * stepSeconds);
        return levelIn(played, 9.0, 0.2, 0.9); // the second pass's step 1, or the loop's step 7
    };
    const double everyStep = second();
    auto& group = editorGroup();
    const float width = group.getStepWidth();
    window.drag(group.getTimeBar().getLoopPoint(), {int(width * float(numSteps + 4)), 0});
    ASSERT_EQ(steps().loopStart, numSteps - 1);
    EXPECT_LT(second(), everyStep * 0.7) << "the loop repeats the last step alone";
}

} // namespace
} // namespace Kivo::test
