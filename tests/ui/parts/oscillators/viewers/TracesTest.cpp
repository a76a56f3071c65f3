// The pictures show the sound: what a viewer draws while a note is held, folded into one cycle,
// has the shape of what the engine plays for that note, for each type and a set of settings.

#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "support/SampleLibrary.h"
#include "ui/parts/oscillators/viewers/FMViews.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/oscillators/viewers/GUI_VirtualAnalogViewer.h"
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/parts/oscillators/viewers/OscillatorFixture.h"
#include "ui/parts/oscillators/viewers/Previews.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numeric>

namespace Kivo::test {
namespace {

constexpr int cyclePoints = 128;
constexpr int heardHarmonics = 16;
/// The same shape, allowing for the slight shift of phase that the layer's stages give the lowest
/// harmonics, and for aliasing.
constexpr double sameShape = 0.95;
/// The same strengths of the harmonics.
constexpr double sameHarmonics = 0.99;

using Cycle = std::vector<double>;

/// One cycle of a periodic signal, averaged over all its whole cycles and read between samples,
/// without its mean and scaled to a length of 1.
Cycle cycleOf(Samples signal, double period) {
    Cycle cycle(cyclePoints, 0.0);
    const int cycles = int(double(signal.size() - 1) / period);
    for (int k = 0; k < cycles; ++k)
        for (int j = 0; j < cyclePoints; ++j) {
            const double t = (k + double(j) / cyclePoints) * period;
            const auto i = size_t(t);
            const double frac = t - double(i);
            cycle[size_t(j)] += signal[i] * (1.0 - frac) + signal[i + 1] * frac;
        }
    const double mean = std::accumulate(cycle.begin(), cycle.end(), 0.0) / cyclePoints;
    double norm = 0.0;
    for (double& x : cycle)
        norm += juce::square(x -= mean);
    norm = std::sqrt(norm);
    for (double& x : cycle)
        x = norm > 0.0 ? x / norm : 0.0;
    return cycle;
}

/// How alike two cycles are at the best shift: 1 for the same shape, 0 for none in common.
double likeness(const Cycle& a, const Cycle& b) {
    double best = -1.0;
    for (size_t shift = 0; shift < a.size(); ++shift) {
        double dot = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            dot += a[i] * b[(i + shift) % b.size()];
        best = std::max(best, dot);
    }
    return best;
}

/// How alike the strengths of the lowest harmonics of two cycles are, whatever their phases: 1 for
/// the same.
double harmonicLikeness(const Cycle& a, const Cycle& b) {
    const auto strengths = [](const Cycle& cycle) {
        std::vector<double> strength;
        for (int k = 1; k <= heardHarmonics; ++k) {
            std::complex<double> sum;
            for (size_t i = 0; i < cycle.size(); ++i)
                sum += cycle[i] * std::polar(1.0, -juce::MathConstants<double>::twoPi * k *
                                                      double(i) / double(cycle.size()));
            strength.push_back(std::abs(sum));
        }
        return strength;
    };
    const auto x = strengths(a), y = strengths(b);
    const double dot = std::inner_product(x.begin(), x.end(), y.begin(), 0.0);
    const double norms = std::sqrt(std::inner_product(x.begin(), x.end(), x.begin(), 0.0) *
                                   std::inner_product(y.begin(), y.end(), y.begin(), 0.0));
    return norms > 0.0 ? dot / norms : 0.0;
}

/// Both the shape and the strengths of the harmonics.
void expectAlike(const Cycle& picture, const Cycle& sound) {
    EXPECT_GT(likeness(picture, sound), sameShape);
    EXPECT_GT(harmonicLikeness(picture, sound), sameHarmonics);
}

/// The trace's heights as the samples they stand for, the two points on the centre line outside
/// the area left out.
Signal samplesOf(const juce::Path& trace, juce::Rectangle<float> area) {
    Signal samples;
    for (juce::Path::Iterator it(trace); it.next();)
        if (it.x1 >= area.getX() && it.x1 < area.getRight())
            samples.push_back(float((area.getCentreY() - it.y1) / (0.5 * area.getHeight())));
    return samples;
}

Cycle cycleOfPitched(Samples signal) {
    const double hertz = pitch(signal);
    EXPECT_GT(hertz, 0.0);
    return hertz > 0.0 ? cycleOf(signal, defaultRate / hertz) : Cycle(cyclePoints, 0.0);
}

struct Traces : OscillatorTest {
    Traces() {
        viewer = std::make_unique<GUI_OSCViewer>(context, 0);
        // One column per sample of the preview window.
        skin.add(*viewer, {0, 0, OSHelpers::OSC::previewLength, 200});
    }
    ~Traces() override {
        release();
        viewer.reset();
    }

