/*
 * Builds the header's preset menu, finds entries by their text and runs their actions, then checks
 * the preset, its file, the undo history and the sound that results. Some of this work ends on the
 * preset worker, so the tests wait until it is no longer busy before they read the results. The
 * fixture first names an existing file as the current preset, which lets a test tell an action
 * that keeps the file from one that forgets it. The shortening of author names is tested apart,
 * without an editor.
 */
#include "engine/Messages.h"
#include "model/preset/Queries.h"
#include "services/Preferences.h"
#include "support/Audio.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/header/PresetTemplates.h"
#include "ui/widgets/EngineContext.h"

namespace Kivo::test {
namespace {

/// The menu's items by text, sub-menus included.
std::map<juce::String, const juce::PopupMenu::Item*> itemsOf(const juce::PopupMenu& menu) {
    // The pointers lead into the menu, so it must outlive the map. Items with the same text share
    // one key and the last one wins, which also holds for separators, whose text is empty.
    std::map<juce::String, const juce::PopupMenu::Item*> items;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        items[it.getItem().text] = &it.getItem();
    return items;
}

struct PresetMenu : EditorTest {
    PresetMenu() {
        openEditor();
        EXPECT_TRUE(previous.replaceWithText("stands for the preset before"));
        processor->getPresetIO().setPresetFile(previous);
    }

    GUI_Header& header() { return dynamic_cast<GUI_Header&>(front().getHeader()); }
    // Builds a new menu for each choice, so the entry's enabled state fits the present preset and
    // selection. A missing or disabled entry ends only this helper and not the calling test. The
    // pumping afterwards runs what the action has posted.
    void choose(const juce::String& text) {
        auto menu = header().makePresetMenu();
        const auto items = itemsOf(menu);
        ASSERT_TRUE(items.contains(text)) << text;
        ASSERT_TRUE(items.at(text)->isEnabled) << text;
        items.at(text)->action();
        pumpMessages(30);
    }
    // Plays a note for 0.4 seconds and measures its second half. The note is let go for another
    // 0.3 seconds before the result is returned, so the next measurement does not include it.
    double playedLevel() {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.4, note);
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playStereo(*processor, 0.3, off);
        return rms(slice(played.left, 0.2, 0.4));
    }

