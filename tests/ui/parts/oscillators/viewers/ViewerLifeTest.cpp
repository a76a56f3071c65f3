// The editor opened and closed again and again on the layers page while a chord plays and the
// oscillator views animate, on every type, with the import of a dropped file waiting for an
// answer and with a view deleted in the middle of a drag. Its worth is under the sanitizers.

#include "engine/edits/OscillatorEdits.h"
#include "support/HeldChord.h"
#include "support/SampleLibrary.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/parts/oscillators/viewers/ViewerBase.h"
#include "ui/widgets/ComponentSearch.h"

namespace Kivo::test {
namespace {

struct ViewerLife : EditorTest {
    ViewerLife() {
        writeAudio(library.samples("Pack/wav/Tone/a.wav"),
                   {.channels = {toFrames(sine(440, 1.0, 0.5)), toFrames(sine(660, 1.0, 0.5))},
                    .unityNote = 69,
                    .loop = AudioFile::Loop{0, 44100}});
        Signal frames;
        for (int i = 0; i < 2 * frameSize; ++i)
            frames.push_back(float(std::sin(juce::MathConstants<double>::twoPi *
                                            (i < frameSize ? 1 : 3) * i / frameSize)));
        writeAudio(library.samples("Pack/wav/&Two.wav"),
                   {.channels = {toFrames(frames)}, .frameSize = frameSize});
        writeAudio(dropped, {.channels = {toFrames(sine(300, 0.5, 0.5))}});
    }

    /// The slot plays the type, with a sample or table where it takes one, and the chord sounds
    /// again before this returns.
    void playType(int type, const HeldChordPlayer& player) {
        OSHelpers::OSC::setOscillatorType(engine(), 0, type);
        const auto kind = OscillatorType(type);
        if (kind == OscillatorType::wavetable)
            engine().loadOscillatorSample(0, "Pack/&Two");
        else if (kind != OscillatorType::virtualAnalog && kind != OscillatorType::fm)
            engine().loadOscillatorSample(0, "Pack/Tone");
        if (kind != OscillatorType::virtualAnalog && kind != OscillatorType::fm)
            ASSERT_TRUE(pumpUntil([&] {
                const auto slot = readOscillatorSlot(engine(), 0, 0);
                const auto* table = slot ? slot->generators.get<WavetableGenerator>() : nullptr;
                return slot && (kind == OscillatorType::wavetable ? table && table->getPreset()
                                                                  : slot->multisample != nullptr);
            }));
        // A new sample or type ends the notes on the audio thread's next blocks; the held keys
        // then sound again, so that the views animate. They are played again whenever the chord
        // falls silent after its attack, however late the audio thread took the change; grains
        // may leave a block silent of themselves.
        const int changedAt = player.blocks;
        ASSERT_TRUE(pumpUntil([&] { return player.blocks >= changedAt + takenBlocks; }));
        int sentAt = player.blocks;
        engine().resendHeldNotes();
        if (kind == OscillatorType::cloud || kind == OscillatorType::grain) {
            ASSERT_TRUE(pumpUntil([&] { return player.blocks >= sentAt + settledBlocks; }));
            return;
        }
        ASSERT_TRUE(pumpUntil([&] {
            if (player.lastSilentBlock > sentAt + attackBlocks) {
                sentAt = player.blocks;
                engine().resendHeldNotes();
            }
            return player.blocks - std::max(sentAt, int(player.lastSilentBlock)) >= settledBlocks;
        }));
    }

    static constexpr int takenBlocks = 4;    ///< for the audio thread to take a change
    static constexpr int attackBlocks = 4;   ///< that may be silent as the notes start again
    static constexpr int settledBlocks = 50; ///< in a row, well past the attack

    std::vector<GUI_OSCViewer*> viewers() { return findAllIn<GUI_OSCViewer>(*editor); }
    bool asksHowToImport() {
        return std::ranges::any_of(
            findAllIn<ModalDialog>(editor->getSkinHost()), [](const ModalDialog* dialog) {
                return dialog->title == "Import Audio" && dialog->isShowing();
            });
    }

    static constexpr int frameSize = 2048;
    const SampleLibrary library;
    TempFolder outside;
    juce::File dropped = outside.file("Dropped.wav");
};

TEST_F(ViewerLife, OpensAndClosesOnEveryTypeWhileTheViewsAnimate) {
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));

    constexpr int openings = 24; // three on each type
    for (int i = 0; i < openings; ++i) {
        const int type = i % numOscillatorTypes;
        SCOPED_TRACE(type);
        playType(type, player);
        openEditor();
        front().showPage(PageId::layers);
        const int blocksBefore = player.blocks, silentBefore = player.silentBlocks;
        for (int tick = 0; tick < 5; ++tick) {
            front().tick();
            pumpMessages(5);
        }
        const auto shown = viewers();
        ASSERT_FALSE(shown.empty());

        switch (i / numOscillatorTypes) {
        case 0: {
            // An audio file dropped on a view asks how to import it; the editor goes first.
            shown.front()->filesDropped({dropped.getFullPathName()}, 5, 5);
            pumpMessages(20);
            break;
        }
        case 1: {
            // A view of its own, dragged and deleted before the button is let go.
            auto extra = std::make_unique<GUI_OSCViewer>(*editor, 0);
            auto& page = front().getPage(PageId::layers).getComponent();
            page.addAndMakeVisible(*extra);
            extra->setBounds(300, 300, 240, 90);
            window.buttonDown(type == int(OscillatorType::wavetable)
                                  ? Spot(extra->getWavetableView().getPositionDial())
                                  : Spot(*extra));
            for (int step = 0; step < 5; ++step) {
                window.moveBy({0, -10});
                extra->updateVisibleView();
                pumpMessages(2);
            }
            extra.reset();
            window.moveBy({0, -10});
            window.buttonUp();
            break;
        }
        default:
            for (auto* viewer : shown)
                viewer->updateVisibleView();
            break;
        }
        front().tick();
        closeEditor();
        pumpMessages(5);
        EXPECT_GT(player.blocks, blocksBefore) << "the audio thread went on playing";
        // Grains may leave a block silent of themselves, and a file dropped on a wavetable
        // becomes the table at once, which starts the notes anew.
        const bool dropped = i < numOscillatorTypes && type == int(OscillatorType::wavetable);
        if (type != int(OscillatorType::cloud) && type != int(OscillatorType::grain) && !dropped)
            EXPECT_EQ(player.silentBlocks, silentBefore) << "the chord sounded throughout";
    }
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
}

} // namespace
} // namespace Kivo::test
