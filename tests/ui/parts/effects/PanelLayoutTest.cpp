// Every panel that the table builds is laid out by its document without a word in the log, and
// shows each of its controls whole, inside the panel and apart from the others.

#include "support/LogCapture.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"
#include "ui/widgets/visuals/GUI_Histogram.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct PanelLayout : PanelTest {
    /// Lays the frame out at both scales, with and without the close button, and checks that each
    /// control of the panel shows whole, inside the panel and apart from the others.
    void expectClean(const std::string& what) {
        for (const float scale : {1.0f, 2.0f}) {
            const LogCapture log;
            frame->setTransform(juce::AffineTransform::scale(scale));
            frame->layOut();
            EXPECT_TRUE(log.errors().empty()) << what << ": " << log.errors().front();
            EXPECT_TRUE(log.warnings().empty()) << what;
        }
        auto& shown = frame->getPanel();
        EXPECT_EQ(frame->getWidth(), 434) << what;
        juce::Component* holder = &shown;
        if (auto* insert = dynamic_cast<GUI_FX_MultiEffect*>(&shown))
            if (const auto type = insert->getShownType())
                holder = insert->getPage(*type);
        ASSERT_NE(holder, nullptr) << what;
        std::vector<juce::Component*> parts;
        for (auto* child : holder->getChildren())
            if (child->isVisible() && child->getName().isNotEmpty() && !isDecoration(*child))
                parts.push_back(child);
        EXPECT_FALSE(parts.empty()) << what;
        // Traces draw only their lines: they lie on a display's ground of their own.
        const juce::Component* ground = nullptr;
        for (auto* child : holder->getChildren())
            if (child->getName() == "visBack")
                ground = child;
        for (auto* child : holder->getChildren())
            if (dynamic_cast<GUI_Histogram*>(child) != nullptr && child->isVisible()) {
                EXPECT_NE(ground, nullptr) << what << "/" << child->getName();
                if (ground != nullptr)
                    EXPECT_TRUE(ground->getBounds().contains(child->getBounds()))
                        << what << "/" << child->getName();
            }
        const auto inside = shown.getLocalBounds();
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto bounds = parts[i]->getBounds();
            const auto name = what + "/" + parts[i]->getName().toStdString();
            EXPECT_FALSE(bounds.isEmpty()) << name;
            EXPECT_TRUE(inside.contains(bounds)) << name << " " << bounds.toString();
            // A switch or menu may sit in the title strip, clear of the title.
            if (bounds.getY() < GUI_FX_Base::titleStripHeight)
                EXPECT_GE(bounds.getX(), titleRoom) << name;
            // Layers of one display lie on the same bounds; anything else stays apart.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_TRUE(bounds == parts[j]->getBounds() ||
                            !bounds.intersects(parts[j]->getBounds()) ||
                            liesUnderByDesign(*parts[i], *parts[j]))
                    << name << " and " << parts[j]->getName().toStdString();
        }
    }

    /// The page of the shown panel that holds its controls.
    juce::Component& shownPage() {
        auto& shown = frame->getPanel();
        if (auto* insert = dynamic_cast<GUI_FX_MultiEffect*>(&shown))
            if (const auto type = insert->getShownType())
                if (auto* page = insert->getPage(*type))
                    return *page;
        return shown;
    }

    /// Where a display of the shown panel ends against the card that holds it: a display with no
    /// control to its right closes its row, and reaches the card's edge when it fills the card's
    /// height, or ends within the margin that the panels keep inside the card. `found` counts the
    /// panels that show a display.
    void expectDisplaysReachTheCard(const std::string& what, int& found) {
        frame->layOut();
        const auto& page = shownPage();
        const int cardRight = page.getWidth() - GUI_FX_Base::cardInset;
        const int cardBottom = page.getHeight() - GUI_FX_Base::cardInset;
        std::vector<juce::Rectangle<int>> displays;
        for (auto* child : page.getChildren()) {
            const bool trace = dynamic_cast<GUI_Histogram*>(child) != nullptr ||
                               dynamic_cast<GUI_FX_Visualization*>(child) != nullptr;
            if (!child->isVisible() || !trace)
                continue;
            // A trace on a ground is as wide as the ground shows it.
            auto bounds = child->getBounds();
            for (auto* ground : page.getChildren())
                if (ground->getName() == "visBack" && ground->getBounds().contains(bounds))
                    bounds = ground->getBounds();
            displays.push_back(bounds);
        }
        if (!displays.empty())
            ++found;
        for (const auto& display : displays) {
            bool closesRow = true;
            for (auto* child : page.getChildren())
                if (child->isVisible() && !isDecoration(*child) &&
                    child->getX() >= display.getRight() && child->getY() < display.getBottom() &&
                    child->getBottom() > display.getY())
                    closesRow = false;
            if (!closesRow)
                continue;
            const auto name = what + " " + display.toString().toStdString();
            EXPECT_LE(display.getRight(), cardRight) << name;
            if (display.getY() == GUI_FX_Base::titleStripHeight &&
                display.getBottom() == cardBottom)
                EXPECT_EQ(display.getRight(), cardRight) << name;
            else
                EXPECT_GE(display.getRight(), cardRight - displayMargin) << name;
        }
    }

    /// How far inside the card the panels' displays and dial rows stop.
    static constexpr int displayMargin = 10;

    /// The one pair whose boxes meet on purpose: the vowel filter's dashed line leads on from
    /// the fader's connector, down beside the first vowel selector and along below all five,
    /// under them. Its box takes in the selectors' lower ends; its line meets none of their
    /// letters.
    static bool liesUnderByDesign(const juce::Component& a, const juce::Component& b) {
        const auto dashedAndVowel = [](const juce::Component& dashed,
                                       const juce::Component& vowel) {
            const auto name = vowel.getName();
            return dashed.getName() == "vizDashed" && name.length() == 6 &&
                   name.startsWithIgnoreCase("vowel") && name.getLastCharacter() >= '1' &&
                   name.getLastCharacter() <= '5';
        };
        return dashedAndVowel(a, b) || dashedAndVowel(b, a);
    }

    /// Where the title strip leaves room for a page's own switches and menus.
    static constexpr int titleRoom = 104;

    /// What lies behind or between controls: cards, lines, a display's ground, the displays.
    static bool isDecoration(const juce::Component& part) {
        const auto name = part.getName();
        for (const auto* kind : {"vis", "bk", "ln", "circle", "dialBack", "bandsplitter"})
            if (name.startsWithIgnoreCase(kind))
                return true;
        return false;
    }
};

