// The live displays, each reading a tap that a test signal fills as the audio thread would: a
// chord for the spectrum and the spectrogram, a tone for the oscilloscope, a widening stereo
// image for the vector scope.

#include "gallery/sheets/SampleRows.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/scopes/GUI_Spectrogram.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/scopes/GUI_TriggeredScope.h"
#include "ui/widgets/scopes/GUI_VectorScope.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <type_traits>
#include <vector>

namespace Kivo::gallery {
namespace {

constexpr float rate = 44100.0f;
constexpr int frameHz = 30;
// 44100 / 30 = 1470 samples, so each timer tick supplies as much signal as would play in that
// time.
constexpr int framesPerUpdate = int(rate) / frameHz;
/// Updates before the first paint, so that a still picture shows: enough for a spectrogram to
/// fill its width with columns.
template <typename Display>
constexpr int primedUpdates = std::is_same_v<Display, GUI_Spectrogram> ? 160 : 12;

const juce::Colour fill{0xFF7594FF}, line{0xFFACBDD5}, background{0xFF101317};

/// A stereo test signal: a frame for each sample index.
using Signal = std::function<Stereo(int64_t)>;

// The index wraps after 100 seconds, or 4,410,000 samples, which a float still holds exactly. A
// steady frequency with a whole number of cycles in 100 seconds passes the wrap without a jump:
// 0.25 Hz completes 25.
float tone(int64_t n, float hertz) {
    return std::sin(2.0f * std::numbers::pi_v<float> * hertz * float(n % int64_t(rate * 100)) /
                    rate);
}

Stereo chord(int64_t n) {
    // Swings between 0 and 1 every four seconds, so the frequency given to the third tone runs
    // from 440 to 880. The four weights add up to 0.9, which keeps the sum below full scale.
    const float sweep = 0.5f + 0.5f * tone(n, 0.25f);
    const float value = 0.4f * tone(n, 220.0f) + 0.25f * tone(n, 330.0f) +
                        0.15f * tone(n, 440.0f * (1.0f + sweep)) + 0.1f * tone(n, 3520.0f);
    return {value, value};
}

Stereo buzz(int64_t n) {
    // 441 is three times 147, so the wave repeats exactly every 44100 / 147 = 300 samples and
    // gives the trigger a steady shape.
    const float value = 0.7f * tone(n, 147.0f) + 0.2f * tone(n, 441.0f);
    return {value, value};
}

Stereo wide(int64_t n) {
    // Moves between 0 and 1. At 0 the side signal vanishes and both channels are equal; at 1 they
    // differ most. The peak stays within 0.5 + 0.35 = 0.85.
    const float width = 0.5f + 0.5f * tone(n, 0.3f);
    const float mid = 0.5f * tone(n, 196.0f), side = 0.35f * width * tone(n, 293.0f);
    return {mid + side, mid - side};
}

void colour(GUI_AudioVisualization& display) {
    display.setColour(GUI_AudioVisualization::backgroundColourId, background);
    display.setColour(GUI_AudioVisualization::drawColour1Id, fill);
    display.setColour(GUI_AudioVisualization::drawColour2Id, line);
    // The same three roles again, at ids 3 above the first set: the background is unchanged and
    // the two drawing colours are greys.
    display.setColour(GUI_AudioVisualization::backgroundColourId + 3, background);
    display.setColour(GUI_AudioVisualization::drawColour1Id + 3, juce::Colour(0xFF48515F));
    display.setColour(GUI_AudioVisualization::drawColour2Id + 3, juce::Colour(0xFF6A7480));
    display.setDisplayRange(CornerMask::all, 4.0f);
}

/// A display with the tap it reads and the signal that fills it.
template <typename Display, typename Tap>
class Fed : public juce::Component, private juce::Timer {
public:
    // Takes ownership of the display. The tap gets its size and mode before the timer starts, so
    // no samples are pushed into it unconfigured.
    Fed(std::unique_ptr<Display> shown, Signal played, ScopeFifo::Mode mode)
        : display(std::move(shown)), signal(std::move(played)) {
        colour(*display);
        tap.setSize(SpectrumFifo::windowSize * 4);
        tap.setMode(mode);
        addAndMakeVisible(*display);
        startTimerHz(frameHz);
    }
    ~Fed() override { stopTimer(); }

    Display& getDisplay() { return *display; }

