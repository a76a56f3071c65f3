/*
 * Drives the category and tag buttons of a librarian page and checks what each click does to the
 * selection, the tag mask, the listed rows and the page's view state. The fixture fills a
 * catalogue, reports the scan and builds the page, so each test starts from the same four presets.
 * Clicks travel through the message loop with the modifier keys held in JUCE's global state, and
 * the checks read the panels back once the loop has run.
 */
#include "model/tables/PresetCategories.h"
#include "services/Preferences.h"
#include "support/MessageLoop.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/librarian/LibrarianCatalogue.h"
#include "ui/widgets/TestContext.h"

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

/// A librarian over presets of four categories, with tags on some of them.
struct LibrarianButtons : testing::Test, test::LibrarianCatalogue {
    LibrarianButtons() {
        content({"Bass/BA Deep", "Bass/BL Chime", "Pads/PD Warm", "Leads/LD Saw"});
        // "BA Deep" and "PD Warm" share "d" while "PD Warm" alone has "w", so the first tag keeps
        // two rows and both together keep one. "BL Chime" has no tags.
        tags({{"Bass/BA Deep", "d"}, {"Pads/PD Warm", "dw"}, {"Leads/LD Saw", "b"}});
        page = std::make_unique<GUI_Librarian>(GUI_LibrarianSettings{},
                                               LibrarianServices{.catalogue = cache,
                                                                 .dialogs = context,
                                                                 .preferences = preferences,
                                                                 .editorMessages = messages,
                                                                 .groupsExpanded = &expanded,
                                                                 .groupsAsIcons = &icons});
        // Called directly instead of through a broadcaster, so the page has handled the scan
        // before it is built and refreshed.
        page->actionListenerCallback(CatalogueMessage::presetsScanned);
        page->build();
        page->refreshAll();
        page->setBounds(0, 0, 1240, 640);
    }
    // The modifier keys are global to the process and would otherwise carry over into the next
    // test.
    ~LibrarianButtons() override { juce::ModifierKeys::currentModifiers = {}; }

    // Gives the position in presetCategories, which is also the index of the panel's button and of
    // its selection. A code the table lacks gives -1, and clickCategory passes that straight on,
    // so it needs a code from the table.
    static int indexOf(std::string_view code) {
        for (size_t i = 0; i < presetCategories.size(); ++i)
            if (getCategoryCode(i) == code)
                return int(i);
        return -1;
    }
    void click(juce::Button& button, int modifiers = 0) {
        // triggerClick only posts the click, and the button reads the modifiers when the message
        // arrives. They must stay set until the loop has run, and are cleared after it so that the
        // next click starts plain.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(modifiers);
        button.triggerClick();
        test::pumpMessages(1);
        juce::ModifierKeys::currentModifiers = {};
    }
    void clickCategory(std::string_view code, int modifiers = 0) {
        click(page->getCategories().getButton(indexOf(code)), modifiers);
    }
    std::vector<int> selected() const { return page->getCategories().getSelection(); }
    std::vector<juce::String> rows() { return ids(page->getResults().results); }
    std::vector<juce::String> states() {
        std::vector<juce::String> names;
        // The bound is inclusive because the like button follows the tags: six tags give seven
        // names.
        for (int i = 0; i <= Librarian::TagFilter::numTags; ++i)
            names.push_back(page->getTags().getStateName(i));
        return names;
    }

    test::TestContext context;
    Preferences preferences;
    juce::ActionBroadcaster messages;
    uint8_t expanded = 0xff, icons = 0;
    // Declared last so that it is destroyed first, because it was given pointers to the expanded
    // and icons members above.
    std::unique_ptr<GUI_Librarian> page;
};

TEST_F(LibrarianButtons, EveryCategoryHasAButtonEnabledWhileItsPresetsAreListed) {
    auto& panel = page->getCategories();
    panel.setSize(636, 122); // as the page lays it out
    ASSERT_EQ(panel.getEntries().size(), presetCategories.size());
    for (int i = 0; i < int(presetCategories.size()); ++i) {
        auto& button = panel.getButton(i);
        const auto code = getCategoryCode(size_t(i));
        const bool held = code == "BA" || code == "BL" || code == "PD" || code == "LD";
        EXPECT_EQ(button.isEnabled(), held) << code;
        EXPECT_NEAR(button.getAlpha(), held ? 1.0f : 0.3f, 0.01f) << code;
        EXPECT_EQ(button.getButtonText(),
                  juce::String(presetCategories[size_t(i)].data()).substring(3));
        EXPECT_TRUE(panel.getLocalBounds().contains(button.getBounds())) << code;
        // The buttons run in table order: one either starts on a lower row or sits 6 pixels right
        // of its neighbour. If that one ends at x = 100, the next starts at 106.
        if (i > 0) {
            const auto& before = panel.getButton(i - 1).getBounds();
            EXPECT_TRUE(button.getY() > before.getY() || button.getX() == before.getRight() + 6);
        }
    }
}

