// What the sample editor's toolbar asks through a file chooser, and its export to a library: the
// files chosen to import, a MIDI run saved where the user says (asking before it replaces a file),
// a cancelled chooser that changes nothing, and the set sent to a library or a refusal that says
// why; a bank sent to a pack is listed among the pack's samples at once.

#include "framework/caches/ExpansionNameCache.h"
#include "framework/caches/SampleNameCache.h"
#include "library/catalogue/PresetNameCache.h"
#include "support/FullDisk.h"
#include "support/MidiFileReader.h"
#include "ui/dialogs/HeldChooser.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/parts/sampleeditor/midi/GUI_MIDI.h"
#include "ui/parts/sampleimport/HeldDialog.h"
#include "ui/widgets/ComponentSearch.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using Note = MidiFileContents::Note;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(SampleEditorTest, ImportsTheFilesChosenInTheToolbarIntoTheSetThatTheSlotPlays) {
    const auto bell = library.userSamples("../Outside/Bell.wav");
    writeAudio(bell, {{toFrames(sine(440.0, 0.5, 0.5))}});
    open(); // a new set
    const auto before = slotName();
    auto& import = page()->getToolbar().import;

    // Cancelled: nothing is imported and nobody is told.
    import.triggerClick();
    cancelChooser();
    pumpMessages(50);
    EXPECT_EQ(openChooser(), nullptr);
    EXPECT_EQ(findDialog("Import Audio"), nullptr);
    EXPECT_EQ(dialogTitle(), "");
    EXPECT_FALSE(set().hasFile());
    EXPECT_EQ(slotName(), before);

    // Chosen: the options, then a set of the file, which the slot then plays.
    import.triggerClick();
    choose(bell);
    answer("Import Audio", "Import");
    ASSERT_TRUE(pumpUntil([&] { return set().hasFile() && slotName() != before; }));
    pumpMessages(50);
    EXPECT_EQ(slotName(), OSHelpers::Samples::sampleNameOf(set().getFile()));
    EXPECT_TRUE(set().getFile().getSiblingFile("Bell.wav").existsAsFile());
    EXPECT_EQ(stored(slotName()).variations[0].prop.numZones, 1);
    EXPECT_EQ(dialogTitle(), "");
}

TEST_F(SampleEditorTest, ClosingTheEditorOverTheMidiRunsOptionsTakesThemAlong) {
    open(makeSet("Tone", {{"Tone.wav", 60}}));
    page()->getToolbar().createMidi.triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return findDialog("Export MIDI") != nullptr; }));
    const juce::Component::SafePointer<juce::Component> panel =
        findIn<UserSamples::GUI_MIDI>(*findDialog("Export MIDI"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OSHelpers::Samples::countHeldDialogs(), 1u);
    closeEditor();
    pumpMessages(20);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(OSHelpers::Samples::countHeldDialogs(), 0u);
}

