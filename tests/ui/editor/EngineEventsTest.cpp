/*
 * Posts preset events to the engine and checks that the librarian steps through its list in
 * answer. The step loads the neighbouring preset, and the file that the preset IO then holds is
 * what the test compares. Saving and loading go through a worker, so the helpers wait until it is
 * idle.
 */
#include "base/files/Paths.h"
#include "library/PresetPath.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"

namespace Kivo::test {
namespace {

struct EngineEvents : EditorTest {
    GUI_Librarian& librarian() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }

    juce::File save(const juce::String& name) {
        const auto file = Paths::userFolder()
                              .getChildFile(PresetNames::userFolder)
                              .getChildFile(name + PresetNames::extension);
        file.getParentDirectory().createDirectory();
        processor->getPresetIO().savePreset(file);
        EXPECT_TRUE(
            pumpUntil([&] { return !processor->getPresetIO().isBusy() && file.existsAsFile(); }));
        librarian().getCatalogue().addUserPreset(name);
        return file;
    }

    juce::File current() { return processor->getPresetIO().getPresetFile(); }

    void send(EngineEvent event) {
        engine().postEditorEvent(event);
        // The event has to be handled before the worker is asked: a load that has not begun looks
        // just like one that has ended.
        pumpMessages(20);
        ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
        pumpMessages(20);
    }
};

TEST_F(EngineEvents, PresetCodesStepTheLibrarianAndWaitForAnIdleWorker) {
    openEditor();
    ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
    pumpMessages(50);
    const auto first = save("SY One");
    const auto second = save("SY Two");
    librarian().forceFilter();
    librarian().applyFilter();
    auto& table = librarian().getResults();
    const int row = table.findRow("usr/User presets/SY One");
    ASSERT_GE(row, 0);
    table.selectRow(row);
    // Saving left SY Two as the current file, so without this the check after nextPreset would
    // hold even if no step were taken.
    processor->getPresetIO().setPresetFile(first);

    send(EngineEvent::nextPreset);
    EXPECT_EQ(current(), second) << "\">PRS\" loads the next preset";
    send(EngineEvent::previousPreset);
    EXPECT_EQ(current(), first) << "\"<PRS\" the previous one";

    // While the worker saves, a code is dropped rather than queued.
    const auto elsewhere = Paths::userFolder().getChildFile("elsewhere.fxp");
    processor->getPresetIO().savePreset(elsewhere);
    // Called directly, with no messages pumped since the save began, so that the step meets a busy
    // worker.
    front().selectPresetRelative(1);
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    pumpMessages(50);
    EXPECT_EQ(current(), elsewhere) << "no load followed the save";
}

} // namespace
} // namespace Kivo::test
