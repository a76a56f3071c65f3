#include "ui/editor/EditorFixture.h"

#include "support/TempFolder.h"

#include <atomic>
#include <thread>

namespace Kivo::test {
namespace {

/// Plays a held chord on a thread of its own, as a host does, and counts the blocks that came out
/// silent after the chord had started to sound.
class Player {
public:
    explicit Player(LumarAudioProcessor& played) : processor(played) {
        thread = std::thread([this] { run(); });
    }
    ~Player() { finish(); }

    void finish() {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
    bool sounding() const { return blocks > soundingAfter; }

    std::atomic<int> blocks = 0, silentBlocks = 0;

private:
    static constexpr int soundingAfter = 20; ///< blocks, for the attack

    void run() {
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        for (const int key : {48, 55, 60, 64})
            midi.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        while (!stop) {
            processor.processBlock(block, midi);
            midi.clear();
            if (++blocks > soundingAfter && block.getMagnitude(0, 0, editorTestBlock) < 1e-4f)
                ++silentBlocks;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LumarAudioProcessor& processor;
    std::atomic<bool> stop = false;
    std::thread thread;
};

TEST_F(EditorTest, OpensAndClosesWhileNotesPlayWithoutInterruptingThem) {
    Player player(*processor);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    TempFolder folder;
    const auto file = folder.file("saved.fxp");
    processor->getPresetIO().savePreset(file);
    ASSERT_TRUE(
        pumpUntil([&] { return file.existsAsFile() && !processor->getPresetIO().isBusy(); }));

    constexpr int openings = 20;
    const auto openAndClose = [&](auto&& whileOpen) {
        for (int i = 0; i < openings; ++i) {
            openEditor();
            front().showPage(PageId(i % numPages));
            front().tick();
            whileOpen(i);
            closeEditor();
            pumpMessages(5);
        }
    };
    openAndClose([&](int i) {
        if (i % 2 == 1)
            editor->showDialog("Title", "Message", "OK");
        pumpMessages(5);
    });
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";

    // A load ends the notes of the preset it replaces; here only the editor's end is watched.
    openAndClose([&](int) { front().getMainLibrarian().getSettings().onLoadPreset(file); });
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    pumpMessages(50);
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
}

} // namespace
} // namespace Kivo::test
