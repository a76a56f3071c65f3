#include "ui/editor/EditorFixture.h"

#include "support/TempFolder.h"
#include "ui/dialogs/EditorChooser.h"
#include "ui/dialogs/EditorCover.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/StandaloneWindow.h"
#include "ui/pages/header/GUI_UserAvatar.h"
#include "ui/support/ChooserBox.h"
#include "ui/widgets/ComponentSearch.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include "support/ServerPointer.h"

#include <cmath>
#include <functional>

namespace Kivo::test {
namespace {

/// The standalone program's window over the fixture's processor, on the screen as the program
/// shows it.
struct StandaloneWindowTest : EditorTest {
    StandaloneWindowTest() {
        window.setTopLeftPosition(userArea().getPosition());
        window.setVisible(true);
    }
    ~StandaloneWindowTest() override { window.closeEditor(); }

    static juce::Rectangle<int> userArea() {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }
    LumarEditor& shown() {
        auto* lumar = dynamic_cast<LumarEditor*>(window.getEditor());
        EXPECT_NE(lumar, nullptr);
        return *lumar;
    }
    /// Waits for the editor to take the size of the scale: the window follows in the same turn.
    bool editorReaches(float scale) {
        const int width = int(std::nearbyint(float(EditorSizes::designWidth) * scale));
        const int height =
            int(std::nearbyint(float(EditorSizes::visibleDesignHeight(
                                   engine().instanceRecords().ui.keyboardShown != 0)) *
                               scale));
        return pumpUntil([&] {
            return std::abs(shown().getWidth() - width) <= 1 &&
                   std::abs(shown().getHeight() - height) <= 1;
        });
    }
    /// The scale that the editor shows once its first show has passed, at which it fits itself to
    /// a screen too small for the scale it opened at.
    float scaleAfterTheFit() {
        deliverPosted();
        return float(shown().getWidth()) / float(EditorSizes::designWidth);
    }
    /// The window holds the editor exactly, under a title bar of the editor's scale.
    void expectWindowAround(float scale) {
        auto& lumar = shown();
        const int height =
            EditorSizes::visibleDesignHeight(engine().instanceRecords().ui.keyboardShown != 0);
        EXPECT_NEAR(lumar.getWidth(), EditorSizes::designWidth * scale, 1.0);
        EXPECT_NEAR(lumar.getHeight(), height * scale, 1.0);
        const float shownScale = float(lumar.getWidth()) / float(EditorSizes::designWidth);
        EXPECT_EQ(window.getTitleBarHeight(), StandaloneWindow::titleBarHeightAt(shownScale));
        EXPECT_NEAR(window.getTitleBarHeight(), StandaloneWindow::titleBarDesignHeight * scale,
                    1.0);
        const auto border = window.getContentComponentBorder();
        EXPECT_EQ(window.getWidth(), lumar.getWidth() + border.getLeftAndRight());
        EXPECT_EQ(window.getHeight(), lumar.getHeight() + border.getTopAndBottom());
        const auto options = window.getOptionsButton().getBoundsInParent();
        EXPECT_LE(options.getBottom(), window.getTitleBarHeight())
            << "the Options button stays in the title bar";
        EXPECT_GT(options.getHeight(), window.getTitleBarHeight() / 2);
        // Kept on the display: whole where it fits, else with its top left corner on it. The
        // display's server reports the move after the resize.
        const auto area = userArea();
        const auto onTheDisplay = [&] {
            const auto bounds = window.getBounds();
            return bounds.getWidth() <= area.getWidth() && bounds.getHeight() <= area.getHeight()
                       ? area.contains(bounds)
                       : area.contains(bounds.getPosition());
        };
        EXPECT_TRUE(pumpUntil(onTheDisplay))
            << window.getBounds().toString() << " on " << area.toString();
    }

