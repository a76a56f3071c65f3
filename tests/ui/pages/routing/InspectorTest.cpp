/*
 * Tests the routing page's inspector: the column of effect panels, its header, its preset
 * browsers, dragging, scrolling, undo, and the view state that outlives the editor. The fixture
 * opens the editor on the routing page; a test usually fills a group's chain record, syncs the
 * engine's group with it, shows the group and compares the panels with the chain. Showing the
 * group already on view rebuilds nothing, so tests that rewrite a shown chain clear the inspector
 * first. Posted clicks and edits need messages pumped before their result is read. Where a note
 * plays in the background, the chain changes only through the program's own edits.
 */
#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/OS.h"
#include "engine/edits/ChainEdits.h"
#include "model/effects/ChainEditing.h"
#include "model/preset/Queries.h"
#include "support/Audio.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/LumarEditor.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingTestSupport.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/inspector/GUI_Group_FXInspector.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct Inspector : EditorTest {
    Inspector() {
        openEditor();
        show();
    }
    // Separate from the constructor because tests that close and reopen the editor must bring up
    // the page again.
    void show() {
        editor->showPage(PageId::routing);
        pumpMessages(20);
    }
    // The accessors from here on search the tree on each call. After closeEditor and openEditor
    // the components are new ones, so a test may call these again but not keep their references.
    juce::Component& page() { return front().getPage(PageId::routing).getComponent(); }
    GUI_RoutingInspectorFrame& frame() { return *findIn<GUI_RoutingInspectorFrame>(page()); }
    GUI_RoutingInspector& inspector() { return frame().getInspector(); }
    FX_GROUP_PRESET& group(int index) { return engine().image().fxGroups[size_t(index)]; }
    /// A group that a layer feeds, with these units.
    void fill(int index, std::initializer_list<FXId> units) {
        auto& record = group(index);
        record.properties.enabled = 1;
        // Empties the order of units before adding; the settings of the units themselves stay as
        // they were.
        record.chain.properties.count = 0;
        for (const auto unit : units)
            OSHelpers::FX::addToChain(record.chain, unit);
        // Comes last, so the engine's group takes over the finished chain. The inspector isn't
        // told: a caller still has to show the group, after a clear if it is the one on view.
        engine().getFxGroupForDisplay(index).syncWithPreset();
    }
    std::vector<juce::String> titles() {
        std::vector<juce::String> shown;
        for (auto* panel : inspector().getPanels())
            shown.push_back(panel->getTitleText());
        return shown;
    }
};

TEST_F(Inspector, ShowsTheMainEffectsByNameAndAGroupUnderItsOwn) {
    EXPECT_EQ(inspector().getShownGroup(), Routing::mainGroup);
    EXPECT_EQ(frame().getNameMenu().getText(), "Main FX");
    // Both start as true, so the false below can only come from the menu: the main effects' name
    // can't be changed by clicking it.
    bool clicks = true, childClicks = true;
    frame().getNameMenu().getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks);
    EXPECT_TRUE(frame().getLockButton().isVisible());
    EXPECT_TRUE(frame().getAddEffectButton().isVisible());
    // The header's row: the lock and presets icons follow the whole name box, not its text, and
    // the expander keeps to the right edge.
    const int headerWidth = frame().getExpandButton().getParentWidth();
    // The parts adjoin: 13 + 18 = 31, 31 + 118 = 149 and 149 + 18 = 167. Icons of 18 px at y 10
    // and the box of 24 px at y 7 share the centre line y 19. The expander ends 13 px from the
    // right edge, the same margin as on the left.
    EXPECT_EQ(frame().getBypassButton().getBounds(), juce::Rectangle(13, 10, 18, 18));
    EXPECT_EQ(frame().getNameMenu().getBounds(), juce::Rectangle(31, 7, 118, 24));
    EXPECT_EQ(frame().getLockButton().getBounds(), juce::Rectangle(149, 10, 18, 18));
    EXPECT_EQ(frame().getPresetsButton().getBounds(), juce::Rectangle(167, 10, 18, 18));
    EXPECT_EQ(frame().getExpandButton().getBounds(), juce::Rectangle(headerWidth - 31, 10, 18, 18));

    fill(3, {FXId::filter, FXId::eq2, FXId::delay, FXId::insert1});
    // An insert's panel is titled by its type, not by its slot, hence "Analog Phaser" for insert1
    // below.
    group(3).chain.inserts[0].properties.type = InsertType::analogPhaser;
    group(3).properties.name.assign("Keys");
    inspector().showFXInspector(3);
    EXPECT_THAT(titles(), testing::ElementsAre("Filter", "EQ2", "Delay", "Analog Phaser"));
    EXPECT_FALSE(frame().getLockButton().isVisible());
    EXPECT_TRUE(frame().getNameMenu().isVisible());
    // Showing a group also records it as the selection of this instance, which is what a reopened
    // editor goes by.
    EXPECT_EQ(engine().instanceRecords().routing.selectionIndex, 3);

    // The same group again builds nothing anew.
    const auto before = inspector().getPanels();
    inspector().showFXInspector(3);
    // Compares the panels' addresses, so a rebuild with equal titles would fail too.
    EXPECT_EQ(inspector().getPanels(), before);
}

