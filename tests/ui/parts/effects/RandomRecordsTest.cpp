// Records of any bytes, as a damaged file leaves them once a load has made them safe to play: each
// unit's panel and each insert type's page is built over them, ticked, painted and played through,
// and neither the panel nor its display changes what is stored.

#include "presets/upgrade/RecordRepairs.h"
#include "ui/parts/effects/PanelFixture.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct RandomRecords : PanelTest {
    /// Fills the unit's record with bytes drawn from `random`, switched on, and makes the chain
    /// safe as a load does.
    void scramble(FXId unit, juce::Random& random) {
        auto& stored = chain(mainFxGroup);
        for (auto& byte : OSHelpers::FX::getPresetDataAndSize(stored, unit))
            byte = std::byte(random.nextInt(256));
        for (auto& position : stored.properties.positions)
            position = {.split = uint8_t(random.nextInt(2)),
                        .lowSplit = int8_t(random.nextInt(256)),
                        .highSplit = int8_t(random.nextInt(256))};
        repairEffectChain(stored);
        *OSHelpers::FX::getPresetData(stored, unit) = 1;
    }

    std::vector<uint8_t> storedChain() {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&chain(mainFxGroup));
        return {bytes, bytes + sizeof(FX_CHAIN_PRESET)};
    }

    /// Builds the panel that shows the unit, ticks and paints it, and plays a note through it.
    void expectBuiltTickedAndPlayed(FXId unit, const juce::String& what) {
        const auto before = storedChain();
        chain(mainFxGroup).properties.count = 0;
        auto& panel = show(unit, mainFxGroup);
        frame->layOut();
        restart();
        const auto sound = play(0.2, 0.1);
        for (int tick = 0; tick < 3; ++tick) {
            panel.updateDisplay();
            panel.updateDisplayLimited();
            panel.updateDisplay();
            juce::Image image(juce::Image::ARGB, 434, 240, true);
            juce::Graphics g(image);
            frame->paintEntireComponent(g, false);
        }
        EXPECT_TRUE(allFinite(sound)) << what;
        // Putting the unit into the chain is what the fixture changes; nothing else moves.
        auto after = storedChain();
        std::memcpy(after.data(), before.data(), sizeof(FX_CHAIN_PROP));
        EXPECT_EQ(after, before) << what << " changed its record";
    }
};

TEST_F(RandomRecords, OfEveryUnitAndInsertTypeBuildTickPaintAndPlay) {
    juce::Random random(2027);
    for (int draw = 0; draw < 3; ++draw) {
        for (const auto unit : OSHelpers::FX::getAllFXIds()) {
            if (OSHelpers::FX::isInsert(unit))
                continue;
            scramble(unit, random);
            expectBuiltTickedAndPlayed(unit, OSHelpers::FX::getSlotId(unit));
        }
        for (int type = 0; type < numInsertTypes; ++type) {
            scramble(FXId::insert1, random);
            chain(mainFxGroup).inserts[0].properties.type = InsertType(type);
            expectBuiltTickedAndPlayed(FXId::insert1, infoOf(InsertType(type)).id);
        }
    }
}

} // namespace
} // namespace Kivo::test