    /// Restores a state of the instance that differs from it in the scale alone.
    void restoreAState(float scale) {
        auto& records = engine().instanceRecords().ui;
        const float shownScale = records.scale;
        records.scale = scale;
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        records.scale = shownScale;
        processor->setStateInformation(state.getData(), int(state.getSize()));
    }
    void chooseASize(float scale) {
        auto* avatar = findIn<GUI_UserAvatar>(shown());
        ASSERT_NE(avatar, nullptr);
        avatar->setInterfaceScale(scale);
    }

    /// The Options menu that shows now; null for none.
    static juce::Component* shownMenu() {
        auto& modals = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < modals.getNumModalComponents(); ++i)
            if (auto* shown = modals.getModalComponent(i);
                juce::String(typeid(*shown).name()).contains("MenuWindow"))
                return shown;
        return nullptr;
    }
    /// Opens the Options menu and picks the entry of that text, as a user does, and lets the menu
    /// answer.
    void chooseOption(const juce::String& text) {
        window.getOptionsButton().triggerClick();
        ASSERT_TRUE(pumpUntil([] { return shownMenu() != nullptr; }));
        chooseInShownMenu(text);
    }
    /// Picks the entry of that text in the Options menu that shows, and lets the menu answer.
    static void chooseInShownMenu(const juce::String& text) {
        ASSERT_NE(shownMenu(), nullptr);
        juce::AccessibilityHandler* entry = nullptr;
        for (auto* item : findAllIn<juce::Component>(*shownMenu()))
            if (auto* handler = item->getAccessibilityHandler();
                handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem &&
                handler->getTitle() == text)
                entry = handler;
        ASSERT_NE(entry, nullptr) << text;
        entry->getActions().invoke(juce::AccessibilityActionType::press);
        ASSERT_TRUE(pumpUntil([] { return shownMenu() == nullptr; }));
        deliverPosted();
    }
    /// A dialog window of the program's own that shows now; null for none.
    static juce::DialogWindow* shownDialog() {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* dialog = dynamic_cast<juce::DialogWindow*>(desktop.getComponent(i));
                dialog != nullptr && dialog->isShowing())
                return dialog;
        return nullptr;
    }
    /// The showing component of the type anywhere in the program, in the editor or in a window of
    /// its own; null for none.
    template <typename T>
    static T* shownAnywhere() {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            for (auto* found : findAllIn<T>(*desktop.getComponent(i)))
                if (found->isShowing())
                    return found;
        return nullptr;
    }

    /// The browser of the chooser box that shows now; null for none.
    static juce::FileBrowserComponent* shownBrowser() {
        auto* box = openChooserBox();
        return box != nullptr ? findIn<juce::FileBrowserComponent>(*box) : nullptr;
    }
    /// The name in the browser's file field.
    static juce::String nameIn(juce::FileBrowserComponent& browser) {
        for (auto* child : browser.getChildren())
            if (auto* field = dynamic_cast<juce::TextEditor*>(child))
                return field->getText();
        return {};
    }
    /// The editor's question of that title that shows now; null for none.
    static ModalDialog* shownQuestion(const juce::String& title) {
        auto* found = shownAnywhere<ModalDialog>();
        return found != nullptr && found->isOpen() && found->title == title ? found : nullptr;
    }
    static void press(ModalDialog& question, const juce::String& text) {
        for (auto* child : question.getChildren())
            if (auto* button = dynamic_cast<ModalDialog::DialogButton*>(child);
                button != nullptr && button->getButtonText() == text) {
                button->triggerClick();
                pumpMessages(20);
                return;
            }
        ADD_FAILURE() << "no button " << text;
    }
    /// The name that a new state file is given: the sound's.
    juce::String soundsFileName() {
        return juce::File::createLegalFileName(
            processor->getProgramName(processor->getCurrentProgram()));
    }

    juce::AudioDeviceManager devices;
    juce::File lastStateFile;
    StandaloneWindow window{
        "Lumar",
        {.devices = &devices,
         .lastStateFile = [this] { return lastStateFile; },
         .keepStateFile = [this](const juce::File& chosen) { lastStateFile = chosen; },
         // As the program does it: a new editor over the state that it starts from.
         .resetState =
             [this] {
                 window.closeEditor();
                 window.showEditorOf(*processor);
             }}};
};

