/*
 * Opens editor windows through the EditorTest fixture and checks their size, keyboard, skins,
 * notices and focus against the records that outlive them. The sizing tests write a scale or a
 * keyboard flag into the engine's instance records, open an editor and measure it. Their numbers
 * come from one design size, 1466 by 942 at scale 1, with 170 more in height when the keyboard
 * shows. Notices and focus arrive through the message loop, so those tests pump messages before
 * they look.
 */
#include "ui/editor/EditorFixture.h"

#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "framework/Settings.h"
#include "ui/dialogs/Modal.h"
#include "ui/editor/EditorSizes.h"
#include "ui/widgets/ComponentSearch.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace Kivo::test {
namespace {

// The tip is measured as a share of the page's height on the screen, once per scale, and the two
// shares have to agree within a tenth. A tip that ignored the scale would keep its pixels while
// the page grew, so its share would fall.
TEST_F(EditorTest, ATooltipTakesTheScaleOfTheEditor) {
    std::vector<double> tipToPage;
    for (const float scale : {1.0f, 2.0f}) {
        closeEditor();
        engine().instanceRecords().ui.scale = scale;
        openEditor();
        // The tips live while the pointer is over the editor.
        window.hover(front());
        auto* tips = editor->getTooltips().getWindow();
        ASSERT_NE(tips, nullptr);
        ASSERT_EQ(findIn<juce::TooltipWindow>(*editor), tips);
        tips->displayTip(front().getScreenBounds().getCentre(), "Cutoff");
        ASSERT_TRUE(pumpUntil([&] { return tips->isVisible(); }));
        tipToPage.push_back(double(tips->getScreenBounds().getHeight()) /
                            front().getScreenBounds().getHeight());
        tips->hideTip();
    }
    // A screen smaller than the window at 200 % lets the editor take only the scale that fits, so
    // the tip is held to the page's own growth rather than to twice its size.
    EXPECT_NEAR(tipToPage[1], tipToPage[0], 0.1 * tipToPage[0])
        << "as large as the page it explains";
}

TEST_F(EditorTest, AStoredScaleThatMakesNoSenseOpensASensibleWindow) {
    struct Case {
        float stored;
        int width, height;
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    for (const auto& [stored, width, height] : {
             Case{INSTANCE_UI_PRESET::scaleNotSet, 1466, 942},
             Case{nan, 1466, 942},
             Case{infinity, 1466, 942},
             Case{-infinity, 1466, 942},
             Case{-5.0f, 1466, 942},
             Case{1e30f, 2932, 1884},
             Case{0.01f, 366, 236}, // 235.5 goes to the even neighbour
             Case{1.5f, 2199, 1413},
         }) {
        engine().instanceRecords().ui.scale = stored;
        openEditor();
        EXPECT_EQ(editor->getWidth(), width) << stored;
        EXPECT_EQ(editor->getHeight(), height) << stored;
        // The record has to be put right as well as the window, or the bad value would stay in the
        // instance.
        EXPECT_TRUE(std::isfinite(engine().instanceRecords().ui.scale)) << stored;
        closeEditor();
    }
}

// The four wishes are too small, too large, too wide and too tall. The ratio depends on the
// keyboard, 1466 / 942 = 1.556 without it and 1466 / 1112 = 1.318 with it, so the limits and the
// design height are asked for again in each round. The slack of 0.01 leaves room for whole pixels.
TEST_F(EditorTest, TheResizeCornerKeepsTheRatioWithinTheLimits) {
    for (const bool keyboard : {false, true}) {
        engine().instanceRecords().ui.keyboardShown = keyboard ? 1 : 0;
        openEditor();
        const int designHeight = EditorSizes::visibleDesignHeight(keyboard);
        const auto limits = EditorSizes::windowLimits(keyboard);
        for (const auto& wanted : {juce::Rectangle<int>(0, 0, 10, 10),
                                   {0, 0, 9000, 9000},
                                   {0, 0, 1000, 400},
                                   {0, 0, 1800, 2000}}) {
            editor->setBoundsConstrained(wanted);
            const auto size = editor->getBounds();
            EXPECT_GE(size.getWidth(), limits.minWidth) << keyboard << wanted.toString();
            EXPECT_GE(size.getHeight(), limits.minHeight) << keyboard << wanted.toString();
            EXPECT_LE(size.getWidth(), limits.maxWidth) << keyboard << wanted.toString();
            EXPECT_LE(size.getHeight(), limits.maxHeight) << keyboard << wanted.toString();
            EXPECT_NEAR(double(size.getWidth()) / size.getHeight(), 1466.0 / designHeight, 0.01)
                << keyboard << wanted.toString();
        }
        closeEditor();
    }
}

// These scales do not give whole pixels: 0.95 makes 1392.7 by 894.9. Were the scale worked out
// again from the rounded width, 1393 / 1466 would give 0.9502 and the record would drift. Hence
// the exact comparison, after three reopenings in which a small error could add up.
TEST_F(EditorTest, ReopeningKeepsTheStoredScaleAndTheSizeToThePixel) {
    for (const float stored : {0.95f, 0.85f, 1.35f}) {
        engine().instanceRecords().ui.scale = stored;
        openEditor();
        const auto size = editor->getLocalBounds();
        for (int reopening = 0; reopening < 3; ++reopening) {
            closeEditor();
            openEditor();
        }
        EXPECT_EQ(engine().instanceRecords().ui.scale, stored);
        EXPECT_EQ(editor->getLocalBounds(), size) << stored;
        closeEditor();
    }
}

TEST_F(EditorTest, TheScaleAndTheKeyboardComeBackWithTheInstance) {
    openEditor();
    // 1100 / 1466 is 0.7503 and 706 / 942 is 0.7495, so the scale is only expected near 0.75; the
    // value found is what the later checks use.
    editor->setBoundsConstrained({0, 0, 1100, 706});
    const float stored = engine().instanceRecords().ui.scale;
    EXPECT_NEAR(stored, 0.75f, 0.01f);
    const auto size = editor->getBounds();
    closeEditor();

    openEditor();
    EXPECT_EQ(engine().instanceRecords().ui.scale, stored);
    EXPECT_NEAR(editor->getWidth(), size.getWidth(), 1);
    EXPECT_NEAR(editor->getHeight(), size.getHeight(), 1);
    EXPECT_FALSE(front().getKeyboard().getComponent().isVisible());

    // The keyboard makes the window taller by its own height at this scale, and keeps the width.
    engine().instanceRecords().ui.keyboardShown = 1;
    // The field was written directly, so the open editor is told of the change by the field's
    // address.
    editor->getDirectMemory().refresh(&engine().instanceRecords().ui.keyboardShown);
    EXPECT_NEAR(editor->getWidth(), size.getWidth(), 1);
    EXPECT_NEAR(editor->getHeight(), size.getHeight() + 170 * stored, 1);
    EXPECT_TRUE(front().getKeyboard().getComponent().isVisible());
    closeEditor();

    openEditor();
    EXPECT_NEAR(editor->getHeight(), 1112 * stored, 1);
}

// The fallbacks also hold when the records pass through reopenInAnotherInstance() before an editor
// opens. Scale and keyboard are judged apart: NaN falls back to 1 yet the keyboard stays, which
// gives 1466 by 1112. One pixel of slack covers halves such as 0.75 * 1466 = 1099.5.
TEST_F(EditorTest, AHostThatRestoresItsStateOpensTheWindowAsItWasStored) {
    struct Case {
        float stored;
        bool keyboard;
        int width, height;
    };
    for (const auto& [stored, keyboard, width, height] : {
             Case{0.75f, true, 1100, 834},
             Case{2.0f, false, 2932, 1884},
             Case{std::numeric_limits<float>::quiet_NaN(), true, 1466, 1112},
             Case{-std::numeric_limits<float>::infinity(), false, 1466, 942},
             Case{1e30f, true, 2932, 2224},
         }) {
        engine().instanceRecords().ui.scale = stored;
        engine().instanceRecords().ui.keyboardShown = keyboard ? 1 : 0;
        reopenInAnotherInstance();
        openEditor();
        EXPECT_NEAR(editor->getWidth(), width, 1) << stored << " " << keyboard;
        EXPECT_NEAR(editor->getHeight(), height, 1) << stored << " " << keyboard;
        EXPECT_EQ(front().getKeyboard().getComponent().isVisible(), keyboard) << stored;
        closeEditor();
    }
}

TEST_F(EditorTest, TheBackSideHidesTheKeyboard) {
    engine().instanceRecords().ui.keyboardShown = 1;
    openEditor();
    ASSERT_EQ(editor->getHeight(), 1112);
    editor->showBackSide();
    // The flag in the record is cleared too, not just the view hidden, and the window gives back
    // the keyboard's 170 pixels.
    EXPECT_EQ(engine().instanceRecords().ui.keyboardShown, 0);
    EXPECT_EQ(editor->getWidth(), 1466);
    EXPECT_EQ(editor->getHeight(), 942);
}

// setSkin() writes to the skin of the page in front: ui.skin and defaultSkin at first,
// ui.retroSkin and defaultRetroSkin on the retro page. The skin host keeps the main skin
// meanwhile, while the editor's getSkinName() follows the page, so the layers page gives Night
// again without a new choice.
TEST_F(EditorTest, ASkinChosenOnTheRetroPageLeavesTheMainSkinAlone) {
    openEditor();
    auto& ui = engine().instanceRecords().ui;
    auto& preferences = engine().getPreferences();
    editor->setSkin("Night");
    EXPECT_EQ(ui.skin.toString(), "Night");
    EXPECT_EQ(preferences.defaultSkin.get(), "Night");
    EXPECT_EQ(editor->getSkinHost().getSkinName(), "Night");

    front().showPage(PageId::retro);
    editor->setSkin("Amber");
    EXPECT_EQ(ui.retroSkin.toString(), "Amber");
    EXPECT_EQ(preferences.defaultRetroSkin.get(), "Amber");
    EXPECT_EQ(ui.skin.toString(), "Night");
    EXPECT_EQ(preferences.defaultSkin.get(), "Night");
    EXPECT_EQ(editor->getSkinHost().getSkinName(), "Night");
    EXPECT_EQ(editor->getSkinName(), "Amber");
    front().showPage(PageId::layers);
    EXPECT_EQ(editor->getSkinName(), "Night");
}

TEST_F(EditorTest, AStartUpNoticeShowsOnceAsTheLastError) {
    // Removed before the editor opens, because the check that misses it runs by the time
    // openEditor() returns. The dialog may come on a later turn of the loop, hence the wait below.
    Paths::libraryFolder().deleteRecursively();
    openEditor();
    EXPECT_EQ(editor->getLastError().key, "no_lib");
    ASSERT_TRUE(pumpUntil([] { return Modal::isAnyOpen(); }));

    editor->showStartupNotices();
    pumpMessages(20);
    EXPECT_EQ(editor->getLastError().key, "no_lib") << "not stacked while one shows";

    // An open dialog holds back the next check, so it is closed first; with the folder restored,
    // the check then finds nothing to tell.
    editor->dialog.close();
    ASSERT_TRUE(Paths::libraryFolder().createDirectory());
    editor->showStartupNotices();
    EXPECT_TRUE(editor->getLastError().key.isEmpty()) << "a check with nothing to say clears it";
}

TEST_F(EditorTest, ANoticeFoundWhileTheEditorIsBuiltShowsWhenItOpens) {
    // An update that is due is counted as told once it has been found: it must then be seen.
    const auto versionFile =
        Paths::productDataFolder().getChildFile(juce::String("version_") + Product::id + ".json");
    ASSERT_TRUE(versionFile.getParentDirectory().createDirectory());
    ASSERT_TRUE(versionFile.replaceWithText(R"({"version":"99.2","severity":"high"})"));
    // The ways a host shows an editor: in a window that shows already, or, as the plug-in's own
    // frame does, in a frame that is put on the screen hidden and shown after.
    juce::Component frame;
    struct Host {
        const char* name;
        std::function<void()> show;
    };
    const Host hosts[] = {
        {"a window that shows", [&] { openEditor(); }},
        {"a frame shown after",
         [&] {
             editor.reset(dynamic_cast<LumarEditor*>(processor->createEditor()));
             frame.setBounds(editor->getLocalBounds());
             frame.addAndMakeVisible(*editor);
             // The frame is not visible yet, so the editor inside it cannot be seen while the
             // messages run. A notice spent in that time would never reach the user.
             frame.addToDesktop(0);
             pumpMessages(50);
             frame.setVisible(true);
         }},
    };
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.name);
        // The settings are shared and outlast an editor, so the second round would find the update
        // already told. Clearing this makes it due again.
        Settings::getSharedInstance()->lastUpdateCheck.clear();
        // As a host that asks whether there is an editor: it builds one and drops it unseen.
        delete processor->createEditor();
        pumpMessages(50);
        host.show();
        const auto shown = [&] {
            return Modal::isAnyOpen() && editor->dialog.isOpen() &&
                   editor->getLastError().key == "update_available";
        };
        EXPECT_TRUE(pumpUntil(shown));
        pumpMessages(300); // whatever the opening editor does next
        EXPECT_TRUE(shown());
        editor->dialog.close();
        closeEditor();
        frame.removeFromDesktop();
    }
    ASSERT_TRUE(versionFile.deleteFile());
}

