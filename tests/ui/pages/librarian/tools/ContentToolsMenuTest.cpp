/*
 * Checks which folder selections the content tools accept, what their menu items do, and how the
 * tool windows come and go with the component they cover. The selection and menu tests read a fake
 * folder list, and a recording callback stands in for the system's file manager. The window tests
 * run real jobs of the engine on preset and sample files, answer the option dialogs through their
 * resultHandler and pump the message loop until the expected state shows. After each window test
 * the fixture stops the running job and waits until no tool window is left.
 */
#include "ui/pages/librarian/tools/ContentToolsMenu.h"
#include "ui/pages/librarian/tools/ToolWindows.h"

#include "base/files/Paths.h"
#include "engine/ProcessorFixture.h"
#include "library/tags/ContentProperties.h"
#include "support/TempFolder.h"
#include "tools/PreviewBatch.h"
#include "tools/ToolFixture.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/support/TestWindow.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using Librarian::ToolSelection;
using testing::ElementsAre;

/// A folder list with rows of its own, some of them selected.
struct Folders : juce::Component, GUI_LibrarianBase {
    Folders(std::vector<FolderEntry> rows, std::vector<RowRange> selected)
        : rows(std::move(rows)), selected(std::move(selected)) {}

    // A row outside the list gives an empty entry instead of failing, which the case of the row
    // beyond the list relies on.
    FolderEntry getFolderEntry(int row) const override {
        return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : FolderEntry{};
    }
    std::vector<RowRange> getSelectedFolderRanges() const override { return selected; }

    std::vector<FolderEntry> rows;
    std::vector<RowRange> selected;
};

GUI_LibrarianBase::FolderEntry row(const char* id, int count) {
    return {PresetPath(id), count, id};
}

// The tests pick these rows by index, so their order matters. Ranges leave out their end: {0, 1}
// is Pads alone and {0, 2} is Pads and Keys. The "dir" rows count as content folders, the "usr"
// rows as folders only, and the "fav" row as neither.
const std::vector<GUI_LibrarianBase::FolderEntry> rows{row("dir/Pads", 12),
                                                       row("dir/Keys", 3),
                                                       row("usr/User presets", 4),
                                                       row("usr/User presets/Deep/Sub", 2),
                                                       row("usr/User presets/Empty", 0),
                                                       row("fav/Mine", 5),
                                                       row("his/History", 9)};

// The expected answers of canReveal, canGeneratePreviews, canProcessExpansion and canCheck, in
// that order.
struct Entries {
    bool reveal, previews, batch, check;
};

TEST(ToolSelection, EnablesEachToolForTheSelectionsItCanWorkOn) {
    struct Case {
        const char* what;
        std::vector<GUI_LibrarianBase::RowRange> selected;
        Entries enabled;
        std::vector<juce::String> folders, contentFolders;
    };
    // Revealing and batch processing need exactly one folder, while previews and the check also
    // take several. A user folder allows revealing and previews only, and a folder with a count of
    // 0 allows nothing. A bookmark in the selection turns every tool off, although Pads is still
    // reported as a folder.
    const Case cases[] = {
        {"nothing", {}, {false, false, false, false}, {}, {}},
        {"one content folder", {{0, 1}}, {true, true, true, true}, {"Pads"}, {"Pads"}},
        {"two content folders",
         {{0, 2}},
         {false, true, false, true},
         {"Pads", "Keys"},
         {"Pads", "Keys"}},
        {"the user presets", {{2, 3}}, {true, true, false, false}, {"User presets"}, {}},
        {"an empty user folder",
         {{4, 5}},
         {false, false, false, false},
         {"User presets/Empty"},
         {}},
        {"bookmarks and a content folder",
         {{0, 1}, {5, 6}},
         {false, false, false, false},
         {"Pads"},
         {"Pads"}},
        {"a row beyond the list", {{7, 8}}, {false, false, false, false}, {}, {}},
    };
    for (const auto& each : cases) {
        const Folders list(rows, each.selected);
        const auto selection = ToolSelection::of(list);
        EXPECT_EQ(selection.canReveal(), each.enabled.reveal) << each.what;
        EXPECT_EQ(selection.canGeneratePreviews(), each.enabled.previews) << each.what;
        EXPECT_EQ(selection.canProcessExpansion(), each.enabled.batch) << each.what;
        EXPECT_EQ(selection.canCheck(), each.enabled.check) << each.what;
        EXPECT_EQ(std::vector(selection.folders.begin(), selection.folders.end()), each.folders)
            << each.what;
        EXPECT_EQ(std::vector(selection.contentFolders.begin(), selection.contentFolders.end()),
                  each.contentFolders)
            << each.what;
    }
}