TEST_F(SampleEditorTest, SavesTheMidiRunWhereTheChooserSaysAndAsksBeforeReplacingAFile) {
    open(makeSet("Tone", {{"Tone.wav", 60}}));
    auto& run = settings().midiExport;
    run = {.lowNote = 36, .highNote = 48, .length = 1, .gap = 1, .step = 6, .velocity = 90};
    const auto folder = library.userSamples("../Runs");
    ASSERT_TRUE(folder.createDirectory());
    const auto exportTo = [&](const juce::File& chosen) {
        page()->getToolbar().createMidi.triggerClick();
        answer("Export MIDI", "Export");
        choose(chosen);
    };
    const auto written = [&] {
        juce::MemoryBlock bytes;
        EXPECT_TRUE(folder.getChildFile("run.midi").loadFileAsData(bytes));
        return readMidiFile(bytes);
    };

    exportTo(folder.getChildFile("run")); // typed without its extension
    const auto first = written();
    EXPECT_EQ(first.trackName, "run");
    EXPECT_THAT(first.notes,
                ElementsAre(Note{36, 90, 0, 96}, Note{42, 90, 192, 288}, Note{48, 90, 384, 480}));
    EXPECT_EQ(first.endOfTrack, 576);
    EXPECT_EQ(dialogTitle(), "");

    // The same name again: asked, kept on "Cancel", replaced on "Replace".
    run.velocity = 100;
    exportTo(folder.getChildFile("run.midi"));
    EXPECT_EQ(dialogTitle(), "File Exists");
    press(0);
    EXPECT_EQ(written().notes.front().velocity, 90);
    exportTo(folder.getChildFile("run.midi"));
    ASSERT_EQ(dialogTitle(), "File Exists");
    press(1);
    EXPECT_EQ(written().notes.front().velocity, 100);

    // Cancelled: no file.
    page()->getToolbar().createMidi.triggerClick();
    answer("Export MIDI", "Export");
    cancelChooser();
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false).size(), 1);
    EXPECT_EQ(dialogTitle(), "");

    // A full disk: said, and the earlier file stays as it was.
    run.velocity = 20;
    {
        const FullDisk full(16);
        exportTo(folder.getChildFile("run.midi"));
        ASSERT_EQ(dialogTitle(), "File Exists");
        press(1);
    }
    EXPECT_EQ(dialogTitle(), "Export Failed");
    EXPECT_THAT(dialogText().toStdString(), testing::Not(testing::IsEmpty()));
    editor->dialog.close();
    EXPECT_EQ(written().notes.front().velocity, 100);
}

TEST_F(SampleEditorTest, AMidiExportAnsweredAsTheEditorClosesReachesNoClosedEditor) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    const auto folder = library.userSamples("../Runs");
    ASSERT_TRUE(folder.createDirectory());
    const auto target = folder.getChildFile("run.midi");
    const auto startExport = [&] {
        open(tone);
        page()->getToolbar().createMidi.triggerClick();
        answer("Export MIDI", "Export");
        ASSERT_TRUE(pumpUntil([] { return openChooser() != nullptr; }));
        auto* browser = findChild<juce::FileBrowserComponent>(*openChooser());
        ASSERT_NE(browser, nullptr);
        browser->setRoot(folder);
        browser->setFileName(target.getFileName());
    };
    struct Case {
        const char* what;
        bool saved; ///< "Save" pressed in the same turn as the host closes the editor
    };
    for (const auto& [what, saved] : {Case{"left open", false}, Case{"just saved", true}}) {
        SCOPED_TRACE(what);
        startExport();
        auto* save = findChild<juce::TextButton>(*openChooser(), juce::translate("Save"));
        ASSERT_NE(save, nullptr);
        if (saved)
            save->onClick(); // the answer is on its way when the editor goes
        closeEditor();
        pumpMessages(50);
        EXPECT_EQ(countHeldChoosers(), 0u) << "the chooser went with the editor";
        EXPECT_FALSE(target.exists()) << "an answer to a closed editor writes nothing";
        openEditor();
        editor->showPage(PageId::layers);
        pumpMessages(20);
    }

    // The set's engine takes the next answer as ever.
    startExport();
    choose(target);
    EXPECT_TRUE(target.existsAsFile());
    EXPECT_EQ(countHeldChoosers(), 0u);
}

