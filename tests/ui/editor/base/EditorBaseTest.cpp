/*
 * Tests the base of the plug-in's editor: its size, bubbles, dialogs, last error, crash upload and
 * MIDI learn ring. Both fixtures build a silent processor and an engine, then an editor over them,
 * which the tests drive by its methods or by simulated mouse input. Dialog requests are served on
 * a later turn of the message loop, so a test has to pump messages between a request and its
 * check. The MIDI learn tests hand the menus an engine that records what their actions ask of it.
 */
#include "ui/editor/base/TestEditor.h"

#include "framework/Config.h"
#include "framework/Mora.h"
#include "framework/Settings.h"
#include "framework/parameters/HostParameters.h"
#include "services/online/CrashReporter.h"
#include "support/MessageLoop.h"
#include "support/SilentProcessor.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/skin/LumarSkinSupport.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// The editor is declared last, so it is destroyed before the window, engine and processor that it
// was given. It sits in a unique_ptr so that a test can destroy it early.
struct EditorBase : testing::Test {
    SilentProcessor processor;
    Mora engine{lumarPluginInfo};
    TestWindow window{1500, 1200};
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor, engine);

    EditorBase() { window.add(*editor, {0, 0, 1466, 1112}); }

    /// The texts of the dialog's buttons while it is open.
    std::vector<juce::Button*> buttons() {
        std::vector<juce::Button*> found;
        // Keeps the order of the dialog's children, so a position here is also the index that the
        // dialog reports: the click on buttons()[1] below comes back as 1.
        for (auto* child : editor->dialog.getChildren())
            if (auto* button = dynamic_cast<ModalDialog::DialogButton*>(child))
                found.push_back(button);
        return found;
    }
};

TEST_F(EditorBase, SizesTheWindowForAScale) {
    struct Case {
        float scale;
        int hidden, width, height;
    };
    // The hidden height comes off before the scale applies: (1112 - 170) * 0.75 = 706.5. A scale
    // of 0 or below gives the size of scale 1. At 1.25 the width of 1832.5 goes down to the even
    // 1832.
    for (const auto& [scale, hidden, width, height] : {
             Case{0.0f, 0, 1466, 1112},
             Case{-1.0f, 170, 1466, 942},
             Case{0.75f, 170, 1100, 706}, // 1099.5 and 706.5 go to the even neighbour
             Case{1.25f, 0, 1832, 1390},
         }) {
        // A copy made by an init-capture, since the lambda is kept by the editor beyond this turn
        // of the loop. It has to be in place before setScale, which works out the size.
        editor->heightReduction = [hidden = hidden] { return hidden; };
        editor->setScale(scale);
        EXPECT_EQ(editor->getWidth(), width) << scale;
        EXPECT_EQ(editor->getHeight(), height) << scale;
    }
}

/// The editor's bubbles live in the skin root, which carries the editor's scale.
struct ScaledBubbles : testing::Test {
    SilentProcessor processor;
    Mora engine{lumarPluginInfo};
    // Large enough for the editor at twice its width: 1466 * 2 = 2932.
    TestWindow window{3000, 2300};
    Editor editor{processor, engine};

    /// The editor at `scale`, its skin root scaled to fill it, as the product's editor does.
    void showAt(float scale) {
        editor.root.setScale(scale);
        editor.setSize(juce::roundToInt(editor.root.width * scale),
                       juce::roundToInt(editor.root.height * scale));
        // Has to follow setSize: that runs Editor::resized(), which gives the root the editor's
        // already scaled bounds. Left like that, the root's own scale would count a second time.
        editor.root.setBounds(0, 0, editor.root.width, editor.root.height);
    }

    /// The last bubble in the root, in the editor's coordinates; empty when none shows.
    juce::Rectangle<int> shownBubble() {
        // Hidden bubbles are skipped, so a dismissed one reads as empty. getLocalArea includes the
        // root's scale, which makes the result comparable with the editor's own bounds.
        for (auto* child : editor.root.getChildren())
            if (auto* bubble = dynamic_cast<juce::BubbleComponent*>(child);
                bubble != nullptr && bubble->isVisible())
                return editor.getLocalArea(bubble, bubble->getLocalBounds());
        return {};
    }
};

