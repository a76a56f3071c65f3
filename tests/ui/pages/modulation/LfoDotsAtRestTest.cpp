// The dots of the preset's LFOs on the modulation page while the rest of the editor rests: each
// wake of the page moves a dot, the dots keep their LFOs' pace and show where an editor that never
// rested shows them, and what they paint with follows the skin.

#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/EditorRest.h"
#include "ui/editor/FrontPanel.h"
#include "ui/editor/PageIds.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/modulation/ModulationPage.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"
#include "ui/widgets/envelopes/LfoCurve.h"

#include <array>
#include <chrono>
#include <cmath>

namespace Kivo::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int numLfos = GUI_Modulation::numLfos;

/// Where a picture draws its dot now: its column of the curve, as its next paint draws it.
std::optional<int> shownColumn(GUI_LFODisplay& display) {
    display.updateCurve();
    return lfo::dotColumn(display.getLivePhase(), display.getColumns().size());
}

/// Stands in the modulation page's slot and tells, for each step of the resting page, whether
/// it moved a dot.
class DotWatch : public FrontPage {
public:
    DotWatch(std::unique_ptr<FrontPage> watched)
        : page(std::move(watched)), shown(dynamic_cast<GUI_Modulation&>(page->getComponent())) {}

    juce::Component& getComponent() override { return page->getComponent(); }
    void refresh() override { page->refresh(); }
    void timerStep() override { page->timerStep(); }
    RestDue restStep() override {
        const auto before = columns();
        const auto due = page->restStep();
        ++steps;
        if (columns() == before)
            ++vainSteps;
        return due;
    }
    bool wantsLayerMeters() const override { return page->wantsLayerMeters(); }

    std::array<std::optional<int>, numLfos> columns() const {
        std::array<std::optional<int>, numLfos> at;
        for (int i = 0; i < numLfos; ++i)
            at[size_t(i)] = shownColumn(display(i));
        return at;
    }
    GUI_LFODisplay& display(int index) const { return shown.lfos[size_t(index)]->vis; }

    int steps = 0, vainSteps = 0;

private:
    std::unique_ptr<FrontPage> page;
    GUI_Modulation& shown;
};

struct LfoDotsAtRest : EditorTest {
    juce::AudioBuffer<float> block{2, editorTestBlock};
    juce::MidiBuffer none;

    void playTicks(int count) {
        for (int i = 0; i < count; ++i) {
            for (int b = 0; b < editorBlocksPerTick; ++b)
                processor->processBlock(block, none);
            front().tick();
        }
    }
    /// Plays blocks at the pace of a sound card for `seconds`, delivering messages between them.
    void playInTime(double seconds) {
        const auto blockTime = std::chrono::duration<double>(editorTestBlock / editorTestRate);
        const auto start = Clock::now();
        auto nextBlock = start;
        while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
            while (Clock::now() >= nextBlock) {
                processor->processBlock(block, none);
                nextBlock += std::chrono::duration_cast<Clock::duration>(blockTime);
            }
            pumpMessages(1);
        }
    }
    DotWatch& restingPage() {
        openEditor();
        auto& watch = front().wrapPage<DotWatch>(PageId::modulation);
        front().showPage(PageId::modulation);
        pumpMessages(10);
        playTicks(2 * EditorRest::settleTicks);
        return watch;
    }
};

TEST_F(LfoDotsAtRest, EachWakeOfTheRestingPageMovesADotAtItsLfosPace) {
    auto& page = restingPage();
    ASSERT_TRUE(front().isResting()) << "the init sound's LFOs reach nothing";
    playInTime(0.5); // the panel learns the blocks' pace and falls asleep
    ASSERT_TRUE(front().isAsleep());

    auto& os = engine();
    std::array<float, numLfos> phaseBefore{};
    const auto columnsBefore = page.columns();
    for (int i = 0; i < numLfos; ++i)
        phaseBefore[size_t(i)] = os.getPresetLfo(i).getVoicePhase(0);
    page.steps = page.vainSteps = 0;
    constexpr double played = 3.0; // seconds
    playInTime(played);

    ASSERT_GT(page.steps, 0);
    // A page woken before the block that brings its next move moves nothing, and wakes again.
    EXPECT_LE(page.vainSteps * 10, page.steps)
        << page.vainSteps << " of " << page.steps << " wakes moved no dot";
    EXPECT_TRUE(front().isAsleep()) << "the dots move the page alone";

    for (int i = 0; i < numLfos; ++i) {
        SCOPED_TRACE(i);
        const auto& lfoModule = os.getPresetLfo(i);
        auto& display = page.display(i);
        const auto shown = shownColumn(display);
        const auto columns = display.getColumns().size();
        ASSERT_GT(columns, 1u);
        // As far along its curve as its LFO ran: the shown column against the engine's phase,
        // which an editor that never rested would show on its next tick.
        const auto expected = lfo::dotColumn(lfoModule.getVoicePhase(0), columns);
        ASSERT_TRUE(expected && shown);
        EXPECT_LE(std::abs(*expected - *shown), 1);
        const double ran = double(lfoModule.getVoicePhase(0) - phaseBefore[size_t(i)]);
        const double cycles = ran < 0.0 ? ran + 1.0 : ran;
        EXPECT_NEAR(cycles, lfoModule.getRateHz() * played, 0.01) << "the LFO runs at its rate";
        ASSERT_TRUE(columnsBefore[size_t(i)]);
        const int moved = (*shown - *columnsBefore[size_t(i)] + int(columns)) % int(columns);
        EXPECT_NEAR(moved, cycles * double(columns - 1), 2.0) << "one move for each column";
    }
}

TEST_F(LfoDotsAtRest, WhatTheDotsAndTheGroundsBeneathThemPaintWithFollowsTheSkin) {
    auto& page = restingPage();
    auto& panel = *dynamic_cast<GUI_Modulation&>(page.getComponent()).lfos[0];
    auto& display = page.display(0);
    // Places of the grounds that neither a curve, a start marker, a dot nor a caption covers: the
    // panel's title strip at its right, and the picture's top right corner within its margin.
    struct Ground {
        juce::Component& component;
        juce::Point<int> at;
        int colour;
    };
    const Ground grounds[] = {
        {panel, {panel.getWidth() - 10, 20}, Colour::background},
        {display, {display.getWidth() - 5, 4}, Colour::display},
    };
    const auto shown = [](const Ground& ground) {
        return ground.component
            .createComponentSnapshot(ground.component.getLocalBounds(), true, 1.0f)
            .getPixelAt(ground.at.x, ground.at.y);
    };
    for (const auto& ground : grounds)
        ASSERT_EQ(shown(ground), ground.component.findColour(ground.colour, true));

    // Another skin: its colours, then the change that every component hears.
    auto& skin = editor->getSkinHost();
    const juce::Colour others[] = {juce::Colour(0xff204060), juce::Colour(0xff603020)};
    for (size_t i = 0; i < std::size(grounds); ++i)
        skin.getLookAndFeel().setColour(grounds[i].colour, others[i]);
    skin.sendLookAndFeelChange();
    for (size_t i = 0; i < std::size(grounds); ++i) {
        SCOPED_TRACE(grounds[i].component.getName());
        EXPECT_EQ(shown(grounds[i]), others[i]);
    }
}

} // namespace
} // namespace Kivo::test