TEST_F(StandaloneWindowTest, TheWindowTakesEveryScaleThatReachesTheEditorAndStaysOnTheScreen) {
    // Every way a scale reaches the editor, from a window that stands in the display's bottom
    // right corner, so that each growth would carry it past the edges.
    struct Way {
        const char* name;
        float from, to;
        std::function<void(StandaloneWindowTest&, float)> apply;
    };
    const auto dragTheBorder = [](StandaloneWindowTest& test, float scale) {
        const auto border = test.window.getContentComponentBorder();
        test.window.setBoundsConstrained(test.window.getBounds().withSize(
            int(std::nearbyint(EditorSizes::designWidth * scale)) + border.getLeftAndRight(),
            test.window.getHeight()));
    };
    const auto openANewInstance = [](StandaloneWindowTest& test, float scale) {
        test.window.closeEditor();
        test.engine().instanceRecords().ui.scale = scale;
        test.reopenInAnotherInstance();
        test.window.showEditorOf(*test.processor);
    };
    const auto showTheKeyboard = [](StandaloneWindowTest& test, float) {
        test.engine().instanceRecords().ui.keyboardShown = 1;
        test.shown().getDirectMemory().refresh(&test.engine().instanceRecords().ui.keyboardShown);
    };
    for (const auto& [name, from, to, apply] : {
             Way{"a restored state", 1.0f, 0.75f, &StandaloneWindowTest::restoreAState},
             Way{"a restored state", 0.5f, 1.0f, &StandaloneWindowTest::restoreAState},
             Way{"a restored state", 0.75f, 2.0f, &StandaloneWindowTest::restoreAState},
             Way{"the size menu", 0.5f, 1.0f, &StandaloneWindowTest::chooseASize},
             Way{"the size menu", 1.0f, 2.0f, &StandaloneWindowTest::chooseASize},
             Way{"a drag of the window's border", 0.5f, 1.0f, dragTheBorder},
             Way{"a new instance", 0.5f, 1.0f, openANewInstance},
             Way{"the keyboard", 0.75f, 0.75f, showTheKeyboard},
         }) {
        SCOPED_TRACE(testing::Message() << name << " from " << from << " to " << to);
        engine().instanceRecords().ui.keyboardShown = 0;
        engine().instanceRecords().ui.scale = from;
        window.showEditorOf(*processor);
        ASSERT_TRUE(editorReaches(from));
        expectWindowAround(from);
        window.setTopLeftPosition(userArea().getBottomRight() -
                                  window.getBounds().getBottomRight() + window.getPosition());

        apply(*this, to);
        ASSERT_TRUE(editorReaches(to));
        expectWindowAround(to);
        window.closeEditor();
    }
}