TEST_F(Inspector, TheNameMenuOffersSuggestionsAndTheHeaderShowsTheDisplayName) {
    char name[16] = "";
    // Of the five parts between the bars, "-" and "^" become no items and use up no id: a, b and c
    // get the ids 1, 2 and 3.
    frame().setInspectorTitle(name, int(sizeof name), "a|-|b|^|c");
    auto& menu = frame().getNameMenu();
    EXPECT_EQ(menu.getNumItems(), 3);
    EXPECT_EQ(menu.getItemText(0), "a");
    EXPECT_EQ(menu.getItemId(1), 2);
    EXPECT_EQ(menu.getItemId(2), 3);

    fill(5, {FXId::reverb});
    group(5).properties.name.clear();
    inspector().showFXInspector(5);
    auto& groupMenu = frame().getNameMenu();
    groupMenu.setSelectedItemIndex(groupMenu.getNumItems() - 1, juce::sendNotificationSync);
    EXPECT_EQ(group(5).properties.name, "vocal");
    // The first suggestion is the group's default name, which counts from one: index 5 gives
    // "fxgrp6".
    groupMenu.setSelectedItemIndex(0, juce::sendNotificationSync);
    EXPECT_EQ(group(5).properties.name, "fxgrp6");
}

TEST_F(Inspector, ADamagedChainShowsEveryEntryAndLosesNothing) {
    struct Case {
        const char* what;
        int count;
        std::vector<const char*> entries;
        size_t panels;
        size_t withEditor;
    };
    // A panel appears for each counted entry, but a unit's page only once. Delay, delay, reverb
    // gives three panels and two pages. A count of 100 stops at the 32 places of the chain, where
    // only the first holds a unit, and a negative count shows none.
    const Case cases[] = {
        {"unknown names", 2, {"wobble", "delay"}, 2, 1},
        {"a unit named twice", 3, {"delay", "delay", "reverb"}, 3, 2},
        {"a count above the chain", 100, {"reverb"}, 32, 1},
        {"a negative count", -4, {"reverb"}, 0, 0},
    };
    for (const auto& c : cases) {
        // Syncs the engine's group with an empty chain. The damaged order is written afterwards
        // and goes to the inspector alone.
        fill(1, {});
        auto& order = group(1).chain.properties;
        // Writes all the places, beyond the count as well, so nothing is left over from the case
        // before.
        for (size_t k = 0; k < order.slotIds.size(); ++k)
            order.slotIds[k].assign(k < c.entries.size() ? c.entries[k] : "");
        order.count = int8_t(std::clamp(c.count, -128, 127));
        const auto stored = order;
        // Needed from the second case on, when group 1 is already shown and would keep its panels.
        inspector().clearInspector();
        inspector().showFXInspector(1);
        const auto panels = inspector().getPanels();
        EXPECT_EQ(panels.size(), c.panels) << c.what;
        EXPECT_EQ(std::ranges::count_if(panels, [](auto* p) { return p->getPanel() != nullptr; }),
                  c.withEditor)
            << c.what;
        // A panel without a unit has only the stored text for its title, so "wobble" stays
        // readable.
        if (!panels.empty() && !panels.front()->getUnit())
            EXPECT_EQ(panels.front()->getTitleText(), c.entries.front()) << c.what;
        // Showing a damaged chain must not repair it: the order has to be the same to the byte.
        EXPECT_EQ(std::memcmp(&stored, &order, sizeof order), 0) << c.what;
    }
}

