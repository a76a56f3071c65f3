// The sample editor for lumar-shots: over the layers page with no set, with sets made from a mono
// and a stereo tone, a zone and an audio file selected, its warnings, its menus and dialogs.

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/usersets/SetNames.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/shared/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <functional>

namespace {

void settle(int milliseconds = 200) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/// A tone with some overtones, so that the waveform shows a shape at every zoom.
juce::File writeTone(const juce::File& file, double seconds, int channels, double hz) {
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    const int frames = int(seconds * 44100.0);
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < frames; ++i) {
            const double t = i / 44100.0;
            const double envelope = std::min(1.0, t * 20.0) * std::exp(-t * 0.6);
            const double phase = juce::MathConstants<double>::twoPi * hz * t + channel * 0.7;
            buffer.setSample(channel, i,
                             float(envelope * (0.5 * std::sin(phase) + 0.2 * std::sin(2 * phase) +
                                               0.1 * std::sin(3 * phase))));
        }
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), 44100.0,
                                               juce::uint32(channels), 16, {}, 0))
        ->writeFromAudioSampleBuffer(buffer, 0, frames);
    return file;
}

/// A set made of these files, through the import the user's drop starts; its sample name.
juce::String makeSet(LumarEditor& editor, OS& engine, const juce::Array<juce::File>& files) {
    auto& set = engine.getSampleEditor();
    set.clear();
    bool done = false;
    juce::String made;
    OSHelpers::Samples::importFilesSilent(editor, editor.getSkinHost(), set, files, -1,
                                          [&](Kivo::Result<>, const juce::String& name) {
                                              made = name;
                                              done = true;
                                          });
    while (!done)
        settle(50);
    set.clear();
    return made;
}

} // namespace

void writeSampleEditorStates(LumarEditor& editor, OS& engine,
                             const std::function<void(const juce::String&)>& show) {
    auto* page =
        dynamic_cast<GUI_Layer*>(&editor.getFront().getPage(PageId::layers).getComponent());
    if (page == nullptr)
        return;
    editor.showPage(PageId::layers);
    editor.selectLayer(0);
    OSHelpers::OSC::setOscillatorType(engine, 0, 0);
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();

    const auto scratch = juce::File::getSpecialLocation(juce::File::tempDirectory)
                             .getChildFile("lumar-shots-samples");
    const auto mono =
        makeSet(editor, engine, {writeTone(scratch.getChildFile("Mono Tone.wav"), 3.0, 1, 220.0)});
    const auto stereo =
        makeSet(editor, engine, {writeTone(scratch.getChildFile("Stereo Pad.wav"), 6.0, 2, 110.0)});

    page->showSampleEditor(0, {});
    settle(400);
    show("sample-editor-empty");
    page->showSampleEditor(0, mono);
    settle(400);
    show("sample-editor-mono");
    if (std::getenv("LUMAR_SHOTS_BOUNDS") != nullptr)
        for (auto* child : page->getChildren())
            if (child->getName() == "usersamples") {
                std::fprintf(stderr, "page %s\n", child->getBounds().toString().toRawUTF8());
                for (auto* inner : child->getChildren())
                    std::fprintf(stderr, "  %s %s\n", inner->getName().toRawUTF8(),
                                 inner->getBounds().toString().toRawUTF8());
            }
    page->showSampleEditor(0, stereo);
    settle(400);
    show("sample-editor-stereo");
    page->closeSampleEditor();
    settle();
    engine.getSampleEditor().clear();

    scratch.deleteRecursively();
    for (const auto& name : {mono, stereo})
        OSHelpers::Samples::setFileOfSampleName(name).getParentDirectory().deleteRecursively();
}