// At 200 % the bubbles took the root's scale twice and landed at twice their distance from the
// root's corner, out of the window.
TEST_F(ScaledBubbles, StayBesideWhatTheyPointAtAtEveryScale) {
    window.add(editor, {0, 0, 1466, 942});
    editor.setResizable(true, true);
    // setResizable has just added the corner as the newest child, hence the last index; the cast
    // below stops the test if that no longer holds.
    auto* corner = editor.getChildComponent(editor.getNumChildComponents() - 1);
    ASSERT_NE(dynamic_cast<juce::ResizableCornerComponent*>(corner), nullptr);
    // Lets the editor hear the mouse over the corner, which is what brings up the zoom bubble.
    corner->addMouseListener(&editor, false);
    for (const float scale : {1.0f, 2.0f}) {
        showAt(scale);
        corner->setBounds(editor.getWidth() - 16, editor.getHeight() - 16, 16, 16);
        window.hover({*corner});
        const auto zoom = shownBubble();
        EXPECT_TRUE(editor.getLocalBounds().contains(zoom)) << scale << ": " << zoom.toString();
        // The allowed distance grows with the scale, as the bubble and its offset do: 160 pixels
        // at 1, 320 at 2.
        EXPECT_LT(zoom.getCentre().getDistanceFrom(corner->getBounds().getCentre()), 160.0f * scale)
            << scale << ": " << zoom.toString();
        window.hover({editor, {10, 10}});
        EXPECT_TRUE(shownBubble().isEmpty()) << scale;

        // A hint pointed at a control by the edge of the window shows whole beside it.
        for (const auto& control :
             {juce::Rectangle<int>(600, 400, 20, 20), {editor.root.width - 20, 400, 20, 20}}) {
            // showPopup is given editor coordinates. At scale 2 the control at 600, 400 becomes an
            // area at 1200, 800 that measures 40 by 40.
            const auto area = editor.getLocalArea(&editor.root, control);
            editor.showPopup(area, "release: 401 ms\nend: 0%");
            const auto hint = shownBubble();
            EXPECT_TRUE(editor.getLocalBounds().contains(hint)) << scale << ": " << hint.toString();
            EXPECT_LT(hint.getCentre().getDistanceFrom(area.getCentre()), 100.0f * scale)
                << scale << ": " << hint.toString() << " for " << area.toString();
            // Without this the next search could find the bubble of the control before.
            editor.hidePopup();
        }
    }
}

TEST(HostScale, DependsOnTheHost) {
    // The first pair fixes the type of the list; the braced entries after it are converted to that
    // type.
    for (const auto& [host, factor] :
         {std::pair(9, 0.9f), {39, 0.9f}, {40, 0.9f}, {21, 0.85f}, {22, 0.85f}, {1, 1.0f}})
        EXPECT_EQ(GUI_AudioProcessorEditor::getHostScaleFactor(host), factor) << host;
}

TEST(Placeholders, AreReplacedInOnePass) {
    using Map = DialogService::Placeholders;
    struct Case {
        const char* message;
        Map values;
        const char* expanded;
    };
    // Values given by the caller are not searched for the caller's other names, so {a} and {b} can
    // swap places without going round in circles. {plugin} is filled in even inside such a value.
    // Names are case-sensitive, and an unknown name or an unclosed brace stays as it is.
    for (const auto& [message, values, expanded] : {
             Case{"Delete {name}?", {{"name", "Pad {plugin}"}}, "Delete Pad Lumar?"},
             Case{"{name}", {{"name", "{name}{name}"}}, "{name}{name}"},
             Case{"{a}{b}", {{"a", "{b}"}, {"b", "{a}"}}, "{b}{a}"},
             Case{"{Name} {name}", {{"name", "x"}}, "{Name} x"},
             Case{"{file} in {plugin}", {}, "{file} in Lumar"},
             Case{"{ {name", {{"name", "x"}}, "{ {name"},
         })
        EXPECT_EQ(GUI_AudioProcessorEditor::expandPlaceholders(message, values), expanded)
            << message;
}

TEST_F(EditorBase, ReportsThePressedButtonAfterTheDialogClosed) {
    std::vector<std::pair<int, bool>> results;
    // Notes whether the dialog is still open at the moment of the callback; false in the result
    // shows that it closed first, so a callback may open another dialog.
    const auto record = [&](int index) { results.emplace_back(index, editor->dialog.isOpen()); };
    editor->showDialog("Delete {plugin}", "Delete {name}?", "Cancel | Delete", record, false,
                       {{"name", "Pad"}});
    EXPECT_FALSE(editor->dialog.isOpen()) << "opens on a later turn";
    pumpMessages(20);
    ASSERT_TRUE(editor->dialog.isOpen());
    // Placeholders are expanded in the message but not in the title.
    EXPECT_EQ(editor->dialog.title, "Delete {plugin}");
    EXPECT_EQ(editor->dialog.message, "Delete Pad?");
    ASSERT_EQ(buttons().size(), 2u);
    // triggerClick only posts the click, so nothing is reported until messages are pumped.
    buttons()[1]->triggerClick();
    pumpMessages(20);
    EXPECT_EQ(results, (std::vector<std::pair<int, bool>>{{1, false}}));

    // Confirmed at once: no dialog, the last button; without buttons that is -1.
    editor->showDialog("T", "M", "Cancel | Delete", record, true);
    editor->showDialog("T", "M", "", record, true);
    // One pump serves both requests, in the order they were made. The index is the number of
    // buttons less one: 2 - 1 = 1, then 0 - 1 = -1.
    pumpMessages(20);
    EXPECT_FALSE(editor->dialog.isOpen());
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].first, 1);
    EXPECT_EQ(results[2].first, -1);

    // Without buttons it shows the spinner.
    editor->showDialog("Busy", "", "");
    pumpMessages(20);
    EXPECT_TRUE(editor->dialog.isOpen());
    EXPECT_TRUE(editor->dialog.isParentOf(&editor->spinner));
}