TEST_F(Inspector, AnInsertThatChangesItsTypeRetitlesItsPanelAndTheColumnFollowsItsHeight) {
    fill(3, {FXId::insert1, FXId::delay});
    // A reference, because the refresh further down finds the bound widgets by the address of this
    // byte.
    auto& insert = group(3).chain.inserts[0].properties.type;
    insert = InsertType::chorus;
    inspector().showFXInspector(3);
    pumpMessages(10);
    const auto columnFits = [&] {
        // One gap above the first panel and one below each: two panels make their heights plus
        // three gaps.
        int height = GUI_RoutingInspector::spacing;
        for (auto* panel : inspector().getPanels())
            height += panel->getHeight() + GUI_RoutingInspector::spacing;
        return inspector().getHeight() == height;
    };
    ASSERT_THAT(titles(), testing::ElementsAre("Chorus", "Delay"));
    ASSERT_TRUE(columnFits());
    const int chorusHeight = inspector().getPanels().front()->getHeight();

    // As the panel's type menu does: the byte is written, then everything bound to it refreshed.
    insert = InsertType::analyzer;
    editor->getDirectMemory().refresh(&insert);
    pumpMessages(20);
    EXPECT_THAT(titles(), testing::ElementsAre("Analyzer", "Delay"));
    // The height has to differ, or the check that the column fits would also pass with a column
    // that never followed.
    EXPECT_NE(inspector().getPanels().front()->getHeight(), chorusHeight) << "another page";
    EXPECT_TRUE(columnFits()) << inspector().getHeight();
}

TEST_F(Inspector, AChainLongerThanTheViewShowsItsBarAtOnceAndEveryControlCanBeReached) {
    fill(3, {FXId::reverb, FXId::delay, FXId::follower, FXId::glitch, FXId::particle});
    inspector().showFXInspector(3);
    pumpMessages(20);
    auto& viewport = frame().getViewport();
    auto* bar = viewport.getOverlayScrollBar(true);
    ASSERT_NE(bar, nullptr);
    // Without this the bar would have no reason to show and the checks after it would mean
    // nothing.
    ASSERT_GT(inspector().getHeight(), viewport.getViewHeight()) << "more than the view holds";
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->getAlpha(), 0.5f) << "before any scrolling";
    // Every dial of every panel lies in its panel, which lies in what the view scrolls over.
    for (auto* panel : inspector().getPanels())
        for (auto* dial : findAllIn<juce::Slider>(*panel))
            if (dial->isVisible())
                EXPECT_TRUE(inspector().getLocalBounds().contains(
                    inspector().getLocalArea(dial, dial->getLocalBounds())))
                    << panel->getTitleText() << " " << dial->getName();

    // A single delay fits the view. The same bar is asked again, so the viewport keeps it across a
    // change of group.
    fill(4, {FXId::delay});
    inspector().showFXInspector(4);
    pumpMessages(20);
    EXPECT_FALSE(bar->isVisible()) << "all of it shows";
}

TEST_F(Inspector, TheCloseButtonTakesTheUnitOutAndItFallsSilent) {
    auto& main = engine().image().mainGroup().chain;
    main.properties.count = 0;
    OSHelpers::FX::addToChain(main, FXId::delay);
    // Mix and feedback are set high enough for the echo to make a measurable part of the phrase;
    // otherwise its loss couldn't be told from no change.
    main.delay.mix = 64;
    main.delay.feedback = 110;
    // A second unit, so that closing the first is seen to leave the rest of the chain alone.
    OSHelpers::FX::addToChain(main, FXId::eq1);
    engine().getFxGroupForDisplay(mainFxGroup).syncWithPreset();
    inspector().clearInspector();
    inspector().showFXInspector(Routing::mainGroup);
    ASSERT_THAT(titles(), testing::ElementsAre("Delay", "EQ1"));

    const auto phrase = [&] { return notePhrase(*processor); };
    const auto echoed = phrase();
    inspector().getPanels().front()->getCloseButton().triggerClick();
    pumpMessages(20);
    EXPECT_THAT(titles(), testing::ElementsAre("EQ1"));
    EXPECT_EQ(main.properties.length(), 1);
    // Closing does more than shorten the chain: it also switches off the unit's own record.
    EXPECT_EQ(main.delay.enabled, 0);
    const auto dry = phrase();
    EXPECT_GT(differenceLevel(echoed, dry), 0.2 * rms(echoed)) << "the echo is gone";
}

TEST_F(Inspector, EveryPanelsPresetButtonIsWhatAClickOnItReaches) {
    auto& main = engine().image().mainGroup().chain;
    main.properties.count = 0;
    // With all the units in the chain, each kind of panel is checked in one pass.
    for (const auto unit : OSHelpers::FX::getAllFXIds())
        OSHelpers::FX::addToChain(main, unit);
    engine().getFxGroupForDisplay(mainFxGroup).syncWithPreset();
    inspector().clearInspector();
    inspector().showFXInspector(Routing::mainGroup);
    ASSERT_EQ(inspector().getPanels().size(), size_t(OSHelpers::FX::numFXIds));
    for (auto* panel : inspector().getPanels()) {
        auto& presets = panel->getPresetsButton();
        if (!presets.isVisible())
            continue;
        const auto centre = panel->getLocalPoint(&presets, presets.getLocalBounds().getCentre());
        // getComponentAt returns the topmost component at the point, so anything lying over the
        // button is found in its place. A child of the button counts as the button.
        auto* hit = panel->getComponentAt(centre);
        EXPECT_TRUE(hit == &presets || presets.isParentOf(hit))
            << panel->getTitleText() << ": the click lands on "
            << (hit != nullptr ? hit->getName() : juce::String("nothing"));
    }
}

