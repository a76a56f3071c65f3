/*
 * Times the drawing and refreshing of three displays: the overview in an editor over a playing
 * processor, then an envelope curve and a waveform, each on its own. The first part sits in a
 * block, so its editor, player and processor are gone before the others are measured. The figures
 * come from `microseconds`, which takes the calling thread's processor time, so time spent waiting
 * or in the player's thread is not counted.
 */
#include "DisplayCost.h"

#include "ChordPlayer.h"
#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "ui/editor/LumarEditor.h"
#include "ui/parts/effects/curves/GUI_EnvelopeEditor.h"
#include "ui/parts/effects/curves/GUI_WaveformDisplay.h"
#include "ui/parts/overview/GUI_Overview.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Kivo::bench {
namespace {

constexpr int steps = 200;
constexpr int curvePoints = 64;
constexpr int curveWidth = 406, curveHeight = 150;
constexpr int impulseFrames = 3 * 44100;
constexpr int waveWidth = 406, waveHeight = 120;

// Searches depth first, starting with the component itself; null if there is no overview.
GUI_Overview* findOverview(juce::Component& parent) {
    if (auto* found = dynamic_cast<GUI_Overview*>(&parent))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findOverview(*child))
            return found;
    return nullptr;
}

// The mean of `runs` calls: 200 calls in 0.01 s give 50. `runs` must not be 0, so the callers
// raise `repeats` to at least 1.
template <typename Work>
double microseconds(int runs, Work&& work) {
    const double start = threadSeconds();
    for (int i = 0; i < runs; ++i)
        work();
    return (threadSeconds() - start) * 1e6 / runs;
}

} // namespace

DisplayCost measureDisplays(int repeats) {
    DisplayCost cost;
    {
        LumarAudioProcessor processor(
            false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
        processor.prepareToPlay(benchRate, benchBlockSize);
        auto& preset = processor.getEngine().image();
        // The other layers become copies of the first, before update() and before the player
        // starts.
        for (int layer = 1; layer < numLayers; ++layer)
            preset.layers[size_t(layer)] = preset.layers[0];
        processor.getEngine().update();
        const ChordPlayer player(processor);
        std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
        // The overview is looked for only after this page has been shown and filled.
        editor->showPage(PageId::librarian);
        editor->getDirectMemory().refreshAll();
        editor->refreshAll();
        // Without an overview its three figures stay 0.
        if (auto* overview = findOverview(*editor)) {
            // Off the screen the timer step does nothing, so its work is timed piece by piece.
            auto& modifiers = overview->getModifiers();
            cost.overviewModifiersStepUs = microseconds(steps * std::max(repeats, 1), [&] {
                modifiers.getFilterCard().refresh();
                modifiers.getAmpCard().refresh();
            });
            cost.overviewLayersStepUs = microseconds(steps * std::max(repeats, 1),
                                                     [&] { overview->getLayers().refresh(); });
            // On a display the "Layers" tab shows, and its meter step does its work.
            processor.getEngine().instanceRecords().overview.mode = OverviewMode::layers;
            // Brings the display in line with the mode just written to the records.
            overview->refresh();
            // Without a display no window can be opened; the meter step is then timed on an editor
            // that is not on the desktop.
            if (!juce::Desktop::getInstance().isHeadless()) {
                editor->setVisible(true);
                editor->addToDesktop(0);
            }
            cost.overviewMetersStepUs = microseconds(steps * std::max(repeats, 1),
                                                     [&] { overview->getLayers().updateMeters(); });
        }
    }

    std::vector<EnvelopeNode> points;
    // Point 32 is {0.5, 0.776, 1.0}. The first value rises from 0 to 63/64, the sine is shifted
    // into 0 to 1, and the third goes through 0, 0.5 and 1.
    for (int k = 0; k < curvePoints; ++k)
        points.push_back(
            {float(k) / curvePoints, 0.5f + 0.5f * std::sin(float(k)), float(k % 3) * 0.5f});
    GUI_EnvelopeEditor curve;
    curve.setSize(curveWidth, curveHeight);
    juce::Image image(juce::Image::ARGB, curveWidth, curveHeight, true);
    // With `repeats` at 5 this makes 100 runs, used for the curve and for both paints.
    const int runs = 20 * std::max(repeats, 1);
    cost.curvePointsUs =
        microseconds(runs, [&] { curve.setPoints(points.data(), int(points.size())); });
    // Draws straight into the image, which needs no window. The image is not cleared, so each run
    // paints over the last.
    cost.curvePaintUs = microseconds(runs, [&] {
        juce::Graphics g(image);
        curve.paintEntireComponent(g, false);
    });

    std::vector<int16_t> left(impulseFrames), right(impulseFrames);
    for (int i = 0; i < impulseFrames; ++i) {
        // A fading sine that starts near 20000, within the range of 16 bits; its peak is down to
        // about 7358 after 30000 frames and 243 at the end.
        left[size_t(i)] = int16_t(20000.0 * std::sin(i * 0.01) * std::exp(-i / 30000.0));
        // The right channel is the left one inverted at half the level, so the two differ.
        right[size_t(i)] = int16_t(-left[size_t(i)] / 2);
    }
    GUI_WaveformDisplay wave;
    wave.setSize(waveWidth, waveHeight);
    // Handing over three seconds of stereo sound runs `repeats` times, not 20 times that, and the
    // result is turned from microseconds into milliseconds.
    cost.waveformDataMs =
        microseconds(std::max(repeats, 1),
                     [&] { wave.setData(left.data(), right.data(), uint32_t(impulseFrames)); }) /
        1e3;
    juce::Image waveImage(juce::Image::ARGB, waveWidth, waveHeight, true);
    cost.waveformPaintUs = microseconds(runs, [&] {
        juce::Graphics g(waveImage);
        wave.paintEntireComponent(g, false);
    });
    return cost;
}

} // namespace Kivo::bench