TEST_F(StandaloneWindowTest, AWindowTooLargeForTheScreenIsFittedUnlessANewerScaleCameFirst) {
    // The editor fits a window that the screen cannot hold at its first show, a turn later: a
    // scale that a state or the user brought meanwhile is newer, and stays.
    const auto fittingScale = [](juce::Rectangle<int> area) {
        constexpr float screenShare = 0.95f, margins = 40.0f, steps = 20.0f;
        return std::floor(
                   std::min(screenShare * float(area.getWidth()) / float(EditorSizes::designWidth),
                            screenShare * (float(area.getHeight()) - margins) /
                                float(EditorSizes::visibleDesignHeight(false))) *
                   steps) /
               steps;
    };
    // A display that holds the editor at its largest scale is made smaller, as a desktop's own
    // scale makes it, until it does not: a whole step of it each time, so that the window's
    // sizes stay whole pixels on the display.
    auto& desktop = juce::Desktop::getInstance();
    const float desktopScale = desktop.getGlobalScaleFactor();
    const juce::ScopeGuard restoreDesktopScale{[&] { desktop.setGlobalScaleFactor(desktopScale); }};
    for (float scale = desktopScale; fittingScale(userArea()) >= EditorSizes::maxScale;)
        desktop.setGlobalScaleFactor(scale += 1.0f);
    const float fitting = fittingScale(userArea());
    ASSERT_LT(fitting, EditorSizes::maxScale) << "the display holds the window at its largest";
    window.setTopLeftPosition(userArea().getPosition());
    struct Case {
        const char* meanwhile;
        std::function<void(StandaloneWindowTest&)> bring;
        float shown;
    };
    for (const auto& [meanwhile, bring, expected] : {
             Case{"nothing", {}, fitting},
             Case{"a restored state", [](auto& test) { test.restoreAState(0.75f); }, 0.75f},
             Case{"the size menu", [](auto& test) { test.chooseASize(1.0f); }, 1.0f},
         }) {
        SCOPED_TRACE(meanwhile);
        engine().instanceRecords().ui.keyboardShown = 0;
        engine().instanceRecords().ui.scale = EditorSizes::maxScale;
        window.showEditorOf(*processor);
        if (bring)
            bring(*this);
        bool fitTurnPassed = false;
        juce::MessageManager::callAsync([&] { fitTurnPassed = true; });
        ASSERT_TRUE(pumpUntil([&] { return fitTurnPassed; }));
        ASSERT_TRUE(editorReaches(expected)) << shown().getWidth();
        expectWindowAround(expected);
        EXPECT_NEAR(engine().instanceRecords().ui.scale, expected, 1.0f / 1466);
        window.closeEditor();
    }
}

TEST_F(StandaloneWindowTest, TheOptionsMenuOpensAtTheScaleOfTheTitleBar) {
    for (const float scale : {0.5f, 1.0f, 1.1f}) {
        SCOPED_TRACE(scale);
        engine().instanceRecords().ui.keyboardShown = 0;
        engine().instanceRecords().ui.scale = scale;
        window.showEditorOf(*processor);
        ASSERT_TRUE(editorReaches(scale));
        SCOPED_TRACE(testing::Message() << "shown at " << scaleAfterTheFit());
        const float titleBarScale =
            float(window.getTitleBarHeight()) / float(StandaloneWindow::titleBarDesignHeight);

        window.getOptionsButton().triggerClick();
        ASSERT_TRUE(pumpUntil([&] { return shownMenu() != nullptr; }));
        EXPECT_NEAR(shownMenu()->getDesktopScaleFactor(), titleBarScale, 0.01f);
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE(pumpUntil([&] { return shownMenu() == nullptr; }));
        window.closeEditor();
    }
}

TEST_F(StandaloneWindowTest, TheStateFileChoosersAndTheirErrorsOpenOverTheEditorAtItsScale) {
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own chooser is used";
    // On the desktop they would be drawn at the screen's scale, small beside a zoomed editor.
    const TempFolder folder;
    for (const float scale : {0.75f, 1.1f}) {
        engine().instanceRecords().ui.keyboardShown = 0;
        engine().instanceRecords().ui.scale = scale;
        window.showEditorOf(*processor);
        ASSERT_TRUE(editorReaches(scale));
        const float shownScale = scaleAfterTheFit();
        // Inside the editor, under its skin root: not in a window of their own. Each is waited
        // for wherever it opens, and closed again, so that one that opens elsewhere fails here
        // and leaves nothing open behind it.
        const auto inTheEditor = [&](juce::Component& shownThing) {
            EXPECT_TRUE(shown().isParentOf(&shownThing)) << "it opens in a window of its own";
            EXPECT_NEAR(juce::Component::getApproximateScaleFactorForComponent(&shownThing),
                        shownScale, 0.01f);
        };
        for (const auto use :
             {StandaloneWindow::StateFile::save, StandaloneWindow::StateFile::load}) {
            SCOPED_TRACE(testing::Message()
                         << scale
                         << (use == StandaloneWindow::StateFile::save ? " save" : " load"));
            bool answered = false;
            window.chooseStateFile(use, folder.file("state.bin"),
                                   [&](const EditorChooser&) { answered = true; });
            ASSERT_TRUE(pumpUntil([] { return openChooserBox() != nullptr; }));
            inTheEditor(*openChooserBox());
            cancelChooserBox();
            EXPECT_TRUE(pumpUntil([&] { return answered; })) << "a cancel is heard";

            window.showStateFileError(use);
            const juce::String errorTitle = use == StandaloneWindow::StateFile::save
                                                ? "Error whilst saving"
                                                : "Error whilst loading";
            ASSERT_TRUE(pumpUntil([&] { return shownQuestion(errorTitle) != nullptr; }));
            auto* error = shownQuestion(errorTitle);
            inTheEditor(*error);
            EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
            press(*error, "OK");
            EXPECT_TRUE(pumpUntil([&] { return shownQuestion(errorTitle) == nullptr; }));
        }
        window.closeEditor();
    }
    // The editor closes, and the program ends, with either of them open.
    for (const bool chooserOpen : {true, false}) {
        window.showEditorOf(*processor);
        if (chooserOpen)
            window.chooseStateFile(StandaloneWindow::StateFile::load, folder.file("state.bin"),
                                   [](const EditorChooser&) {});
        else
            window.showStateFileError(StandaloneWindow::StateFile::load);
        pumpMessages(20);
        window.closeEditor();
        pumpMessages(20);
    }
}

