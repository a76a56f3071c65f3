/*
 * Drives the entries of the avatar's menu in a real editor: each test builds the menu, picks an
 * entry by its text and runs its action directly, so no menu has to be clicked through. Results
 * such as dialogs, server replies and changed files arrive through the message loop, so tests pump
 * it until the expected state appears. Addresses come from the shared Config and sizes partly from
 * the shared Settings, both of which outlive a test. The tests on MIDI maps add a temporary user
 * folder to this setup, so that saving and loading touch files of their own.
 */
#include "base/files/Paths.h"
#include "framework/Config.h"
#include "framework/Settings.h"
#include "services/Preferences.h"
#include "support/HttpServer.h"
#include "support/TempFolder.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

namespace Kivo::test {
namespace {

// Submenus are searched too, so nested entries are found by their text alone. When two entries
// share a text, the later one replaces the earlier.
std::map<juce::String, juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu) {
    std::map<juce::String, juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        items[it.getItem().text] = it.getItem();
    return items;
}

// The editor is open before a test body starts. Config is one object for the whole process, so the
// destructor empties the addresses a test may have set; otherwise the next test would find entries
// enabled that it expects disabled.
struct UserMenu : EditorTest {
    UserMenu() { openEditor(); }
    ~UserMenu() override {
        auto& config = *Config::getSharedInstance();
        config.versionUrl = config.websiteUrl = config.webDomain = {};
    }

