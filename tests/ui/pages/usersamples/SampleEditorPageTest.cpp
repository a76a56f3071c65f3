// The sample editor over the layers page: opening a set for an oscillator, closing by every way the
// user has, and the set saved whenever it leaves the editor.

#include "support/LogCapture.h"
#include "ui/pages/usersamples/SampleEditorFixture.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

// Most of these tests change a root key in the open set's settings in memory, make the set leave
// the editor, and read the key back through stored() to see that it was saved. The set leaves by
// closing the sample editor, by moving to another page, layer or oscillator, by opening another
// set or a new one, or with the whole editor window. One further test lays the page out at two
// scales and expects a silent log.
TEST_F(SampleEditorTest, CoversTheLayersPageAndClosesEveryWaySavingTheSet) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"close", [&] { layers().closeSampleEditor(); }},
        {"page", [&] { editor->showPage(PageId::librarian); }},
        {"layer", [&] { layers().selectLayer(3); }},
        {"oscillator", [&] { layers().selectOscillator(1); }},
    };
    // The set starts at key 60 and the rounds write 61, 62, 63 and 64, so a way that saves nothing
    // leaves the previous round's key and fails.
    int root = 61;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        editor->showPage(PageId::layers);
        // The page and layer ways end elsewhere, so each round first returns to the layers page
        // and the first layer.
        layers().selectLayer(0);
        open(tone);
        ASSERT_NE(page(), nullptr);
        EXPECT_TRUE(page()->isShowing());
        EXPECT_FALSE(layers().getHeader().isVisible());
        EXPECT_EQ(set().getFile(), OSHelpers::Samples::setFileOfSampleName(tone));
        EXPECT_TRUE(page()->isLive());

        settings().variations[0].zones[0].rootKey = root;
        way.close();
        pumpMessages(20);
        EXPECT_FALSE(layers().isSampleEditorShown());
        EXPECT_FALSE(page()->isLive());
        EXPECT_TRUE(layers().getHeader().isVisible());
        EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, root);
        ++root;
    }
}

TEST_F(SampleEditorTest, OpeningAnotherSetOrANewOneKeepsTheEditsOfTheOpenOne) {
    const auto first = makeSet("First", {{"A.wav", 60}});
    const auto second = makeSet("Second", {{"B.wav", 48}});
    open(first);
    settings().variations[0].zones[0].rootKey = 72;
    open(second);
    EXPECT_EQ(stored(first).variations[0].zones[0].rootKey, 72);
    // 48 is the second set's own key; the 72 typed into the first must not carry over.
    EXPECT_EQ(settings().variations[0].zones[0].rootKey, 48);

    settings().variations[0].zones[0].rootKey = 50;
    // Opened without a name, the editor holds a set with no file, yet the second set must still be
    // saved on its way out.
    open();
    EXPECT_EQ(stored(second).variations[0].zones[0].rootKey, 50);
    EXPECT_FALSE(set().hasFile());
    EXPECT_FALSE(page()->isLive());
}

TEST_F(SampleEditorTest, ItsLayoutLogsNothing) {
    open();
    for (const float scale : {1.0f, 2.0f}) {
        engine().instance.ui.scale = scale;
        // A fresh capture for each scale, made just before the layout, keeps other messages out of
        // the check.
        const LogCapture log;
        page()->resized();
        EXPECT_THAT(log.errors(), IsEmpty());
        EXPECT_THAT(log.warnings(), IsEmpty());
    }
}

TEST_F(SampleEditorTest, ClosingTheEditorWindowWithTheSampleEditorOpenSavesTheSet) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}});
    open(tone);
    settings().variations[0].zones[0].rootKey = 64;
    closeEditor();
    EXPECT_EQ(stored(tone).variations[0].zones[0].rootKey, 64);
    EXPECT_EQ(slotName(), tone);
}

} // namespace
} // namespace Kivo::test