TEST_F(StandaloneWindowTest, ItsDialogsOpenAtTheEditorsScaleOverTheEditor) {
    // The device settings: a window of their own, drawn at the editor's scale.
    for (const float scale : {0.75f, 1.1f}) {
        SCOPED_TRACE(scale);
        engine().instanceRecords().ui.keyboardShown = 0;
        engine().instanceRecords().ui.scale = scale;
        window.showEditorOf(*processor);
        ASSERT_TRUE(editorReaches(scale));
        const float shownScale = scaleAfterTheFit();
        constexpr int side = 200;
        auto content = std::make_unique<juce::Component>();
        content->setSize(side, side);
        window.showDialog("Settings", std::move(content));
        ASSERT_TRUE(pumpUntil([&] { return shownDialog() != nullptr; }));
        auto* dialog = shownDialog();
        EXPECT_NEAR(static_cast<juce::Component*>(dialog)->getDesktopScaleFactor(), shownScale,
                    0.01f);
        EXPECT_NEAR(dialog->getScreenBounds().getCentreX(), shown().getScreenBounds().getCentreX(),
                    2);
        dialog->exitModalState(0);
        EXPECT_TRUE(pumpUntil([&] { return shownDialog() == nullptr; }));
        window.closeEditor();
    }
}

TEST_F(StandaloneWindowTest, ARestoredScaleIsShownAsItWasStored) {
    // The window hands the editor no size of its own: the scale that the state holds stays the
    // scale that the editor shows and keeps, pixel for pixel.
    engine().instanceRecords().ui.scale = 0.75f;
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    engine().instanceRecords().ui.scale = 1.0f;
    window.showEditorOf(*processor);
    ASSERT_TRUE(editorReaches(1.0f));

    processor->setStateInformation(state.getData(), int(state.getSize()));
    ASSERT_TRUE(editorReaches(0.75f));
    EXPECT_EQ(shown().getWidth(), 1100);
    EXPECT_EQ(shown().getHeight(), 706);
    EXPECT_EQ(engine().instanceRecords().ui.scale, 0.75f);
}