    // Looked up on each call, because a test may close and reopen the editor, which makes an
    // earlier reference useless.
    GUI_UserAvatar& avatar() { return dynamic_cast<GUI_Header&>(front().getHeader()).avatar; }
    // The menu is built anew for each call, so the enabled state and the tick are those of this
    // moment. An unknown text fails the test and yields a default item, whose action is empty and
    // must not be called.
    juce::PopupMenu::Item item(const juce::String& text) {
        const auto items = itemsOf(avatar().makeMenu());
        EXPECT_TRUE(items.contains(text)) << text;
        return items.contains(text) ? items.at(text) : juce::PopupMenu::Item();
    }
    // Gives an empty string both before a dialog exists and after it was closed, so it can be
    // polled while a reply is still on its way.
    juce::String infoTitle() {
        auto* dialog = avatar().getInfoDialog();
        return dialog != nullptr && dialog->isOpen() ? dialog->title : "";
    }
};

TEST_F(UserMenu, EntriesWithoutAnAddressOrAnErrorAreShownDisabled) {
    EXPECT_FALSE(item("Show user manual").isEnabled);
    EXPECT_FALSE(item("Show version history").isEnabled);
    EXPECT_FALSE(item("Show last error").isEnabled);
    EXPECT_TRUE(item("Presets...").isEnabled);

    // No messages are pumped before the checks below: the error has to reach the avatar within
    // this call.
    editor->showLocalisedErrorDialog("fx_save_error", "button_ok");
    EXPECT_EQ(avatar().getActivity(), GUI_UserAvatar::Activity::error);
    EXPECT_TRUE(item("Show last error").isEnabled);
}

TEST_F(UserMenu, TheVersionHistoryShowsTheServersReplyOrSaysThatItCannotConnect) {
    HttpServer server({.body = "# 5.1.6\n\nBetter filters."});
    Config::getSharedInstance()->versionUrl = server.url();
    ASSERT_TRUE(item("Show version history").isEnabled);
    item("Show version history").action();
    // The request runs in the background; the title stays empty until the reply has been turned
    // into a dialog.
    ASSERT_TRUE(pumpUntil([&] { return infoTitle().isNotEmpty(); }));
    EXPECT_EQ(infoTitle(), "Version History");
    // Must hold before the request is read by index below. It also shows that one choice of the
    // entry asks the server just once.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].target, "/version/");
    EXPECT_EQ(server.requests()[0].body, "family=lumar&version=5.1.6");
    avatar().getInfoDialog()->close();

    // Nothing listens on a port that was just closed.
    juce::String closed;
    {
        // The server lives only inside this block, so its port is closed at the brace, while the
        // address copied out of it stays usable.
        const HttpServer gone;
        closed = gone.url();
    }
    Config::getSharedInstance()->versionUrl = closed;
    // The message names the configured domain, or else the server that was asked.
    for (const auto& [domain, named] :
         {std::pair<juce::String, juce::String>{"example.org", "example.org"},
          {"", juce::URL(closed).getDomain()}}) {
        // In the second round the domain is empty, so the message has to fall back to the host in
        // the address that was asked.
        Config::getSharedInstance()->webDomain = domain;
        avatar().showVersionHistory();
        ASSERT_TRUE(pumpUntil([&] { return infoTitle() == "Error"; }));
        EXPECT_EQ(avatar().getInfoDialog()->message, "Can not connect to *" + named + "*.");
        // If both the host and the message's name were empty, the comparison above would still
        // pass; this rules that out.
        EXPECT_TRUE(named.isNotEmpty());
        // Without closing, the second round's wait for "Error" would be met at once by the first
        // round's dialog.
        avatar().getInfoDialog()->close();
        pumpMessages(5);
    }
}

TEST_F(UserMenu, AskingForTheVersionKeepsAnEarlierErrorAtHand) {
    editor->showLocalisedErrorDialog("fx_save_error", "button_ok");
    ASSERT_EQ(avatar().getActivity(), GUI_UserAvatar::Activity::error);
    HttpServer server({.body = "# 5.1.6"});
    Config::getSharedInstance()->versionUrl = server.url();
    avatar().showVersionHistory();
    // Checked before any message is pumped: the ring turns busy in the call itself. The error is
    // covered for the time of the request and comes back afterwards, so the state before the
    // request has to be remembered.
    EXPECT_EQ(avatar().getActivity(), GUI_UserAvatar::Activity::busy);
    ASSERT_TRUE(pumpUntil([&] { return infoTitle() == "Version History"; }));
    EXPECT_EQ(avatar().getActivity(), GUI_UserAvatar::Activity::error);
    EXPECT_TRUE(item("Show last error").isEnabled);
    // Closed so that the next wait for the same title can't be met by this dialog.
    avatar().getInfoDialog()->close();

    // Without an earlier error the ring is calm again once the reply is in.
    avatar().setBusy(GUI_UserAvatar::Activity::idle);
    // The same request, now started from idle: the end state follows the start state, error to
    // busy to error above, idle to busy to idle here.
    avatar().showVersionHistory();
    ASSERT_TRUE(pumpUntil([&] { return infoTitle() == "Version History"; }));
    EXPECT_EQ(avatar().getActivity(), GUI_UserAvatar::Activity::idle);
}

TEST_F(UserMenu, ClosingTheEditorWhileTheVersionIsAskedForLeavesNothingBehind) {
    // This server takes the request but does not answer, which keeps the request running for as
    // long as the test needs.
    HttpServer server({.delivery = HttpReply::Delivery::silent});
    Config::getSharedInstance()->versionUrl = server.url();
    avatar().showVersionHistory();
    // Waits until the request has really reached the server, so that the editor closes in the
    // middle of it and not before it began.
    ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
    EXPECT_TRUE(avatar().isRequestRunning());
    closeEditor();
    // The connection ends only after the editor has gone. Pumping then gives a late result the
    // chance to arrive, when the avatar that asked no longer exists.
    server.hangUp();
    pumpMessages(50);
}

TEST_F(UserMenu, TheEditorClosesWhileMenusTheBrowserAndADialogAreOpenAndNotesPlay) {
    juce::String closed;
    {
        const HttpServer gone;
        closed = gone.url();
    }
    Config::getSharedInstance()->versionUrl = closed;
    avatar().showVersionHistory();
    ASSERT_TRUE(pumpUntil([&] { return infoTitle() == "Error"; }));
    // The browser opens while the error dialog is still up, and both menus follow, so the editor
    // has to take down all of them at once.
    item("Presets...").action();
    ASSERT_TRUE(avatar().getMidiMaps().isShowing());
    avatar().showMenu();
    dynamic_cast<GUI_Header&>(front().getHeader()).showPresetMenu();
    pumpMessages(20);

    // One block is processed with the editor open and eight after it closed: the processor
    // outlives its editor and must not depend on it.
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    juce::AudioBuffer<float> block(2, editorTestBlock);
    processor->processBlock(block, note);
    closeEditor();
    for (int i = 0; i < 8; ++i)
        processor->processBlock(block, note);
    pumpMessages(50);
}

TEST_F(UserMenu, EachSizeResizesTheWindowAndIsKeptAsChosen) {
    // The design is 1466 x 942 without the keyboard, 1112 high with it; halves of a pixel go to
    // the even number.
    struct Size {
        const char* entry;
        float scale;
        int width, height, heightWithKeyboard;
    };
    // The sizes are the design times the scale. At 75%, 1466 gives 1099.5 and becomes 1100, 942
    // gives 706.5 and becomes 706, and 1112 gives exactly 834.
    const Size sizes[] = {
        {"Small (50%)", 0.5f, 733, 471, 556},      {"Medium (75%)", 0.75f, 1100, 706, 834},
        {"Large (100%)", 1.0f, 1466, 942, 1112},   {"Extra Large (150%)", 1.5f, 2199, 1413, 1668},
        {"Double (200%)", 2.0f, 2932, 1884, 2224},
    };
    // Of the instance that shows: the test moves to another one.
    const auto ui = [&]() -> auto& { return engine().instanceRecords().ui; };
    // The record is written directly, which the editor doesn't notice by itself; the refresh is
    // given the field's address to bring what shows it up to date.
    const auto showKeyboard = [&](bool shown) {
        ui().keyboardShown = shown ? 1 : 0;
        editor->getDirectMemory().refresh(&ui().keyboardShown);
    };
    const auto text = [](int width, int height) {
        return std::to_string(width) + " x " + std::to_string(height);
    };
    const auto editorSize = [&] {
        pumpMessages(20); // the fit to the screen, which a window that fits leaves alone
        return text(editor->getWidth(), editor->getHeight());
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.entry);
        showKeyboard(false);
        item(size.entry).action();
        const auto chosen = text(size.width, size.height);
        EXPECT_EQ(editorSize(), chosen);
        EXPECT_EQ(ui().scale, size.scale) << "the instance keeps the scale chosen";
        // The default is kept without the host's scale factor. If the factor were 2, a chosen 1.5
        // would be stored as 0.75. The tolerance covers the rounding of the float division.
        EXPECT_NEAR(Settings::getSharedInstance()->defaultScale,
                    size.scale / GUI_AudioProcessorEditor::applyHostScaleFactor(1.0f), 1e-6f);

        // The keyboard changes the height alone, by 170 pixels at 100% (1112 - 942). Showing and
        // hiding it must bring back the exact size and leave the stored scale untouched.
        showKeyboard(true);
        EXPECT_EQ(editorSize(), text(size.width, size.heightWithKeyboard));
        showKeyboard(false);
        EXPECT_EQ(editorSize(), chosen);
        EXPECT_EQ(ui().scale, size.scale);

        // Opened again, given to another instance, and in a new instance, which has no size of
        // its own yet: each at the chosen size, where it leaves the display the room that the
        // editor keeps free as it opens.
        if (size.scale >= editor->getScreenFillingScale())
            continue;
        closeEditor();
        openEditor();
        EXPECT_EQ(editorSize(), chosen) << "opened again";
        EXPECT_EQ(ui().scale, size.scale);
        // From here on ui() refers to the other instance, which has to bring the scale along in
        // the state it was given.
        reopenInAnotherInstance();
        openEditor();
        EXPECT_EQ(editorSize(), chosen) << "another instance given the state";
        closeEditor();
        // Cleared while the editor is closed, since the scale matters as it opens. With none in
        // the instance, the size has to come from the default that the menu's action stored in
        // Settings.
        ui().scale = INSTANCE_UI_PRESET::scaleNotSet;
        openEditor();
        EXPECT_EQ(editorSize(), chosen) << "a new instance";
    }
    // Settings is shared, so the last size of the loop would otherwise stay the default for
    // editors opened by later tests.
    item("Large (100%)").action();
}

