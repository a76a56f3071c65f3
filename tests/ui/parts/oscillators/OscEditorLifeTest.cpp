// The editor opened and closed while a chord plays on each oscillator type, with the layers page
// animating its viewers, and closed under an open type menu, an open wavetable chooser or a drag
// of the velocity bar. The sound never stops; checked for memory faults in the asan build.

#include "engine/edits/OscillatorEdits.h"
#include "support/HeldChord.h"
#include "support/SampleLibrary.h"
#include "ui/parts/oscillators/OscPanelFixture.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"

namespace Kivo::test {
namespace {

TEST_F(EditorTest, OpensAndClosesOverEachOscillatorTypeWhileAChordPlays) {
    const SampleLibrary library;
    writeAudio(library.samples("Pack/wav/Tone/a.wav"),
               {.channels = {toFrames(sine(220.0, 1.0, 0.5))},
                .unityNote = 57,
                .loop = AudioFile::Loop{0, 44100}}); // held as long as the chord
    Signal cycles;
    for (int i = 0; i < 4 * 2048; ++i)
        cycles.push_back(float(0.5 * std::sin(juce::MathConstants<double>::twoPi * i / 2048)));
    writeAudio(library.samples("Pack/wav/&Table.wav"),
               {.channels = {toFrames(cycles)}, .frameSize = 2048});

    constexpr int openings = 20;
    for (int type = 0; type < numOscillatorTypes; ++type) {
        OSHelpers::OSC::setOscillatorType(engine(), 0, type);
        if (const auto chosen = OscillatorType(type); chosen == OscillatorType::wavetable)
            engine().loadOscillatorSample(0, "Pack/&Table");
        else if (chosen != OscillatorType::virtualAnalog && chosen != OscillatorType::fm)
            engine().loadOscillatorSample(0, "Pack/Tone");
        HeldChordPlayer player(*processor, editorTestBlock);
        ASSERT_TRUE(pumpUntil([&] { return player.sounding(); })) << type;

        for (int i = 0; i < openings; ++i) {
            openEditor();
            front().showPage(PageId::layers);
            auto& page = dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
            auto* item = page.getOscillators().frame.getItem(0);
            ASSERT_NE(item, nullptr) << type;
            for (int tick = 0; tick < 3; ++tick) {
                front().tick();
                pumpMessages(2);
            }
            switch (i % 3) {
            case 0:
                item->getMainSection().mode.showPopup();
                break;
            case 1:
                if (auto* display = dynamic_cast<GUI_SampleDisplay*>(&item->getSampleSection());
                    display != nullptr && OscillatorType(type) == OscillatorType::wavetable)
                    display->importWavetable();
                break;
            default:
                // Closed with the button held down on the velocity bar's upper end.
                auto& bar = item->getRangesSection().velVis;
                if (bar.isShowing()) {
                    window.buttonDown({bar, {bar.getWidth() - 1, bar.getHeight() / 2}});
                    window.moveBy({-20, 0});
                }
                break;
            }
            pumpMessages(5);
            closeEditor();
            window.buttonUp();
            pumpMessages(5);
        }
        EXPECT_EQ(player.silentBlocks, 0) << "type " << type << ": the chord stopped";
        player.finish();
    }
    EXPECT_FALSE(engine().isEditorOpen());
}

} // namespace
} // namespace Kivo::test
