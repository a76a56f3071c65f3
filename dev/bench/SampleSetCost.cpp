/*
 * Measures the sample editor's page inside a real processor and editor, against a user folder made
 * for the run. One set is written to disk as a WAV with its settings, loaded into oscillator 0 and
 * then opened in the page. The same zone is edited before and after that opening, so the two edit
 * figures can be compared. The closed edits must therefore come before the first showing, which
 * can be timed only once. The user folder is a shared setting, put back at the end.
 */
#include "SampleSetCost.h"

#include "Measure.h"
#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/usersets/SetNames.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/parts/sampleeditor/GUI_UserSamples.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace Kivo::bench {
namespace {

constexpr int blockSize = 512;
constexpr int numSets = 200;
constexpr int editsPerRepeat = 100;
const juce::String setName = "Bench Tone";

// Paints into an image off the screen, so no window is needed. The component must have its size
// already, as the image takes it.
void paintOnce(juce::Component& component) {
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
}

/// A set of one looped zone over two seconds of a tone.
void writeSet(const juce::File& folder, const juce::String& name) {
    const int frames = int(2.0 * benchRate);
    juce::AudioBuffer<float> audio(1, frames);
    for (int i = 0; i < frames; ++i)
        audio.setSample(
            0, i,
            float(0.5 * std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * i / benchRate)));
    const auto setFolder = folder.getChildFile(name);
    setFolder.createDirectory();
    const auto wav = setFolder.getChildFile("tone.wav");
    // The writer takes over the released stream. It is a temporary, so it goes at the end of this
    // statement, which completes the WAV file before the set refers to it.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(wav.createOutputStream().release(), benchRate, 1, 16,
                                               {}, 0))
        ->writeFromAudioSampleBuffer(audio, 0, frames);
    SampleEditorEngine set(nullptr);
    set.setFile(OSHelpers::Samples::setFileOf(setFolder));
    auto& settings = set.getSettings();
    settings.prop.numVariations = 1;
    // Takes the next free zone and counts it in one step.
    auto& zone = settings.variations[0].zones[settings.variations[0].prop.numZones++];
    zone.path.assign("tone.wav");
    zone.sampleRate = uint32_t(benchRate);
    zone.end = frames;
    // One second in, the middle of the zone, where the edits of editUs begin too.
    zone.loopStart = frames / 2;
    zone.loopOn = 1;
    // MIDI key 57 is the A at 220 Hz, the pitch of the tone.
    zone.rootKey = 57;
    (void)set.saveFile();
}

/// Processor time of one announced edit of the loop start, in microseconds.
double editUs(LumarEditor& editor, SAMPLE_PRESET& zone, int repeats) {
    auto& binder = editor.getDirectMemory();
    const double began = threadSeconds();
    for (int i = 0; i < repeats * editsPerRepeat; ++i) {
        // Each pass writes a value other than the last: pass 250 gives the middle plus 50 frames.
        zone.loopStart = zone.end / 2 + i % 100;
        binder.refresh(&zone.loopStart);
    }
    // Five repeats make 500 edits. At least one repeat is needed, since the count divides.
    return (threadSeconds() - began) * 1e6 / (repeats * editsPerRepeat);
}

} // namespace

SampleSetCost measureSampleSetPage(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, blockSize);
    // After the processor, which reads the user folder from the settings.
    const juce::TemporaryFile folder;
    const auto formerUserFolder = Paths::userFolder();
    Paths::setUserFolder(folder.getFile());
    const auto userSamples = OSHelpers::Samples::userSamplesFolder();
    userSamples.createDirectory();
    writeSet(userSamples, setName);

    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    auto& engine = processor.getEngine();
    OSHelpers::OSC::setOscillatorType(engine, 0, int(OscillatorType::sample));
    const auto sampleName = OSHelpers::Samples::userSamplesPrefix + setName;
    engine.loadOscillatorSample(0, sampleName);
    editor->showPage(PageId::layers);
    auto& layers =
        dynamic_cast<GUI_Layer&>(editor->getFront().getPage(PageId::layers).getComponent());

    SampleSetCost cost;
    // The set as the page will edit it, before the page exists.
    auto& set = engine.getSampleEditor();
    set.setFile(OSHelpers::Samples::setFileOfSampleName(sampleName));
    (void)set.loadFile(true);
    // Used on both sides of the opening, so it must stay valid while the page is shown.
    auto& zone = set.getSettings().variations[0].zones[0];
    cost.editClosedUs = editUs(*editor, zone, repeats);

    const double opening = threadSeconds();
    layers.showSampleEditor(0, sampleName);
    // The paint takes in the whole layers page, with the sample editor as its child.
    paintOnce(layers);
    cost.firstOpeningMs = (threadSeconds() - opening) * 1e3;
    cost.editOpenUs = editUs(*editor, zone, repeats);

    // Made only now, so that the first opening is timed with the tone's set alone.
    for (int index = 0; index < numSets; ++index)
        userSamples.getChildFile("Set " + juce::String(index)).createDirectory();
    UserSamples::GUI_UserSamples* page = nullptr;
    for (auto* child : layers.getChildren())
        if (auto* found = dynamic_cast<UserSamples::GUI_UserSamples*>(child))
            page = found;
    // Without a page the figure stays at 0.
    if (page != nullptr) {
        const double began = threadSeconds();
        for (int i = 0; i < repeats; ++i)
            page->getTree().refresh();
        cost.treeRebuildMs = (threadSeconds() - began) * 1e3 / std::max(repeats, 1);
    }
    layers.closeSampleEditor();
    // The editor goes while the processor still lives, and before the folder is restored and
    // deleted.
    editor.reset();
    Paths::setUserFolder(formerUserFolder);
    folder.getFile().deleteRecursively();
    return cost;
}

} // namespace Kivo::bench
