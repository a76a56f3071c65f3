// The editor closed while notes play on the audio thread and one of the header's, the footer's or
// the instance page's menus, dialogs, requests or drags is open: nothing is left alive that points
// into the closed editor, and the audio goes on. Meant to run under the address and thread
// sanitizers, which report what a plain run cannot see.

#include "framework/Config.h"
#include "support/HttpServer.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/modulation/Front_ModulationOverlay.h"
#include "ui/pages/backside/GUI_Backside.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/instance/GUI_Instance.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Kivo::test {
namespace {

// The configuration is one shared instance that outlives the test. The destructor clears its
// addresses so that later tests do not send requests to a local server that no longer runs.
struct ClosingEditor : EditorTest {
    ClosingEditor() { openEditor(); }
    ~ClosingEditor() override {
        auto& config = *Config::getSharedInstance();
        config.versionUrl = config.websiteUrl = config.webDomain = {};
    }

    GUI_Header& header() { return dynamic_cast<GUI_Header&>(front().getHeader()); }
    GUI_Footer& footer() { return dynamic_cast<GUI_Footer&>(front().getFooter().getComponent()); }
    // Gives an empty text while there is no dialog or it is closed, so it can be polled from the
    // moment the request is sent.
    juce::String infoTitle() {
        auto* dialog = header().avatar.getInfoDialog();
        return dialog != nullptr && dialog->isOpen() ? dialog->title : "";
    }

    /// A press on the handle and a drag far enough to start the drag, as the mouse makes them.
    void dragHandle(juce::Component& handle) {
        const auto time = juce::Time::getCurrentTime();
        // Both events carry the same time and the same press position of (5, 5). Only an event at
        // another point is flagged as dragged, which separates the drag from the press.
        const auto event = [&](juce::Point<float> at) {
            return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f,
                                    0.0f, 0.0f, 0.0f, 0.0f, &handle, &handle, time, {5, 5}, time, 1,
                                    at != juce::Point<float>{5, 5});
        };
        handle.mouseDown(event({5, 5}));
        // The pointer moves 35 to the right and 65 up, about 74 pixels from the press.
        handle.mouseDrag(event({40, -60}));
        // The overlay on the front page is the sign that a drag is under way. Without this check a
        // drag that never began would go unnoticed, and the case would just close an idle editor.
        int cables = 0;
        for (auto* child : front().getChildren())
            cables += dynamic_cast<Front_ModulationOverlay*>(child) != nullptr ? 1 : 0;
        EXPECT_EQ(cables, 1) << "the drag has begun";
    }
};

TEST_F(ClosingEditor, WhileSomethingIsOpenAndNotesPlayLeavesNothingBehind) {
    // The server lives outside the cases because their lambdas create it, while the loop below
    // still needs it after the editor has closed.
    std::unique_ptr<HttpServer> server;
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"preset menu", [&] { header().showPresetMenu(); }},
        {"user menu", [&] { header().avatar.showMenu(); }},
        {"MIDI-learn menu",
         [&] {
             showMidiLearnMenu(header().output, &engine(),
                               &engine().instanceRecords().midiLearn.output);
         }},
        {"source menu",
         [&] {
             // The source menu is opened by a release on the slot at the same point as the press,
             // which makes it a plain click.
             auto& slot = footer().modSources.getSlot(0);
             const auto time = juce::Time::getCurrentTime();
             slot.mouseUp(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(),
                                           {4, 4}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slot, &slot,
                                           time, {4, 4}, time, 1, false));
         }},
        {"map browser",
         [&] {
             if (auto* content = front().getParentComponent())
                 header().avatar.getMidiMaps().toggle(*content);
             EXPECT_TRUE(header().avatar.getMidiMaps().isShowing());
         }},
        {"map name dialog",
         [&] {
             if (auto* content = front().getParentComponent())
                 header().avatar.getMidiMaps().toggle(*content);
             // A name with a slash leads to a dialog. The pumping gives that dialog time to open
             // before it is checked.
             header().avatar.getMidiMaps().save("a/b");
             pumpMessages(20);
             EXPECT_TRUE(editor->dialog.isOpen());
         }},
        {"version request",
         [&] {
             server =
                 std::make_unique<HttpServer>(HttpReply{.delivery = HttpReply::Delivery::silent});
             Config::getSharedInstance()->versionUrl = server->url();
             header().avatar.showVersionHistory();
             // The wait ends once the server has received the request, so the editor closes while
             // the answer is still outstanding.
             EXPECT_TRUE(pumpUntil([&] { return !server->requests().empty(); }));
         }},
        {"version dialog",
         [&] {
             server = std::make_unique<HttpServer>(HttpReply{.body = "# 5.1.6\n\nNotes."});
             Config::getSharedInstance()->versionUrl = server->url();
             header().avatar.showVersionHistory();
             // Here the server answers, and the case waits for the title so that the editor closes
             // with the finished dialog on screen.
             EXPECT_TRUE(pumpUntil([&] { return infoTitle() == "Version History"; }));
         }},
        {"error dialog",
         [&] {
             editor->showLocalisedErrorDialog("fx_save_error", "button_ok");
             pumpMessages(10);
         }},
        {"microtuning chooser",
         [&] {
             front().showPage(PageId::instance);
             auto& page =
                 dynamic_cast<GUI_Instance&>(front().getPage(PageId::instance).getComponent());
             // The synchronous notification makes the page react to the choice within this call,
             // as if the user had picked the entry.
             page.microtuning.setSelectedId(GUI_Instance::customTuningId,
                                            juce::sendNotificationSync);
         }},
        {"back side and its licences",
         [&] {
             editor->showBackSide();
             auto& back = dynamic_cast<GUI_Backside&>(editor->getBackSide());
             back.showCredits();
             EXPECT_TRUE(back.getLegalDialog().isOpen());
         }},
        {"source drag", [&] { dragHandle(footer().modSources.getSlot(0).handle); }},
        {"macro drag", [&] { dragHandle(footer().macros.getMacro(0).handle); }},
    };

    for (const auto& [what, open] : cases) {
        SCOPED_TRACE(what);
        // Each round ends with a closed editor, so the next one opens a new editor on the same
        // processor. The first round uses the one from the constructor.
        if (editor == nullptr)
            openEditor();
        // The flag is written here and read by the audio thread, so it has to be atomic.
        std::atomic<bool> playing = true;
        // The note starts in the first block only. The buffer is emptied after each block, which
        // leaves the note held instead of struck again, so the engine keeps sounding through
        // opening and closing.
        std::thread audio([&] {
            juce::MidiBuffer note;
            note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
            juce::AudioBuffer<float> block(2, editorTestBlock);
            while (playing) {
                processor->processBlock(block, note);
                note.clear();
            }
        });
        open();
        pumpMessages(30);
        // The editor closes while the audio thread is still inside its loop, which is the overlap
        // this test is about.
        closeEditor();
        // The connection is dropped only after the editor has gone, so the end of the request
        // arrives when its dialog and header no longer exist. The pumping that follows delivers
        // such late callbacks.
        if (server != nullptr)
            server->hangUp();
        pumpMessages(60);
        playing = false;
        // The thread uses the flag by reference, so it must end before the flag leaves scope.
        // After the join, nothing else is calling the processor when the engine is reset.
        audio.join();
        // Menus that are still up are dismissed here so that they do not carry over into the next
        // case.
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages(10);
        // The server goes and its address is cleared together, so a later round cannot ask a
        // server that has stopped.
        server.reset();
        Config::getSharedInstance()->versionUrl = {};
        processor->getEngine().reset(true);
    }
}

} // namespace
} // namespace Kivo::test
