// The built VST3 bundle's own editor in a window of its own, as a DAW shows it, while the
// plug-in plays a held chord: for driving the real window with mouse and key events from outside.

#include "hosting/HostedPlugin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace {

constexpr double rate = 44100.0;
constexpr int blockSize = 441; // 10 ms
constexpr int chord[] = {48, 60, 67};

class BundleWindow final : public juce::DocumentWindow, private juce::Timer {
public:
    BundleWindow(const juce::File& bundle, std::function<void()> onClosed)
        : juce::DocumentWindow("Lumar.vst3", juce::Colours::black, closeButton), plugin(bundle),
          closed(std::move(onClosed)) {
        plugin.prepare(rate, blockSize);
        for (const int note : chord)
            held.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{90}), 0);
        setUsingNativeTitleBar(true);
        setContentNonOwned(editor.get(), true);
        setResizable(true, false);
        setVisible(true);
        startTimer(blockSize * 1000 / int(rate));
    }
    ~BundleWindow() override {
        stopTimer();
        clearContentComponent();
        plugin.instance().editorBeingDeleted(editor.get());
    }

private:
    void timerCallback() override {
        block.clear();
        plugin.process(block, held);
        held.clear();
    }
    void closeButtonPressed() override { closed(); }

    Kivo::hosting::HostedPlugin plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor{plugin.instance().createEditor()};
    juce::AudioBuffer<float> block{2, blockSize};
    juce::MidiBuffer held;
    std::function<void()> closed;
};

} // namespace

std::unique_ptr<juce::Component> openBundleWindow(const juce::File& bundle,
                                                  std::function<void()> onClosed) {
    return std::make_unique<BundleWindow>(bundle, std::move(onClosed));
}