    // The folder must stay declared before the file, since members are initialised in that order
    // and the file's path comes from the folder. Both are ready when the constructor's body writes
    // the file.
    TempFolder folder;
    const juce::File previous = folder.file("Before.fxp");
};

TEST_F(PresetMenu, OffersItsEntriesEnabledAsTheSelectionAllows) {
    const auto menu = header().makePresetMenu();
    const auto items = itemsOf(menu);
    struct Entry {
        const char* text;
        bool enabled;
    };
    // No content folder is selected, and no default preset is chosen.
    for (const auto& [text, enabled] :
         {Entry{"Save user preset", true}, Entry{"Save folder preset", false},
          Entry{"Save expansion preset", false}, Entry{"Save expansion bank", false},
          Entry{"Reset to saw init", true}, Entry{"Reset to default preset", false},
          Entry{"Load preset template", true}, Entry{"Reload preset", true}}) {
        ASSERT_TRUE(items.contains(text)) << text;
        EXPECT_EQ(items.at(text)->isEnabled, enabled) << text;
    }
    // The template entries come from the same table the templates are loaded from, so a template
    // added there must also appear in the menu.
    for (const auto& entry : getPresetTemplates())
        EXPECT_TRUE(items.contains(entry.menuText)) << entry.menuText;
    EXPECT_FALSE(items.contains("FX Layer BandBoost"));
}

TEST_F(PresetMenu, EachTemplateSoundsWithTheOscillatorsItsNameGivesAndKeepsTheFileBefore) {
    // The oscillator count includes the wavetables: "2 OSC + 2 WT" uses four oscillators, two of
    // them wavetables, and "3 WT + OSC" uses four with three.
    struct Expected {
        const char* menuText;
        int oscillators, wavetables;
        bool severalLayers;
    };
    constexpr Expected expected[]{
        {"1 OSC", 1, 0, false}, {"2 OSC", 2, 0, false},         {"2 OSC X", 2, 0, false},
        {"3 OSC", 3, 0, false}, {"3 OSC + Layers", 3, 0, true}, {"1 WT", 1, 1, false},
        {"2 WT", 2, 2, false},  {"2 OSC + 2 WT", 4, 2, false},  {"3 WT + OSC", 4, 3, false},
    };
    for (const auto& [text, oscillators, wavetables, severalLayers] : expected) {
        SCOPED_TRACE(text);
        // The field is filled first, so finding it empty afterwards shows that the template
        // cleared it.
        engine().image().properties.initialName.assign("Something Else");
        choose(text);
        ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
        const auto& image = engine().image();
        const auto used = OSHelpers::OSC::getUsedOscillators(image);
        EXPECT_EQ(int(used.size()), oscillators);
        // The used oscillators are given as slot numbers, so each one is looked up in the preset
        // to learn its type.
        EXPECT_EQ(std::ranges::count_if(used,
                                        [&](int slot) {
                                            return image.oscillators[size_t(slot)].type ==
                                                   OscillatorType::wavetable;
                                        }),
                  wavetables);
        EXPECT_EQ(OSHelpers::Layer::getLayerList(image).size() > 1, severalLayers);
        EXPECT_EQ(image.properties.folder.toString(), juce::String("User Preset"));
        EXPECT_EQ(image.properties.author.toString(), shortenAuthorName(getUserDisplayName()));
        EXPECT_TRUE(image.properties.initialName.empty());
        // A template replaces the sound but not the current file, unlike the reset to saw init,
        // which leaves no file.
        EXPECT_EQ(processor->getPresetIO().getPresetFile(), previous);
        // A wavetable plays a file of the content library, which the test's home does not hold.
        if (wavetables == 0)
            EXPECT_GT(playedLevel(), 1e-3);
    }
}

TEST_F(PresetMenu, UndoAndRedoOfATemplateOrTheResetBringBackTheirTexts) {
    for (const juce::String entry : {"1 OSC", "Reset to saw init"}) {
        SCOPED_TRACE(entry);
        {
            // The lock covers both edits of the shared preset and ends with the block, before the
            // undo step is taken.
            const auto held = engine().holdState();
            engine().image().properties.folder.assign("Some Pack");
            engine().image().properties.author.assign("Someone");
        }
        // This step records the two edited texts. Without it the undo would have no state that
        // contains them.
        engine().pushUndoStep(false);
        choose(entry);
        const auto idle = [&] { return !processor->getPresetIO().isBusy(); };
        ASSERT_TRUE(pumpUntil(idle));

        // Undo and redo are each followed by pumping and a wait for the worker, because the texts
        // may be compared only once the state has been restored.
        engine().undo();
        pumpMessages(30);
        ASSERT_TRUE(pumpUntil(idle));
        EXPECT_EQ(engine().image().properties.folder.toString(), juce::String("Some Pack"));
        EXPECT_EQ(engine().image().properties.author.toString(), juce::String("Someone"));

        engine().redo();
        pumpMessages(30);
        ASSERT_TRUE(pumpUntil(idle));
        EXPECT_EQ(engine().image().properties.folder.toString(), juce::String("User Preset"));
        EXPECT_EQ(engine().image().properties.author.toString(),
                  shortenAuthorName(getUserDisplayName()));
    }
}

TEST_F(PresetMenu, SawInitResetsTheSoundAndForgetsTheFile) {
    // One more layer is switched on first, so a list with only layer 0 shows that the reset took
    // it away.
    engine().image().layers[3].properties.enabled = 1;
    choose("Reset to saw init");
    // A default-constructed file is the sign for no preset file.
    EXPECT_EQ(processor->getPresetIO().getPresetFile(), juce::File());
    EXPECT_EQ(OSHelpers::Layer::getLayerList(engine().image()), std::vector<int>{0});
    EXPECT_EQ(engine().image().properties.folder.toString(), juce::String("User Preset"));
    EXPECT_GT(playedLevel(), 1e-3);
}

TEST_F(PresetMenu, NothingReplacesTheSoundWhileThePresetWorkerIsBusy) {
    const auto before = engine().image().properties.name.toString();
    // Trying for the lock instead of waiting lets the test fail at once if something else holds
    // the state.
    auto held = engine().tryHoldState();
    ASSERT_TRUE(held.owns_lock());
    // The worker waits for the state mutex in its load, so it stays busy.
    processor->getPresetIO().loadPreset(previous);
    ASSERT_TRUE(pumpUntil([&] { return processor->getPresetIO().isBusy(); }));
    auto& worker = processor->getPresetIO();
    // Both calls have to refuse with false while the worker is busy. They run on the thread that
    // holds the state, so the worker cannot finish in between.
    EXPECT_FALSE(loadPresetTemplate(engine(), worker, getPresetTemplates()[2]));
    EXPECT_FALSE(resetToSawInit(engine(), worker));
    // Releasing the state lets the waiting load go on. The test then waits for its end, so the
    // worker is idle when the preset is read.
    held.unlock();
    ASSERT_TRUE(pumpUntil([&] { return !worker.isBusy(); }));
    // Templates and the reset both write "User Preset" as the folder, so any other text shows that
    // neither replaced the preset.
    EXPECT_NE(engine().image().properties.folder.toString(), juce::String("User Preset")) << before;
}

TEST_F(PresetMenu, TheDefaultPresetIsOfferedOnlyWhileItsFileExists) {
    auto& preferences = engine().getPreferences();
    preferences.defaultPreset.set("usr/Nothing Here");
    // The menu is a temporary that lasts until the end of this statement, so the flag has to be
    // read here and the item's pointer must not be kept.
    EXPECT_FALSE(itemsOf(header().makePresetMenu()).at("Reset to default preset")->isEnabled);
    // The preference is cleared again so that the missing preset does not stay chosen after this
    // test.
    preferences.defaultPreset.set({});
}

// A name of 15 characters, such as "Fifteen Letters", stays whole. "Alexandra Montgomery" has 20
// and becomes the initial, a point and the part after the space. "Bartholomewsmiths" has 17 and no
// space, so only "B." remains. An empty name stays empty and gets no point.
TEST(AuthorName, LongNamesBecomeAnInitialAndTheRest) {
    struct Case {
        const char* name;
        const char* written;
    };
    for (const auto& [name, written] :
         {Case{"Fifteen Letters", "Fifteen Letters"}, Case{"Alexandra Montgomery", "A.Montgomery"},
          Case{"Bartholomewsmiths", "B."}, Case{"", ""}})
        EXPECT_EQ(shortenAuthorName(name), juce::String(written)) << name;
}

} // namespace
} // namespace Kivo::test
