// The oscillator views and the FM panel for lumar-shots: the FM section on every algorithm and
// with each operator chosen, and each view still and with a held note: virtual analog, FM, a
// wavetable, and samples in mono, in stereo, looped and with variations.

#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/edits/OscillatorEdits.h"
#include "shots/Settle.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/parts/oscillators/GUI_OscItem.h"
#include "ui/parts/oscillators/viewers/GUI_FM.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>

namespace {

constexpr double rate = 44100.0;

/// A tone with a few overtones, of `seconds`, in one or two channels, with a loop when asked.
void writeTone(const juce::File& file, double hertz, int channels, bool looped, int rootKey) {
    // One and a half seconds make 66150 frames.
    const int frames = int(rate * 1.5);
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i) {
            const double phase = juce::MathConstants<double>::twoPi * hertz * i / rate;
            // A looped tone keeps its level. With the decay, the loop would fall from about 0.37
            // at its start to 0.05 at its end and jump back at every pass.
            const double decay = looped ? 1.0 : std::exp(-2.0 * i / rate);
            // The overtones sum to at most 0.6 + 0.25 + 0.1 = 0.95, so the 16-bit file never
            // clips. The second channel has a weaker octave, shifted by one radian, so that a
            // stereo view has two different curves to draw.
            buffer.setSample(c, i,
                             float(decay * (0.6 * std::sin(phase) +
                                            (c == 0 ? 0.25 : 0.1) * std::sin(2 * phase + c) +
                                            0.1 * std::sin(5 * phase))));
        }
    juce::StringPairArray metadata;
    metadata.set("MidiUnityNote", juce::String(rootKey));
    if (looped) {
        metadata.set("NumSampleLoops", "1");
        // The loop runs from frame 22050 to 66149, both included, which is 44100 frames or exactly
        // one second. Any whole number of hertz completes whole cycles in it, so the seam makes no
        // step; keep `hertz` whole for looped tones.
        metadata.set("Loop0Start", juce::String(frames / 3));
        metadata.set("Loop0End", juce::String(frames - 1));
        metadata.set("Loop0Type", "0");
    }
    file.getParentDirectory().createDirectory();
    // An output stream on an existing file appends to it, so a file left by an earlier run has to
    // go first.
    file.deleteFile();
    // The writer takes over the released stream. It is a temporary, so it completes the header and
    // closes the file at the end of this statement, before anything can load the sample.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), rate,
                                               unsigned(channels), 16, metadata, 0))
        ->writeFromAudioSampleBuffer(buffer, 0, frames);
}

void writeViewerSamples() {
    // The views load these by pack and folder, as "Shots/Mono", leaving out the `wav` folder and
    // the file name; a renamed folder here needs the same change in the table of views.
    const auto pack = Kivo::Paths::libraryFolder().getChildFile("Samples/Shots/wav");
    writeTone(pack.getChildFile("Mono/a.wav"), 220.0, 1, false, 57);
    writeTone(pack.getChildFile("Stereo/a.wav"), 220.0, 2, false, 57);
    writeTone(pack.getChildFile("Looped/a.wav"), 220.0, 1, true, 57);
    writeTone(pack.getChildFile("+Variations/1/low.wav"), 110.0, 1, true, 45);
    writeTone(pack.getChildFile("+Variations/1/high.wav"), 440.0, 1, true, 69);
    writeTone(pack.getChildFile("+Variations/2/low.wav"), 165.0, 2, true, 45);
}

// Renders whole blocks until at least `seconds` are done: 0.3 s is 13230 frames, so 26 blocks of
// 512. The audio is dropped; only the state it leaves in the processor matters.
void play(LumarAudioProcessor& processor, juce::MidiBuffer& midi, double seconds) {
    juce::AudioBuffer<float> block(2, 512);
    for (int done = 0; done < int(seconds * rate); done += block.getNumSamples()) {
        processor.processBlock(block, midi);
        // The events belong to the first block alone; left in, the note would be struck again in
        // every block. It also hands the buffer back empty for the caller's next event.
        midi.clear();
    }
}

} // namespace

