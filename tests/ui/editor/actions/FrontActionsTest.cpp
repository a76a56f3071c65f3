/*
 * Drives the editor's preset actions through the messages its buttons send and checks what reaches
 * the disk, the dialog and the sound. The fixture points the user folder at a temporary one, opens
 * an editor and names the preset Warm Pad, so a save lands in a known file. A test sends a
 * message, waits for the preset worker before it looks at files or at the image, and answers a
 * dialog by pressing a button. The user folder is shared by the whole process, so the fixture puts
 * the earlier one back. The last test needs no editor and checks the tooltip's text alone.
 */
#include "ui/editor/actions/FrontActions.h"
#include "base/files/Paths.h"
#include "engine/Messages.h"
#include "engine/edits/PartPresets.h"
#include "library/tags/ContentProperties.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/actions/SaveFlow.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

struct Saving : EditorTest {
    Saving() {
        // The folder is set before the editor opens, so that the editor starts with the temporary
        // one.
        Paths::setUserFolder(home.file());
        openEditor();
        engine().image().properties.name.assign("Warm Pad");
    }
    // This body runs before the members go, so the earlier folder is back in force before the
    // temporary one is removed. The inherited editor is torn down later still.
    ~Saving() override { Paths::setUserFolder(previousUserFolder); }

    // Calls the listener directly, as a button would, then runs the message loop for 20 ms so that
    // anything posted in answer, such as a dialog, has happened on return.
    void send(const juce::String& message) {
        front().actionListenerCallback(message);
        pumpMessages(20);
    }
    bool workerIdle() { return waitForPresetWorker(); }
    juce::String dialogTitle() { return editor->dialog.isOpen() ? editor->dialog.title : ""; }
    // Buttons count in child order: in the overwrite question 0 is Cancel and 1 is Overwrite.
    // triggerClick only posts the click, so the messages must be pumped before its effect shows.
    void press(int button) {
        std::vector<juce::Button*> buttons;
        for (auto* child : editor->dialog.getChildren())
            if (auto* found = dynamic_cast<ModalDialog::DialogButton*>(child))
                buttons.push_back(found);
        // A failed assertion leaves only this helper: the test is marked as failed but goes on
        // after the call.
        ASSERT_LT(size_t(button), buttons.size());
        buttons[size_t(button)]->triggerClick();
        pumpMessages(20);
    }
    juce::File userPreset() { return home.file("User presets").getChildFile("Warm Pad.fxp"); }

    // Initialised before the constructor's body replaces the folder, which is why it still holds
    // the earlier one.
    const juce::File previousUserFolder = Paths::userFolder();
    const TempFolder home;
};

TEST_F(Saving, TheUserFolderIsAskedAboutBeforeAPresetIsOverwritten) {
    send("save_preset");
    ASSERT_TRUE(workerIdle());
    ASSERT_TRUE(userPreset().existsAsFile());
    EXPECT_EQ(dialogTitle(), "");

    // The three bytes tell the outcomes apart: they survive a cancel, and a file of more than 100
    // bytes can only come from a new write.
    ASSERT_TRUE(userPreset().replaceWithText("old"));
    send("save_preset");
    EXPECT_EQ(dialogTitle(), "Overwrite preset");
    press(0);
    ASSERT_TRUE(workerIdle());
    EXPECT_EQ(userPreset().loadFileAsString(), "old") << "Cancel writes nothing";

    send("save_preset");
    press(1);
    ASSERT_TRUE(workerIdle());
    EXPECT_GT(userPreset().getSize(), 100) << "Overwrite writes the preset";
}