TEST_F(Inspector, EachUnitAddedThroughTheMenuIsAnUndoStepOfItsOwn) {
    auto& main = engine().image().mainGroup().chain;
    inspector().showFXInspector(Routing::mainGroup);
    // Builds the menu anew for each addition and runs the item's action directly, without opening
    // a window. The iterator also enters submenus, and items without an action are passed over.
    const auto add = [&](const juce::String& name) {
        const auto menu = OSHelpers::FX::buildAddEffectMenu(*editor, mainFxGroup, -1);
        for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
            if (items.getItem().text == name && items.getItem().action)
                return items.getItem().action();
        ADD_FAILURE() << "no item " << name;
    };
    // The chain may already hold units, so the lengths below are relative to this one.
    const int before = main.properties.length();
    add("Filter");
    // The first addition must have become a step before the second starts, since the undo below is
    // to take back just one of them.
    waitForUndoStep();
    add("Delay");
    waitForUndoStep();
    ASSERT_EQ(main.properties.length(), before + 2);

    editor->undo();
    pumpMessages(50);
    EXPECT_EQ(main.properties.length(), before + 1);
    EXPECT_EQ(main.filter.enabled, 1) << "the first unit stays";
    EXPECT_EQ(main.delay.enabled, 0);
    EXPECT_THAT(titles(), testing::Contains("Filter"));
    editor->undo();
    pumpMessages(50);
    EXPECT_EQ(main.properties.length(), before);
    EXPECT_EQ(main.filter.enabled, 0);
}

TEST_F(Inspector, AClickOnAddEffectLeavesNoFocusRingBehindItsMenu) {
    auto& button = frame().getAddEffectButton();
    ASSERT_TRUE(button.isShowing());
    // A click through the window rather than triggerClick, because keyboard focus comes with the
    // mouse press.
    window.click(button);
    pumpMessages(20);
    EXPECT_FALSE(button.hasKeyboardFocus(false));
    // dismissAllActiveMenus returns true only if a menu was open, so this closes the menu and
    // proves that it came up.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus()) << "the menu came up";
    pumpMessages(20);
}

/// The windows of the pop-up menus that show over the editor, outermost first.
std::vector<juce::Component*> menuWindows(juce::Component& parent) {
    std::vector<juce::Component*> found;
    for (auto* child : parent.getChildren()) {
        // JUCE keeps the class of its menu windows private, so they are recognised by the name of
        // their type.
        if (juce::String(typeid(*child).name()).contains("MenuWindow") && child->isShowing())
            found.push_back(child);
        // The child goes in before its own descendants, so an outer window comes ahead of the ones
        // inside it.
        for (auto* inner : menuWindows(*child))
            found.push_back(inner);
    }
    return found;
}