struct ToolsMenu : ProcessorTest {
    /// The texts of the menu's items, each marked with "+" when it is enabled.
    static std::vector<std::string> itemsOf(const juce::PopupMenu& menu) {
        std::vector<std::string> items;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
            const auto& item = it.getItem();
            items.push_back(
                item.isSeparator ? "-" : (item.isEnabled ? "+" : "") + item.text.toStdString());
        }
        return items;
    }

    // Runs the item's action whether or not the item is enabled, and does nothing when no item has
    // the text. A misspelt text therefore shows up only as a folder missing from the revealed
    // list.
    static void trigger(const juce::PopupMenu& menu, const juce::String& text) {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == text && it.getItem().action)
                it.getItem().action();
    }

    // The item added first shows that the tools go below what the menu already holds, behind a
    // separator. The actions are called after this returns, so they report into the fixture's own
    // list.
    juce::PopupMenu menuFor(std::vector<GUI_LibrarianBase::RowRange> selected) {
        folders.selected = std::move(selected);
        juce::PopupMenu menu;
        menu.addItem("Rename", [] {});
        // The fake list is passed twice because it is both a component and a source of folder
        // entries.
        Librarian::addContentTools(
            menu, engine, folders, folders,
            [this](const juce::File& folder) { revealed.push_back(folder); });
        return menu;
    }

    Folders folders{rows, {}};
    std::vector<juce::File> revealed;
};

TEST_F(ToolsMenu, OffersTheToolsInOrderAndRevealsTheFoldersOfTheSelection) {
    Paths::productDataFolder()
        .getChildFile(contentPropertiesFileName)
        .replaceWithText(
            R"([{"id": 1, "name": "Warm Pads", "logo": "l", "preset_folders": "Pads",
             "sample_folder": "Pad Samples"}])");
    // The record on disk ties the Pads presets to the "Pad Samples" folder. It has to be loaded
    // before the menu is used, since the sample folder's name differs from the preset folder's and
    // can't be derived from it.
    engine.getPresetCatalogue().loadContentProperties();

    const auto menu = menuFor({{0, 1}});
    EXPECT_THAT(itemsOf(menu),
                ElementsAre("+Rename", "-", "+Reveal Presets", "+Reveal Samples",
                            "+Generate Previews", "-", "+Batch Process Expansion",
                            "+Check Presets for Errors", "+Extract LMR", "+Generate XP Stats"));
    trigger(menu, "Reveal Presets");
    trigger(menu, "Reveal Samples");
    // Row 3 is "User presets/Deep/Sub", yet the folder revealed is the root of the user's presets,
    // not the subfolder.
    trigger(menuFor({{3, 4}}), "Reveal Presets");
    trigger(menuFor({{1, 2}}), "Reveal Samples"); // no record: nothing
    EXPECT_THAT(revealed,
                ElementsAre(Paths::folder(Paths::InLibrary::presets).getChildFile("Pads"),
                            Paths::folder(Paths::InLibrary::samples).getChildFile("Pad Samples"),
                            Paths::folder(Paths::InUserFolder::presets)));

    // Without a selection the items stay in place but are disabled. The last two stay enabled
    // because they don't depend on the selected folders.
    EXPECT_THAT(itemsOf(menuFor({})),
                ElementsAre("+Rename", "-", "Reveal Presets", "Reveal Samples", "Generate Previews",
                            "-", "Batch Process Expansion", "Check Presets for Errors",
                            "+Extract LMR", "+Generate XP Stats"));
}