TEST_F(SampleEditorTest, TheToolbarSendsTheSetToItsLibraryOrSaysWhyNot) {
    open(makeSet("Tone", {{"Tone.wav", 60}, {"Low.wav", 60}}));
    settings().prop.exportDestination.assign("User Samples");
    const auto bank = library.userSamples("Tone.lmr");
    const auto exportSet = [&] {
        page()->getToolbar().exportButton.triggerClick();
        EXPECT_TRUE(pumpUntil([&] { return editor->dialog.isOpen(); }));
        const auto said = std::pair(dialogTitle(), dialogText());
        editor->dialog.close();
        return said;
    };

    auto [title, text] = exportSet();
    EXPECT_EQ(title, "Export Failed");
    EXPECT_THAT(text.toStdString(), HasSubstr("*Tone* can not be exported"));
    EXPECT_THAT(text.toStdString(), HasSubstr("duplicate root notes"));
    EXPECT_FALSE(bank.exists());

    settings().variations[0].zones[1].rootKey = 48;
    std::tie(title, text) = exportSet();
    EXPECT_EQ(title, "Export Complete");
    EXPECT_THAT(text.toStdString(), HasSubstr("*Tone* sample set exported"));
    EXPECT_TRUE(bank.existsAsFile());

    // After a library was chosen, the user's own folder can be chosen again.
    auto& dest = page()->getToolbar().dest;
    ASSERT_GT(dest.getNumItems(), 0);
    EXPECT_EQ(dest.getItemText(0), "User Samples");
    settings().prop.exportDestination.assign("My Pack");
    editor->getDirectMemory().refresh(settings().prop.exportDestination.chars.data());
    dest.setSelectedItemIndex(0, juce::sendNotificationSync);
    pumpMessages(20);
    EXPECT_EQ(settings().prop.exportDestination.toString(), "User Samples");

    open(); // no set: said as such, with no empty name in it
    std::tie(title, text) = exportSet();
    EXPECT_EQ(title, "Export Failed");
    EXPECT_EQ(text, "There is no sample set to export.");
}

/// The pack "Pack" in the library, known to the content properties as "My Pack" and already read
/// by the sample names, with the one bank "Old"; and "New Pack", whose folder "Fresh" is not there
/// yet.
struct ExportToPack : SampleEditorTest {
    ExportToPack() {
        EXPECT_TRUE(library.samples("Pack/Old.lmr").create());
        if (properties.existsAsFile())
            formerProperties = properties.loadFileAsString();
        EXPECT_TRUE(properties.replaceWithText(
            R"([{"id": 7, "name": "My Pack", "logo": "", "sample_folder": "Pack",
                 "preset_folders": ""},
                {"id": 8, "name": "New Pack", "logo": "", "sample_folder": "Fresh",
                 "preset_folders": ""}])"));
        editor->getPresetCatalogue().loadContentProperties();
        for (const auto& cache :
             std::initializer_list<std::shared_ptr<FilenameCache>>{expansions, names}) {
            formerFolders.push_back(cache->getFolder(0));
            cache->setFolder(0, library.samples());
        }
        expansions->scan();
        names->forgetExpansions();
        names->scan();
    }
    ~ExportToPack() override {
        if (formerProperties)
            properties.replaceWithText(*formerProperties);
        else
            properties.deleteFile();
        editor->getPresetCatalogue().loadContentProperties();
        expansions->setFolder(0, formerFolders.at(0));
        names->setFolder(0, formerFolders.at(1));
        expansions->scan();
        names->forgetExpansions();
    }

    const juce::File properties = PresetNameCache::contentPropertiesFile();
    std::optional<juce::String> formerProperties;
    std::vector<juce::File> formerFolders;
    std::shared_ptr<ExpansionNameCache> expansions = ExpansionNameCache::getInstance();
    std::shared_ptr<SampleNameCache> names = SampleNameCache::getInstance();
};

TEST_F(ExportToPack, TheSampleBrowserListsTheExportedBankAtOnce) {
    ASSERT_EQ(names->getNames("Pack"), juce::StringArray{"Old"});
    open(makeSet("Tone", {{"Tone.wav", 60}}));
    for (const auto& [pack, folder] : {std::pair("My Pack", "Pack"), {"New Pack", "Fresh"}}) {
        SCOPED_TRACE(pack);
        settings().prop.exportDestination.assign(pack);
        page()->getToolbar().exportButton.triggerClick();
        EXPECT_TRUE(pumpUntil([&] { return editor->dialog.isOpen(); }));
        EXPECT_EQ(dialogTitle(), "Export Complete") << dialogText();
        editor->dialog.close();
        EXPECT_TRUE(library.samples(folder).getChildFile("Tone.lmr").existsAsFile());
        // Nothing but the export asks for the names again.
        EXPECT_TRUE(pumpUntil([&] { return names->getNames(folder).contains("Tone"); }))
            << names->getNames(folder).joinIntoString(", ");
    }
    EXPECT_EQ(names->getNames("Pack").size(), 2);
}

} // namespace
} // namespace Kivo::test
