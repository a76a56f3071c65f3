/*
 * Sets layers to arpeggiate, has a ChordPlayer run the processor on its own thread, and then times
 * one piece of work after another in an open editor. Showing, painting and loading are measured in
 * wall time, moving the play positions and storing notes in the thread's processor time. The order
 * matters: the step grid and the preset are measured before layer 2 turns to a sequence, and the
 * sequencer paints draw the notes set up for the store test. The editor goes first at the end,
 * then the player, then the processor that both use.
 */
#include "ArpCost.h"

#include "ChordPlayer.h"
#include "Measure.h"

#include "engine/LumarAudioProcessor.h"
#include "engine/edits/PartPresets.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/arpeggiator/ArpeggiatorPage.h"
#include "ui/widgets/ComponentSearch.h"

namespace Kivo::bench {
namespace {

// Loop count of the per-step figures, and their divisor, whatever `repeats` is.
constexpr int steps = 200;

} // namespace

// `repeats` must be at least 1, because the means divide by it. Figures that depend on the page
// stay 0 when it is not found.
ArpCost measureArpeggiatorPage(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    auto& engine = processor.getEngine();
    for (auto& layer : engine.image().layers) {
        layer.properties.enabled = 1;
        layer.arp.enabled = 1;
        layer.arp.length = 256;
        for (auto& step : layer.arpPattern.steps)
            step = {.length = 24, .semitone = 5};
    }
    // The layers are changed and update() is called before the player exists, so no block is being
    // rendered meanwhile.
    engine.update();

    const ChordPlayer player(processor);

    ArpCost cost;
    {
        std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
        auto& front = editor->getFront();
        double start = wallSeconds();
        for (int i = 0; i < repeats; ++i) {
            front.showPage(PageId::layers);
            front.showPage(PageId::arpeggiator);
        }
        // Milliseconds for a pair of calls, one for each page.
        const double both = (wallSeconds() - start) * 1e3 / repeats;
        start = wallSeconds();
        for (int i = 0; i < repeats; ++i)
            front.showPage(PageId::layers);
        // The mean of the calls for the layers page alone comes off the mean of a pair: with 30 ms
        // a pair and 4 ms a call, switchMs is 26.
        cost.switchMs = both - (wallSeconds() - start) * 1e3 / repeats;
        // The loop above left the layers page showing, and all that follows works on the
        // arpeggiator.
        front.showPage(PageId::arpeggiator);

        if (auto* page = findIn<GUI_Arpeggiator>(*editor)) {
            // Tab numbers are one ahead of layer indices: tab 1 edits layers[0], tab 2 layers[1].
            // Tab 0 has no layer, so it gets a fixed position of 0 below.
            engine.instanceRecords().arpSeq.selectedTab = 1;
            editor->refreshAll();
            // The page moves only the playheads that show; here every instance moves its own,
            // as many as sixteen playing layers could ever ask of it.
            start = threadSeconds();
            // The added i * 0.1 makes the position differ from pass to pass, up to 19.9 more in
            // the last one, even while the player has not moved on. One pass over all instances
            // counts as one step.
            for (int i = 0; i < steps; ++i)
                for (int tab = 0; tab < GUI_Arpeggiator::numInstances; ++tab)
                    page->getInstance(tab).setPlayPosition(
                        tab == 0 ? 0.0f
                                 : engine.getLayerArpPlayPosition(tab - 1) + float(i) * 0.1f);
            cost.positionStepUs = (threadSeconds() - start) * 1e6 / steps;

            auto& group = page->getInstance(1).getPatternEditor();
            auto* shown = group.getItemViewport(group.getGrid());
            // A snapshot draws the component with its children into an image, so painting is timed
            // without a window. Without a viewport the loop does nothing and the figure comes out
            // near 0.
            start = wallSeconds();
            for (int i = 0; i < repeats && shown != nullptr; ++i)
                (void)shown->createComponentSnapshot(shown->getLocalBounds(), false, 2.0f);
            cost.gridPaintMs = (wallSeconds() - start) * 1e3 / repeats;

            const auto file = juce::File::createTempFile(".lap");
            // The first layer's arpeggiator is written out and then read back through tab 1, its
            // own. If the write fails, presetLoadMs stays 0.
            if (parts::writeArpPreset(engine, 0, file)) {
                start = wallSeconds();
                for (int i = 0; i < repeats; ++i)
                    page->getInstance(1).loadPreset(file, "bench");
                cost.presetLoadMs = (wallSeconds() - start) * 1e3 / repeats;
            }
            file.deleteFile();

            // Layer 2 plays a sequence of 1024 notes over 32 steps, all in the view.
            auto& record = engine.image().layers[1];
            record.arp.mode = ArpMode::sequence;
            record.arp.length = 32;
            SeqNotes::NoteList notes;
            // For i = 100 the note is {100, 12, -8, 52}. The second value runs from 8 to 31, the
            // third from -12 to 11 and the fourth from 40 to 127.
            for (int i = 0; i < SeqNotes::maxNotes; ++i)
                notes.push_back({i, 8 + i % 24, (i * 7) % 24 - 12, 40 + i % 88});
            // The 32 agrees with arp.length above.
            record.sequence = SeqNotes::encode(notes, 32, 0);
            engine.instanceRecords().arpSeq.selectedTab = 2;
            editor->refreshAll();
            auto& sequence = page->getInstance(2).getSequenceEditor();
            sequence.setZoomRange();
            start = threadSeconds();
            // Flipping the lowest bit turns a velocity of 100 into 101, and a second flip turns it
            // back, so repeated changes never drift.
            for (int i = 0; i < steps; ++i) {
                // A velocity that changes each time, so that every store writes the record.
                sequence.getNotes()[size_t(i % SeqNotes::maxNotes)].velocity ^= 1;
                sequence.storeNotes(-1);
            }
            cost.storeNotesUs = (threadSeconds() - start) * 1e6 / steps;
            auto* roll = sequence.getItemViewport(sequence.getGrid());
            // The change runs inside the timed span, so its own cost is part of the figure. It is
            // called only when there is a viewport, which is why the scrolling change below can
            // use `roll` unchecked.
            const auto paintRoll = [&](auto&& change) {
                const double from = wallSeconds();
                for (int i = 0; i < repeats && roll != nullptr; ++i) {
                    change(i);
                    (void)roll->createComponentSnapshot(roll->getLocalBounds(), false, 2.0f);
                }
                return (wallSeconds() - from) * 1e3 / repeats;
            };
            // Every note's velocity changes, so that each one is drawn afresh.
            cost.seqFreshPaintMs = paintRoll([&](int) {
                for (auto& note : sequence.getNotes())
                    note.velocity ^= 1;
            });
            // Follows the fresh paint, so that even the first pass finds the notes as they were
            // last drawn.
            cost.seqPaintMs = paintRoll([](int) {});
            const int top = roll != nullptr ? roll->getViewPositionY() : 0;
            // Pass 0 scrolls to top + 10, pass 4 to top + 50. A JUCE viewport stops at the end of
            // its content, so with many repeats the later passes may stay at the bottom.
            cost.seqScrollPaintMs = paintRoll([&](int i) {
                roll->setViewPosition(roll->getViewPositionX(), top + 10 * (i + 1));
            });
            if (roll != nullptr)
                roll->setViewPosition(roll->getViewPositionX(), top);
            // At 120 beats a minute a sixteenth lasts 125 ms: a 60 Hz timer moves the playhead
            // by 4 units a step.
            auto& notesGrid = sequence.getGrid();
            constexpr float unitsPerFrame = 4.0f;
            start = wallSeconds();
            // Pass 3 draws only the areas that change as the playhead goes from 12 to 16, and the
            // last pass ends at 800.
            for (int i = 0; i < steps; ++i) {
                const float from = float(i) * unitsPerFrame;
                for (const auto& area : notesGrid.getPlayChangeArea(from, from + unitsPerFrame))
                    (void)notesGrid.createComponentSnapshot(area, true, 2.0f);
            }
            cost.seqPlayStepMs = (wallSeconds() - start) * 1e3 / steps;
        }
    }
    return cost;
}

} // namespace Kivo::bench