TEST(DesktopRevealer, HandsTheFolderToTheOpenerAsOneArgumentThatNoShellReads) {
    // A stand-in opener, first on the search path, writes each argument it gets on a line.
    const TempFolder bin;
    const auto record = bin.file("arguments");
    const auto opener = bin.file("xdg-open");
    // Written without a byte order mark and with plain "\n" line ends: JUCE would write "\r\n" by
    // default, and the carriage return would become part of the interpreter's name in the first
    // line.
    opener.replaceWithText("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                               record.getFullPathName() + "'\n",
                           false, false, "\n");
    ASSERT_TRUE(opener.setExecutePermission(true));
    const juce::String path = std::getenv("PATH");
    // Only the front of the search path changes, so the shell and its tools are still found. The
    // old value is put back below because the environment belongs to the whole process.
    setenv("PATH", (bin.file().getFullPathName() + ":" + path).toRawUTF8(), 1);

    // A shell reading this name would expand $HOME, run the touch command and split the rest at
    // the spaces and the semicolon. The checks below would then see several lines, a different
    // text or a file called "hacked". The folder itself is not created, as only its path matters.
    const auto folder = bin.file("Pads \"$HOME\" `touch hacked` 'x'; echo y");
    Librarian::desktopRevealer()(folder);
    // The opener runs as a process of its own, so its record appears some time after the call
    // returns.
    EXPECT_TRUE(pumpUntil([&] { return record.getSize() > 0; }));
    setenv("PATH", path.toRawUTF8(), 1);

    juce::StringArray lines;
    lines.addLines(record.loadFileAsString().trimEnd());
    EXPECT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], folder.getFullPathName());
    EXPECT_FALSE(juce::File::getCurrentWorkingDirectory().getChildFile("hacked").exists());
}

struct ToolWindows : ToolTest, WindowWithLook<GUI_LumarLookAndFeel> {
    ToolWindows() { window.add(host, {0, 0, 1466, 942}); }

    // The job is stopped first, then the loop runs so that its window can close. This happens
    // while host and engine still exist, because members are destroyed only after this body.
    ~ToolWindows() override {
        engine.getToolJobs().stop();
        EXPECT_TRUE(pumpUntil([] { return Librarian::countToolWindows() == 0; }));
    }

    /// The dialog that shows over the host, if any.
    ModalDialog* shown() { return shownOver(host); }
    /// `showing` false also finds one that is about to show.
    static ModalDialog* shownOver(juce::Component& root, bool showing = true) {
        ModalDialog* found = nullptr;
        // Searches the whole tree below root, as a dialog may sit at any depth. The last match
        // visited wins, and null means there is none. The search is a std::function so that it can
        // call itself.
        std::function<void(juce::Component&)> search = [&](juce::Component& parent) {
            for (auto* child : parent.getChildren()) {
                if (auto* dialog = dynamic_cast<ModalDialog*>(child);
                    dialog && (dialog->isShowing() || !showing))
                    found = dialog;
                search(*child);
            }
        };
        search(root);
        return found;
    }

    juce::Component host;
};

