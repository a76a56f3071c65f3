// Every note name that the editor shows follows the middle-C preference: each drop-down of notes on
// every page and in the sample dialogs, and the names that the pages paint, under each setting and
// after the setting changes with the editor open.

#include "engine/OS.h"
#include "samples/sets/SampleEditorEngine.h"
#include "services/Preferences.h"
#include "support/Audio.h"
#include "support/SampleLibrary.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/oscillators/viewers/GUI_SampleViewer.h"
#include "ui/parts/oscillators/viewers/ViewerBase.h"
#include "ui/parts/sampleeditor/midi/GUI_MIDI.h"
#include "ui/parts/sampleimport/GUI_Import.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

namespace Kivo::test {
namespace {

constexpr int notesInMenu = 128;

bool looksLikeNoteName(const juce::String& text) {
    const auto rest = text.trimCharactersAtStart("ABCDEFG").trimCharactersAtStart("#");
    return text.isNotEmpty() && text.length() - rest.length() <= 2 &&
           rest.trimCharactersAtStart("-").containsOnly("0123456789") && rest.isNotEmpty();
}

/// The drop-downs below `root` whose items are the 128 notes, with the names of middle C and of
/// the note above it.
struct NoteMenu {
    juce::String where, middle, above;
};

std::vector<NoteMenu> noteMenusIn(juce::Component& root, const juce::String& where) {
    std::vector<NoteMenu> menus;
    for (auto* menu : findAllIn<GUI_DropdownMenu>(root))
        if (menu->getNumItems() == notesInMenu && looksLikeNoteName(menu->getItemText(0)))
            menus.push_back({where + "/" + menu->getName(), menu->getItemText(middleC),
                             menu->getItemText(middleC + 1)});
    return menus;
}

struct NoteNames : EditorTest {
    /// As the instance page sets it: the preferences are saved, and other instances read them.
    void setMiddleC(int octave) {
        auto& preferences = engine().getPreferences();
        preferences.middleCOctave = octave;
        preferences.save();
    }

    /// As the user sets it with the editor open: on the instance page, which is left shown.
    void setMiddleCOnTheInstancePage(int octave) {
        front().showPage(PageId::instance);
        pumpMessages(20);
        Kivo::GUI_NumberSlider* middleCOctave = nullptr;
        for (auto* number : findAllIn<GUI_NumberSlider>(*editor))
            if (number->getName() == "Middle C Octave")
                middleCOctave = number;
        ASSERT_NE(middleCOctave, nullptr);
        middleCOctave->setValue(octave, juce::sendNotificationSync);
        EXPECT_EQ(engine().getPreferences().middleCOctave, octave);
    }

    /// Every page in turn, and the dialogs of the sample editor.
    std::vector<NoteMenu> everyNoteMenu() {
        std::vector<NoteMenu> menus;
        for (int page = 0; page < numPages; ++page) {
            front().showPage(PageId(page));
            pumpMessages(20);
            const auto shown = noteMenusIn(*editor, juce::String(pageNames[size_t(page)].data()));
            menus.insert(menus.end(), shown.begin(), shown.end());
        }
        SampleEditorEngine set([this](int note) { return engine().getNoteName(note); });
        GUI_Import import(*editor, set);
        UserSamples::GUI_MIDI midi(*editor, set);
        for (auto [dialog, name] :
             {std::pair<juce::Component*, const char*>{&import, "import"}, {&midi, "midi"}}) {
            const auto shown = noteMenusIn(*dialog, name);
            menus.insert(menus.end(), shown.begin(), shown.end());
        }
        return menus;
    }
};

TEST_F(NoteNames, EveryNoteTheEditorNamesFollowsTheMiddleCSetting) {
    for (const int octave : {2, 3, 4}) {
        SCOPED_TRACE(octave);
        setMiddleC(octave);
        openEditor();
        const auto middle = "C" + juce::String(octave);
        const auto above = "C#" + juce::String(octave);
        EXPECT_EQ(engine().getNoteName(middleC), middle);
        const auto menus = everyNoteMenu();
        // The oscillator's key range, the import's first root and the MIDI run's two notes.
        EXPECT_GE(menus.size(), 5u);
        for (const auto& menu : menus) {
            EXPECT_EQ(menu.middle, middle) << menu.where;
            EXPECT_EQ(menu.above, above) << menu.where;
        }
        closeEditor();
    }
}

TEST_F(NoteNames, AChangedSettingRenamesTheMenusOfAnOpenEditorAndKeepsTheirChoice) {
    setMiddleC(2);
    openEditor();
    front().showPage(PageId::layers);
    pumpMessages(20);
    auto& osc = engine().image().oscillators[0];
    osc.keyRange.low = 36;
    front().refreshAll();
    pumpMessages(20);

    setMiddleCOnTheInstancePage(4);
    front().showPage(PageId::layers);
    pumpMessages(20);
    const auto menus = noteMenusIn(*editor, "layers");
    ASSERT_FALSE(menus.empty());
    for (const auto& menu : menus)
        EXPECT_EQ(menu.middle, "C4") << menu.where;
    for (auto* menu : findAllIn<GUI_DropdownMenu>(*editor))
        if (menu->getNumItems() == notesInMenu && menu->getName().equalsIgnoreCase("Klow"))
            EXPECT_EQ(menu->getText(), "C2") << "note 36 in the numbering of middle C as C4";
}

TEST_F(NoteNames, TheSampleTabsOfAnOpenEditorFollowAChangedSetting) {
    const SampleLibrary library;
    for (const auto& [file, root] :
         {std::pair("Pack/wav/Keys/low.wav", 48), std::pair("Pack/wav/Keys/high.wav", 72)})
        writeAudio(library.samples(file), {.channels = {toFrames(sine(noteHertz(root), 0.2))},
                                           .unityNote = uint32_t(root)});
    setMiddleC(2);
    openEditor();
    auto record = engine().image().oscillators[0];
    record.type = OscillatorType::sample;
    engine().switchOscillator(0, record, engine().image().oscillatorNames[0]);
    engine().loadOscillatorSample(0, "Pack/Keys");
    ASSERT_TRUE(pumpUntil([&] {
        const auto slot = readOscillatorSlot(engine(), 0, 0);
        return slot && slot->multisample && slot->multisample->getZones(0).size() == 2;
    }));
    front().showPage(PageId::layers);
    front().refreshAll();
    pumpMessages(20);

    // Each sample's tab above the picture is named after its root.
    const auto tabs = [&] {
        juce::StringArray shown;
        for (auto* view : findAllIn<GUI_SampleViewer>(*editor))
            if (view->isShowing())
                shown.add(view->getSamplePicker().getItems().joinIntoString("|"));
        return shown.joinIntoString(" ");
    };
    EXPECT_EQ(tabs(), "C1|C3");
    setMiddleCOnTheInstancePage(4);
    front().showPage(PageId::layers);
    pumpMessages(20);
    EXPECT_EQ(tabs(), "C3|C5");
}

} // namespace
} // namespace Kivo::test
