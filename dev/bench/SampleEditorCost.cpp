/*
 * Times the sample display on a long recording: changes of view with a full repaint, then playback
 * updates while a chord sounds. It first writes a WAV file into a temporary user folder, imports
 * it into a sample set, saves the set and loads it into the first oscillator. The user folder is a
 * setting shared by the whole program, so it is replaced only after the processor is built and put
 * back before the temporary folder is deleted.
 */
#include "SampleEditorCost.h"

#include "ChordPlayer.h"
#include "Measure.h"
#include "base/Logging.h"
#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/import/ZoneImport.h"
#include "ui/editor/LumarEditor.h"
#include "ui/parts/sampleeditor/display/GUI_SampleDisplay.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace Kivo::bench {
namespace {

constexpr double recordingSeconds = 300.0;
constexpr int blockSize = 512;
constexpr int displayWidth = 1000, displayHeight = 560;
constexpr int playbackTicks = 600;
const juce::String setName = "Bench Five Minutes";

/// Five minutes of a tone that swells and fades every two seconds, in stereo.
void writeRecording(const juce::File& file) {
    // 300 s at 44100 Hz make 13,230,000 frames per channel, held in memory as floats until they
    // are written.
    const int frames = int(recordingSeconds * benchRate);
    juce::AudioBuffer<float> audio(2, frames);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / benchRate;
        const double swell = 0.5 + 0.5 * std::sin(juce::MathConstants<double>::pi * t);
        const double tone = std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * t);
        audio.setSample(0, i, float(0.6 * swell * tone));
        audio.setSample(1, i, float(0.5 * swell * tone));
    }
    file.getParentDirectory().createDirectory();
    // JUCE opens an output stream at the end of an existing file, so an old recording would
    // otherwise stay in front of the new one.
    file.deleteFile();
    // The writer takes over the released stream. Being a temporary, it is destroyed at the end of
    // this statement, which finishes and closes the file before anything imports it.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), benchRate, 2,
                                               16, {}, 0))
        ->writeFromAudioSampleBuffer(audio, 0, frames);
}

// Paints the component and its children into a new image of its own size, so the time also
// includes making and clearing that image.
void paintOnce(juce::Component& component) {
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
}

/// As the page's document places the display's children.
void layOut(UserSamples::GUI_SampleDisplay& display) {
    display.setBounds(0, 0, displayWidth, displayHeight);
    display.getOverview().setBounds(3, 3, displayWidth - 6, 45);
    display.getFrame().setBounds(0, 0, displayWidth, 51);
    display.getHeaders().setBounds(3, 51, displayWidth - 6, 24);
    // The parts stack downwards: the frame ends at 51, the headers at 75, and the waveform starts
    // there with a height of 560 * 2 / 3 = 373.
    display.getWaveform().setBounds(3, 75, displayWidth - 6, displayHeight * 2 / 3);
}

} // namespace

SampleEditorCost measureSampleEditor(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, blockSize);
    // After the processor, which takes the folders from its settings.
    const juce::TemporaryFile folder;
    const auto formerUserFolder = Paths::userFolder();
    Paths::setUserFolder(folder.getFile());
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    auto& engine = processor.getEngine();
    auto& set = engine.getSampleEditor();

    const auto setFolder = Paths::folder(Paths::InUserFolder::samples).getChildFile(setName);
    const auto recording = setFolder.getChildFile("Recording.wav");
    writeRecording(recording);
    set.setFile(setFolder.getChildFile(setName + ".sample"));
    auto& options = set.getSettings().importOptions;
    options.slice = options.loop = options.detectRoot = 0;
    OSHelpers::Samples::importFile(
        {set.getSettings(), set.getAudio(), set.getFile(), set.getNoteName}, recording, 60,
        [](float) { return false; });
    (void)set.saveFile();
    OSHelpers::OSC::setOscillatorMembership(engine, 0, 0, true);
    OSHelpers::OSC::setOscillatorType(engine, 0, int(OscillatorType::sample));
    engine.loadOscillatorSample(0, "User Samples/" + setName);
    set.setSelection(&engine, 0, 0);

    SampleEditorCost cost;
    {
        UserSamples::GUI_SampleDisplay display(*editor, set);
        layOut(display);
        display.triggerUpdates();
        // Lets messages queued by the update run for 20 ms before the waveform's length is read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        auto& waveform = display.getWaveform();
        const double total = waveform.getTotalLength();
        double seconds = 0.0;
        for (int i = 0; i < repeats; ++i) {
            // The view covers between a half and an eighth of the recording, and its start moves
            // in quarters of the room left, so it does not run past the end. Pass 8 shows a third,
            // starting at (2/3) * (3/4) = half the length. Lengths cycle by 7 and starts by 5, so
            // a view comes back only after 35 passes.
            const double length = total / double(2 + i % 7);
            const double start = (total - length) * double(i % 5) / 4.0;
            const double began = threadSeconds();
            waveform.setViewRange(start, start + length);
            paintOnce(display);
            seconds += threadSeconds() - began;
        }
        // With no repeats the divisor is 1 and the result is 0.
        cost.viewChangeMs = seconds / std::max(repeats, 1) * 1e3;

        set.getSettings().prop.follow = 0;
        const ChordPlayer player(processor);
        // Gives the chord time to start sounding, so that the updates have playback to follow.
        juce::Thread::sleep(200);
        const double began = threadSeconds();
        for (int i = 0; i < playbackTicks; ++i)
            display.updatePlayback();
        cost.playbackUpdateUs = (threadSeconds() - began) * 1e6 / playbackTicks;
        // With no markers the updates had no playhead to show, and their time would say little;
        // the row is kept, and a warning is logged.
        if (display.getWaveform().getMarkers().empty())
            Logging::log("The sample editor's playback row saw no playhead", LogLevel::warning);
    }
    // The display and the player have gone with the block above; the editor goes next, while its
    // processor still exists and before the folder is removed.
    editor.reset();
    Paths::setUserFolder(formerUserFolder);
    folder.getFile().deleteRecursively();
    return cost;
}

} // namespace Kivo::bench
