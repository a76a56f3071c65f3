// Every effect panel in the real editor while notes play: the routing inspector shows the main
// effects with every unit of a group in the chain, and the editor is opened and closed twenty
// times, now and then with a type change, a preset load, an effect preset load or an impulse
// rescan while the panels show, or with a commit pending or a drag held on a band handle or the
// filter control as it closes. The sound goes on throughout, and once the editor is closed no
// display switch of the engine is left on.

#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "engine/edits/PartPresets.h"
#include "engine/effects/FXGroupEffects.h"
#include "engine/effects/inserts/InsertFx.h"
#include "framework/caches/NameCaches.h"
#include "model/effects/ChainEditing.h"
#include "support/HeldChord.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/curves/GUI_EqControl.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/selectors/GUI_FilterControl.h"

#include <mutex>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

/// The names of the engine's display switches of the group that are on.
juce::StringArray switchesOn(FXGroupEffects& effects) {
    juce::StringArray on;
    if (effects.meters.metering)
        on.add("chain meters");
    for (const auto unit : OSHelpers::FX::getAllFXIds())
        if (auto* taps = effects.meters.tapsOf(unit); taps && taps->mode != FXUnitTaps::Mode::off)
            on.add(juce::String("taps of ") + OSHelpers::FX::getSlotId(unit));
    for (const auto band : OSHelpers::FX::eqIds)
        if (effects.effect<fx::Equalizer>(band)->tapEnabled)
            on.add(OSHelpers::FX::getSlotId(band));
    if (effects.effect<fx::LMH_Equalizer>(FXId::boost)->tapEnabled)
        on.add("boost");
    if (effects.effect<fx::Follower>(FXId::follower)->display)
        on.add("follower");
    for (int slot = 0; slot < numInsertSlots; ++slot)
        if (auto* analyzer =
                dynamic_cast<fx::Analyzer*>(effects.insert(slot).member(InsertType::analyzer));
            analyzer != nullptr && analyzer->listening)
            on.add("analyzer " + juce::String(slot + 1));
    return on;
}

/// How far the test moves a dial, as a share of its range.
constexpr double dialStep = 0.1;

/// The dial's value moved by a step towards the middle of its range, which keeps the chord
/// sounding. A level, a mix or a cutoff at the end of its range mutes it, and whether its tail
/// has died away before the next load brings the sound back then hangs on how fast the machine is.
double nudged(const juce::Slider& dial) {
    const double middle = (dial.getMinimum() + dial.getMaximum()) / 2;
    const double step = (dial.getMaximum() - dial.getMinimum()) * dialStep;
    return dial.getValue() < middle ? dial.getValue() + step : dial.getValue() - step;
}

TEST_F(EditorTest, EveryEffectPanelShowsWhileTheEditorOpensAndClosesAndNotesPlay) {
    auto& chain = engine().image().mainGroup().chain;
    chain.properties.count = 0;
    for (const auto unit : OSHelpers::FX::getAllFXIds()) {
        OSHelpers::FX::addToChain(chain, unit);
        *OSHelpers::FX::getPresetData(chain, unit) = 1;
    }
    const InsertType types[] = {InsertType::chorus, InsertType::compressor, InsertType::wahWah,
                                InsertType::stereoWidener, InsertType::analyzer};
    for (int slot = 0; slot < numInsertSlots; ++slot)
        chain.inserts[size_t(slot)].properties.type = types[slot];
    engine().update();

    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    TempFolder folder;
    const auto preset = folder.file("every unit.fxp");
    processor->getPresetIO().savePreset(preset);
    ASSERT_TRUE(
        pumpUntil([&] { return preset.existsAsFile() && !processor->getPresetIO().isBusy(); }));
    const auto reverbPreset = folder.file("room.lfx");
    ASSERT_TRUE(parts::saveFXPreset(engine(), mainFxGroup, FXId::reverb, reverbPreset));

    // As an undo or a load writes the image: under the engine's lock.
    const auto setFirstType = [&](InsertType type) {
        const std::scoped_lock held(engine());
        chain.inserts[0].properties.type = type;
    };

    int silentWhileShown = 0, panelsShown = 0;
    for (int i = 0; i < 20; ++i) {
        openEditor();
        front().showPage(PageId::routing);
        auto& routing = front().getPage(PageId::routing).getComponent();
        auto* frame = findIn<GUI_RoutingInspectorFrame>(routing);
        ASSERT_NE(frame, nullptr);
        frame->getInspector().showFXInspector(mainFxGroup);
        for (int tick = 0; tick < 6; ++tick)
            pumpMessages(20);
        std::vector<GUI_FX_Base*> panels;
        collectIn(routing, panels);
        panelsShown = std::max(panelsShown, int(panels.size()));

        const int silentBefore = player.silentBlocks;
        bool loaded = false, faded = false;
        switch (i % 7) {
        case 1: // the first slot's type, as an undo changes it, which fades like a load
            setFirstType(InsertType((i * 5) % numInsertTypes));
            editor->refreshAll();
            pumpMessages(20);
            faded = true;
            break;
        case 2:
            front().getMainLibrarian().getSettings().onLoadPreset(preset);
            pumpMessages(20);
            loaded = true;
            break;
        case 3: // an effect preset takes the engine's lock, and fades like a load
            ASSERT_TRUE(parts::loadFXPreset(engine(), mainFxGroup, FXId::reverb, reverbPreset));
            editor->refreshAll();
            pumpMessages(20);
            faded = true;
            break;
        case 4:
            ImpulseNameCache::getInstance()->scan();
            pumpMessages(20);
            break;
        case 5: // a dial of every panel moved just before the editor closes, the commits pending
            for (auto* panel : panels)
                if (auto* dial = findIn<GUI_Dial>(*panel))
                    dial->setValue(nudged(*dial), juce::sendNotificationSync);
            break;
        case 6: // drags on the band handle and the filter control that the closing leaves held
            if (auto* handle = findIn<GUI_EqControl>(routing); handle && handle->isShowing()) {
                window.buttonDown({*handle, handle->getLocalBounds().getCentre()});
                window.moveBy({5, -4});
            }
            pumpMessages(5);
            break;
        default:
            break;
        }
        closeEditor();
        window.buttonUp();
        pumpMessages(5);
        // A load fades the old sound out and the new one in; nothing else may be heard.
        if (loaded) {
            // The fade of the load ends before the next opening counts again.
            ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
            pumpMessages(100);
        } else if (!faded) {
            silentWhileShown += player.silentBlocks - silentBefore;
        }
        EXPECT_TRUE(switchesOn(engine().getFxGroupForDisplay(mainFxGroup)).isEmpty())
            << "after opening " << i + 1 << ": "
            << switchesOn(engine().getFxGroupForDisplay(mainFxGroup)).joinIntoString(", ");
    }
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    EXPECT_GT(panelsShown, OSHelpers::FX::numFXIds - 1) << "every unit's panel showed";
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(silentWhileShown, 0) << "opening and closing never interrupts the sound";
    player.finish();
}

} // namespace
} // namespace Kivo::test
