// Displays and key strips built, fed and destroyed on the message thread while another thread
// plays into their taps and keyboard state, as the audio thread does.

#include "support/Timing.h"
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"
#include "ui/widgets/scopes/GUI_Spectrogram.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/scopes/GUI_TriggeredScope.h"
#include "ui/widgets/scopes/GUI_VectorScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace Kivo::test {
namespace {

constexpr int rounds = 60;
constexpr int blockFrames = 64;

/// Plays until stopped: a tone into the taps and notes into the keyboard state.
class AudioThread {
public:
    AudioThread(SpectrumFifo& spectrumTap, ScopeFifo& scopeTap, juce::MidiKeyboardState& keys)
        : thread([&] {
              std::vector<float> left(blockFrames), right(blockFrames);
              // Counting the blocks keeps the sine continuous from one block to the next: block 1
              // carries on at frame 64.
              for (int64_t block = 0; running; ++block) {
                  for (int i = 0; i < blockFrames; ++i) {
                      left[size_t(i)] = std::sin(0.05f * float(block * blockFrames + i));
                      right[size_t(i)] = -left[size_t(i)];
                  }
                  spectrumTap.push({left, right});
                  scopeTap.push({left, right});
                  // Walks through the notes 48 to 71 and starts again at block 24. Each note is
                  // released in the block that starts it, so none is left held when the thread
                  // stops.
                  const int note = 48 + int(block % 24);
                  keys.noteOn(1, note, 1.0f);
                  keys.noteOff(1, note, 0.0f);
                  std::this_thread::yield();
              }
          }) {}
    ~AudioThread() {
        // The flag has to be cleared before the join, or the join would wait for ever. The thread
        // must be joined here, since destroying a std::thread that is still joinable ends the
        // program.
        running = false;
        thread.join();
    }

private:
    // Declared before the thread, so that it is initialised by the time the thread starts to read
    // it.
    std::atomic<bool> running = true;
    std::thread thread;
};

TEST(WhileAudioRuns, DisplaysAndKeyStripsComeAndGoCleanly) {
    SpectrumFifo spectrumTap;
    ScopeFifo scopeTap;
    // Sizes and mode are set before the audio thread exists, so they do not change under a push.
    spectrumTap.setSize(ScopeFifo::viewSize);
    scopeTap.setSize(ScopeFifo::viewSize);
    scopeTap.setMode(ScopeFifo::Mode::stereo);
    juce::MidiKeyboardState keys;
    int framesShown = 0;
    {
        // This inner block ends the thread before the taps and the keyboard state, declared
        // outside it, are destroyed.
        AudioThread audio(spectrumTap, scopeTap, keys);
        // The first round sees a whole analysis window.
        const auto end = std::chrono::steady_clock::now() + eventLimit;
        // The deadline keeps the test from hanging if the tap does not fill; the rounds then run
        // all the same, and the check at the end decides.
        while (spectrumTap.getNumReady() < SpectrumFifo::windowSize &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int round = 0; round < rounds; ++round) {
            auto spectrum = std::make_unique<GUI_Spectrum>();
            auto spectrogram = std::make_unique<GUI_Spectrogram>(0x2000200);
            auto scope = std::make_unique<GUI_TriggeredScope>();
            auto vectors = std::make_unique<GUI_VectorScope>();
            auto keyboard = std::make_unique<MidiKeyboard>(
                keys, juce::KeyboardComponentBase::horizontalKeyboard);
            auto zones = std::make_unique<Keyzones>(*keyboard, keys);
            for (auto* display : std::initializer_list<juce::Component*>{
                     spectrum.get(), spectrogram.get(), scope.get(), vectors.get()})
                display->setSize(200, 60);
            keyboard->setSize(600, 60);
            zones->setSize(600, 10);
            for (int update = 0; update < 3; ++update) {
                spectrum->update(spectrumTap);
                spectrogram->update(spectrumTap);
                scope->update(scopeTap);
                vectors->update(scopeTap);
                // Called by hand, because no message loop runs here to fire the timer.
                zones->timerCallback();
            }
            // Counts rounds in which the spectrum had something to show, so it reaches 60 at most.
            framesShown += spectrum->getMagnitudes().empty() ? 0 : 1;
            // In an order other than that of building; a strip goes before its keyboard.
            vectors.reset();
            spectrum.reset();
            // The strip holds a reference to the keyboard. The trace scope and the spectrogram are
            // left to the end of the round.
            zones.reset();
            keyboard.reset();
        }
    }
    EXPECT_GT(framesShown, 0) << "the displays saw the audio";
}

} // namespace
} // namespace Kivo::test