TEST_F(EditorBase, RemembersTheLastError) {
    // With no error recorded yet this has to do nothing, rather than open an empty dialog.
    editor->showLastError();
    pumpMessages(20);
    EXPECT_FALSE(editor->dialog.isOpen());

    editor->showLocalisedErrorDialog("lib_delete", "button_ok");
    pumpMessages(20);
    EXPECT_TRUE(editor->dialog.isOpen());
    EXPECT_EQ(editor->dialog.title, "lib_delete_h") << "a missing text shows its key";
    EXPECT_EQ(editor->getLastError().key, "lib_delete");
    // Closing the dialog does not forget the error, which is why the next call can show it again.
    editor->dialog.close();

    editor->showLastError();
    pumpMessages(20);
    EXPECT_TRUE(editor->dialog.isOpen());
    // Forgets the error and also closes its dialog at once: no messages are pumped before the
    // check.
    editor->clearLastError();
    EXPECT_FALSE(editor->dialog.isOpen());
    editor->showLastError();
    pumpMessages(20);
    EXPECT_FALSE(editor->dialog.isOpen());
}

TEST_F(EditorBase, DropsARequestWhoseEditorHasGone) {
    bool called = false;
    editor->showDialog("T", "M", "OK", [&](int) { called = true; }, true);
    // The request is still waiting here, even though it needs no confirmation. The pump that
    // follows would run it if it outlived its editor.
    editor.reset();
    pumpMessages(20);
    EXPECT_FALSE(called);
}

TEST_F(EditorBase, StartsTheCrashUploadOnceADayWhenItIsConfigured) {
    auto settings = Settings::getSharedInstance();
    auto config = Config::getSharedInstance();
    // The configuration is shared by the whole process, so the address is kept and put back at the
    // end.
    const auto url = config->crashUrl;
    std::unique_ptr<CrashReporter> reporter;
    constexpr int64_t dayMs = 24LL * 60 * 60 * 1000;
    const auto now = juce::Time::currentTimeMillis();

    struct Case {
        bool holder;
        const char* url;
        int64_t lastRun;
        bool starts;
    };
    // The first two cases use a last run of 0, so the daily limit cannot be what holds them back.
    // The other two differ only in age: half a day is too soon, two days are enough.
    for (const auto& [holder, server, lastRun, starts] : {
             Case{false, "https://crash.example", 0, false},
             Case{true, "", 0, false},
             Case{true, "https://crash.example", now - dayMs / 2, false},
             Case{true, "https://crash.example", now - 2 * dayMs, true},
         }) {
        // Emptied for each case, so a reporter found afterwards was made by this very call.
        reporter.reset();
        editor->crashReporterHolder = holder ? &reporter : nullptr;
        config->crashUrl = server;
        settings->crashUploaderLastRun = lastRun;
        editor->uploadCrashes();
        EXPECT_EQ(reporter != nullptr, starts) << server << " " << lastRun;
        // A start also records its time, which holds off the next one for a day.
        if (starts)
            EXPECT_GE(settings->crashUploaderLastRun, now);
    }
    // One reporter per process: a second start finds it there.
    settings->crashUploaderLastRun = 0;
    // Left by the last case of the table, which therefore has to be one that starts. With the last
    // run at 0, only the filled holder can prevent a second start.
    auto* first = reporter.get();
    editor->uploadCrashes();
    EXPECT_EQ(reporter.get(), first);
    reporter.reset();
    config->crashUrl = url;
}

/// An engine whose controller bytes have the factory controller that the test gives.
struct LearningMora : Mora {
    LearningMora() : Mora(lumarPluginInfo) {}
    void setMidiLearnTarget(uint8_t* byte) override { target = byte; }
    int getDefaultController(const uint8_t*) const override { return factory; }
    // Counts only the calls that ask for the change to be remembered.
    void applyMidiLearnMap(bool remember) override { applied += remember ? 1 : 0; }

