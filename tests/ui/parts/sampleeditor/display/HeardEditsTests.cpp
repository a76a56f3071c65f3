// Edits made with the mouse in the sample editor's waveform and zone headers reach the oscillator
// that plays the set: after the live update, a held note ends where the dragged end now lies, and
// sounds on through the loop that a header switched on.

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "engine/edits/SampleUpdateTask.h"
#include "ui/parts/sampleeditor/display/GUI_SampleHeader.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"

namespace Kivo::test {
namespace {

using UserSamples::GUI_BufferRenderer;
using UserSamples::GUI_SampleHeader;

constexpr Tone steady[] = {{"Steady.wav", 440.0, 2.0, 1, false}};
constexpr int second = 44100;

struct HeardEdits : SampleWidgetTest {
    HeardEdits() {
        makeSet(steady, "Heard", false);
        variation().prop.numZones = 1;
        auto& z = zone(0);
        z.start = 0, z.end = 2 * second, z.loopStart = second / 2;
        z.loopOn = z.crossfadeOn = 0, z.crossfade = 0, z.power = 1;
        z.keyLow = 0, z.keyHigh = 127;
        EXPECT_TRUE(set().saveFile());
        auto& os = engine();
        OSHelpers::OSC::setOscillatorMembership(os, 0, 0, true);
        OSHelpers::OSC::setOscillatorType(os, 0, int(OscillatorType::sample));
        os.loadOscillatorSample(0, "User Samples/Heard");
        set().setSelection(&os, 0, 0);
        settings().prop.currentZone = 0;
        settings().prop.currentAudioFile = -1;
        renderer.fileName = "Steady.wav";
        renderer.showZones = true;
        renderer.showSetAudio(*set().getSampleBuffer("Steady.wav"));
        window.add(renderer, {0, 30, 800, 200});
        window.add(strip, {0, 0, 800, 24});
        renderer.setViewRange(0, 2 * second);
        strip.updateHeaders();
    }

    /// As the live update does after an edit: the set goes to the slot between two blocks.
    void update() {
        OSHelpers::Samples::updateEngineSample(engine(), 0);
        juce::AudioBuffer<float> block(2, engineBlockSize);
        juce::MidiBuffer none;
        for (int i = 0; i < 8; ++i)
            processor->processBlock(block, none);
        engine().runMessageTaskSteps();
        engine().reset(true);
    }

    /// The level of a held note of the zone's root from 1.2 s to 1.8 s.
    double levelLate() {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, zone(0).rootKey, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 1.9, note);
        engine().reset(true);
        return rms(slice(played.left, 1.2, 1.8));
    }

    GUI_BufferRenderer renderer{context, set()};
    GUI_SampleHeader strip{context, set(), renderer};
};

TEST_F(HeardEdits, TheDraggedEndAndTheSwitchedLoopAreHeard) {
    ASSERT_GT(levelLate(), 0.05); // the whole two seconds sound

    // The end dragged to one second: the note falls silent there.
    const int endX = juce::roundToInt(renderer.frameToX(zone(0).end)) - 1;
    window.drag({renderer, {endX, 100}}, {-juce::roundToInt(renderer.frameToX(second)), 0}, shift);
    ASSERT_NEAR(zone(0).end, second, 200);
    update();
    EXPECT_LT(levelLate(), 0.001);

    // The header's loop switched on: it sounds on through the loop.
    pumpMessages();
    ASSERT_EQ(strip.getHeaders().size(), 1);
    strip.getHeaders()[0]->loop.triggerClick();
    pumpMessages();
    ASSERT_EQ(zone(0).loopOn, 1);
    update();
    EXPECT_GT(levelLate(), 0.05);
}

} // namespace
} // namespace Kivo::test