// Works on the first oscillator of layer 0 and calls `show` with a name for each state once the
// editor displays it. The engine's image is put back at the end, while the sample files stay in
// the library. Without a layers page it returns before changing anything.
void writeViewerStates(LumarEditor& editor, LumarAudioProcessor& processor,
                       const std::function<void(const juce::String&)>& show) {
    auto& engine = processor.getEngine();
    auto* page =
        dynamic_cast<GUI_Layer*>(&editor.getFront().getPage(PageId::layers).getComponent());
    if (page == nullptr)
        return;
    editor.selectLayer(0);
    // A copy, not a reference, so the edits below leave it as it was.
    const auto saved = engine.image();
    const auto refresh = [&] {
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
    };

    OSHelpers::OSC::setOscillatorType(engine, 0, int(Kivo::OscillatorType::fm));
    refresh();
    auto& fm = engine.image().fm[0];
    for (int algorithm = 0; algorithm < Kivo::FMPreset::numAlgorithms; ++algorithm) {
        fm.algorithm = int8_t(algorithm);
        // The engine takes up the edited field first, then the one control bound to its address is
        // refreshed, which spares a full refresh per algorithm.
        engine.update();
        editor.getDirectMemory().refresh(&fm.algorithm);
        show("osc-fm-algorithm-" + juce::String(algorithm));
    }
    fm.algorithm = 3;
    // One operator is off, so the pictures that follow show a disabled one among enabled ones.
    fm.operators[2].enabled = 0;
    engine.update();
    refresh();
    if (auto* item = page->getOscillators().frame.getItem(0))
        if (auto* section = dynamic_cast<GUI_FM*>(&item->getFmSection()))
            for (int op = 1; op < Kivo::FMPreset::numOperators; ++op) {
                section->selectOperator(op);
                show("osc-fm-operator-" + juce::String::charToString(juce::juce_wchar('A' + op)));
            }
    // The views start from the state as found, without the algorithm and the disabled operator set
    // above.
    engine.image() = saved;
    engine.update();
    refresh();

    writeViewerSamples();
    struct Shown {
        const char* name;
        Kivo::OscillatorType type;
        const char* sample;
    };
    const Shown views[] = {
        {"va", Kivo::OscillatorType::virtualAnalog, "OSC/PWM_PULSE"},
        {"fm", Kivo::OscillatorType::fm, nullptr},
        {"wavetable", Kivo::OscillatorType::wavetable, "Rom4WT/&Basic Shapes"},
        {"mono", Kivo::OscillatorType::sample, "Shots/Mono"},
        {"stereo", Kivo::OscillatorType::sample, "Shots/Stereo"},
        {"looped", Kivo::OscillatorType::sample, "Shots/Looped"},
        {"variations", Kivo::OscillatorType::sample, "Shots/+Variations"},
        {"grain", Kivo::OscillatorType::grain, "Shots/Looped"},
    };
    // The image is not restored between views, so each one builds on the last; the type is set
    // before its sample is loaded.
    for (const auto& view : views) {
        OSHelpers::OSC::setOscillatorType(engine, 0, int(view.type));
        if (view.sample != nullptr)
            engine.loadOscillatorSample(0, view.sample);
        shots::settle(300);
        refresh();
        show(juce::String("osc-view-") + view.name);

        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 69, uint8_t{100}), 0);
        // Rendered here as fast as the machine allows, not in real time, so the note is equally
        // old in every run.
        play(processor, midi, 0.3);
        // The views ask for the voice, which the engine tells from its next block on.
        shots::settle(50);
        play(processor, midi, 0.05);
        show(juce::String("osc-view-") + view.name + "-playing");
        midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        // A second of rendering after the release lets the note die away, so that it does not show
        // in the next view's still picture.
        play(processor, midi, 1.0);
    }
    engine.image() = saved;
    engine.update();
    refresh();
}