TEST_F(StandaloneWindowTest, ItsMenuSavesTheStateAndLoadsItBack) {
    // As a user does: the menu's entry, the file chosen in its chooser, the sound changed, the
    // file loaded through the other entry.
    const TempFolder folder;
    const auto file = folder.file("song.state");
    window.showEditorOf(*processor);
    ASSERT_TRUE(pumpUntil([&] { return shown().isShowing(); }));

    chooseOption("Save current state...");
    ASSERT_NE(openChooserBox(), nullptr) << "the entry opens the chooser";
    chooseInBox(file);
    ASSERT_TRUE(pumpUntil([&] { return file.existsAsFile(); }));
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    EXPECT_EQ(written, state) << "the file holds the state";
    EXPECT_EQ(lastStateFile, file) << "the program keeps the file";

    // The sound alone: the instance's own part of the state also holds what the editor shows.
    const auto soundNow = [&] {
        juce::MemoryBlock now;
        processor->getCurrentProgramStateInformation(now);
        return now;
    };
    const auto savedSound = soundNow();
    engine().image().layers[0].properties.name.assign("changed");
    ASSERT_NE(soundNow(), savedSound) << "the sound has changed";
    chooseOption("Load a saved state...");
    ASSERT_NE(openChooserBox(), nullptr) << "the entry opens the chooser";
    EXPECT_EQ(findIn<juce::FileBrowserComponent>(*openChooserBox())->getRoot(),
              file.getParentDirectory())
        << "it starts where the last state file lies";
    chooseInBox(file);
    EXPECT_TRUE(pumpUntil([&] { return soundNow() == savedSound; })) << "the saved sound is back";
    EXPECT_EQ(engine().image().layers[0].properties.name, "layer1");
}

TEST_F(StandaloneWindowTest, TheStateChoosersStartInAFolderThatIsThere) {
    // The test's home has no documents folder, as an empty home: the chooser never takes a
    // folder that is not there for the name of a file.
    ASSERT_FALSE(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).exists());
    const TempFolder folder;
    const auto kept = folder.file("song.state");
    ASSERT_TRUE(kept.replaceWithText("state"));
    window.showEditorOf(*processor);
    ASSERT_TRUE(pumpUntil([&] { return shown().isShowing(); }));
    ASSERT_FALSE(soundsFileName().isEmpty());
    struct Case {
        const char* what;
        juce::File last;
        const char* option;
        juce::File root;
        juce::String name;
    };
    const Case cases[] = {
        {"a first save", {}, "Save current state...", {}, soundsFileName()},
        {"a first load", {}, "Load a saved state...", {}, {}},
        {"a save after a file's folder went", folder.file("gone/deeper/song.state"),
         "Save current state...", folder.file(), soundsFileName()},
        {"a load after a file's folder went",
         folder.file("gone/deeper/song.state"),
         "Load a saved state...",
         folder.file(),
         {}},
        {"a save after a file", kept, "Save current state...", folder.file(), "song.state"},
        {"a load after a file", kept, "Load a saved state...", folder.file(), "song.state"},
    };
    for (const auto& [what, last, option, root, name] : cases) {
        SCOPED_TRACE(what);
        lastStateFile = last;
        chooseOption(option);
        ASSERT_TRUE(pumpUntil([] { return shownBrowser() != nullptr; }));
        auto& browser = *shownBrowser();
        EXPECT_TRUE(browser.getRoot().isDirectory()) << browser.getRoot().getFullPathName();
        if (root != juce::File())
            EXPECT_EQ(browser.getRoot(), root);
        EXPECT_EQ(nameIn(browser), name);
        cancelChooserBox();
    }

    // Saved as it was proposed, from nothing kept: the sound's name in that folder.
    lastStateFile = juce::File();
    chooseOption("Save current state...");
    ASSERT_TRUE(pumpUntil([] { return shownBrowser() != nullptr; }));
    const auto written = shownBrowser()->getRoot().getChildFile(soundsFileName());
    written.deleteFile();
    auto* save = buttonOf(*openChooserBox(), juce::translate("Save"));
    ASSERT_NE(save, nullptr);
    save->triggerClick();
    EXPECT_TRUE(pumpUntil([&] { return written.existsAsFile(); })) << written.getFullPathName();
    EXPECT_EQ(lastStateFile, written);
    written.deleteFile();
}

