// An open editor at rest, as a host shows it: no page repaints what did not change, and nothing
// keeps the desktop polling the pointer.
#include "ui/editor/EditorFixture.h"
#include "ui/pages/footer/FooterWidgets.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"
#include "ui/widgets/text/DesktopListeners.h"

#include <vector>

namespace Kivo::test {
namespace {

/// A host's frame: the blocks that play in it, then a turn of the message loop, whose timers and
/// repaints run as they do in a host.
constexpr int blocksPerFrame = 3;
constexpr int frameMilliseconds = 16;
/// Long enough for every clock of a page that still moved to have been seen.
constexpr int framesWatched = 20;
constexpr const char* cpuReadOut = "cpu";

/// Where the pictures that move at rest lie, in the window's coordinates.
std::vector<juce::Rectangle<int>> movingAreas(juce::Component& in, juce::Component& window) {
    std::vector<juce::Rectangle<int>> areas;
    // The LFO dots, and the footer's read-out of the audio thread's load, which a busy machine
    // moves while silence plays and which a page that still steps goes on reading.
    const bool moves =
        dynamic_cast<GUI_LFODisplay*>(&in) != nullptr ||
        (dynamic_cast<GUI_ActiveFooterLabel*>(&in) != nullptr && in.getName() == cpuReadOut);
    if (moves && in.isShowing())
        areas.push_back(window.getLocalArea(&in, in.getLocalBounds()));
    for (auto* child : in.getChildren())
        for (const auto& area : movingAreas(*child, window))
            areas.push_back(area);
    return areas;
}

TEST_F(EditorTest, AtRestNoPageRepaintsWhatDidNotChangeAndTheDesktopPollsNothing) {
    juce::AudioBuffer<float> block(2, editorTestBlock);
    juce::MidiBuffer none;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            for (int b = 0; b < blocksPerFrame; ++b)
                processor->processBlock(block, none);
            pumpMessages(frameMilliseconds);
        }
    };
    // However many frames the panel's ticks take to come on a busy machine.
    const auto untilResting = [&] {
        return pumpUntil([&] {
            frames(1);
            return front().isResting();
        });
    };
    for (const float scale : {1.0f, 2.0f}) {
        closeEditor();
        engine().instanceRecords().ui.scale = scale;
        openEditor();
        for (int page = 0; page < numPages; ++page) {
            const auto id = PageId(page);
            const auto where = juce::String(pageNameOf(id).data()) + " at " +
                               juce::String(int(scale * 100)) + " %";
            front().showPage(id);
            ASSERT_TRUE(untilResting()) << where;

            window.repaints.clear();
            frames(framesWatched);
            // The preset's LFOs run without notes, and their dots with them; nothing else moves.
            const auto moving = id == PageId::modulation ? movingAreas(*editor, window)
                                                         : std::vector<juce::Rectangle<int>>{};
            for (const auto& area : window.repaints)
                EXPECT_TRUE(std::ranges::any_of(
                    moving, [&](const auto& lfo) { return lfo.contains(area); }))
                    << where << ": " << area.toString();
            EXPECT_EQ(countDesktopMouseListeners(), 0) << where;
        }
    }
}

} // namespace
} // namespace Kivo::test