TEST_F(Saving, EveryRefusedSaveSaysSoAndWritesNothing) {
    struct Case {
        const char* what;
        const char* message;
        std::function<void(Saving&)> setUp;
        const char* title;
    };
    const Case cases[]{
        {"an illegal name", "save_preset",
         [](Saving& test) { test.engine().image().properties.name.assign("Pad/Lead"); },
         "Preset Name"},
        {"an empty name", "save_preset",
         [](Saving& test) { test.engine().image().properties.name.assign(""); }, "Preset Name"},
        {"no user folder", "save_preset", [](Saving&) { Paths::setUserFolder({}); },
         "Save preset error"},
        {"no content folder selected", "save_exp_preset", [](Saving&) {}, "Save preset error"},
        {"no content folder selected", "save_exp_bank", [](Saving&) {}, "Save preset error"},
    };
    // Each round puts back what its setUp broke and closes the dialog, so that no title or bad
    // name is carried into the next case.
    for (const auto& [what, message, setUp, title] : cases) {
        setUp(*this);
        send(message);
        ASSERT_TRUE(workerIdle());
        EXPECT_EQ(dialogTitle(), title) << what;
        editor->dialog.close();
        // The search is recursive and covers the temporary folder itself, so it still counts when
        // the case has cleared the user folder setting, and it finds a file saved in the wrong
        // subfolder too.
        EXPECT_EQ(home.file().findChildFiles(juce::File::findFiles, true).size(), 0) << what;
        Paths::setUserFolder(home.file());
        engine().image().properties.name.assign("Warm Pad");
    }
}

TEST_F(Saving, APartPresetMeetsTheSameQuestions) {
    const auto rack = [&](const juce::File& file) {
        return parts::writeRackPreset(engine(), 3, file);
    };
    // The writer is a parameter, so the same path can be run with one that writes a real rack
    // preset and with one that fails.
    const auto saveRack = [&](const juce::String& name, auto write) {
        // The preset worker isn't waited for here: the file or the dialog is expected once the
        // pumped messages have run.
        savePartPreset(*editor, true, name, ".lfp", write);
        pumpMessages(20);
    };
    saveRack("Pad/Lead", rack);
    EXPECT_EQ(dialogTitle(), "Rename preset");
    editor->dialog.close();

    const auto file = home.file("User presets").getChildFile("Big Room.lfp");
    saveRack("Big Room", rack);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_TRUE(file.replaceWithText("old"));
    saveRack("Big Room", rack);
    EXPECT_EQ(dialogTitle(), "Overwrite preset");
    press(0);
    EXPECT_EQ(file.loadFileAsString(), "old");

    // The name is new, so no overwrite question comes before the writer's error.
    saveRack("Small Room", [](const juce::File&) -> Result<> { return Error{"fx_save_error"}; });
    EXPECT_EQ(dialogTitle(), "Save preset error");
}

TEST_F(Saving, AFailedWriteIsLoggedAndShown) {
    const LogCapture log;
    // The path follows the prefix directly and has a colon and a space of its own, so it only
    // arrives whole if everything after the prefix is taken as the path.
    send(juce::String(Message::saveError) + "/tmp/a: b.fxp");
    EXPECT_EQ(dialogTitle(), "Save preset error");
    EXPECT_EQ(log.errors(), std::vector<std::string>{"couldn't save preset \"/tmp/a: b.fxp\""});
}

TEST_F(Saving, AFileThatCannotBeLoadedIsShownWithItsReason) {
    const auto before = engine().image().properties.name.toString();
    processor->getPresetIO().loadPreset(home.file("Gone.fxp"));
    ASSERT_TRUE(workerIdle());
    EXPECT_EQ(dialogTitle(), "Load preset error");
    EXPECT_TRUE(editor->dialog.message.contains("\"Gone.fxp\" cannot be loaded"))
        << editor->dialog.message;
    EXPECT_EQ(engine().image().properties.name.toString(), before);
}

TEST_F(Saving, RevertingWithoutAFileGoesBackToTheInitSound) {
    // Any path other than the init sound's BASIC_SAW will do; without this edit the check below
    // could pass with nothing reverted.
    engine().image().oscillatorNames[0].path.assign("OSC/BASIC_SINE");
    processor->getPresetIO().setPresetFile({});
    send("revert_preset");
    ASSERT_TRUE(workerIdle());
    EXPECT_EQ(engine().image().oscillatorNames[0].path.view(), "OSC/BASIC_SAW");
    EXPECT_NE(engine().image().properties.name.view(), "Warm Pad");
}