TEST_F(StandaloneWindowTest, AStateSavedOverAFileIsAskedAboutInTheEditorFirst) {
    // The editor's own chooser and question, on a tinted cover of the editor: nothing holds the
    // toolkit's modal state, which the toolkit's own box and its overwrite alert did.
    const TempFolder folder;
    const auto file = folder.file("song.state");
    ASSERT_TRUE(file.replaceWithText("older"));
    window.showEditorOf(*processor);
    ASSERT_TRUE(pumpUntil([&] { return shown().isShowing(); }));
    juce::MemoryBlock state;
    processor->getStateInformation(state);

    for (const juce::String answer : {"Cancel", "Overwrite"}) {
        SCOPED_TRACE(answer);
        chooseOption("Save current state...");
        ASSERT_NE(openChooserBox(), nullptr);
        auto* cover = openChooserBox()->findParentComponentOfClass<EditorCover>();
        ASSERT_NE(cover, nullptr) << "the chooser lies on a cover of the editor";
        EXPECT_TRUE(shown().isParentOf(cover));
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        chooseInBox(file);
        ASSERT_TRUE(pumpUntil([] { return shownQuestion("File already exists") != nullptr; }));
        auto& question = *shownQuestion("File already exists");
        EXPECT_TRUE(shown().isParentOf(&question));
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        EXPECT_EQ(shownAnywhere<juce::AlertWindow>(), nullptr);
        EXPECT_EQ(file.loadFileAsString(), "older") << "nothing is written before the answer";
        press(question, answer);
        if (answer == "Cancel") {
            EXPECT_EQ(file.loadFileAsString(), "older");
            EXPECT_NE(openChooserBox(), nullptr) << "the chooser stays for another name";
            cancelChooserBox();
        }
    }
    juce::MemoryBlock written;
    EXPECT_TRUE(pumpUntil([&] { return file.loadFileAsData(written) && written == state; }));
    EXPECT_EQ(openChooserBox(), nullptr);
}

TEST_F(StandaloneWindowTest, ItsMenuShowsTheDeviceSettings) {
    window.showEditorOf(*processor);
    ASSERT_TRUE(pumpUntil([&] { return shown().isShowing(); }));
    chooseOption("Audio/MIDI Settings...");
    auto* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr) << "the entry opens the settings";
    EXPECT_NE(findIn<juce::AudioDeviceSelectorComponent>(*dialog), nullptr);
    dialog->exitModalState(0);
    EXPECT_TRUE(pumpUntil([] { return shownDialog() == nullptr; }));
}

TEST_F(StandaloneWindowTest, NoEntryOfItsMenuLeavesTheMenuDrawnOverTheWindow) {
    // On the display itself, with the pointer left where it is: the menu lies over the title bar
    // and the editor, and what each entry opens, a chooser on a cover of the editor, the device
    // settings or a new editor, draws only the editor, if anything. The title bar where the menu
    // lay is drawn again all the same.
    const ServerPointer screen;
    ASSERT_TRUE(screen.ready()) << "the display's own screen";
    window.showEditorOf(*processor);
    ASSERT_TRUE(pumpUntil([&] { return shown().isShowing(); }));
    constexpr int drawnMs = 500;
    const auto closeChooser = [] {
        cancelChooserBox();
        EXPECT_TRUE(pumpUntil([] { return openChooserBox() == nullptr; }));
    };
    struct Entry {
        const char* text;
        std::function<bool()> opened;
        std::function<void()> close;
    };
    const Entry entries[] = {
        {"Audio/MIDI Settings...", [] { return shownDialog() != nullptr; },
         [] {
             shownDialog()->exitModalState(0);
             EXPECT_TRUE(pumpUntil([] { return shownDialog() == nullptr; }));
         }},
        {"Save current state...", [] { return openChooserBox() != nullptr; }, closeChooser},
        {"Load a saved state...", [] { return openChooserBox() != nullptr; }, closeChooser},
        {"Reset to default state", [&] { return shown().isShowing(); }, [] {}},
    };
    for (const auto& [text, opened, close] : entries) {
        SCOPED_TRACE(text);
        pumpMessages(drawnMs);
        const auto bounds = window.getScreenBounds();
        const auto titleBar = bounds.withBottom(shown().getScreenBounds().getY());
        const auto before = screen.pixelsIn(titleBar);
        ASSERT_FALSE(before.empty());

        window.getOptionsButton().triggerClick();
        ASSERT_TRUE(pumpUntil([] { return shownMenu() != nullptr; }));
        pumpMessages(drawnMs);
        const auto menuArea = shownMenu()->getScreenBounds().getIntersection(titleBar);
        ASSERT_FALSE(menuArea.isEmpty()) << "the menu reaches over the title bar";
        chooseInShownMenu(text);
        ASSERT_TRUE(pumpUntil(opened));
        pumpMessages(drawnMs);
        const auto now = screen.pixelsIn(titleBar);
        ASSERT_EQ(now.size(), before.size());
        size_t differing = 0;
        for (int y = menuArea.getY(); y < menuArea.getBottom(); ++y)
            for (int x = menuArea.getX(); x < menuArea.getRight(); ++x) {
                const auto at =
                    size_t((y - titleBar.getY()) * titleBar.getWidth() + (x - titleBar.getX()));
                differing += before[at] != now[at] ? 1 : 0;
            }
        EXPECT_EQ(differing, 0u) << "of " << menuArea.getWidth() * menuArea.getHeight()
                                 << " pixels where the menu lay " << menuArea.toString();
        close();
    }
}