TEST_F(ToolWindows, CancellingTheCheckOptionsStartsNothing) {
    Librarian::showCheckOptions(engine, host, {"Pads"});
    auto* options = shown();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title, "Batch Process");
    EXPECT_EQ(options->getComboBox("loadsamples")->getText(), "Skip Samples");
    EXPECT_EQ(options->getComboBox("rendering")->getNumItems(), 2);
    // 0 is the answer that cancels and 1 the one that starts the run. The window leaves only after
    // messages have been handled, hence the wait below.
    options->resultHandler(0);
    EXPECT_FALSE(engine.getToolJobs().isRunning());
    EXPECT_TRUE(pumpUntil([] { return Librarian::countToolWindows() == 0; }));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(ToolWindows, EveryChoiceOfTheCheckOptionsShowsWhole) {
    Librarian::showCheckOptions(engine, host, {"Pads"});
    auto* options = shown();
    ASSERT_NE(options, nullptr);
    for (const auto* name : {"loadsamples", "rendering"}) {
        auto* box = options->getComboBox(name);
        for (int i = 0; i < box->getNumItems(); ++i) {
            box->setSelectedItemIndex(i, juce::dontSendNotification);
            // A combo box keeps the label that draws its text as its first child. The text has to
            // fit the label's width less its border, measured in the font that the look and feel
            // draws it with.
            auto* label = dynamic_cast<juce::Label*>(box->getChildComponent(0));
            ASSERT_NE(label, nullptr);
            auto& look = label->getLookAndFeel();
            const auto room =
                look.getLabelBorderSize(*label).subtractedFrom(label->getLocalBounds()).getWidth();
            EXPECT_LE(juce::GlyphArrangement::getStringWidth(look.getLabelFont(*label),
                                                             box->getItemText(i)),
                      float(room))
                << box->getItemText(i);
        }
    }
    // Cancels the dialog, since the fixture's destructor expects every tool window to be gone.
    options->resultHandler(0);
}