TEST_F(Inspector, TheAddEffectMenuAndItsTypeMenuTakeTheScaleOfTheButton) {
    const auto items = OSHelpers::FX::buildAddEffectMenu(*editor, mainFxGroup, -1);
    int slotRow = 0, slotStep = 0; // its row, and the arrow presses that reach it
    // Counts rows from zero, and presses only for rows where the down arrow stops. After a header
    // and two enabled units with ids, Insert1 is row 3 and takes 3 presses: the header adds a row
    // but no press, and Insert1 counts its own press before the loop ends.
    for (juce::PopupMenu::MenuItemIterator item(items); item.next(); ++slotRow) {
        const auto& entry = item.getItem();
        if (entry.isEnabled && !entry.isSeparator && !entry.isSectionHeader &&
            (entry.itemID != 0 || entry.subMenu != nullptr))
            ++slotStep;
        if (entry.text == "Insert1")
            break;
    }
    closeEditor();
    // Written while the editor is closed, so that the next one opens with it.
    engine().instanceRecords().ui.scale = 2.0f;
    openEditor();
    show();
    auto& button = frame().getAddEffectButton();
    // A screen smaller than the window gives the editor only the scale that fits, which on a small
    // one is below 100 %: either way it is not the screen's own scale.
    const float zoom = juce::Component::getApproximateScaleFactorForComponent(&button);
    ASSERT_GT(std::abs(zoom - 1.0f), 0.1f) << "the editor is zoomed";

    window.click(button);
    ASSERT_TRUE(pumpUntil([&] { return !menuWindows(*editor).empty(); }));
    auto* menu = menuWindows(*editor).front();
    ASSERT_GT(menu->getNumChildComponents(), slotRow);
    // By the keys, since the menu also follows the display's own pointer, which another program
    // may have left anywhere.
    for (int press = 0; press < slotStep; ++press)
        menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menu->keyPressed(juce::KeyPress(juce::KeyPress::rightKey));
    // The submenu comes up in its own time, so the test waits for a second window instead of
    // pumping a fixed while.
    ASSERT_TRUE(pumpUntil([&] { return menuWindows(*editor).size() > 1; }));
    auto* types = menuWindows(*editor).back();
    ASSERT_GT(types->getNumChildComponents(), 0);
    // Unscaled, the menus would read at another size than the zoomed editor around them.
    for (auto* shown : {menu, types})
        EXPECT_NEAR(
            juce::Component::getApproximateScaleFactorForComponent(shown->getChildComponent(0)),
            zoom, 0.01f)
            << (shown == menu ? "units" : "insert types");
    // Closes both menus before the test ends, so that none outlives the editor it belongs to.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(20);
}

TEST_F(Inspector, APanelDraggedByItsTitleStripReordersTheChainWhileItMoves) {
    auto& main = engine().image().mainGroup().chain;
    main.properties.count = 0;
    OSHelpers::FX::addToChain(main, FXId::delay);
    OSHelpers::FX::addToChain(main, FXId::eq1);
    engine().getFxGroupForDisplay(mainFxGroup).syncWithPreset();
    inspector().clearInspector();
    inspector().showFXInspector(Routing::mainGroup);
    pumpMessages(10);
    ASSERT_THAT(titles(), testing::ElementsAre("Delay", "EQ1"));
    // Reads the stored order, not the titles, so the chain is checked apart from the panels.
    const auto order = [&] {
        return std::vector<std::string>{std::string(main.properties.slotIds[0].view()),
                                        std::string(main.properties.slotIds[1].view())};
    };
    const auto before = order();

    auto& dragged = *inspector().getPanels().front();
    auto& below = *inspector().getPanels().back();
    window.buttonDown(Spot(dragged, {60, 8}));
    // From the top of the first panel to the bottom of the second, far enough to pass it. The way
    // is split into four moves with messages between them, as a drag arrives in steps.
    const int distance = below.getBottom() - dragged.getY();
    for (int step = 1; step <= 4; ++step) {
        window.moveBy({0, distance / 4});
        pumpMessages(2);
    }
    EXPECT_EQ(order(), (std::vector<std::string>{before[1], before[0]}))
        << "the chain follows the panel while it is dragged";
    window.buttonUp();
    pumpMessages(30);
    // Letting go must keep the order reached during the drag and not apply the move a second time.
    EXPECT_EQ(order(), (std::vector<std::string>{before[1], before[0]}));
    EXPECT_THAT(titles(), testing::ElementsAre("EQ1", "Delay"));
}

TEST_F(Inspector, APanelDraggedByItsTitleStripOrItsBodyLeavesTheColumnWhereItWas) {
    fill(Routing::mainGroup, {FXId::filter, FXId::eq1, FXId::delay, FXId::reverb, FXId::boost,
                              FXId::ducker, FXId::follower, FXId::bucketDelay});
    inspector().clearInspector();
    inspector().showFXInspector(Routing::mainGroup);
    pumpMessages(10);
    auto& viewport = frame().getViewport();
    // The column must exceed the view by more than 200 px, or the view couldn't move and would
    // hold still for the wrong reason.
    ASSERT_GT(inspector().getHeight(), viewport.getViewHeight() + 200);
    auto& panel = *inspector().getPanels()[3];
    for (const int fromTop : {8, 40}) { // the title strip, then the panel's own ground below it
        // The panel's top in the middle of the view, with room to scroll either way.
        viewport.setViewPosition(0, panel.getY() - viewport.getViewHeight() / 2);
        pumpMessages(5);
        const int scrolled = viewport.getViewPositionY();
        window.buttonDown(Spot(panel, {6, fromTop}));
        for (int step = 0; step < 4; ++step) {
            // Four moves of 20 px drag 80 px in all, which would shift the view if it took the
            // drag for scrolling.
            window.moveBy({0, 20});
            pumpMessages(2);
        }
        // Checked before the button is released, while the drag is still under way.
        EXPECT_EQ(viewport.getViewPositionY(), scrolled) << fromTop << " px down the panel";
        window.buttonUp();
        pumpMessages(30);
    }
}

