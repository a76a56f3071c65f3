// Audio files dropped from the desktop anywhere on a place of the editor that takes them, at 100 %
// and 200 %: on every part of the sample editor, on an oscillator's view on the layers page and on
// its card on the routing page. Wherever the drop lands, the place takes it and the import starts:
// the "Import Audio" options come up, or on the sample editor's keyboard the file joins the set at
// once. Nothing inside such a place takes the files for itself and drops them.

#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingCards.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/support/FileDrops.h"
#include "ui/widgets/ComponentSearch.h"

namespace Kivo::test {
namespace {

struct DropTargets : SampleEditorTest {
    DropTargets() {
        engine().loadOscillatorSample(slot, tone);
        writeAudio(bell, {{toFrames(sine(440.0, 0.2, 0.5))}});
    }

    /// Drops the file on every part of `target`; each drop must be taken and answered.
    /// A drop can make parts of the place anew (the set that takes a file is read again once it
    /// changes on disk), so each drop aims at what lies under its spot when it is made.
    void dropEverywhereOn(juce::Component& place, const juce::String& what) {
        ASSERT_TRUE(place.isShowing()) << what;
        const juce::Component::SafePointer<juce::Component> target{&place};
        const auto spots = spotsInside(window, place);
        ASSERT_FALSE(spots.empty()) << what;
        for (const auto& spot : spots) {
            const auto at = spot.second;
            ASSERT_NE(target, nullptr) << what << " stays while files are dropped on it";
            auto* hit = window.getComponentAt(window.getLocalPoint(target, at));
            ASSERT_TRUE(hit == target || target->isParentOf(hit))
                << what << " at " << at.toString();
            SCOPED_TRACE(what + " at " + at.toString() + " on " + hit->getName() + " (" +
                         typeid(*hit).name() + ")");
            const bool onKeys =
                page() != nullptr && page()->isShowing() &&
                (hit == &page()->getKeyboard() || page()->getKeyboard().isParentOf(hit));
            const int zones = settings().variations[0].prop.numZones;
            ASSERT_TRUE(dropFiles(window, {*target, at}, {bell.getFullPathName()}))
                << "the drop is taken";
            if (onKeys)
                EXPECT_TRUE(pumpUntil([&] {
                    return settings().variations[0].prop.numZones == zones + 1;
                })) << "the file joins the set";
            else
                answer("Import Audio", "Cancel");
            pumpMessages(5);
        }
    }

    const juce::String tone = makeSet("Tone", {{"Tone.wav", 60}});
    const juce::File bell = library.userSamples("../Outside/Bell.wav");
};

TEST_F(DropTargets, AFileDroppedAnywhereOnAPlaceThatTakesItIsImportedAtEveryScale) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        editor->setScale(scale);
        pumpMessages(20);

        editor->showPage(PageId::layers);
        open(tone);
        dropEverywhereOn(*page(), "the sample editor");
        layers().closeSampleEditor();
        pumpMessages(20);

        GUI_OSCViewer* viewer = nullptr;
        for (auto* each : findAllIn<GUI_OSCViewer>(layers()))
            if (each->isShowing())
                viewer = each;
        ASSERT_NE(viewer, nullptr);
        dropEverywhereOn(*viewer, "the oscillator's view");

        editor->showPage(PageId::routing);
        pumpMessages(20);
        auto& canvas = *findIn<GUI_RoutingMatrix>(front().getPage(PageId::routing).getComponent());
        dropEverywhereOn(*canvas.getCard({Routing::CardKind::oscillator, 0}),
                         "the oscillator's card");
    }
    editor->setScale(1.0f);
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
