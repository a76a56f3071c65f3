/*
 * Drives the librarian page inside an open editor with a running processor and checks what comes
 * out on the other side: loaded presets, previews, stored view state and sound that goes on while
 * editors open and close. The fixture's helpers save the engine's image as a user preset, load a
 * row by its id and measure the level of a held note. Where a test depends on the catalogue, it
 * opens the editor and waits for the scan first, then refreshes the rows before it looks a preset
 * up. Results are read from processed audio, from the engine's instance records or from the page
 * itself.
 */
#include "base/files/Paths.h"
#include "library/previews/PresetPreviews.h"
#include "library/tags/ContentProperties.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/HeldChord.h"
#include "support/LogCapture.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/routing/RoutingTestSupport.h"
#include "ui/parts/oscillators/browser/GUI_SampleBrowser.h"
#include "ui/parts/oscillators/viewers/GUI_SampleSelector.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/text/SearchEditor.h"

namespace Kivo::test {
namespace {

// Adds the steps that several tests share to the editor fixture. An ASSERT inside a void helper
// leaves only that helper, so the calling test runs on after a failed save or loadRow and its
// later checks fail as well.
struct LibrarianInEditor : EditorTest {
    // Casting to a reference throws std::bad_cast on a wrong type instead of giving null. The page
    // belongs to the editor that is open now, so fetch it again after an editor was closed or
    // reopened.
    GUI_Librarian& librarian() { return dynamic_cast<GUI_Librarian&>(front().getMainLibrarian()); }

    /// Writes the image as it stands into the user folder, as the product's save does.
    void save(const juce::String& name) {
        const auto file = Paths::userFolder()
                              .getChildFile(PresetNames::userFolder)
                              .getChildFile(name + PresetNames::extension);
        file.getParentDirectory().createDirectory();
        processor->getPresetIO().savePreset(file);
        // Saving goes on after savePreset returns. Messages are pumped until the preset IO is idle
        // and the file exists, so that the caller may edit the image for its next preset without
        // changing this one.
        ASSERT_TRUE(
            pumpUntil([&] { return !processor->getPresetIO().isBusy() && file.existsAsFile(); }));
        // The scan is over by now in the test that saves, so the catalogue is told of the new file
        // by hand.
        librarian().getCatalogue().addUserPreset(name);
    }

    /// The level of a held middle C, after its attack.
    double level() {
        juce::AudioBuffer<float> buffer(2, editorTestBlock);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
        Signal heard;
        constexpr int blocks = 60; // 0.35 s
        // The first 30 blocks carry the attack and are thrown away; blocks 30 to 59 are collected,
        // from the left channel alone.
        for (int i = 0; i < blocks; ++i) {
            buffer.clear();
            processor->processBlock(buffer, midi);
            // The note-on must reach the processor once. Left in the buffer, it would start the
            // note again in each block.
            midi.clear();
            if (i >= blocks / 2)
                heard.insert(heard.end(), buffer.getReadPointer(0),
                             buffer.getReadPointer(0) + buffer.getNumSamples());
        }
        // Releases the note and runs another 60 blocks unheard, so that its tail does not leak
        // into the next call's measurement. A silent preset measured after a sounding one depends
        // on this.
        midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        for (int i = 0; i < blocks; ++i) {
            buffer.clear();
            processor->processBlock(buffer, midi);
            midi.clear();
        }
        return rms(heard);
    }

