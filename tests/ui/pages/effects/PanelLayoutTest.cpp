// Every panel that the table builds is laid out by its document without a word in the log, and
// shows each of its controls whole, inside the panel and apart from the others.

#include "support/LogCapture.h"
#include "ui/pages/effects/PanelFixture.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct PanelLayout : PanelTest {};

TEST_F(PanelLayout, EveryDocumentPlacesItsPanelWithoutOverlaps) {
    int built = 0;
    for (const auto unit : OSHelpers::FX::getAllFXIds()) {
        auto panel = createEffectPanel(context, PageId::routing, unit, mainFxGroup, 0);
        if (panel == nullptr)
            continue;
        ++built;
        const LogCapture log;
        frame = std::make_unique<EffectPanelFrame>(std::move(panel), getEffectLayoutDocument(unit));
        skin.add(*frame, {0, 0, 434, 202});
        frame->layOut();
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        EXPECT_TRUE(log.warnings().empty());

        auto& shown = frame->getPanel();
        EXPECT_EQ(frame->getWidth(), 434);
        std::vector<juce::Component*> parts;
        for (auto* child : shown.getChildren())
            if (child->isVisible() && child->getName().isNotEmpty() &&
                !child->getName().startsWith("vis"))
                parts.push_back(child);
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto bounds = parts[i]->getBounds();
            const auto name = parts[i]->getName().toStdString();
            EXPECT_FALSE(bounds.isEmpty()) << name;
            EXPECT_TRUE(shown.getLocalBounds().contains(bounds)) << name;
            EXPECT_GE(bounds.getY(), GUI_FX_Base::titleStripHeight) << name;
            // Layers of one display lie on the same bounds; anything else stays apart.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_TRUE(bounds == parts[j]->getBounds() ||
                            !bounds.intersects(parts[j]->getBounds()))
                    << name << " and " << parts[j]->getName().toStdString();
        }
    }
    EXPECT_GE(built, 3);
}

TEST_F(PanelLayout, TheTableBuildsNothingForInsertsOrNumbersThatNameNoUnit) {
    for (const auto unit : {FXId(-1), FXId(OSHelpers::FX::numFXIds), FXId::insert1}) {
        EXPECT_EQ(createEffectPanel(context, PageId::routing, unit, mainFxGroup, 0), nullptr);
        EXPECT_TRUE(getEffectLayoutDocument(unit).isEmpty());
    }
    EXPECT_EQ(getEffectLayoutDocument(FXId::eq3), "fx_eq.json");
}

TEST_F(PanelLayout, APanelIsFoundByItsNameWithoutDigits) {
    auto& shown = show(FXId::reverb, 3);
    EXPECT_EQ(shown.getComponentID(), "reverb");
    EXPECT_EQ(shown.getAccentColourId(), Colour::fx2);
    EXPECT_EQ(shown.getNumModulationTargets(), 8);
}

} // namespace
} // namespace Kivo::test