    uint8_t* target = nullptr;
    int factory = noController;
    int applied = 0;
};

/// The texts of a menu's items, and a way to choose one.
std::vector<std::string> textsOf(const juce::PopupMenu& menu) {
    std::vector<std::string> texts;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        texts.push_back(item.getItem().text.toStdString());
    return texts;
}

// Runs the item's action directly, without showing the menu. The index counts from zero and
// includes the "midi learn" entry at 0, so 1 is "start learning". A failed assertion leaves this
// function only; the calling test goes on.
void choose(const juce::PopupMenu& menu, int index) {
    juce::PopupMenu::MenuItemIterator item(menu);
    for (int i = 0; i <= index; ++i)
        ASSERT_TRUE(item.next());
    item.getItem().action();
}

TEST(MidiLearnItems, FollowTheControllerAndItsFactoryDefault) {
    struct Case {
        uint8_t current;
        int factory;
        std::vector<std::string> texts;
    };
    juce::Slider control;
    // A remove item appears when the byte holds a controller, a reset item when it differs from
    // the factory's. 130 means no controller: with 130 and 1 there is nothing to remove, but cc1
    // to go back to.
    for (const auto& [current, factory, texts] : {
             Case{130, 130, {"midi learn", "start learning"}},
             Case{74, 74, {"midi learn", "start learning", "remove midi cc74"}},
             Case{130, 1, {"midi learn", "start learning", "reset to cc1"}},
             Case{20, 130, {"midi learn", "start learning", "remove midi cc20", "reset to ccNone"}},
         }) {
        LearningMora engine;
        engine.factory = factory;
        uint8_t byte = current;
        const auto menu = makeMidiLearnMenu(control, &engine, &byte);
        EXPECT_EQ(textsOf(menu), texts) << int(current);
        choose(menu, static_cast<int>(texts.size()) - 1);
        // With more than two texts the last item is a remove or a reset, and either has to apply
        // the map exactly once.
        if (texts.size() > 2)
            EXPECT_EQ(engine.applied, 1);
        // The last item here was the reset, so the byte takes the factory's value of no
        // controller.
        if (current == 20)
            EXPECT_EQ(byte, noController);
    }
}

TEST_F(EditorBase, RingsTheControlThatLearns) {
    LearningMora learner;
    uint8_t byte = 74;
    GUI_Dial dial("Cutoff", "editor");
    // The ring joins the same parent, so the bounds of dial and ring can be compared directly.
    editor->root.addAndMakeVisible(dial);
    dial.setBounds(300, 300, 38, 38);
    auto& ring = editor->midiLearnHighlighter;

    choose(makeMidiLearnMenu(dial, &learner, &byte), 1); // start learning
    EXPECT_EQ(learner.target, &byte);
    EXPECT_EQ(ring.getMode(), MidiLearnHighlighter::Mode::learning);
    EXPECT_EQ(ring.getParentComponent(), &editor->root);
    EXPECT_EQ(ring.getBounds(), dial.getBounds().expanded(MidiLearnHighlighter::margin));
    EXPECT_TRUE(ring.isVisible());

    // The ring follows the dial at once, with no messages pumped in between.
    dial.setTopLeftPosition(100, 100);
    EXPECT_EQ(ring.getBounds(), dial.getBounds().expanded(MidiLearnHighlighter::margin));

    // A press anywhere dismisses it; it goes once its pulse has ended.
    window.click({editor->root, {5, 5}});
    EXPECT_EQ(ring.getMode(), MidiLearnHighlighter::Mode::dismissed);
    ASSERT_TRUE(pumpUntil([&] { return ring.getMode() == MidiLearnHighlighter::Mode::hidden; }));
    EXPECT_FALSE(ring.isVisible());

    // Learnt, as the editor says it when the engine reports it.
    choose(makeMidiLearnMenu(dial, &learner, &byte), 1);
    // Starting to learn again made the dial the watched target, and the change to learned keeps
    // it.
    ring.highlight(ring.getWatchedTarget(), MidiLearnHighlighter::Mode::learned);
    EXPECT_EQ(ring.getWatchedTarget(), &dial);
    choose(makeMidiLearnMenu(dial, &learner, &byte), 2); // remove midi cc74
    // Unlike a press elsewhere, removing the controller hides the ring without waiting for a
    // pulse, and lets go of the dial.
    EXPECT_EQ(ring.getMode(), MidiLearnHighlighter::Mode::hidden);
    EXPECT_EQ(ring.getWatchedTarget(), nullptr);
}

} // namespace
} // namespace Kivo::test
