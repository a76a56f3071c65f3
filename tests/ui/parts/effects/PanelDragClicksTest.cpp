// The dials of every unit's panel and of an insert page, dragged over their range while a chord
// plays in real time as a host plays it: every step is heard at once, and none clicks or cuts.

#include "engine/edits/LiveEdits.h"
#include "model/effects/ChainEditing.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <string>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct PanelDrags : EditorTest {
    static constexpr double settleSeconds = 0.3;
    static constexpr double dragSeconds = 0.2; ///< over which one dial moves, there and back
    static constexpr int dragSteps = 12;

    /// Plays on, pumping the editor's messages so that each step is committed as a drag's is.
    void playUntil(const LivePlayer& player, double seconds) {
        while (player.playedSeconds() < seconds)
            pumpMessages(2);
    }
};

TEST_F(PanelDrags, EveryUnitsDialsMoveOverAHeldChordWithoutAClick) {
    auto& chain = engine().image().mainGroup().chain;
    chain.properties.count = 0;
    // The units whose dials shape a sustained sound; the trance gate and the glitch cut it by
    // design, and the ducker dips it on every beat.
    for (const auto unit : {FXId::eq1, FXId::filter, FXId::delay, FXId::reverb, FXId::boost,
                            FXId::otter, FXId::follower, FXId::vowelFilter, FXId::insert1,
                            FXId::insert2, FXId::insert3, FXId::insert4, FXId::insert5}) {
        OSHelpers::FX::addToChain(chain, unit);
        *OSHelpers::FX::getPresetData(chain, unit) = 1;
    }
    const InsertType types[] = {InsertType::chorus, InsertType::limiter, InsertType::compressor,
                                InsertType::overdrive, InsertType::phaser};
    for (int slot = 0; slot < numInsertSlots; ++slot)
        chain.inserts[size_t(slot)].properties.type = types[slot];
    // A dark sound, so that no edge of its own hides a click.
    engine().image().layers.front().filters.front().cutoff = 30;
    engine().update();
    openEditor();
    front().showPage(PageId::routing);
    auto& routing = front().getPage(PageId::routing).getComponent();
    auto* frame = findIn<GUI_RoutingInspectorFrame>(routing);
    ASSERT_NE(frame, nullptr);
    frame->getInspector().showFXInspector(mainFxGroup);
    pumpMessages(50);
    std::vector<GUI_FX_Base*> panels;
    collectIn(routing, panels);
    struct Drag {
        std::string what;
        GUI_Dial* dial;
    };
    std::vector<Drag> drags;
    for (auto* panel : panels) {
        std::vector<GUI_Dial*> dials;
        collectIn(*panel, dials);
        for (auto* dial : dials)
            if (const auto what = panel->getName() + " " + dial->getName();
                dial->isShowing() && dial->isEnabled())
                drags.push_back({what.toStdString(), dial});
    }
    ASSERT_GT(drags.size(), 30u);

    LivePlayer player(*processor, {keyDown(57), keyDown(60), keyDown(64)});
    playUntil(player, settleSeconds);
    for (size_t i = 0; i < drags.size(); ++i) {
        auto& dial = *drags[i].dial;
        const double start = dial.getValue();
        const double far = start - dial.getMinimum() > dial.getMaximum() - start
                               ? dial.getMinimum()
                               : dial.getMaximum();
        const double from = settleSeconds + dragSeconds * double(i);
        for (int step = 1; step <= dragSteps; ++step) {
            // Out to the far end and back, as a hand drags.
            const double t = double(step) / dragSteps;
            const double share = t < 0.5 ? 2.0 * t : 2.0 * (1.0 - t);
            dial.setValue(start + (far - start) * share, juce::sendNotificationSync);
            playUntil(player, from + dragSeconds * t);
        }
    }
    const auto sound =
        player.finish(settleSeconds + dragSeconds * double(drags.size()) + settleSeconds);
    ASSERT_GT(peakBetween(sound, 0.1, settleSeconds), 0.02) << "the chord sounds";
    for (size_t i = 0; i < drags.size(); ++i) {
        const double from = settleSeconds + dragSeconds * double(i);
        expectNoClickInPlaying(player, sound, from, from + dragSeconds,
                               drags[i].what + ", dragged from " + std::to_string(from) + " s");
    }
}

} // namespace
} // namespace Kivo::test
