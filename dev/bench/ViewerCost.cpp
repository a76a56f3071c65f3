/*
 * Times four pieces of the oscillator views' work on one processor and editor, with components
 * that are painted into images and never put on the desktop. The parts run in order and change the
 * same engine: oscillator 0 gets its wavetable first, then the first layer gets sixteen
 * oscillators and a chord, and last oscillator 1 becomes an FM one. Each view is gone before a
 * later part changes the engine again.
 */
#include "ViewerCost.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/edits/OscillatorEdits.h"
#include "ui/editor/LumarEditor.h"
#include "ui/parts/oscillators/viewers/GUI_FM.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/oscillators/viewers/GUI_VirtualAnalogViewer.h"
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/parts/oscillators/viewers/Previews.h"
#include "ui/widgets/waveforms/BufferRenderer.h"

#include <cmath>

namespace Kivo::bench {
namespace {

constexpr int blockSize = 512;
constexpr int viewWidth = 560, viewHeight = 180;
constexpr int sixteen = 16;

// The image is at least one pixel each way, so a component without a size can be painted too.
void paintOnce(juce::Component& component) {
    juce::Image image(juce::Image::ARGB, std::max(component.getWidth(), 1),
                      std::max(component.getHeight(), 1), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
}

// Times each call by itself and gives the mean in processor time. With no repeats the result is 0.
template <typename Work>
double meanMs(int repeats, Work work) {
    double seconds = 0.0;
    for (int i = 0; i < repeats; ++i) {
        const double start = threadSeconds();
        work();
        seconds += threadSeconds() - start;
    }
    return seconds / std::max(repeats, 1) * 1e3;
}

/// A minute of a stereo chord, looped, as a zone of the view's own kind.
Zone minuteOfStereo() {
    ZoneInfo info;
    info.length = int(benchRate) * 60;
    info.stereo = true;
    Zone zone(info);
    for (int channel = 0; channel < 2; ++channel) {
        auto frames = zone.channel(channel);
        // The second channel runs at twice the first one's step, an octave above it.
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i] = int16_t(12000.0 * std::sin(0.0314 * double(i) * (channel + 1)));
    }
    return zone;
}

} // namespace

ViewerCost measureViewers(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, blockSize);
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    auto& engine = processor.getEngine();
    OSHelpers::OSC::setOscillatorType(engine, 0, int(OscillatorType::wavetable));
    engine.loadOscillatorSample(0, "Rom4WT/&Harmonic Sweep");

    ViewerCost cost;
    {
        // The braces end the view's life here, before the oscillators are changed below.
        GUI_WavetableViewer wavetable(*editor, 0);
        wavetable.setBounds(0, 0, viewWidth, viewHeight);
        cost.wavetableStackMs = meanMs(repeats, [&] {
            wavetable.resized(); // empties the stack
            paintOnce(wavetable);
        });
    }

    const auto zone = minuteOfStereo();
    OSC_PRESET record;
    record.drive = 40;
    BufferRenderer renderer;
    renderer.setBounds(0, 0, viewWidth, viewHeight);
    // A minute of audio is slow to shape, so a quarter of the repeats do: 10 become 2, and 3
    // become 1. The mean divides by that same count.
    cost.minuteSampleMs = meanMs(std::max(repeats / 4, 1), [&] {
        renderer.setBuffer(OSHelpers::OSC::shapeZone(zone, record));
    });

    // Sixteen oscillators in the first layer, each followed by a view, under a held chord.
    for (int slot = 0; slot < sixteen; ++slot)
        OSHelpers::OSC::setOscillatorMembership(engine, 0, slot, true);
    engine.update();
    juce::MidiBuffer chord;
    // The notes start in the one block processed before timing. No note-off follows, so they stay
    // held through the timed blocks, which get no MIDI.
    for (const int key : {48, 55, 60, 64})
        chord.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{90}), 0);
    juce::AudioBuffer<float> audio(2, blockSize);
    processor.processBlock(audio, chord);
    std::vector<std::unique_ptr<GUI_OSCViewer>> views;
    juce::Component holder;
    // Sixteen views of 180 pixels stacked make a holder 2880 pixels high, so one paint covers them
    // all.
    holder.setBounds(0, 0, viewWidth, viewHeight * sixteen);
    for (int slot = 0; slot < sixteen; ++slot) {
        auto& view = *views.emplace_back(std::make_unique<GUI_OSCViewer>(*editor, slot));
        view.setBounds(0, viewHeight * slot, viewWidth, viewHeight);
        view.setLayerIndex(0);
        holder.addAndMakeVisible(view);
    }
    // Off the desktop the views skip their own step; what a moving voice costs is a rebuild.
    cost.sixteenViewsMs = meanMs(repeats, [&] {
        // The block of audio is processed inside the timed work, so the figure includes it along
        // with the rebuilds and the paint.
        juce::MidiBuffer none;
        processor.processBlock(audio, none);
        for (auto& view : views)
            view->getVirtualAnalogView().resized();
        paintOnce(holder);
    });
    // The views refer to the editor and follow the engine's oscillators, so they go before the
    // next change of type.
    views.clear();

    OSHelpers::OSC::setOscillatorType(engine, 1, int(OscillatorType::fm));
    // The section is made anew in each pass, and its destruction is timed as well.
    cost.fmSectionMs = meanMs(repeats, [&] {
        GUI_FM section(*editor, 1, 0);
        section.setBounds(0, 0, 880, 365);
        paintOnce(section);
    });
    return cost;
}

} // namespace Kivo::bench