TEST_F(UserMenu, TheScreenshotIsWrittenWhereTheDesktopIs) {
    const TempFolder desktop;
    // Sends the screenshot to a temporary folder. The variable is removed right after the action
    // and the files are listed without pumping, so the action has to finish its writing before it
    // returns.
    setenv("KIVO_SCREENSHOT_FOLDER", desktop.file().getFullPathName().toRawUTF8(), 1);
    item("Save screenshot to desktop").action();
    unsetenv("KIVO_SCREENSHOT_FOLDER");
    const auto shots = desktop.file("Lumar").findChildFiles(juce::File::findFiles, false, "*.png");
    ASSERT_EQ(shots.size(), 1);
    EXPECT_TRUE(juce::ImageFileFormat::loadFrom(shots[0]).isValid());
}

TEST_F(UserMenu, TheManualsAddressGoesToTheOpenerAsOneArgument) {
    // An opener of our own on the path writes down the arguments that it was given.
    const TempFolder bin;
    const auto heard = bin.file("heard");
    const auto opener = bin.file("xdg-open");
    // The script prints the number of its arguments and then each one on a line of its own. It is
    // written without a byte order mark and with plain line feeds, because "#!" must be the first
    // bytes and a carriage return would spoil the interpreter's path.
    ASSERT_TRUE(opener.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                           heard.getFullPathName() + "\"\n",
                                       false, false, "\n"));
    ASSERT_TRUE(opener.setExecutePermission(true));
    // Copied into a string, since the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const juce::String path = getenv("PATH");
    setenv("PATH", (bin.file().getFullPathName() + ":" + path).toRawUTF8(), 1);
    // The space, the semicolon and the "$( )" would each be altered or split by a shell. A split
    // at the space alone would make the count 2 instead of 1.
    Config::getSharedInstance()->websiteUrl = "https://example.org/a b;$(touch x)/";
    ASSERT_TRUE(item("Show user manual").isEnabled);
    item("Show user manual").action();
    setenv("PATH", path.toRawUTF8(), 1);
    // The opener is a process of its own and may finish after the action returns. A file that
    // doesn't exist yet has size 0, so this waits for both the file and its content.
    ASSERT_TRUE(pumpUntil([&] { return heard.getSize() > 0; }));
    juce::StringArray lines;
    heard.readLines(lines);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "1");
    EXPECT_TRUE(lines[1].startsWith("https://example.org/a b;$(touch x)/")) << lines[1];
    EXPECT_TRUE(lines[1].contains("/manual/")) << lines[1];
}

