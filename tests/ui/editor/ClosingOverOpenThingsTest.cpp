// The editor, and then its instance, closed while one of the editor's file choosers, dialogs or
// menus is open, round after round: nothing of it is left open, modal or held once both have gone,
// so that nothing answers into a closed editor and nothing runs on after the plug-in is unloaded.
// The header's, the footer's and the instance page's menus and requests are closed over in
// pages/header/EditorClosingTest.cpp.

#include "engine/edits/OscillatorEdits.h"
#include "modulation/DestIds.h"
#include "ui/dialogs/DialogService.h"
#include "ui/dialogs/HeldChooser.h"
#include "ui/dialogs/Modal.h"
#include "ui/pages/arpeggiator/GUI_ArpeggiatorInstance.h"
#include "ui/pages/instance/GUI_Instance.h"
#include "ui/pages/layers/GUI_ZonePicker.h"
#include "ui/pages/librarian/tools/ToolWindows.h"
#include "ui/pages/modulation/ModPopup.h"
#include "ui/pages/modulation/ModulationPage.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingCards.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/parts/sampleimport/HeldDialog.h"
#include "ui/widgets/ComponentSearch.h"

#include <functional>

namespace Kivo::test {
namespace {

struct ClosingOverOpenThings : SampleEditorTest {
    /// A new instance and its editor, on the layers page, as a host opens them again.
    void reopen() {
        processor = makeProcessor();
        processor->prepareToPlay(editorTestRate, editorTestBlock);
        OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::sample));
        openEditor();
        editor->showPage(PageId::layers);
        pumpMessages(20);
    }
    juce::Component& showPage(PageId id) {
        editor->showPage(id);
        pumpMessages(20);
        return front().getPage(id).getComponent();
    }
    static juce::Component* awaitChooser() {
        EXPECT_TRUE(pumpUntil([] { return openChooser() != nullptr; }));
        return openChooser();
    }
    juce::Component* awaitDialog(const juce::String& title) {
        EXPECT_TRUE(pumpUntil([&] { return findDialog(title) != nullptr; })) << title;
        return findDialog(title);
    }
    /// The window of the menu that shows.
    static juce::Component* awaitMenu() {
        auto& modals = *juce::ModalComponentManager::getInstance();
        EXPECT_TRUE(pumpUntil([&] { return modals.getNumModalComponents() > 0; }));
        return modals.getNumModalComponents() > 0 ? modals.getModalComponent(0) : nullptr;
    }
    /// A right click on a card's body, as the mouse makes it.
    static void rightClick(juce::Component& card) {
        const auto time = juce::Time::getCurrentTime();
        const juce::Point<float> at{4.0f, float(card.getHeight() - 4)};
        card.mouseUp(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, &card, &card, time, at, time, 1, false));
    }
    GUI_RoutingMatrix& canvas() { return *findIn<GUI_RoutingMatrix>(showPage(PageId::routing)); }
    GUI_ArpeggiatorInstance& arpeggiator() {
        return *findIn<GUI_ArpeggiatorInstance>(showPage(PageId::arpeggiator));
    }
};

