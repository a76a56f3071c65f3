/*
 * Drives the whole front panel through the editor fixture and checks what holds across its pages:
 * the bounds of the fixed parts, the log of the layout, the stored page, keyboard focus, deferred
 * refreshes, a layer's release and the header's like button. The tests write the engine's records
 * and image directly, or call the panel as a user's action would, and then read back the panel,
 * the records or the rendered audio. Order matters around openEditor(): a state that the editor
 * must take up on opening is set before it, and counters are read after it, so that opening does
 * not count.
 */
#include "ui/editor/EditorFixture.h"

#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "services/DisplayTexts.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "ui/views/FocusHighlighter.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::test {
namespace {

// Looks at direct children only and gives the first with this component name, or null. A part
// moved deeper into the tree therefore counts as absent.
juce::Component* child(juce::Component& parent, const juce::String& name) {
    for (auto* component : parent.getChildren())
        if (component->getName() == name)
            return component;
    return nullptr;
}

TEST_F(EditorTest, FillsEverySlotAndPlacesThePanelsAsTheLayoutSays) {
    openEditor();
    auto& panel = front();
    struct Placement {
        const char* name;
        juce::Rectangle<int> bounds;
    };
    // The parts stack down one 1466 wide panel: the header ends at 71 where the pages begin, and
    // 71 + 833 = 904 is where the footer begins. The overlay covers exactly the pages. The
    // keyboard starts at 940, two pixels above the footer's end at 942, so a change to one height
    // has to be carried through the rows below it.
    for (const auto& [name, bounds] : {
             Placement{"hdr", {0, 0, 1466, 71}},
             Placement{"pageContainer", {0, 71, 1466, 833}},
             Placement{"overlay", {0, 71, 1466, 833}},
             Placement{"footer", {0, 904, 1466, 38}},
             Placement{"keyboard", {0, 940, 1466, 172}},
         }) {
        auto* component = child(panel, name);
        // A missing part ends the test here, as the next line reads through the pointer.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getBounds(), bounds) << name;
    }

    auto& host = panel.getPageHost();
    ASSERT_EQ(host.getNumPages(), numPages);
    for (int id = 0; id < numPages; ++id) {
        // A page's id is also its index into pageNames, so both have to keep the same order.
        auto& page = panel.getPage(PageId(id)).getComponent();
        EXPECT_EQ(page.getName(), juce::String(pageNames[size_t(id)].data())) << id;
        // Page bounds are relative to the host, so they are compared with its local bounds, which
        // start at 0, 0 and not at the container's 71.
        EXPECT_EQ(page.getBounds(), host.getLocalBounds()) << id;
    }
}

TEST_F(EditorTest, ItsLayoutPassLogsNothing) {
    // Capturing starts before the editor opens, so that lines logged while it is built and laid
    // out are caught too.
    const LogCapture log;
    openEditor();
    for (int id = 0; id < numPages; ++id)
        front().showPage(PageId(id));
    for (const auto level : {LogLevel::warning, LogLevel::error})
        for (const auto& line : log.lines(level)) {
            const juce::String text(line);
            // The skin names components of panels that are not built yet; that is its own log.
            const bool fromSkin = text.contains("not found \"/") || text.startsWith("color ") ||
                                  text.startsWith("destination ") || text.startsWith("source ");
            EXPECT_TRUE(fromSkin) << line;
        }
}

TEST_F(EditorTest, TheCurrentPageSurvivesTheHostsState) {
    openEditor();
    front().showPage(PageId::layers);
    // The record holds a hash of the page's name, not its id. Stored states thus depend on the
    // name staying the same, while the id is free to change.
    EXPECT_EQ(engine().instanceRecords().ui.currentPage, hashString("layers"));
    reopenInAnotherInstance();
    openEditor();
    EXPECT_EQ(front().getCurrentPageId(), PageId::layers);
    EXPECT_EQ(front().getShownPageId(), PageId::layers);
}

TEST_F(EditorTest, AFocusedControlOnAPageThatIsLeftHandsTheFocusToNoOtherControl) {
    openEditor();
    auto& host = front().getPageHost();
    // Gives the first control on the page that could take the focus now, leaving out the page
    // itself, or null when there is none; such pages are skipped below.
    const auto firstFocusable = [](juce::Component& page) -> juce::Component* {
        for (auto* candidate : findAllIn<juce::Component>(page))
            if (candidate != &page && candidate->getWantsKeyboardFocus() &&
                candidate->isShowing() && candidate->isEnabled())
                return candidate;
        return nullptr;
    };
    // A page shown again may give its own control the focus that it had, ring and all.
    const auto ringShowsOutside = [&](const juce::Component& shown) {
        // A ring counts as outside when it is visible and what it tracks is not within the shown
        // page. One that is visible but tracks nothing counts too, since isParentOf() is false for
        // null.
        return std::ranges::any_of(findAllIn<FocusHighlighter>(*editor), [&](auto* ring) {
            return ring->isVisible() && !shown.isParentOf(ring->getTracked());
        });
    };
    for (int id = 0; id < numPages; ++id) {
        front().showPage(PageId(id));
        auto* control = firstFocusable(front().getPage(PageId(id)).getComponent());
        if (control == nullptr)
            continue;
        control->grabKeyboardFocus();
        // Without this the checks below would pass for a control that never had the focus to give
        // away.
        ASSERT_TRUE(control->hasKeyboardFocus(false)) << id;
        // The remainder wraps the last page round to page 0, so each page with a focusable control
        // is left once for its neighbour.
        const auto next = PageId((id + 1) % numPages);
        front().showPage(next);
        pumpMessages(5);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const auto& shown = front().getPage(next).getComponent();
        // Three outcomes are fine: no focus at all, the page host itself, or a control of the page
        // now shown. The message is built only on failure, when focused can't be null, so reading
        // its name there is sound.
        EXPECT_TRUE(focused == nullptr || focused == &host || shown.isParentOf(focused))
            << id << ": " << focused->getName() << " took it";
        EXPECT_FALSE(ringShowsOutside(shown)) << id;

        // Coming back gives the control its focus again.
        front().showPage(PageId(id));
        EXPECT_TRUE(control->hasKeyboardFocus(false)) << id;
    }
}

TEST_F(EditorTest, AStateThatNamesNoPageOpensTheLibrarian) {
    // No page has this name, so its hash matches none. It is stored before the editor opens
    // because opening is what reads it.
    engine().instanceRecords().ui.currentPage = hashString("mixer");
    openEditor();
    EXPECT_EQ(front().getCurrentPageId(), PageId::librarian);
    EXPECT_EQ(front().getShownPageId(), PageId::librarian);
}

TEST_F(EditorTest, AHiddenPageIsRefreshedOnceWhenNextShown) {
    openEditor();
    auto* layers = &counted(PageId::layers);
    counted(PageId::routing);

    // Counts are compared with this starting value, as opening the editor may have refreshed the
    // page already.
    const int before = layers->refreshCount;
    for (int i = 0; i < 3; ++i)
        front().refreshAll();
    EXPECT_EQ(layers->refreshCount, before) << "hidden, it waits";
    EXPECT_TRUE(front().isStale(PageId::layers));

    front().showPage(PageId::layers);
    // Three refreshAll() calls while hidden add up to one refresh on showing: before + 1, not
    // before + 3.
    EXPECT_EQ(layers->refreshCount, before + 1);
    front().showPage(PageId::routing);
    front().showPage(PageId::layers);
    EXPECT_EQ(layers->refreshCount, before + 1) << "nothing changed meanwhile";

    const int shown = layers->refreshCount;
    // For the page that shows, the refresh happens inside this call, which is why no tick or
    // message pump follows and the page is not left stale.
    front().invalidatePage(PageId::layers);
    EXPECT_EQ(layers->refreshCount, shown + 1) << "the page that shows follows at once";
    EXPECT_FALSE(front().isStale(PageId::layers));
}

// Every page that shows a layer's switch is built; a switch-off releases the layer's voices once,
// and its held note falls silent.
TEST_F(EditorTest, ALayerSwitchedOffReleasesItsVoicesOnceAndItsNoteStops) {
    openEditor();
    for (int page = 0; page < numPages; ++page)
        front().showPage(PageId(page));
    pumpMessages(20);
    auto& os = engine();
    const int layer = OSHelpers::Layer::getSortedLayers(os.image()).front();
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    // Proves that there is sound to stop; otherwise the silence checked at the end would mean
    // nothing.
    ASSERT_GT(rms(playLeft(*processor, 0.2, note)), 1e-3) << "the note sounds";

    const auto stirsBefore = os.getRestReport().stirs;
    auto& off = os.image().featureMatrix[size_t(layer)].layerOff;
    off = 1;
    // The field was written behind the controls' backs, so the editor is told which address
    // changed. Controls on several pages follow the same switch, yet together they may cause only
    // one release.
    editor->getDirectMemory().refresh(&off);
    EXPECT_EQ(os.getRestReport().stirs - stirsBefore, 1u) << "one release";
    juce::MidiBuffer nothing;
    // Renders 0.3 s to let the release die away, and only the 0.1 s after it is measured. No
    // note-off is sent, so the silence comes from the switch alone.
    playLeft(*processor, 0.3, nothing);
    const auto after = playLeft(*processor, 0.1, nothing);
    EXPECT_LT(rms(after), 1e-5) << "the held note stopped";
}

TEST_F(EditorTest, IdsAndLayersOutOfRangeChangeNothing) {
    openEditor();
    front().showPage(PageId::modulation);
    const auto stored = engine().instanceRecords().ui.currentPage;
    for (const int id : {-1, 7, 100}) {
        front().showPage(id);
        EXPECT_EQ(engine().instanceRecords().ui.currentPage, stored) << id;
        EXPECT_EQ(front().getShownPageId(), PageId::modulation) << id;
    }

    auto& tab = engine().instanceRecords().arpSeq.selectedTab;
    struct Case {
        int layer, tab;
    };
    // The tab is the layer plus one, with 0 for Main: -1 gives 0 and 15 gives 16. The last two
    // cases are out of range and expect the 16 left by the case before them, so the order of the
    // cases matters.
    for (const auto& [layer, expected] : {Case{-1, 0}, Case{15, 16}, Case{16, 16}, Case{-2, 16}}) {
        front().selectLayer(layer);
        EXPECT_EQ(tab, expected) << layer;
    }
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(EditorTest, TheHeadersLikeButtonMarksTheCurrentPreset) {
    openEditor();
    auto& catalogue = engine().getPresetCatalogue();
    front().getHeader().onLikeClicked();
    EXPECT_FALSE(catalogue.isLiked("")) << "nothing is liked without a preset file";

    // The catalogue knows a preset by its path without the presets folder and the extension, here
    // "Leads/LD Saw".
    processor->getPresetIO().setPresetFile(juce::File("/presets/Leads/LD Saw.fxp"));
    front().getHeader().onLikeClicked();
    EXPECT_TRUE(catalogue.isLiked("Leads/LD Saw"));
    front().getHeader().onLikeClicked();
    EXPECT_FALSE(catalogue.isLiked("Leads/LD Saw"));
}

} // namespace
} // namespace Kivo::test