TEST_F(Inspector, EachGroupComesBackScrolledAsItWasLeft) {
    const std::initializer_list<FXId> many = {FXId::filter,   FXId::eq1,        FXId::delay,
                                              FXId::reverb,   FXId::boost,      FXId::ducker,
                                              FXId::follower, FXId::bucketDelay};
    fill(1, many);
    fill(2, many);
    auto& viewport = frame().getViewport();
    inspector().showFXInspector(1);
    // A viewport limits its position to what the content allows, so 300 can only be reached if the
    // column is longer than the view by at least that.
    ASSERT_GT(inspector().getHeight(), viewport.getViewHeight() + 300);
    viewport.setViewPosition(0, 300);
    // Leaving group 1 is what stores its position; group 2 then gets one of its own.
    inspector().showFXInspector(2);
    viewport.setViewPosition(0, 120);
    inspector().showFXInspector(1);
    EXPECT_EQ(viewport.getViewPositionY(), 300);
    inspector().showFXInspector(2);
    EXPECT_EQ(viewport.getViewPositionY(), 120);
    EXPECT_EQ(engine().instanceRecords().routing.groupScroll[1], 300);

    // Reopened, the editor shows the group where it was left.
    closeEditor();
    openEditor();
    show();
    EXPECT_EQ(inspector().getShownGroup(), 2);
    // Asked of the new frame: the viewport reference from above went away with the closed editor.
    EXPECT_EQ(frame().getViewport().getViewPositionY(), 120);
}

TEST_F(Inspector, AnAddedUnitScrollsIntoView) {
    fill(1, {FXId::filter, FXId::eq1, FXId::delay, FXId::reverb, FXId::boost, FXId::ducker,
             FXId::follower, FXId::bucketDelay});
    inspector().showFXInspector(1);
    auto& viewport = frame().getViewport();
    viewport.setViewPosition(0, 0);
    // What the add-effect menu does with the unit chosen.
    const int at = OSHelpers::FX::addToChain(engine(), 1, FXId::vinylizer, -1);
    // Takes the position that addToChain returned; the scrolling happens while messages are
    // pumped.
    editor->highlightChainSlot(at);
    pumpMessages(50);
    const auto panels = inspector().getPanels();
    // The unit went to the end of the chain, so the last panel is the new one.
    ASSERT_EQ(int(panels.size()), at + 1);
    EXPECT_GT(viewport.getViewPositionY(), 0);
    // Asks for the centre only, since a tall panel need not fit the view as a whole.
    EXPECT_TRUE(viewport.getViewArea().contains(panels.back()->getBounds().getCentre()))
        << "the new panel shows";
}

TEST_F(Inspector, AHostsSavedStateBringsBackTheViewTheSelectionAndTheScroll) {
    const int layer = OSHelpers::Layer::getSortedLayers(engine().image()).front();
    // Creates the group from a layer first, so it is part of the routing when the state is saved;
    // fill then replaces its chain.
    OSHelpers::FX::createFxGroup(*editor, layer, 1);
    fill(1, {FXId::filter, FXId::eq1, FXId::delay, FXId::reverb, FXId::boost, FXId::ducker,
             FXId::follower, FXId::bucketDelay});
    inspector().showFXInspector(1);
    frame().getViewport().setViewPosition(0, 250);
    auto* canvas = findIn<GUI_RoutingMatrix>(page());
    // Zooming by hand also ends the automatic fit, which the check of autoFit relies on.
    canvas->zoomStep(true);
    // A copy, because the instance that holds this record is replaced below and the restored
    // values are compared with these.
    const auto view = engine().instanceRecords().routing;
    closeEditor();
    reopenInAnotherInstance();
    openEditor();
    show();
    const auto& back = engine().instanceRecords().routing;
    EXPECT_FLOAT_EQ(back.zoom, view.zoom);
    EXPECT_EQ(back.autoFit, 0);
    EXPECT_EQ(back.selectionIndex, 1);
    EXPECT_EQ(inspector().getShownGroup(), 1);
    EXPECT_EQ(back.groupScroll[1], 250);
    EXPECT_EQ(frame().getViewport().getViewPositionY(), 250);
    // The zoom must reach the canvas as well as the record: mat00 is the horizontal scale of its
    // transform.
    EXPECT_FLOAT_EQ(findIn<GUI_RoutingMatrix>(page())->getTransform().mat00, view.zoom);
    EXPECT_EQ(juce::Point<int>(back.viewX, back.viewY), juce::Point<int>(view.viewX, view.viewY));
}

