// The built VST3 bundle's own editor in a window of its own, as a DAW shows it, while the
// plug-in plays a held chord: for driving the real window with mouse and key events from outside.
// A second of silence (after a preset load, which ends the notes) strikes the chord again, so that
// every sound that the window brings in is heard and measured. With LUMAR_WINDOW_STATE=FILE, the
// signal SIGUSR1 writes the plug-in's state to that file and SIGUSR2 restores it from there, as a
// host saves and reopens a project while the editor shows.

#include "hosting/HostedPlugin.h"
#include "hosting/WavFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double rate = 44100.0;
constexpr int blockSize = 441; // 10 ms
constexpr int chord[] = {48, 60, 67};
constexpr double silentDecibels = -90.0;

/// What a signal asked of the window, done on the message thread at its next block.
std::atomic<int> stateRequest = 0;
extern "C" void askForState(int signal) {
    stateRequest = signal;
}

class BundleWindow final : public juce::DocumentWindow, private juce::Timer {
public:
    BundleWindow(const juce::File& bundle, std::function<void()> onClosed)
        : juce::DocumentWindow("Lumar.vst3", juce::Colours::black, closeButton), plugin(bundle),
          closed(std::move(onClosed)) {
        plugin.prepare(rate, blockSize);
        strikeChord();
        setUsingNativeTitleBar(true);
        setContentNonOwned(editor.get(), true);
        setResizable(true, false);
        setVisible(true);
        if (stateFile != juce::File()) {
            std::signal(SIGUSR1, askForState);
            std::signal(SIGUSR2, askForState);
        }
        startTimer(blockSize * 1000 / int(rate));
    }
    ~BundleWindow() override {
        stopTimer();
        clearContentComponent();
        plugin.instance().editorBeingDeleted(editor.get());
        writeRecording();
    }

private:
    void strikeChord() {
        for (const int note : chord) {
            held.addEvent(juce::MidiMessage::noteOff(1, note), 0);
            held.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{90}), 0);
        }
    }

    void timerCallback() override {
        handleStateRequest();
        block.clear();
        plugin.process(block, held);
        held.clear();
        meter(block);
        if (recordTo != juce::File())
            for (int channel = 0; channel < 2; ++channel)
                recorded[size_t(channel)].insert(recorded[size_t(channel)].end(),
                                                 block.getReadPointer(channel),
                                                 block.getReadPointer(channel) + blockSize);
    }

    void handleStateRequest() {
        const int request = stateRequest.exchange(0);
        if (request == SIGUSR1) {
            const auto state = plugin.getChunk();
            stateFile.replaceWithData(state.getData(), state.getSize());
            std::printf("state written to %s\n", stateFile.getFullPathName().toRawUTF8());
        } else if (request == SIGUSR2) {
            juce::MemoryBlock state;
            if (stateFile.loadFileAsData(state)) {
                plugin.setChunk(state);
                std::printf("state restored from %s\n", stateFile.getFullPathName().toRawUTF8());
            }
        }
        std::fflush(stdout);
    }

    /// What was played, block after block, for LUMAR_WINDOW_RECORD=FILE.wav.
    void writeRecording() const {
        if (recordTo == juce::File())
            return;
        juce::AudioBuffer<float> audio(2, int(recorded[0].size()));
        for (int channel = 0; channel < 2; ++channel)
            audio.copyFrom(channel, 0, recorded[size_t(channel)].data(), audio.getNumSamples());
        constexpr int floatBits = 32;
        const auto bytes = Kivo::hosting::wavFileBytes(audio, rate, floatBits);
        recordTo.replaceWithData(bytes.getData(), bytes.getSize());
    }

    /// Once a second, on standard output: the level of what the plug-in played and its brightness
    /// (the level of the signal's steps against its own), so that an edit in the window is heard.
    void meter(const juce::AudioBuffer<float>& played) {
        for (int channel = 0; channel < played.getNumChannels(); ++channel) {
            const float* samples = played.getReadPointer(channel);
            for (int i = 0; i < played.getNumSamples(); ++i) {
                squares += double(samples[i]) * samples[i];
                const double step = samples[i] - last[size_t(channel & 1)];
                stepSquares += step * step;
                last[size_t(channel & 1)] = samples[i];
            }
        }
        if (++metered < int(rate) / blockSize)
            return;
        // A window that is ended from outside may not get to its destructor.
        constexpr int secondsPerWrite = 5;
        if (++seconds % secondsPerWrite == 0)
            writeRecording();
        const double count = double(metered) * blockSize * played.getNumChannels();
        const auto decibels = [](double meanSquare) {
            return juce::Decibels::gainToDecibels(std::sqrt(meanSquare), -120.0);
        };
        const double level = decibels(squares / count);
        std::printf("output %.1f dB rms, brightness %.1f dB\n", level,
                    decibels(stepSquares / count) - level);
        std::fflush(stdout);
        if (level < silentDecibels)
            strikeChord();
        squares = stepSquares = 0.0;
        metered = 0;
    }
    void closeButtonPressed() override { closed(); }

    Kivo::hosting::HostedPlugin plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor{plugin.instance().createEditor()};
    juce::AudioBuffer<float> block{2, blockSize};
    juce::MidiBuffer held;
    std::function<void()> closed;
    double squares = 0.0, stepSquares = 0.0;
    std::array<float, 2> last{};
    int metered = 0, seconds = 0;
    const juce::File recordTo = [] {
        const char* path = std::getenv("LUMAR_WINDOW_RECORD");
        return path != nullptr ? juce::File(juce::String::fromUTF8(path)) : juce::File();
    }();
    std::array<std::vector<float>, 2> recorded;
    const juce::File stateFile = [] {
        const char* path = std::getenv("LUMAR_WINDOW_STATE");
        return path != nullptr ? juce::File(juce::String::fromUTF8(path)) : juce::File();
    }();
};

} // namespace

std::unique_ptr<juce::Component> openBundleWindow(const juce::File& bundle,
                                                  std::function<void()> onClosed) {
    return std::make_unique<BundleWindow>(bundle, std::move(onClosed));
}