TEST_F(UserMenu, TheLogWindowTogglesWithItsTick) {
    EXPECT_FALSE(item("Show log window").isTicked);
    item("Show log window").action();
    EXPECT_TRUE(item("Show log window").isTicked);
    item("Show log window").action();
    EXPECT_FALSE(item("Show log window").isTicked);
}

// Nothing tells the avatar about the file: it has to notice each write and the deletion by itself
// while messages are pumped.
TEST_F(UserMenu, ThePictureFollowsItsFileAndTheRingPulsesWhileBusy) {
    const auto picture = Paths::productDataFolder().getChildFile("avatar.png");
    EXPECT_FALSE(avatar().hasPicture());
    juce::Image image(juce::Image::ARGB, 8, 8, true);
    juce::Graphics(image).fillAll(juce::Colours::orange);
    juce::MemoryOutputStream png;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, png));
    ASSERT_TRUE(picture.replaceWithData(png.getData(), png.getDataSize()));
    ASSERT_TRUE(pumpUntil([&] { return avatar().hasPicture(); }));
    ASSERT_TRUE(picture.replaceWithText("not a picture"));
    ASSERT_TRUE(pumpUntil([&] { return !avatar().hasPicture(); })) << "the ghost again";
    // A valid picture is put back first, because the avatar already shows none after the text
    // file, and the wait after the deletion would then prove nothing.
    ASSERT_TRUE(picture.replaceWithData(png.getData(), png.getDataSize()));
    ASSERT_TRUE(pumpUntil([&] { return avatar().hasPicture(); }));
    ASSERT_TRUE(picture.deleteFile());
    ASSERT_TRUE(pumpUntil([&] { return !avatar().hasPicture(); })) << "a deleted picture";

    // The avatar reads time from this variable, so the pulse stands still until the test moves it.
    // The clock has to be replaced before setBusy, where the pulse begins.
    double now = 1000.0;
    avatar().clock = [&] { return now; };
    avatar().setBusy(GUI_UserAvatar::Activity::busy);
    // In milliseconds this is pi/2 seconds. A sine that advances one radian a second from the
    // start of the busy state is then at 1, hence an alpha above 0.99.
    now += 1570.8; // a quarter turn of the slow pulse: at its brightest
    ASSERT_TRUE(pumpUntil([&] { return avatar().getRingColour().getFloatAlpha() > 0.99f; }));
    EXPECT_EQ(avatar().getRingColour().withAlpha(1.0f), juce::Colour(0xFFFFA500));
    avatar().setBusy(GUI_UserAvatar::Activity::idle);
    EXPECT_EQ(avatar().getRingColour(), avatar().findColour(Colour::avatarOutline, true));
}