TEST_F(LibrarianButtons, CategoryClicksSelectAloneAddWithCtrlAndRangeWithShift) {
    const auto shift = juce::ModifierKeys::shiftModifier, ctrl = juce::ModifierKeys::ctrlModifier;
    clickCategory("PD", shift); // no anchor yet: a plain click
    EXPECT_THAT(selected(), ElementsAre(indexOf("PD")));
    EXPECT_THAT(rows(), ElementsAre("dir/Pads/PD Warm"));

    // A ctrl click also moves the anchor to BA, which the shift click below ranges from. The
    // selection is listed in table order, not in click order, so BA comes before PD.
    clickCategory("BA", ctrl);
    EXPECT_THAT(selected(), ElementsAre(indexOf("BA"), indexOf("PD")));
    clickCategory("LD", shift); // from BA to LD: the enabled ones between, PD no more
    EXPECT_THAT(selected(), ElementsAre(indexOf("BA"), indexOf("BL"), indexOf("LD")));
    EXPECT_THAT(rows(),
                UnorderedElementsAre("dir/Bass/BA Deep", "dir/Bass/BL Chime", "dir/Leads/LD Saw"));

    clickCategory("BL");
    EXPECT_THAT(selected(), ElementsAre(indexOf("BL"))) << "a plain click selects it alone";
    // With nothing selected the categories filter nothing, so all four presets are listed again.
    clickCategory("BL");
    EXPECT_TRUE(selected().empty()) << "and again selects none";
    EXPECT_EQ(rows().size(), 4u);

    // A disabled category keeps its state through a range.
    clickCategory("BA");
    // AR has no presets here, so its button is disabled and a click could not select it. The
    // anchor stays at BA from the click before; had setSelection dropped it, the shift click would
    // select LD alone.
    page->getCategories().setSelection({indexOf("AR"), indexOf("BA")});
    clickCategory("LD", shift);
    EXPECT_THAT(selected(),
                ElementsAre(indexOf("AR"), indexOf("BA"), indexOf("BL"), indexOf("LD")));
}

// Bit i of the mask selects tag i and bit i + 16 excludes it, so button 4 gives 0x10 when selected
// and 0x100000 when excluded. Each click moves a tag from off to selected to excluded and back to
// off; shift or ctrl leaves the other tags as they are.
TEST_F(LibrarianButtons, TagsStepThroughTheirStatesAloneOrCombined) {
    auto& tags = page->getTags();
    auto& dark = tags.getButton(0);
    auto& wide = tags.getButton(4);
    click(dark);
    EXPECT_EQ(tags.getMask(), 0x1u);
    EXPECT_THAT(rows(), ElementsAre("dir/Bass/BA Deep", "dir/Pads/PD Warm"));
    click(wide);
    EXPECT_EQ(tags.getMask(), 0x10u) << "a plain click leaves only the clicked tag";
    click(dark, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(tags.getMask(), 0x11u);
    EXPECT_THAT(rows(), ElementsAre("dir/Pads/PD Warm"));
    // Now "w" is required and "d" is forbidden. The one preset with "w" also has "d", so no row is
    // left.
    click(dark, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ(tags.getMask(), 0x10010u) << "the third click excludes";
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(page->getViewState().tagFilter, 0x10010u);
    click(dark, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(tags.getMask(), 0x10u) << "the fourth turns it off";

    struct Case {
        uint32_t mask;
        std::vector<juce::String> names; // the six tags, then like
    };
    // Bit 15 is the like filter and bit 31 its inverse. Where both bits of a tag are set, as bits
    // 0 and 16 are in 0x00010001, "selected" wins. 0x00200000 is bit 21, which is 16 + 5, so tag 5
    // is inverted.
    const Case cases[] = {
        {0x00018001u, {"selected", "", "", "", "", "", "selected"}},
        {0x80000000u, {"", "", "", "", "", "", "inverted"}},
        {0x00010001u, {"selected", "", "", "", "", "", ""}},
        {0x00200000u, {"", "", "", "", "", "inverted", ""}},
    };
    for (const auto& c : cases) {
        tags.setMask(c.mask);
        EXPECT_THAT(states(), ElementsAreArray(c.names)) << std::hex << c.mask;
    }
}

TEST_F(LibrarianButtons, TagButtonsReadTheirStateAndMarkTheirTagWhenHovered) {
    auto& tags = page->getTags();
    auto& bright = tags.getButton(1);
    EXPECT_EQ(bright.getButtonText(), "BRIGHT");
    page->addToDesktop(0); // a screen reader reaches only what is on screen
    tags.setMask(0x2u);
    auto* handler = bright.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getTitle(), "BRIGHT selected");
    EXPECT_TRUE(handler->getCurrentState().isChecked());
    // Bit 17 excludes tag 1. An excluded tag reads as not checked, yet it stays checkable. The
    // handler fetched earlier gives the new title without being fetched again.
    tags.setMask(0x20000u);
    EXPECT_EQ(handler->getTitle(), "BRIGHT inverted");
    EXPECT_FALSE(handler->getCurrentState().isChecked());
    EXPECT_TRUE(handler->getCurrentState().isCheckable());

    // The press action is a click: exclusive, so the like filter goes.
    tags.setMask(0x8000u);
    handler->getActions().invoke(juce::AccessibilityActionType::press);
    test::pumpMessages(5);
    EXPECT_EQ(tags.getMask(), 0x2u);

    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto hover = [&](juce::Component& button, bool enter) {
        // The event names the button as its component but goes to the panel's own handlers, so the
        // panel has to work out the tag from the event.
        const juce::MouseEvent event(source, {}, {}, {}, {}, {}, {}, {}, &button, &button,
                                     juce::Time::getCurrentTime(), {}, juce::Time(), 0, false);
        enter ? tags.mouseEnter(event) : tags.mouseExit(event);
    };
    hover(tags.getButton(2), true);
    EXPECT_EQ(page->getResults().getHoveredTag(), 2);
    hover(tags.getButton(2), false);
    EXPECT_EQ(page->getResults().getHoveredTag(), -1);
    hover(tags.getButton(6), true);
    EXPECT_EQ(page->getResults().getHoveredTag(), -1) << "the like button marks nothing";
}

} // namespace
} // namespace Kivo