    /// Selects the row of the preset and loads it with the Right arrow key.
    void loadRow(const juce::String& id) {
        auto& table = librarian().getResults();
        // The lookup works on the rows as they are filtered now, so a preset added since the last
        // filtering has to be brought in first.
        const int row = table.findRow(id);
        ASSERT_GE(row, 0) << id;
        table.selectRow(row);
        EXPECT_TRUE(table.keyPressed(juce::KeyPress(juce::KeyPress::rightKey)));
        // Both conditions are needed: the file has been read and the overlay that covers the
        // editor during a load has gone.
        ASSERT_TRUE(pumpUntil([&] {
            return !processor->getPresetIO().isBusy() && !front().getLoadingOverlay().isShown();
        }));
        pumpMessages(50);
    }
};

TEST_F(LibrarianInEditor, TheRightArrowLoadsThePresetAndItIsHeard) {
    openEditor();
    ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
    pumpMessages(50);
    auto& image = engine().image();
    // The image is edited in place and saved twice, so the order counts: first with all layers off
    // for the silent preset, then with one layer and one oscillator turned on for the sounding
    // one.
    for (auto& layer : image.layers)
        layer.properties.enabled = 0;
    save("SY Silent");

    image.oscillatorNames[0].path.assign("OSC/BASIC_SINE");
    auto& layer = image.layers[0];
    layer.properties.enabled = 1;
    layer.sources.plays[0] = 1;
    save("SY Tone");

    // The two saved presets entered the catalogue after the rows were built; loadRow would not
    // find them without this refresh.
    librarian().forceFilter();
    librarian().applyFilter();
    loadRow("usr/User presets/SY Tone");
    const double tone = level();
    // Loading the silent preset second shows that a load replaces the sound that was there. The
    // limits lie far apart: 0.01 is -40 dB of full scale and 1e-4 is -80 dB.
    loadRow("usr/User presets/SY Silent");
    const double silent = level();
    EXPECT_GT(tone, 0.01) << "the tone preset sounds";
    EXPECT_LT(silent, 1e-4) << "the silent preset is silent";

    // The load is remembered in the history, newest last.
    const auto& history = librarian().getCatalogue().getHistory();
    // Stops the test on a short history, since back() on an empty vector is undefined.
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history.back().path, "User presets/SY Silent");
}

// The text goes from the search field through searchTextChanged into the view state, and
// storeFilterState puts it into the engine's instance record. The record holds plain characters
// with a closing zero, hence the C string comparison.
TEST_F(LibrarianInEditor, TheViewStateGoesIntoTheInstanceState) {
    openEditor();
    ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
    pumpMessages(50); // the scan's message, after which the view may be stored
    auto& page = librarian();
    page.getSearchField().editor.setText("tone", true);
    page.searchTextChanged();
    page.storeFilterState();
    const auto& stored = engine().instanceRecords().librarian;
    EXPECT_STREQ(stored.searchText.chars.data(), "tone");
}

TEST_F(LibrarianInEditor, TheViewComesBackFromTheHostsSavedState) {
    openEditor();
    ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
    pumpMessages(50);
    librarian().getSearchField().editor.setText("tone", true);
    librarian().searchTextChanged();
    librarian().storeFilterState();
    // From here on the processor and the editor are those of the other instance, so the page is
    // fetched anew in each line below, and the processor is prepared again before its editor
    // opens.
    reopenInAnotherInstance();
    processor->prepareToPlay(editorTestRate, editorTestBlock);
    openEditor();
    pumpMessages(20);
    // The record is checked apart from the field, which tells a state that was not restored from
    // one that was restored but not shown.
    EXPECT_STREQ(engine().instanceRecords().librarian.searchText.chars.data(), "tone");
    EXPECT_EQ(librarian().getSearchField().editor.getText(), "tone");
}

/// A child of the librarian by its name.
template <typename Kind>
Kind* partOf(juce::Component& librarian, const char* name) {
    // Looks at direct children only and stops at the first one with the name. The result is null
    // both for an unknown name and for a child of another type, so callers check it before use.
    for (auto* child : librarian.getChildren())
        if (child->getName() == name)
            return dynamic_cast<Kind*>(child);
    return nullptr;
}

TEST_F(LibrarianInEditor, AClickPlaysThePreviewAtTheChosenVolume) {
    openEditor();
    // The first scan lists the user folder as it finds it; the preset comes after it.
    ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
    pumpMessages(50);
    // A user preset with its preview beside it: a sine of a quarter of full scale.
    const auto presets = Paths::folder(Paths::InUserFolder::presets);
    presets.createDirectory();
    // An empty preset file is enough, because a click plays the preview and loads nothing. The
    // preview is the .ogg with the same base name in the same folder.
    presets.getChildFile("SY Tone.fxp").create();
    // A quarter of full scale leaves room for the loudest setting: doubled, the peak is 0.5, so no
    // clipping bends the measured ratio. The clip lasts two seconds, longer than the 80 blocks
    // that are read from it.
    constexpr double amplitude = 0.25;
    const auto tone = sine(440.0, 2.0, amplitude, editorTestRate);
    juce::AudioBuffer<float> clip(2, int(tone.size()));
    for (int channel = 0; channel < 2; ++channel)
        clip.copyFrom(channel, 0, tone.data(), int(tone.size()));
    ASSERT_TRUE(PresetPreviews::encodeOgg(clip, presets.getChildFile("SY Tone.ogg"), {}));
    librarian().getCatalogue().addUserPreset("SY Tone");
    librarian().forceFilter();
    librarian().applyFilter();

    auto& page = dynamic_cast<juce::Component&>(librarian());
    auto* volume = partOf<juce::Slider>(page, "preview volume");
    auto* toggle = partOf<juce::Button>(page, "preview enable");
    ASSERT_TRUE(volume != nullptr && toggle != nullptr);
    // A click flips the switch, so it is made only when previews are off; otherwise it would turn
    // them off.
    if (!librarian().getSettings().previewEnabled)
        toggle->onClick();
    ASSERT_EQ(engine().instanceRecords().sound.previewEnabled, 1)
        << "the switch reaches the engine";

    auto heardAt = [&](double value) {
        volume->setValue(value, juce::sendNotificationSync);
        auto& table = librarian().getResults();
        const int row = table.findRow("usr/User presets/SY Tone");
        EXPECT_GE(row, 0);
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        // A plain single click: no modifiers, a click count of 1 and no drag.
        const juce::MouseEvent click(source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &table, &table,
                                     juce::Time(), {}, juce::Time(), 1, false);
        table.cellClicked(row, Librarian::ResultColumn::name, click);
        EXPECT_TRUE(pumpUntil([&] { return engine().isPreviewPlaying(); }));
        juce::AudioBuffer<float> buffer(2, editorTestBlock);
        juce::MidiBuffer midi;
        Signal heard;
        for (int i = 0; i < 80; ++i) { // the gain glides in first
            buffer.clear();
            processor->processBlock(buffer, midi);
            // Only blocks 40 to 79 count, when the gain has settled at the value set above.
            if (i >= 40)
                heard.insert(heard.end(), buffer.getReadPointer(0),
                             buffer.getReadPointer(0) + buffer.getNumSamples());
        }
        return rms(heard);
    };
    const double sineRms = amplitude / std::sqrt(2.0);
    // Declarators in one statement are evaluated from left to right, so 127 is the last value set,
    // which the check of the engine's record relies on.
    const double middle = heardAt(64.0), loudest = heardAt(127.0);
    EXPECT_EQ(engine().instanceRecords().sound.previewVolume, 127) << "the dial reaches the engine";
    // The gain is the dial's value over 63.5. The sine's RMS is 0.25 / 1.414 = 0.177, so 64 gives
    // 0.177 * 1.008 = 0.178, with a tolerance of 0.018 for the lossy encoding.
    EXPECT_NEAR(middle, sineRms * 64.0 / 63.5, 0.1 * sineRms) << "64 plays the preview as it is";
    EXPECT_NEAR(loudest / middle, 127.0 / 64.0, 0.1) << "127 doubles it";
}

TEST_F(LibrarianInEditor, AClickOnAFactoryPresetPlaysThePreviewThatTheLibraryShips) {
    // The example library and its records as the install puts them, before the first scan.
    ASSERT_TRUE(product("library").copyDirectoryTo(Paths::libraryFolder()));
    ASSERT_TRUE(
        product(contentPropertiesFileName)
            .copyFileTo(Paths::productDataFolder().getChildFile(contentPropertiesFileName)));
    // The records file was copied after the processor had been made, so the catalogue is told to
    // read it before the editor opens.
    engine().getPresetCatalogue().loadContentProperties();
    openEditor();
    ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
    pumpMessages(50);
    librarian().forceFilter();
    librarian().applyFilter();

    auto& page = dynamic_cast<juce::Component&>(librarian());
    auto* volume = partOf<juce::Slider>(page, "preview volume");
    auto* toggle = partOf<juce::Button>(page, "preview enable");
    ASSERT_TRUE(volume != nullptr && toggle != nullptr);
    if (!librarian().getSettings().previewEnabled)
        toggle->onClick();
    volume->setValue(64.0, juce::sendNotificationSync); // as the preview is

    auto& table = librarian().getResults();
    const int row = table.findRow("dir/L5 Factory Presets/PN Glass Keys");
    ASSERT_GE(row, 0);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::MouseEvent click(source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &table, &table,
                                 juce::Time(), {}, juce::Time(), 1, false);
    table.cellClicked(row, Librarian::ResultColumn::name, click);
    ASSERT_TRUE(pumpUntil([&] { return engine().isPreviewPlaying(); }));
    juce::AudioBuffer<float> buffer(2, editorTestBlock);
    juce::MidiBuffer midi;
    Signal heard;
    for (int i = 0; i < 80; ++i) { // the gain glides in first
        buffer.clear();
        processor->processBlock(buffer, midi);
        if (i >= 40)
            heard.insert(heard.end(), buffer.getReadPointer(0),
                         buffer.getReadPointer(0) + buffer.getNumSamples());
    }
    // Previews are levelled to -19 LUFS: a played note is well above -40 dBFS.
    EXPECT_GT(rms(heard), 0.01);
}

/// A click of the right button on a component, as the mouse gives it.
juce::MouseEvent rightClickOn(juce::Component& target) {
    // The target is both the event's component and its originator, and the modifiers hold the
    // right button alone.
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    return {source,
            {},
            juce::ModifierKeys::rightButtonModifier,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            &target,
            &target,
            juce::Time(),
            {},
            juce::Time(),
            1,
            false};
}

// Opens and closes the editor 20 times while a chord is held, each time with something different
// still open or running. Seven kinds take turns by i % 7, so the first six come up three times and
// the scan twice, at i = 6 and i = 13. The chord has to sound through all of it.
TEST_F(LibrarianInEditor, ClosesWhileNotesPlayWithItsMenusEditorsDialogsAndBrowserOpen) {
    const auto presets = Paths::folder(Paths::InUserFolder::presets);
    presets.createDirectory();
    auto writePresets = [&](int first) {
        for (int n = first; n < first + 8; ++n)
            presets.getChildFile("SY Sketch " + juce::String(n) + ".fxp").create();
    };
    writePresets(0);
    // The first oscillator plays a sample, so that the layers page has a sample selector.
    engine().image().oscillators[0].type = OscillatorType::sample;
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));

    enum What { rowMenu, folderMenu, dialog, rowRename, folderRename, browser, scan, numWhats };
    std::vector<juce::PopupMenu> leftOver; // menus whose librarian goes before they act
    constexpr int openings = 20;
    for (int i = 0; i < openings; ++i) {
        openEditor();
        front().showPage(PageId::librarian);
        ASSERT_TRUE(pumpUntil([&] { return librarian().getCatalogue().isScanned(); }));
        pumpMessages(5);
        auto& page = librarian();
        auto& table = page.getResults();
        auto& grid = page.getFolders();
        // The first row from the top that can be selected, which passes over a separator.
        const int row = table.findSelectableRow(0, 1);
        ASSERT_GE(row, 0);
        const auto id = table.getRow(row).path;
        auto* userFolder = dynamic_cast<GUI_LibFolders::GUI_FolderItem*>(grid.getComponentForItem(
            grid.findItemOfRecord(Librarian::findFolder(grid.records, "usr/User presets"))));
        ASSERT_NE(userFolder, nullptr);
        switch (What(i % numWhats)) {
        case rowMenu:
            table.showRowMenu(row);
            leftOver.push_back(table.buildRowMenu(row));
            break;
        case folderMenu:
            // Shown as a right click shows it, and the folder list rebuilt under it.
            userFolder->mouseUp(rightClickOn(*userFolder));
            leftOver.push_back(userFolder->buildMenu());
            page.getCatalogue().addFolder("fav/List " + juce::String(i));
            page.refreshFolderGroups();
            break;
        case dialog:
            table.deletePreset(id);
            break;
        case rowRename:
            table.renamePreset(id);
            break;
        case folderRename:
            userFolder->startRename();
            break;
        case browser: {
            front().showPage(PageId::layers);
            pumpMessages(5);
            auto* selector = findIn<GUI_SampleSelector>(*editor);
            ASSERT_NE(selector, nullptr);
            selector->openBrowser();
            ASSERT_NE(selector->getBrowser(), nullptr);
            break;
        }
        case scan:
            // Files go and come while a scan reads the folder.
            page.getCatalogue().rescan(true);
            for (const auto& file : presets.findChildFiles(juce::File::findFiles, false, "*.fxp"))
                file.deleteFile();
            // Writes eight files starting at the round's number: 6 to 13 in the first scan round,
            // 13 to 20 in the second. The names on disk thus differ from those the scan began
            // with.
            writePresets(i);
            break;
        case numWhats:
            break;
        }
        pumpMessages(5);
        closeEditor();
        pumpMessages(5);
    }
    // The menus' actions outlived their librarian; they find nothing to act on.
    for (auto& menu : leftOver)
        for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
            if (auto& item = items.getItem(); item.action && !item.text.startsWith("Show in"))
                item.action();
    // Gives messages that the late actions may have posted a chance to run before the sound is
    // judged.
    pumpMessages(20);
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
}