TEST_F(Inspector, ADamagedSelectionCountsAsNothingAndTheMainEffectsShow) {
    // Raw numbers instead of the enum, so that a kind can be stored as a damaged state might hold
    // it.
    struct Case {
        uint8_t kind;
        int8_t index;
    };
    const Case cases[] = {{7, 3}, {1, 40}, {2, 99}, {3, -5}, {2, -1}, {0, 5}};
    for (const auto& c : cases) {
        // Closed first, so that the record is altered with no editor on it and is read when the
        // next one opens.
        closeEditor();
        auto& view = engine().instanceRecords().routing;
        view.showInspector = 1;
        view.selectionType = InspectedKind(c.kind);
        view.selectionIndex = c.index;
        openEditor();
        show();
        EXPECT_EQ(inspector().getShownGroup(), Routing::mainGroup) << int(c.kind);
        EXPECT_TRUE(frame().isVisible()) << int(c.kind);
    }
}

TEST_F(Inspector, SavesAskForALegalNameAndWriteOnlyThen) {
    fill(2, {FXId::delay});
    inspector().showFXInspector(2);
    const auto folder = Paths::folder(Paths::InUserFolder::presets);
    auto& rackName = group(2).chain.properties.rackName;
    // A marker: as long as it stands, no save has gone through.
    rackName.assign("Before");

    inspector().showFXPresetsMenu(frame().getPresetsButton());
    auto* racks = inspector().getRackBrowser();
    ASSERT_NE(racks, nullptr);
    // No name at all, a way out of the folder, a separator within the name and a character that
    // file names can't hold everywhere.
    for (const char* illegal : {"", "../Outside", "a/b", "what?"}) {
        // Calls the browser's callback directly, as if the name had been entered there.
        racks->onSave(illegal);
        pumpMessages(5);
        EXPECT_EQ(rackName, "Before") << illegal;
        EXPECT_EQ(editor->getLastError().key, "plb_rename_error") << illegal;
    }
    // "../Outside" would have landed beside the presets folder, so that is where to look for it.
    EXPECT_FALSE(folder.getParentDirectory().getChildFile("Outside.lfp").exists());
    racks->onSave("Echoes");
    pumpMessages(5);
    EXPECT_TRUE(folder.getChildFile("Echoes.lfp").existsAsFile());
    EXPECT_EQ(rackName, "Echoes");

    auto& panel = *inspector().getPanels().front();
    // A panel has a browser of its own for its single unit. Its files end in the unit's name, as
    // in Tape.delay, where a whole rack is saved as lfp.
    panel.showFXPresetsMenu(panel.getPresetsButton());
    auto* effects = panel.getPresetBrowser();
    ASSERT_NE(effects, nullptr);
    effects->onSave("../Away");
    pumpMessages(5);
    EXPECT_FALSE(folder.getParentDirectory().getChildFile("Away.delay").exists());
    effects->onSave("Tape");
    pumpMessages(5);
    EXPECT_TRUE(folder.getChildFile("Tape.delay").existsAsFile());
}

TEST_F(Inspector, ClosesCleanlyWhileNotesPlayWithBrowsersOpenAndEditsPending) {
    // The group's record is filled before the audio thread plays through it; from then on the
    // chain changes only through the engine's edits.
    fill(2, {FXId::delay, FXId::reverb, FXId::eq1});
    PlayingNote audio(*processor, editorTestBlock);
    // The action goes by i modulo 5 and the expansion by i modulo 2, so ten rounds meet each
    // action both expanded and collapsed, and twenty do so twice.
    for (int i = 0; i < 20; ++i) {
        // The round that clicks the delay's close button takes it out. It returns at the front
        // through the engine's edit, so the next round again finds delay, reverb and EQ1 as panels
        // 0, 1 and 2.
        if (!OSHelpers::FX::isInChain(group(2).chain, FXId::delay))
            OSHelpers::FX::addToChain(engine(), 2, FXId::delay, 0);
        closeEditor();
        openEditor();
        show();
        inspector().showFXInspector(2);
        frame().getExpandButton().setToggleState(i % 2 == 0, juce::sendNotificationSync);
        auto panels = inspector().getPanels();
        ASSERT_EQ(panels.size(), 3u);
        switch (i % 5) {
        case 0:
            inspector().showFXPresetsMenu(frame().getPresetsButton());
            break;
        case 1:
            panels[1]->showFXPresetsMenu(panels[1]->getPresetsButton());
            break;
        case 2:
            panels[0]->getCloseButton().triggerClick();
            break;
        case 3:
            // Leaves an edit of the dial pending when the editor closes soon after.
            if (auto* dial = findIn<juce::Slider>(*panels[2]->getPanel()))
                dial->setValue(dial->getMaximum());
            break;
        default:
            frame().getAddEffectButton().triggerClick();
            break;
        }
        front().tick();
        frame().refreshPanels();
        // Only a short pump, so the next round closes the editor with the browser, menu or edit of
        // this one still open.
        pumpMessages(2);
    }
    // The editor goes first while the note still sounds; the audio stops only after that.
    closeEditor();
    pumpMessages(5);
    audio.stop();
}