    /// The key goes down and stays down; what it sounds once it has settled.
    Signal press(int note) {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
        const auto sound = playLeft(*processor, 0.3, on);
        const auto steady = slice(sound, 0.15, 0.3);
        return {steady.begin(), steady.end()};
    }
    void release() {
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playLeft(*processor, 0.3, off);
    }

    /// The picture of the view that shows, as it follows the held note.
    Signal drawn(GUI_OscViewerBase& view) {
        // The engine tells what it fed a voice from the tick after a display first asks.
        viewer->updateVisibleView();
        juce::MidiBuffer nothing;
        playLeft(*processor, 0.02, nothing);
        viewer->updateVisibleView();
        juce::Image image(juce::Image::ARGB, viewer->getWidth(), viewer->getHeight(), true);
        juce::Graphics g(image);
        viewer->paintEntireComponent(g, false);
        EXPECT_FALSE(view.getTraces().empty());
        return view.getTraces().empty()
                   ? Signal()
                   : samplesOf(view.getTraces().front(), view.getLocalBounds().toFloat());
    }

    std::unique_ptr<GUI_OSCViewer> viewer;
};

TEST_F(Traces, TheVirtualAnalogPictureHasTheShapeOfTheHeldNote) {
    setType(OscillatorType::virtualAnalog);
    struct Case {
        const char* waveform;
        std::function<void(OSC_PRESET&)> set;
    };
    const Case cases[] = {
        {"OSC/BASIC_SAW", [](OSC_PRESET&) {}},
        {"OSC/BASIC_SQR", [](OSC_PRESET&) {}},
        {"OSC/BASIC_TRI", [](OSC_PRESET& o) { o.drive = 127; }},
        {"OSC/PWM_PULSE", [](OSC_PRESET& o) { o.pulseWidth = 20; }},
        {"OSC/PWM_PULSE", [](OSC_PRESET& o) { o.pulseWidth = 110; }},
        {"OSC/BASIC_SINE", [](OSC_PRESET& o) { o.fold = 100; }},
        {"OSC/MORPH_SAWSQR", [](OSC_PRESET& o) { o.pulseWidth = 90; }},
    };
    std::vector<Cycle> heard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waveform);
        engine().loadOscillatorSample(0, c.waveform);
        ASSERT_TRUE(pumpUntil([&] {
            return engine().image().oscillatorNames[0].path.view() == std::string_view(c.waveform);
        }));
        OSC_PRESET settings = osc();
        settings.pulseWidth = 64;
        settings.drive = settings.fold = 0;
        c.set(settings);
        osc() = settings;
        engine().update();
        context.binder.refreshAll();

        const auto held = press(48);
        const double hertz = pitch(held);
        // The generator sounds an octave below the note it plays.
        const double note = 69.0 + 12.0 * std::log2(2.0 * hertz / 440.0);
        const auto sound = cycleOf(held, defaultRate / hertz);
        const auto picture =
            cycleOf(drawn(viewer->getVirtualAnalogView()),
                    2.0 * defaultRate / noteHertz(OSHelpers::OSC::virtualAnalogPreviewNote(note)));
        release();
        expectAlike(picture, sound);
        heard.push_back(sound);
    }
    // The cases sound unlike each other, so a picture that ignored them would fail.
    EXPECT_LT(likeness(heard[3], heard[4]), 0.9) << "pulse widths";
    EXPECT_LT(likeness(heard[0], heard[1]), 0.9);
}

TEST_F(Traces, TheFmPictureHasTheShapeOfTheHeldNote) {
    setType(OscillatorType::fm);
    struct Case {
        const char* what;
        std::function<void(FMPreset&)> set;
    };
    const Case cases[] = {
        {"two operators", [](FMPreset&) {}},
        {"a higher ratio", [](FMPreset& f) { f.operators[1].freqRatio = 300; }},
        {"a deeper index", [](FMPreset& f) { f.operators[1].level = 110; }},
        {"B switched off", [](FMPreset& f) { f.operators[1].enabled = 0; }},
        {"feedback on a lone carrier",
         [](FMPreset& f) {
             f.algorithm = 10;
             f.operators[0].feedback = 90;
         }},
    };
    std::vector<Cycle> heard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fm() = FMPreset{};
        c.set(fm());
        engine().commit(&Kivo::SoundEngine::updateOscillatorGenerators, 0);
        context.binder.refreshAll();

        const auto held = press(48);
        const double hertz = noteHertz(48);
        const auto sound = cycleOf(held, defaultRate / hertz);
        // Too low for a pitch to be read from the window itself.
        const auto picture = cycleOf(drawn(viewer->getFMView()),
                                     defaultRate / noteHertz(OSHelpers::OSC::fmPreviewNote(48)));
        release();
        expectAlike(picture, sound);
        heard.push_back(sound);
    }
    EXPECT_LT(likeness(heard[0], heard[3]), 0.9) << "the modulator changes the sound";
}