TEST_F(Saving, RevertingReloadsTheCurrentFile) {
    send("save_preset");
    ASSERT_TRUE(workerIdle());
    engine().image().properties.name.assign("Changed");
    send("revert_preset");
    ASSERT_TRUE(workerIdle());
    // Only the end is compared, so that text put before the name by the load doesn't matter.
    EXPECT_THAT(engine().image().properties.name.toString().toStdString(),
                testing::EndsWith("Warm Pad"));
}

// Stands for a search without a hit, which must stay distinct from a field that was found with an
// empty tooltip.
constexpr char noNameField[] = "(no name field)";

/// What the header's preset name says when the pointer rests on it.
juce::String presetNameTooltip(juce::Component& header) {
    // The search goes depth first. A branch without the field returns the marker and the loop
    // moves on to the next child; the first hit ends the whole search.
    for (auto* child : header.getChildren()) {
        if (auto* client = dynamic_cast<juce::TooltipClient*>(child);
            client != nullptr && child->getName() == "name")
            return client->getTooltip();
        if (const auto inside = presetNameTooltip(*child); inside != noNameField)
            return inside;
    }
    return noNameField;
}

TEST_F(Saving, ALoadRefreshesThePresetTooltipAndOpensASharedArpeggiatorOnMain) {
    // A preset that names its pack and plays its own arpeggiator for every layer.
    engine().image().properties.folder.assign("Nowhere Pack");
    engine().image().arp.enabled = 1;
    send("save_preset");
    ASSERT_TRUE(workerIdle());
    ASSERT_TRUE(userPreset().existsAsFile());

    // The tooltip and the tab both start out wrong, so the checks pass only if the load itself
    // refreshes them.
    front().getHeader().showPresetProperties("Old Sound", {}, {});
    engine().instanceRecords().arpSeq.selectedTab = 3;
    front().showLoadingOverlay();
    processor->getPresetIO().loadPreset(userPreset());
    ASSERT_TRUE(workerIdle());

    // The loaded sound's own lines, whatever the load made of its name.
    EXPECT_EQ(presetNameTooltip(front().getHeader().getComponent()),
              describePreset(engine().image().properties, std::nullopt));
    // Looks for the name itself, since the comparison above would also hold if both texts lacked
    // it.
    EXPECT_THAT(presetNameTooltip(front().getHeader().getComponent()).toStdString(),
                testing::HasSubstr("Warm Pad"));
    EXPECT_EQ(engine().instanceRecords().arpSeq.selectedTab, 0);
    front().showPage(PageId::arpeggiator);
    // Showing the page must not bring the old tab 3 back.
    EXPECT_EQ(engine().instanceRecords().arpSeq.selectedTab, 0);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

// Lines come in the order pack, name, author, first name, and an empty field adds none. The first
// name gets its # line only if it differs from the present one: "Pad 1" does in the last case,
// "Warm Pad" doesn't in the fourth.
TEST(PresetTooltip, NamesThePackThePresetItsAuthorAndItsFirstName) {
    struct Case {
        const char* author;
        const char* initialName;
        bool fromPack;
        const char* tooltip;
    };
    const Case cases[]{
        {"", "", false, "Warm Pad"},
        {"", "", true, "Deep Space\nWarm Pad"},
        {"Ana", "", false, "Warm Pad\nAna"},
        {"", "Warm Pad", false, "Warm Pad"},
        {"Ana", "Pad 1", true, "Deep Space\nWarm Pad\nAna\n#Pad 1"},
    };
    for (const auto& [author, initialName, fromPack, tooltip] : cases) {
        PROPERTIES_PRESET properties;
        properties.name.assign("Warm Pad");
        properties.author.assign(author);
        properties.initialName.assign(initialName);
        const auto pack =
            fromPack ? std::optional(ExpansionInfo{.name = "Deep Space"}) : std::nullopt;
        EXPECT_EQ(describePreset(properties, pack), tooltip) << author << initialName;
    }
}

} // namespace
} // namespace Kivo::test