TEST_F(Inspector, DynamicsAddedDraggedRemovedAndUndoneWhileNotesPlayKeepPanelsAndChainInStep) {
    auto& main = engine().image().mainGroup().chain;
    // Runs the action of a type in an insert's submenu. An item without a submenu can't match,
    // even if its text is that of the slot.
    const auto pick = [&](const juce::String& slot, const juce::String& type) {
        const auto menu = OSHelpers::FX::buildAddEffectMenu(*editor, mainFxGroup, -1);
        for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
            if (items.getItem().text == slot && items.getItem().subMenu != nullptr)
                for (juce::PopupMenu::MenuItemIterator types(*items.getItem().subMenu);
                     types.next();)
                    if (types.getItem().text == type)
                        return types.getItem().action();
        ADD_FAILURE() << "no item " << type << " in " << slot;
    };
    // The column shows a panel per chain entry, the two units' among them while they are in.
    const auto expectInStep = [&](const char* when, int round) {
        EXPECT_EQ(int(inspector().getPanels().size()), main.properties.length())
            << when << ", round " << round;
        // The two inserts come and go as a pair, so at each check either both are in the chain or
        // neither is.
        const bool in = OSHelpers::FX::isInChain(main, FXId::insert1);
        EXPECT_EQ(in, OSHelpers::FX::isInChain(main, FXId::insert2)) << when << ", round " << round;
        const auto shown = titles();
        for (const char* unit : {"Compressor", "Limiter"})
            EXPECT_EQ(std::ranges::count(shown, juce::String(unit)), in ? 1 : 0)
                << unit << " " << when << ", round " << round;
    };
    inspector().showFXInspector(Routing::mainGroup);
    const int before = main.properties.length();
    PlayingNote audio(*processor, editorTestBlock);
    for (int round = 0; round < 4; ++round) {
        // Each edit waits for its undo step, as a user's next click does.
        pick("Insert1", "Compressor");
        waitForUndoStep();
        pick("Insert2", "Limiter");
        waitForUndoStep();
        ASSERT_EQ(main.properties.length(), before + 2) << round;
        expectInStep("added", round);
        // Moves the first dial that shows in each panel, up in even rounds and down in odd ones,
        // so the edits don't all run into the same end of the range.
        for (auto* panel : inspector().getPanels())
            if (auto* dial = findIn<juce::Slider>(*panel->getPanel()); dial && dial->isShowing())
                window.drag(*dial, {0, round % 2 == 0 ? -40 : 40});
        pumpMessages(300);
        waitForUndoStep();
        front().tick();
        frame().refreshPanels();
        // Both panels out, the later or the earlier one first.
        for (int taken = 0; taken < 2; ++taken) {
            // Fetched again for the second removal, because the first one changes the panels.
            const auto panels = inspector().getPanels();
            // With 3 units before, the added ones are panels 3 and 4. Even rounds close the last
            // panel twice, 4 and then 3. Odd rounds close panel 3 twice, as the later one moves up
            // into its place.
            panels[round % 2 == 0 ? panels.size() - 1 : before]->getCloseButton().triggerClick();
            pumpMessages(100);
            waitForUndoStep();
            front().tick();
        }
        ASSERT_EQ(main.properties.length(), before) << round;
        expectInStep("removed", round);
        // Two undos bring back the two removed units and two redos take them out again, so each
        // round ends at the length it began with.
        for (const bool back : {true, false}) {
            for (int step = 0; step < 2; ++step) {
                back ? editor->undo() : editor->redo();
                // The step must be finished by the preset worker before the display is ticked and
                // the panels are compared with the chain.
                ASSERT_TRUE(waitForPresetWorker());
                front().tick();
                frame().refreshPanels();
            }
            EXPECT_EQ(main.properties.length(), back ? before + 2 : before) << round;
            expectInStep(back ? "undone" : "redone", round);
        }
    }
    audio.stop();
}

} // namespace
} // namespace Kivo::test