// The old user folder is read before the constructor's body sets the new one, because members are
// initialised first. On the way out the destructor's body restores it while the temporary folder
// still exists.
struct MidiMaps : UserMenu {
    MidiMaps() { Paths::setUserFolder(home.file()); }
    ~MidiMaps() override { Paths::setUserFolder(previousUserFolder); }

    MidiMapBrowser& maps() { return avatar().getMidiMaps(); }
    juce::String dialogTitle() { return editor->dialog.isOpen() ? editor->dialog.title : ""; }

    const juce::File previousUserFolder = Paths::userFolder();
    const TempFolder home;
};

// The browser shows as soon as the action returns, but closing needs the message loop, hence the
// pumping before the last check.
TEST_F(MidiMaps, PresetsOpensAndClosesTheBrowserWithItsTick) {
    EXPECT_FALSE(item("Presets...").isTicked);
    item("Presets...").action();
    ASSERT_TRUE(maps().isShowing());
    EXPECT_TRUE(item("Presets...").isTicked);
    item("Presets...").action();
    pumpMessages(20);
    EXPECT_FALSE(maps().isShowing());
}

TEST_F(MidiMaps, ClickingTheAvatarToChoosePresetsAgainClosesTheBrowser) {
    item("Presets...").action();
    ASSERT_TRUE(maps().isShowing());
    // The click that opens the user menu is not a click away from the browser.
    window.click(avatar());
    pumpMessages(20);
    // Takes down the user menu that the click opened, so that it doesn't receive the later clicks.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE(maps().isShowing());
    EXPECT_TRUE(item("Presets...").isTicked);
    item("Presets...").action();
    pumpMessages(20);
    EXPECT_FALSE(maps().isShowing());

    // A click elsewhere still closes it.
    item("Presets...").action();
    ASSERT_TRUE(maps().isShowing());
    window.click(front().getHeader().getComponent());
    pumpMessages(20);
    EXPECT_FALSE(maps().isShowing());

    // The press on the ticked entry is itself a click away from the browser, which closes it
    // before the menu runs the entry's action: the action must not open it again.
    item("Presets...").action();
    // Taken while the browser is open and kept across the click. An item fetched after the click
    // would be unticked and would rightly open the browser again.
    const auto ticked = item("Presets...");
    ASSERT_TRUE(ticked.isTicked);
    window.click(front().getHeader().getComponent());
    pumpMessages(20);
    ticked.action();
    pumpMessages(20);
    EXPECT_FALSE(maps().isShowing());
}

TEST_F(MidiMaps, TheBrowserOpensEmptyInTheCornerAboveTheFooterAtEveryScale) {
    for (const float scale : {1.0f, 2.0f})
        for (const bool keyboard : {false, true}) {
            SCOPED_TRACE(juce::String(scale) + (keyboard ? " with the keyboard" : ""));
            // Scale and keyboard are set in the record while no editor exists, so that the new one
            // opens with them.
            closeEditor();
            engine().instanceRecords().ui.scale = scale;
            engine().instanceRecords().ui.keyboardShown = keyboard ? 1 : 0;
            openEditor();
            item("Presets...").action();
            ASSERT_TRUE(maps().isShowing());
            auto& frame = *maps().getFrame();
            auto& content = *frame.getParentComponent();
            // Converts bounds from the part's own parent to the content, so that parts at
            // different depths can be compared with the panel.
            const auto inContent = [&](juce::Component& part) {
                return content.getLocalArea(part.getParentComponent(), part.getBounds());
            };
            // The panel is given relative to its frame; adding the frame's position yields
            // coordinates in the content, the frame's parent.
            const auto panel = frame.getPanel() + frame.getPosition();
            const auto footer = inContent(front().getFooter().getComponent());
            // A fresh user folder and library hold no map: the list is empty, the name field and
            // its save button are there.
            EXPECT_EQ(frame.getList().getNumRows(), 0);
            EXPECT_TRUE(frame.getSaveButton().isShowing());
            // The same constants hold at both scales, since these coordinates are measured inside
            // the content, before the editor's scale is applied.
            EXPECT_EQ(panel.getWidth(), MidiMapBrowser::width);
            EXPECT_EQ(panel.getHeight(), MidiMapBrowser::height);
            EXPECT_EQ(panel.getRight(), content.getWidth() - MidiMapBrowser::rightMargin);
            EXPECT_EQ(panel.getBottom(), footer.getY() - MidiMapBrowser::bottomMargin);
            EXPECT_FALSE(panel.intersects(footer)) << panel.toString() << " " << footer.toString();
            if (keyboard)
                EXPECT_FALSE(panel.intersects(inContent(front().getKeyboard().getComponent())));
            item("Presets...").action();
            pumpMessages(20);
        }
}