TEST_F(ClosingOverOpenThings, LeavesNoChooserDialogOrMenuOpenBehind) {
    const auto bell = library.userSamples("../Outside/Bell.wav");
    writeAudio(bell, {{toFrames(sine(440.0, 0.5, 0.5))}});
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    enum class Kind { chooser, dialog, popUp, menu };
    struct Case {
        const char* what;
        Kind kind;
        /// Opens it and returns the component that shows it.
        std::function<juce::Component*()> open;
    };
    const Case cases[] = {
        {"audio import chooser", Kind::chooser,
         [&] {
             open();
             page()->getToolbar().import.triggerClick();
             return awaitChooser();
         }},
        {"audio import options", Kind::dialog,
         [&] {
             open();
             page()->getToolbar().import.triggerClick();
             choose(bell);
             return awaitDialog("Import Audio");
         }},
        {"MIDI export options", Kind::dialog,
         [&] {
             open(tone);
             page()->getToolbar().createMidi.triggerClick();
             return awaitDialog("Export MIDI");
         }},
        {"MIDI export chooser", Kind::chooser,
         [&] {
             open(tone);
             page()->getToolbar().createMidi.triggerClick();
             answer("Export MIDI", "Export");
             return awaitChooser();
         }},
        {"chooser's new folder", Kind::dialog,
         [&]() -> juce::Component* {
             arpeggiator().chooseExportFile();
             auto* box = awaitChooser();
             auto* newFolder =
                 box != nullptr ? findChild<juce::TextButton>(*box, TRANS("New Folder")) : nullptr;
             if (newFolder == nullptr)
                 return nullptr;
             EXPECT_TRUE(newFolder->isVisible()) << "a save chooser may make a folder";
             newFolder->triggerClick();
             return awaitDialog(TRANS("New Folder"));
         }},
        {"key-zone box", Kind::popUp,
         [&]() -> juce::Component* {
             auto* picker = findIn<GUI_ZonePicker>(showPage(PageId::layers));
             if (picker == nullptr)
                 return nullptr;
             picker->showPopup();
             return picker->getBox();
         }},
        {"modulation pop-up", Kind::popUp,
         [&]() -> juce::Component* {
             auto* modulation = dynamic_cast<GUI_Modulation*>(&showPage(PageId::modulation));
             if (modulation == nullptr)
                 return nullptr;
             front().showModulationPopup(findModDest("l1Cut"));
             return modulation->getModulationPopup();
         }},
        {"tool options", Kind::dialog,
         [&] {
             Librarian::showCheckOptions(engine(), editor->getSkinHost(), {"User presets"});
             return awaitDialog("Batch Process");
         }},
        {"question", Kind::dialog,
         [&] {
             editor->getDialogs().showDialog("Replace", "Replace *it*?", "Cancel | Replace",
                                             [this](int) { editor->refreshAll(); });
             return awaitDialog("Replace");
         }},
        {"wavetable import chooser", Kind::chooser,
         [&]() -> juce::Component* {
             OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::wavetable));
             editor->refreshAll();
             pumpMessages(20);
             auto* display = findIn<GUI_SampleDisplay>(showPage(PageId::layers));
             if (display == nullptr)
                 return nullptr;
             display->importWavetable();
             return awaitChooser();
         }},
        {"pattern export chooser", Kind::chooser,
         [&] {
             arpeggiator().chooseExportFile();
             return awaitChooser();
         }},
        {"pattern import chooser", Kind::chooser,
         [&] {
             arpeggiator().importMidiFile();
             return awaitChooser();
         }},
        {"microtuning chooser", Kind::chooser,
         [&] {
             auto& page = dynamic_cast<GUI_Instance&>(showPage(PageId::instance));
             page.microtuning.setSelectedId(GUI_Instance::customTuningId,
                                            juce::sendNotificationSync);
             return awaitChooser();
         }},
        {"layer card menu", Kind::menu,
         [&] {
             rightClick(*canvas().getCard({Routing::CardKind::layer, 0}));
             return awaitMenu();
         }},
        {"oscillator card menu", Kind::menu,
         [&] {
             rightClick(*canvas().getCard({Routing::CardKind::oscillator, slot}));
             return awaitMenu();
         }},
        {"drop-down list", Kind::menu,
         [&]() -> juce::Component* {
             auto* box = findIn<juce::ComboBox>(arpeggiator());
             if (box == nullptr)
                 return nullptr;
             box->showPopup();
             return awaitMenu();
         }},
    };

    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round)
        for (const auto& [what, kind, openIt] : cases) {
            SCOPED_TRACE(what);
            if (editor == nullptr)
                reopen();
            const juce::Component::SafePointer<juce::Component> shown = openIt();
            ASSERT_NE(shown, nullptr) << "it opened";
            // A VST2 host that closes the editor over a component modal to the toolkit keeps the
            // editor's window past its own and deletes it with the instance, while the plug-in's
            // own message thread may be drawing in it. Only a menu, which the host closes first,
            // may be modal.
            if (kind != Kind::menu)
                EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
            closeEditor();
            processor.reset();
            // A host may unload the plug-in before its message loop turns again: what the editor
            // opened is gone at once. A menu belongs to the toolkit, which closes it on its next
            // step once what it was opened on has gone.
            if (kind != Kind::menu)
                EXPECT_EQ(shown, nullptr) << "it went with the editor";
            EXPECT_TRUE(pumpUntil([&] { return shown == nullptr; }));
            EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
            EXPECT_EQ(countHeldChoosers(), 0u);
            EXPECT_EQ(OSHelpers::Samples::countHeldDialogs(), 0u);
            EXPECT_EQ(Librarian::countToolWindows(), 0);
            EXPECT_FALSE(Modal::isAnyOpen());
            EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus()) << "a menu stayed open";
            pumpMessages(10);
        }
    reopen();
}

} // namespace
} // namespace Kivo::test
