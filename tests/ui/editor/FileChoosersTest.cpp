// Every file chooser that the editor opens starts in the same folder, the one of the last file
// that a chooser gave (else the documents, else the home: ui/dialogs/DialogHostTest.cpp), and
// never in the process's working folder; and each lists only the files that it can take.

#include "engine/edits/OscillatorEdits.h"
#include "support/TempFolder.h"
#include "ui/pages/arpeggiator/GUI_ArpeggiatorInstance.h"
#include "ui/pages/instance/GUI_Instance.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/widgets/ComponentSearch.h"

#include <gmock/gmock.h>

#include <functional>

namespace Kivo::test {
namespace {

using testing::UnorderedElementsAreArray;

/// One file of each kind that a chooser of the editor looks for, and one that none takes.
constexpr const char* offeredFiles[] = {"a.mid", "b.midi", "c.wav", "d.aif", "e.scl", "f.txt"};
constexpr char scale[] = "! e.scl\nFive steps\n1\n2/1\n";

struct FileChoosers : SampleEditorTest {
    juce::Component& showPage(PageId id) {
        editor->showPage(id);
        pumpMessages(20);
        return front().getPage(id).getComponent();
    }
    GUI_ArpeggiatorInstance& arpeggiator() {
        return *findIn<GUI_ArpeggiatorInstance>(showPage(PageId::arpeggiator));
    }
    void openTuningChooser() {
        auto& page = dynamic_cast<GUI_Instance&>(showPage(PageId::instance));
        // Once a file is loaded, the entry stands chosen: a choice of it again opens no chooser.
        page.microtuning.setSelectedId(GUI_Instance::noTuningId, juce::dontSendNotification);
        page.microtuning.setSelectedId(GUI_Instance::customTuningId, juce::sendNotificationSync);
    }
    /// A folder holding one file of each kind.
    static void fill(const juce::File& folder) {
        ASSERT_TRUE(folder.createDirectory());
        for (const auto* name : offeredFiles)
            ASSERT_TRUE(folder.getChildFile(name).replaceWithText(scale));
    }
    /// The names that the open chooser lists, once its listing has filled.
    static std::vector<std::string> listed(juce::FileBrowserComponent& browser) {
        auto* list = findChild<juce::FileListComponent>(browser);
        if (list == nullptr)
            return {};
        // The listing fills on a thread of its own, and tells the list box of its last files by a
        // message, which it sends after it has ended: until that comes the box has no rows for
        // them to select.
        (void)pumpUntil([&] { return !list->directoryContentsList.isStillLoading(); });
        const int rows = list->getListBoxModel()->getNumRows();
        std::vector<std::string> names;
        for (int row = 0; row < rows; ++row) {
            (void)pumpUntil([&] {
                list->selectRow(row);
                return list->getSelectedRow(0) == row;
            });
            names.push_back(list->getSelectedFile(0).getFileName().toStdString());
        }
        return names;
    }

    TempFolder folders;
};

TEST_F(FileChoosers, StartWhereTheLastChoseAndListOnlyTheirFiles) {
    const auto working = folders.file().getChildFile("working"),
               chosen = folders.file().getChildFile("Tunings");
    fill(working);
    fill(chosen);
    // A host starts in any folder; a chooser that opened there would list these files.
    const auto previousWorking = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE(working.setAsCurrentWorkingDirectory());

    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    openTuningChooser();
    choose(chosen.getChildFile("e.scl"));

    struct Case {
        const char* what;
        std::function<void()> open;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"sample import",
         [&] {
             open();
             page()->getToolbar().import.triggerClick();
         },
         {"c.wav", "d.aif"}},
        {"MIDI export of a set",
         [&] {
             open(tone);
             page()->getToolbar().createMidi.triggerClick();
             answer("Export MIDI", "Export");
         },
         {"b.midi"}},
        {"wavetable import",
         [&] {
             OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::wavetable));
             editor->refreshAll();
             pumpMessages(20);
             auto* display = findIn<GUI_SampleDisplay>(showPage(PageId::layers));
             ASSERT_NE(display, nullptr);
             display->importWavetable();
         },
         {"c.wav"}},
        {"pattern export", [&] { arpeggiator().chooseExportFile(); }, {"a.mid"}},
        {"pattern import", [&] { arpeggiator().importMidiFile(); }, {"a.mid", "b.midi"}},
        {"microtuning", [&] { openTuningChooser(); }, {"e.scl"}},
    };
    for (const auto& [what, openIt, files] : cases) {
        SCOPED_TRACE(what);
        openIt();
        ASSERT_TRUE(pumpUntil([] { return openChooser() != nullptr; }));
        auto* browser = findChild<juce::FileBrowserComponent>(*openChooser());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->getRoot().getFullPathName(), chosen.getFullPathName());
        EXPECT_THAT(listed(*browser), UnorderedElementsAreArray(files));
        cancelChooser();
        OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::sample));
        editor->showPage(PageId::layers);
        pumpMessages(20);
    }
    previousWorking.setAsCurrentWorkingDirectory();
}

} // namespace
} // namespace Kivo::test