TEST_F(EditorTest, TheFocusFrameWaitsForTheFirstTab) {
    auto& editor = openEditor();
    pumpMessages(); // the librarian takes its first focus
    const std::function<juce::Component*(juce::Component&)> keyboardSwitch =
        [&](juce::Component& parent) -> juce::Component* {
        for (auto* child : parent.getChildren())
            if (auto* found = child->getName() == "keyboard" ? child : keyboardSwitch(*child))
                return found;
        return nullptr;
    };
    auto* footerKeyboard = keyboardSwitch(editor);
    ASSERT_NE(footerKeyboard, nullptr);
    // The focus that a window takes when it opens, wherever it lands, is not framed.
    for (auto* focused : {juce::Component::getCurrentlyFocusedComponent(), footerKeyboard}) {
        // Nothing may have had the focus when the list was made. Focus taken by code, as here,
        // must not count as the first Tab.
        if (focused != nullptr)
            focused->grabKeyboardFocus();
        pumpMessages(); // focus listeners hear of it later
        EXPECT_FALSE(editor.focusHighlighter.isVisible());
    }
    // The Tab has to start from a known place, or finding the focus elsewhere afterwards would
    // prove nothing.
    ASSERT_TRUE(footerKeyboard->hasKeyboardFocus(false));
    window.press(juce::KeyPress::tabKey);
    pumpMessages();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused, footerKeyboard);
    // From now on the frame follows the focus, and shows wherever its own rules let it.
    EXPECT_TRUE(editor.focusHighlighter.isEnabled());
    EXPECT_EQ(editor.focusHighlighter.getTracked(), focused);
}

} // namespace
} // namespace Kivo::test