TEST_F(PanelLayout, EveryUnitHasAPanelThatItsDocumentPlacesWithoutOverlaps) {
    for (const auto unit : OSHelpers::FX::getAllFXIds()) {
        if (OSHelpers::FX::isInsert(unit))
            continue;
        auto panel = createEffectPanel(context, PageId::routing, unit, mainFxGroup, 0);
        ASSERT_NE(panel, nullptr) << OSHelpers::FX::getSlotId(unit);
        frame = std::make_unique<EffectPanelFrame>(std::move(panel));
        skin.add(*frame, {0, 0, 434, 202});
        expectClean(OSHelpers::FX::getSlotId(unit));
    }
}

TEST_F(PanelLayout, EveryInsertTypeHasAPageThatItsDocumentPlaces) {
    for (const auto& info : insertTypes) {
        showInsert(3, 1, info.type);
        expectClean(info.id);
        const auto* page = dynamic_cast<GUI_FX_MultiEffect&>(frame->getPanel()).getPage(info.type);
        ASSERT_NE(page, nullptr) << info.id;
        EXPECT_EQ(page->getName(), info.id);
        EXPECT_EQ(frame->getPanel().getHeight(), page->getHeight()) << info.id;
    }
}

TEST_F(PanelLayout, EveryDisplayThatClosesItsRowReachesTheCard) {
    int found = 0;
    for (const auto unit : OSHelpers::FX::getAllFXIds())
        if (auto panel = createEffectPanel(context, PageId::routing, unit, mainFxGroup, 0);
            panel != nullptr && !OSHelpers::FX::isInsert(unit)) {
            frame = std::make_unique<EffectPanelFrame>(std::move(panel));
            skin.add(*frame, {0, 0, 434, 202});
            expectDisplaysReachTheCard(OSHelpers::FX::getSlotId(unit), found);
        }
    for (const auto& info : insertTypes) {
        showInsert(3, 1, info.type);
        expectDisplaysReachTheCard(info.id, found);
    }
    // Every unit and insert type but a few show a display: a test that found none saw nothing.
    EXPECT_GE(found, 30);
}

TEST_F(PanelLayout, TheTableBuildsNothingForNumbersThatNameNoUnit) {
    for (const auto unit : {FXId(-1), FXId(OSHelpers::FX::numFXIds)}) {
        EXPECT_EQ(createEffectPanel(context, PageId::routing, unit, mainFxGroup, 0), nullptr);
        EXPECT_TRUE(getEffectLayoutDocument(unit).isEmpty());
    }
    EXPECT_TRUE(getEffectLayoutDocument(FXId::insert1).isEmpty());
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