TEST_F(MidiMaps, TheEditorClosesWhileTheBrowserIsOnItsWayOut) {
    // A click away from the browser asks for its close; "Presets..." closes it at once; the
    // editor goes before either message has been delivered.
    item("Presets...").action();
    ASSERT_TRUE(maps().isShowing());
    maps().getFrame()->close();
    maps().toggle(*front().getTopLevelComponent());
    // Closes with both requests still undelivered; the pumping afterwards delivers whatever is
    // left of them with the browser gone.
    closeEditor();
    pumpMessages(20);
}

TEST_F(MidiMaps, AMapIsSavedLoadedAndReset) {
    auto& map = engine().instanceRecords().midiLearn;
    map.mainCutoff = 20;
    maps().save("My Knobs");
    const auto file = home.file("User presets").getChildFile("My Knobs.midimap");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.loadFileAsString().contains("\"mainCutoff\": 20"));

    // The reset moves the value from 20 to 74, so that the 20 after loading can only have come
    // from the file.
    maps().reset();
    EXPECT_EQ(map.mainCutoff, 74);
    maps().load(file);
    EXPECT_EQ(map.mainCutoff, 20);
    EXPECT_EQ(engine().getPreferences().midiMap.get().value("mainCutoff", 0), 20);
    // The loaded controller drives the main filter, as a host plays it in.
    for (const int value : {127, 0}) {
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 20, value), 0);
        processor->processBlock(block, midi);
        EXPECT_EQ(engine().image().mainGroup().chain.filter.cutoff, value);
    }

    // A damaged file changes nothing.
    const auto damaged = home.file("damaged.midimap");
    ASSERT_TRUE(damaged.replaceWithText("{\"mainCutoff\": \"20\"}"));
    maps().load(damaged);
    EXPECT_EQ(map.mainCutoff, 20);
}

TEST_F(MidiMaps, BadNamesAndExistingFilesAreAskedAbout) {
    // A slash can't be part of a file name, so the save asks for another name instead of writing.
    maps().save("a/b");
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "Rename preset");
    editor->dialog.close();

    maps().save("Twice");
    const auto file = home.file("User presets").getChildFile("Twice.midimap");
    // The content is marked, so that the check below shows that nothing is written before the
    // question is answered.
    ASSERT_TRUE(file.replaceWithText("old"));
    engine().getPreferences().confirmFileOps = true;
    maps().save("Twice");
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "Overwrite preset");
    EXPECT_EQ(file.loadFileAsString(), "old");
}

TEST_F(MidiMaps, WithoutAUserFolderOrOneThatCantBeWrittenASaveSaysThatItFailed) {
    // The tests may run as root, for whom no folder is read-only: a plain file in the folder's
    // place can't be written into by anybody.
    const auto blocked = home.file("blocked");
    ASSERT_TRUE(blocked.replaceWithText("a file, not a folder"));
    // An empty File stands for no user folder at all, the plain file for one that can't hold
    // anything. Each dialog is closed, so the second round can't pass on the first one's title.
    for (const auto& folder : {juce::File(), blocked}) {
        SCOPED_TRACE(folder.getFullPathName());
        Paths::setUserFolder(folder);
        maps().save("Nowhere");
        pumpMessages(20);
        EXPECT_EQ(dialogTitle(), "Save preset error");
        editor->dialog.close();
    }
    // The failed save must not have replaced the file that stands in the folder's place.
    EXPECT_EQ(blocked.loadFileAsString(), "a file, not a folder");
}

} // namespace
} // namespace Kivo::test