TEST_F(StandaloneWindowTest, TheEditorIsDrawnAgainWhereItsMenuAndDialogLay) {
    // On the display itself, as a user sees it, with the pointer left where it is: without a
    // compositor, what a window uncovers is drawn again only when the program answers for it.
    const ServerPointer screen;
    ASSERT_TRUE(screen.ready()) << "the display's own screen";
    window.showEditorOf(*processor);
    ASSERT_TRUE(pumpUntil([&] { return shown().isShowing(); }));
    constexpr int drawnMs = 500;
    pumpMessages(drawnMs);
    const auto bounds = window.getScreenBounds();
    const auto before = screen.pixelsIn(bounds);
    ASSERT_FALSE(before.empty());

    // Where each lay, on the window.
    window.getOptionsButton().triggerClick();
    ASSERT_TRUE(pumpUntil([] { return shownMenu() != nullptr; }));
    pumpMessages(drawnMs);
    const auto menuArea = shownMenu()->getScreenBounds();
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE(pumpUntil([] { return shownMenu() == nullptr; }));
    pumpMessages(drawnMs);

    chooseOption("Audio/MIDI Settings...");
    ASSERT_NE(shownDialog(), nullptr);
    // The settings fit their size to the devices once they show.
    juce::Rectangle<int> dialogArea;
    for (int turn = 0; turn < drawnMs; ++turn) {
        if (auto* dialog = shownDialog())
            dialogArea = dialogArea.isEmpty() ? dialog->getScreenBounds()
                                              : dialogArea.getUnion(dialog->getScreenBounds());
        pumpMessages(1);
    }
    const auto underTheDialog = screen.pixelsIn(bounds);
    shownDialog()->exitModalState(0);
    ASSERT_TRUE(pumpUntil([] { return shownDialog() == nullptr; }));
    pumpMessages(drawnMs);
    const auto after = screen.pixelsIn(bounds);
    ASSERT_EQ(after.size(), before.size());
    ASSERT_EQ(underTheDialog.size(), before.size());

    // The share of the area's pixels that differ from before, beside what the editor animates.
    constexpr double allowedChange = 0.05;
    const auto changedIn = [&](juce::Rectangle<int> area, const std::vector<unsigned long>& now) {
        area = area.getIntersection(bounds) - bounds.getPosition();
        size_t differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x) {
                const auto at = size_t(y * bounds.getWidth() + x);
                differing += before[at] != now[at] ? 1 : 0;
            }
        return area.isEmpty() ? 0.0
                              : double(differing) / double(area.getWidth() * area.getHeight());
    };
    EXPECT_LT(changedIn(menuArea, underTheDialog), allowedChange)
        << "where the menu lay, while the settings show " << menuArea.toString();
    EXPECT_LT(changedIn(menuArea, after), allowedChange)
        << "where the menu lay " << menuArea.toString();
    EXPECT_LT(changedIn(dialogArea, after), allowedChange)
        << "where the settings lay " << dialogArea.toString();
}

} // namespace
} // namespace Kivo::test