    // Feeds the display at once, without waiting for the timer: 12 updates are 17,640 samples, or
    // 0.4 seconds of signal, and the spectrogram's 160 are about 5.3 seconds. Every later resize
    // feeds the same amount again. The bounds come first, so that the updates meet a display of
    // its final size.
    void resized() override {
        display->setBounds(getLocalBounds());
        for (int update = 0; update < primedUpdates<Display>; ++update)
            timerCallback();
    }
    // enabledAndDisabled disables this wrapper, so the state has to be handed on to the display
    // inside.
    void enablementChanged() override { display->setEnabled(isEnabled()); }

private:
    // Makes the next block of signal, pushes it into the tap and lets the display read it, all on
    // the calling thread. Both the timer and resized() come through here.
    void timerCallback() override {
        std::vector<float> left(framesPerUpdate), right(framesPerUpdate);
        for (int i = 0; i < framesPerUpdate; ++i) {
            // `played` carries on from block to block, so the signal has no seams between updates.
            const auto frame = signal(played++);
            left[size_t(i)] = frame.left;
            right[size_t(i)] = frame.right;
        }
        tap.push({left, right});
        display->update(tap);
    }

    std::unique_ptr<Display> display;
    Signal signal;
    Tap tap;
    int64_t played = 0;
};

// `make` runs once for each sample of the pair, so the enabled and the disabled one have separate
// displays, taps and signal positions. Display cannot be deduced from a lambda and has to be named
// in the call.
template <typename Display, typename Tap = ScopeFifo>
std::vector<Sample> fedSamples(const juce::String& caption, int width, int height,
                               std::function<std::unique_ptr<Display>()> make, Signal signal,
                               ScopeFifo::Mode mode) {
    return enabledAndDisabled(caption, width, height, [make, signal, mode] {
        return new Fed<Display, Tap>(make(), signal, mode);
    });
}

std::unique_ptr<GUI_Spectrum> makeSpectrum(int mode) {
    auto spectrum = std::make_unique<GUI_Spectrum>();
    spectrum->setDisplayMode(mode);
    return spectrum;
}

} // namespace

std::unique_ptr<Sheet> makeScopesSheet() {
    std::vector<SampleRow> rows;

    auto& spectra = rows.emplace_back(SampleRow{"Spectrum and spectrogram"}).samples;
    spectra += fedSamples<GUI_Spectrum, SpectrumFifo>(
        "spectrum with its grid", 300, 90, [] { return makeSpectrum(1); }, chord,
        ScopeFifo::Mode::left);
    // Written out by hand because it stands alone, without a disabled twin.
    spectra += {{"curve only", 220, 90, [] {
                     return std::unique_ptr<juce::Component>(new Fed<GUI_Spectrum, SpectrumFifo>(
                         makeSpectrum(0), chord, ScopeFifo::Mode::left));
                 }}};
    spectra += fedSamples<GUI_Spectrogram, SpectrumFifo>(
        "spectrogram", 300, 90,
        [] {
            return std::make_unique<GUI_Spectrogram>(GUI_AudioVisualization::backgroundColourId);
        },
        chord, ScopeFifo::Mode::left);

    auto& scopes = rows.emplace_back(SampleRow{"Oscilloscope and vector scope"}).samples;
    scopes += fedSamples<GUI_TriggeredScope>(
        "triggered oscilloscope", 240, 90, [] { return std::make_unique<GUI_TriggeredScope>(); },
        buzz, ScopeFifo::Mode::left);
    // Held by its full type until setActive has been called through getDisplay(); release() then
    // passes ownership to the plain component pointer.
    scopes += {{"in alert", 160, 90, [] {
                    auto fed = std::make_unique<Fed<GUI_TriggeredScope, ScopeFifo>>(
                        std::make_unique<GUI_TriggeredScope>(), buzz, ScopeFifo::Mode::left);
                    fed->getDisplay().setActive(true);
                    return std::unique_ptr<juce::Component>(fed.release());
                }}};
    // The only one in stereo mode, since its picture lies in the difference between the channels.
    // The other signals are equal on both sides, so the left one is enough.
    scopes += fedSamples<GUI_VectorScope>(
        "vector scope", 110, 110, [] { return std::make_unique<GUI_VectorScope>(); }, wide,
        ScopeFifo::Mode::stereo);
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
