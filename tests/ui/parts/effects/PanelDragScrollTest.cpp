// A drag that starts on a panel's control or on a picture that is edited by dragging edits it and
// leaves the inspector where it was.

#include "model/effects/ChainEditing.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/curves/GUI_EnvelopeEditor.h"
#include "ui/parts/effects/curves/GUI_EqControl.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_Envelope.h"
#include "ui/widgets/selectors/GUI_FilterControl.h"

#include <cstring>
#include <functional>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// Each case is judged by two readings taken on either side of one mouse drag: the bytes of the
// main effects' record, which must differ, and the viewport's vertical position, which must not.
TEST_F(EditorTest, ADragOnAControlOrAnEditedPictureEditsItAndLeavesTheInspectorWhereItWas) {
    auto& chain = engine().image().mainGroup().chain;
    chain.properties.count = 0;
    // More panels than the inspector shows at once, so that it has somewhere to scroll to.
    for (const auto unit : {FXId::delay, FXId::glitch, FXId::eq1, FXId::filter, FXId::reverb,
                            FXId::boost, FXId::otter, FXId::impulse, FXId::vinylizer}) {
        OSHelpers::FX::addToChain(chain, unit);
        *OSHelpers::FX::getPresetData(chain, unit) = 1;
    }
    chain.impulse.envelopeOn = 1;
    // The record was written directly, without the editor, so the engine takes it over here before
    // the panels are opened on it.
    engine().update();
    openEditor();
    front().showPage(PageId::routing);
    auto& routing = front().getPage(PageId::routing).getComponent();
    auto* frame = findIn<GUI_RoutingInspectorFrame>(routing);
    ASSERT_NE(frame, nullptr);
    frame->getInspector().showFXInspector(mainFxGroup);
    pumpMessages(50);
    auto* viewport = findIn<juce::Viewport>(*frame);
    ASSERT_NE(viewport, nullptr);
    auto& content = *viewport->getViewedComponent();
    // Content that fitted the view could not scroll, and the position check at the end would then
    // pass whatever the drag did.
    ASSERT_GT(content.getHeight(), viewport->getViewHeight());

    struct Case {
        const char* what;
        // Searched for when the case's turn comes, not when the table is built, so the pointer
        // belongs to the panels as they stand after the earlier drags.
        std::function<juce::Component*()> find;
        juce::Point<int> drag;
        /// Where the drag starts; the target's centre when empty.
        std::function<juce::Point<int>(juce::Component&)> start = {};
    };
    // Every drag has a vertical part, since a purely sideways one could not show that the
    // inspector had scrolled.
    const Case cases[] = {
        {"a dial",
         [&]() -> juce::Component* {
             std::vector<GUI_Dial*> dials;
             collectIn(content, dials);
             return dials.empty() ? nullptr : dials[dials.size() / 2];
         },
         {0, -60}},
        {"the glitch pattern", [&] { return findIn<GUI_EnvelopeEditor>(content); }, {40, 30}},
        {"the equaliser's handle", [&] { return findIn<GUI_EqDot>(content); }, {30, -20}},
        {"the filter's surface",
         [&] { return findIn<Kivo::GUI_FilterControl>(content); },
         {-40, -20}},
        {"the impulse's envelope",
         [&] { return findIn<GUI_Envelope>(content); },
         {30, 20},
         [&](juce::Component& shown) {
             // The start follows the record's present values, so the drag begins on a point of the
             // curve and not at the picture's centre.
             const auto& e = chain.impulse.envelope;
             return dynamic_cast<GUI_Envelope&>(shown).toScreen(e.ends[0], e.levels[1]).toInt();
         }},
    };
    for (const auto& c : cases) {
        auto* target = c.find();
        ASSERT_NE(target, nullptr) << c.what;
        // The target in the middle of the view, with room to scroll either way.
        viewport->setViewPosition(
            0, content.getLocalArea(target, target->getLocalBounds()).getCentreY() -
                   viewport->getViewHeight() / 2);
        pumpMessages(20);
        // Read back, not computed, because the viewport limits the position to its content: a
        // target centred at 100 in a view 400 high asks for -100 and gets 0.
        const int scrolled = viewport->getViewPositionY();
        ASSERT_TRUE(viewport->getScreenBounds().contains(target->getScreenBounds().getCentre()))
            << c.what;
        // Copied anew for each case, as the edits of earlier cases stay in the record.
        std::vector<uint8_t> before(sizeof(chain));
        std::memcpy(before.data(), &chain, sizeof(chain));
        if (c.start)
            window.drag({*target, c.start(*target)}, c.drag);
        else
            window.drag(*target, c.drag);
        // An edit may reach the record only after a delayed commit, so messages run before the
        // bytes are compared.
        pumpMessages(50);
        EXPECT_NE(std::memcmp(before.data(), &chain, sizeof(chain)), 0) << c.what << " is edited";
        EXPECT_EQ(viewport->getViewPositionY(), scrolled) << c.what << ": the inspector stays";
    }
}

} // namespace
} // namespace Kivo::test