TEST_F(Traces, TheWavetablePictureHasTheShapeOfThePlayedPosition) {
    const SampleLibrary library;
    constexpr int frameSize = 2048;
    Signal frames;
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < frameSize; ++i) {
            const double phase = juce::MathConstants<double>::twoPi * i / frameSize;
            frames.push_back(float(frame == 0 ? 0.8 * std::sin(phase)
                                              : 0.5 * std::sin(phase) + 0.4 * std::sin(3 * phase)));
        }
    writeAudio(library.samples("Pack/wav/&Two.wav"),
               {.channels = {toFrames(frames)}, .frameSize = frameSize});
    setType(OscillatorType::wavetable);
    engine().loadOscillatorSample(0, "Pack/&Two");
    ASSERT_TRUE(pumpUntil([&] {
        const auto slot = readOscillatorSlot(engine(), 0, 0);
        const auto* generator = slot ? slot->generators.get<WavetableGenerator>() : nullptr;
        return generator && generator->getPreset();
    }));
    auto& view = viewer->getWavetableView();
    view.getPositionDial().onClick(); // the flat view draws the position over a few cycles
    ASSERT_TRUE(view.isFlat());

    std::vector<Cycle> heard;
    struct Case {
        const char* what;
        std::function<void(OSC_PRESET&)> set;
    };
    const Case cases[] = {
        {"the first frame", [](OSC_PRESET&) {}},
        {"the last frame", [](OSC_PRESET& o) { o.wavetablePosition = 127; }},
        {"bent", [](OSC_PRESET& o) { o.wavetableBend = 50; }},
        {"a formant", [](OSC_PRESET& o) { o.wavetableFormant = 90; }},
        {"mirrored between frames",
         [](OSC_PRESET& o) {
             o.wavetablePosition = 64;
             o.wavetableMirror = 127;
         }},
        {"driven", [](OSC_PRESET& o) { o.drive = 127; }},
        // The fold and the asymmetry work after the level and the pan.
        {"folded", [](OSC_PRESET& o) { o.fold = 40; }},
        {"lopsided", [](OSC_PRESET& o) { o.asymmetry = 110; }},
        {"folded quieter and to the left",
         [](OSC_PRESET& o) {
             o.fold = 70;
             o.level = 90;
             o.pan = 20;
         }},
    };
    const auto plain = osc();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        osc() = plain;
        c.set(osc());
        engine().update();
        context.binder.refreshAll();

        const auto sound = cycleOfPitched(press(48));
        const auto picture = cycleOfPitched(drawn(view));
        release();
        expectAlike(picture, sound);
        heard.push_back(sound);
    }
    EXPECT_LT(likeness(heard[0], heard[1]), 0.9) << "the two frames";
    for (size_t i = 2; i < heard.size(); ++i)
        EXPECT_LT(likeness(heard[0], heard[i]), 0.99) << cases[i].what << " changes the sound";
}

TEST_F(Traces, TheSamplePictureIsTheSampleAsTheDriveShapesIt) {
    const SampleLibrary library;
    const double tone = 441.0;
    writeAudio(library.samples("Pack/wav/Tone/a.wav"),
               {.channels = {toFrames(sine(tone, 1.0, 0.5))},
                .unityNote = 69,
                .loop = AudioFile::Loop{0, 44100}});
    setType(OscillatorType::sample);
    engine().loadOscillatorSample(0, "Pack/Tone");
    ASSERT_TRUE(pumpUntil([&] {
        const auto slot = readOscillatorSlot(engine(), 0, 0);
        return slot && slot->multisample && !slot->multisample->getZones(0).empty();
    }));
    std::vector<Cycle> heard;
    for (const int drive : {0, 127}) {
        SCOPED_TRACE(drive);
        osc().drive = int8_t(drive);
        engine().update();
        const auto sound = cycleOf(press(69), defaultRate / 441.0);
        release();
        const auto slot = readOscillatorSlot(engine(), 0, 0);
        ASSERT_TRUE(slot);
        const auto shaped = OSHelpers::OSC::shapeZone(slot->multisample->getZones(0)[0], osc());
        const auto picture = cycleOf({shaped.getReadPointer(0), size_t(shaped.getNumSamples())},
                                     defaultRate / 441.0);
        expectAlike(picture, sound);
        heard.push_back(sound);
    }
    EXPECT_LT(likeness(heard[0], heard[1]), 0.99) << "the drive shapes the sound";
}

} // namespace
} // namespace Kivo::test