TEST_F(ToolWindows, TheProgressWindowShowsTheBarsOfTheRunAndClosesAtItsEnd) {
    // Enough presets that the window shows for a while.
    const auto pack = Paths::folder(Paths::InLibrary::presets).getChildFile("Pads");
    pack.createDirectory();
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(engine.saveFxpFile(pack.getChildFile("P" + juce::String(i) + ".fxp")));
    // The window is looked at as it comes over the host: a machine that keeps the message thread
    // waiting may let the run end before the next look, and both reports then come in one turn.
    struct ProgressWatch final : juce::ComponentListener {
        explicit ProgressWatch(juce::Component& watched) : host(watched) {
            host.addComponentListener(this);
        }
        ~ProgressWatch() override { host.removeComponentListener(this); }
        // Called as the window is added to the host, which is before it shows, so the search has
        // to accept hidden dialogs too. The options dialog has the same title, so the item bar is
        // what tells the progress window apart. Only the first match is recorded.
        void componentChildrenChanged(juce::Component&) override {
            if (auto* progress = shownOver(host, false);
                progress && seen.empty() && progress->getProgressBar(Librarian::itemBar)) {
                seen.push_back(progress->title.toStdString());
                for (const auto* bar : {Librarian::overallBar, Librarian::itemBar})
                    if (progress->getProgressBar(bar) != nullptr)
                        seen.push_back(bar);
            }
        }
        juce::Component& host;
        // Copies of the texts, because the window has already been deleted when they are compared.
        std::vector<std::string> seen;
    } watch(host);
    Librarian::showCheckOptions(engine, host, {"Pads"});
    shown()->resultHandler(1);
    ASSERT_TRUE(pumpUntil([&] { return Librarian::countToolWindows() == 0; }));
    // The item bar is a condition for recording, so the single bar name must be its own. An
    // overall bar would add a third entry.
    EXPECT_THAT(watch.seen, ElementsAre("Batch Process", "prog2"));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(ToolWindows, AWindowGoesWithTheEditorAndEndsItsToolWhichGivesTheSoundBackWhole) {
    writePackRecords({{"Warm Pads", "Pads", "PadSamples"}});
    for (int i = 0; i < 200; ++i)
        savePreset("Pads", "P" + juce::String(i));
    // Ten seconds each, so that the extraction takes a while.
    for (int i = 0; i < 30; ++i)
        writeBank("PadSamples", "Bank " + juce::String(i), {{zoneRecord(60, 0, 127)}}, {441000});
    // The user plays a sample, and the plug-in plays on after its editor has gone.
    setUserSampleSound();
    // Makes sure there is audio to lose, without which the same check after each tool would prove
    // nothing.
    ASSERT_TRUE(engine.getOscillatorSlots()[0].getSample().hasAudio());

    using Start = std::function<void(juce::Component&)>;
    // Answers the options dialog with "start". If no dialog shows, nothing starts, and
    // runUntilSeenUnderWay reports that in the end.
    const auto process = [](juce::Component& editor) {
        if (auto* options = shownOver(editor))
            options->resultHandler(1);
    };
    // Each entry starts one tool over the editor it is given. The clean-up and the check ask for
    // options first, so they need process to answer; the others start at once.
    const std::pair<const char*, Start> tools[] = {
        {"extraction", [&](auto& at) { Librarian::showExportLMR(engine, at, {"Pads"}); }},
        {"clean-up",
         [&](auto& at) {
             Librarian::showBatchOptions(engine, at, "Pads");
             process(at);
         }},
        {"check",
         [&](auto& at) {
             Librarian::showCheckOptions(engine, at, {"Pads"});
             process(at);
         }},
        {"previews", [&](auto& at) { Librarian::generatePreviews(engine, at, {"Pads"}); }},
        {"statistics", [&](auto& at) { Librarian::generateXpStats(engine, at, {"Pads", "Keys"}); }},
    };
    // What a run leaves behind that would make the next run of its tool skip the work.
    const auto forgetOutputs = [] {
        samplesFolder().getChildFile("PadSamples/wav_out").deleteRecursively();
        if (const auto previews = PreviewFolder::of("Pads"))
            for (const auto& preset : presetsFolder().getChildFile("Pads").findChildFiles(
                     juce::File::findFiles, false, "*.fxp"))
                previews->previewOf(preset).deleteFile();
    };
    // The window shows on the run's first report, and takes a picture of what it covers as it
    // does, which on a slow machine can take as long as the whole run: the reports that came
    // meanwhile are then all handled in that same turn of the loop, the last closes the window,
    // and the run is never seen under way. Such a try shows nothing of the editor's going, so the
    // tool runs again until a try is seen with the job still at work.
    const auto runUntilSeenUnderWay = [&](juce::Component& editor, const Start& start) {
        const auto giveUp = std::chrono::steady_clock::now() + eventLimit;
        do {
            forgetOutputs();
            start(editor);
            bool underWay = false;
            // Ends in one of two ways: a bar has moved while the job still runs, or the window has
            // already gone. Progress alone is not enough, because a bar may still show after its
            // job has finished.
            const bool looked = pumpUntil([&] {
                const auto* dialog = shownOver(editor);
                for (const auto* bar : {Librarian::itemBar, Librarian::batchBar})
                    if (const auto* found = dialog ? dialog->getProgressBar(bar) : nullptr;
                        found != nullptr && found->progress > 0.0)
                        underWay = engine.getToolJobs().isRunning();
                return underWay || Librarian::countToolWindows() == 0;
            });
            if (underWay)
                return true;
            // A run that ended before it was seen has let its window go; one that is still at
            // its end is waited for.
            if (!looked || !pumpUntil([&] {
                    return Librarian::countToolWindows() == 0 && !engine.getToolJobs().isRunning();
                }))
                return false;
        } while (std::chrono::steady_clock::now() < giveUp);
        return false;
    };
    for (const auto& [name, start] : tools) {
        SCOPED_TRACE(name);
        // A fresh editor for each tool, since destroying it is the event under test.
        auto editor = std::make_unique<juce::Component>();
        window.add(*editor, {0, 0, 1466, 942});
        ASSERT_TRUE(runUntilSeenUnderWay(*editor, start));
        // No messages are pumped between this and the checks below, so the destruction itself has
        // to end the job, close the window and give back the user's sound.
        editor.reset();
        EXPECT_FALSE(engine.getToolJobs().isRunning());
        EXPECT_EQ(Librarian::countToolWindows(), 0);
        EXPECT_EQ(engine.getChunk(false), userState);
        EXPECT_TRUE(engine.getOscillatorSlots()[0].getSample().hasAudio());
        // Lets messages that the ended run left behind arrive now rather than during the next
        // tool's run.
        pumpMessages(20);
    }
}

} // namespace
} // namespace Kivo::test