TEST_F(LibrarianInEditor, ThePageIsPlacedByItsLayoutWithoutALogLine) {
    openEditor();
    auto& page = front().getPage(PageId::librarian).getComponent();
    // Created after the editor has opened, so that only lines logged by the layout passes below
    // are caught.
    const LogCapture log;
    for (const float scale : {1.0f, 2.0f}) {
        editor->setScale(scale);
        // JUCE calls resized only when the size really changes. One pixel wider and back forces
        // two passes and leaves the page at its old width for the bounds below.
        page.setBounds(page.getBounds().withWidth(page.getWidth() + 1)); // a fresh layout pass
        page.setBounds(page.getBounds().withWidth(page.getWidth() - 1));
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
    EXPECT_THAT(log.warnings(), testing::IsEmpty());

    auto& librarian = dynamic_cast<juce::Component&>(front().getMainLibrarian());
    auto boundsOf = [&](const char* name) {
        for (auto* child : librarian.getChildren())
            if (child->getName() == name)
                return child->getBounds();
        // An unknown name gives an empty rectangle, which fails the comparison with the name in
        // the message instead of crashing.
        return juce::Rectangle<int>();
    };
    EXPECT_EQ(librarian.getBounds(), juce::Rectangle<int>(8, 0, 994, page.getHeight()));
    // Read after the last pass, at scale 2. The parts fit together: the preview switch ends at 865
    // + 70 = 935, where the volume dial begins, and the folder list keeps 7 pixels free above and
    // below. Heights taken from the page's own follow it when it changes.
    const std::pair<const char*, juce::Rectangle<int>> placed[] = {
        {"folders", {0, 7, 316, page.getHeight() - 14}},
        {"back", {336, 22, 16, 16}},
        {"next", {365, 22, 16, 16}},
        {"count", {938, 18, 44, 24}},
        {"reset", {805, 18, 24, 24}},
        {"categories", {332, 70, 636, 122}},
        {"tags", {332, 208, 461, 25}},
        {"preview volume", {935, 213, 19, 19}},
        {"preview enable", {865, 212, 70, 19}},
        {"search", {332, 253, 657, 33}},
        {"presets", {332, 321, 657, page.getHeight() - 321}},
    };
    for (const auto& [name, bounds] : placed)
        EXPECT_EQ(boundsOf(name), bounds) << name;
}

} // namespace
} // namespace Kivo::test
