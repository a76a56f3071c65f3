/*
 * Checks how preset records and modulation become effect parameters, and how the address of a
 * field leads back to the destination that modulates it. The pushes go to a SpyEffect, whose
 * recorded values are returned as a map, and most tests compare the maps from before and after one
 * change. Chain and modulation belong to the fixture and persist between pushes, so a test that
 * goes through several destinations has to keep one amount from showing in the result of the next.
 */
#include "GroupFixture.h"

#include "dsp/effects/reverb/ReverbEngine.h"
#include "engine/effects/inserts/InsertBindings.h"
#include "engine/effects/units/UnitBindings.h"

#include <map>

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::FX;

namespace {

struct Bindings : GroupFixture {
    using Values = std::map<int, float>;

    // The optional band is the index that the EQ overload needs beside its record; other units are
    // pushed without it. A new spy for each call keeps values of an earlier push out of the map.
    Values pushed(const auto& record, auto... band) {
        SpyEffect spy;
        pushParameters(spy, record, modulation.group(index), band...);
        return spy.values;
    }

    // Reads the second insert slot whatever type the slot itself names, since the type is passed
    // separately.
    Values pushedInsert(InsertType type) {
        SpyEffect spy;
        pushParameters(spy, type, slot, modulation.insert(index, 1), PushScope::everything);
        return spy.values;
    }

    // The order is fixed, because callers compare two results entry by entry. Boost and follower
    // are not in the list, so a destination that moved only one of them would count as moving
    // nothing.
    std::vector<Values> pushedToAllUnits() {
        return {pushed(chain.filter),      pushed(chain.delay),       pushed(chain.reverb),
                pushed(chain.impulse),     pushed(chain.glitch),      pushed(chain.otter),
                pushed(chain.eq[0], 0),    pushed(chain.eq[1], 1),    pushed(chain.eq[2], 2),
                pushed(chain.eq[3], 3),    pushed(chain.ducker),      pushed(chain.vinylizer),
                pushed(chain.bucketDelay), pushed(chain.vowelFilter), pushed(chain.particle)};
    }

    // Refers into the fixture's chain, so a write here is also seen by lookups that take the whole
    // chain.
    INSERT_FX_PRESET& slot = chain.inserts[1];
};

/// The values that differ, in the order of their parameters.
std::vector<float> changes(const std::map<int, float>& before, const std::map<int, float>& after) {
    // Both maps must come from the same kind of effect: at() throws for a parameter that is
    // missing from the earlier one.
    std::vector<float> changed;
    for (const auto& [parameter, value] : after)
        if (before.at(parameter) != value)
            changed.push_back(value);
    return changed;
}

} // namespace

TEST_F(Bindings, EveryInsertDestinationMovesExactlyOneType) {
    for (int dest = 0; dest < destCount<InsertDest>; ++dest) {
        // A count of 0 would mean a destination that reaches no type, 2 that two types share it.
        int typesMoved = 0;
        for (const auto type : getAllInsertTypes()) {
            modulate(destIndex(index, 1, InsertDest(dest)), -0.3f);
            const auto lowered = pushedInsert(type);
            modulate(destIndex(index, 1, InsertDest(dest)), 0.3f);
            typesMoved += pushedInsert(type) != lowered;
        }
        EXPECT_EQ(typesMoved, 1) << dest;
    }
}

TEST_F(Bindings, EveryGroupDestinationMovesAUnit) {
    // Destinations ahead of filterCutoff in the enum are not covered here.
    for (int dest = positionOf(GroupDest::filterCutoff); dest < destCount<GroupDest>; ++dest) {
        modulate(destIndex(index, GroupDest(dest)), -0.1f);
        const auto lowered = pushedToAllUnits();
        modulate(destIndex(index, GroupDest(dest)), 0.2f);
        // The inequality is compared with a bool, so vinylAuto is required to move no unit while
        // the others must move at least one.
        EXPECT_EQ(pushedToAllUnits() != lowered, GroupDest(dest) != GroupDest::vinylAuto) << dest;
        modulation.clear();
    }
}

TEST_F(Bindings, InsertBytesReachTheirParametersByTheirLaws) {
    using enum InsertType;
    // Each stored value has to give a parameter other than the default slot's, or no change would
    // be found. The stereoWidener rows show a signed byte centred on 0.5: -127 gives 0 and 0 gives
    // 0.5. For wideMono, -128 / 127 would fall just below -1, but exactly -1 is expected.
    const struct {
        InsertType type;
        size_t byte;
        int8_t stored;
        float expected;
    } cases[] = {
        {chorus, 2, -100, 0},    {stereoWidener, 2, -127, 0}, {stereoWidener, 2, 0, 0.5f},
        {wideMono, 2, -128, -1}, {rotary, 3, 127, 0},         {magnetic, 2, 3, 3},
        {gate, 8, 5, 5},         {analogPhaser, 3, 16, 1},    {analogPhaser, 3, 1, 0},
        {puncher, 2, 16, 0.5f},  {limiter, 3, -1, 0},         {analogChorus, 18, 127, 1},
    };
    for (const auto& c : cases) {
        // Clears the byte of the previous case before the reference push is taken.
        slot = {};
        const auto before = pushedInsert(c.type);
        // Writes by position in the type's block, so moving a field within a block means changing
        // the byte numbers in the table.
        slot.block(c.type)[c.byte] = c.stored;
        const auto changed = changes(before, pushedInsert(c.type));
        ASSERT_EQ(changed.size(), 1u) << getFXName(c.type);
        EXPECT_NEAR(changed[0], c.expected, 1e-6) << getFXName(c.type);
    }

    // One destination drives three parameters here, and an amount of 2 must leave each of them at
    // 1.
    const auto unmodulated = pushedInsert(analogEnsemble2);
    modulate(destIndex(index, 1, InsertDest::analogEnsemble2Depth), 2.0f);
    EXPECT_EQ(changes(unmodulated, pushedInsert(analogEnsemble2)), (std::vector<float>{1, 1, 1}));
}

TEST_F(Bindings, UnitModulationFollowsItsLaws) {
    using enum GroupDest;
    // Starting values away from zero show that modulation is applied on top of the stored setting.
    // The shift of 5 becomes 12 at 0.3 and -2 at -0.3, which fits a span of 24 brought to whole
    // steps: 5 + 7.2 = 12.2 and 5 - 7.2 = -2.2.
    chain.eq[1].frequency = 1000;
    chain.eq[2].frequency = -300;
    chain.reverb.shimmerShift = 5;
    const struct {
        GroupDest dest;
        float amount, expected;
    } cases[] = {
        {eq2Frequency, 0.1f, 2000 / 22050.0f},
        {eq2Frequency, 1, 18000 / 22050.0f},
        {eq2LegacyFrequency, -0.5f, 1000 / 22050.0f + 0.25f},
        {eq3Frequency, 0.1f, 20 / 22050.0f},
        {eq4Gain, -0.25f, 0.25f},
        {eq1Q, 100, 8},
        {impulseMidBoost, 1, 0.75f},
        {impulseWidth, 0.25f, 0.75f},
        {reverbShift, 0.3f, 12},
        {reverbShift, -0.3f, -2},
        {particleDensity, -1, 1},
        {particleDensity, 0.25f, 40},
        {particleLowRange, 0.5f, 1},
    };
    // One reference serves all cases, since the loop changes only the modulation and clears it
    // first.
    const auto before = pushedToAllUnits();
    for (const auto& c : cases) {
        modulation.clear();
        modulate(destIndex(index, c.dest), c.amount);
        const auto after = pushedToAllUnits();
        std::vector<float> changed;
        for (size_t unit = 0; unit < after.size(); ++unit)
            std::ranges::copy(changes(before[unit], after[unit]), std::back_inserter(changed));
        // Counted over all the units together, so a destination that also leaked into a second
        // unit would fail.
        ASSERT_EQ(changed.size(), 1u) << int(c.dest);
        EXPECT_NEAR(changed[0], c.expected, 1e-5) << int(c.dest);
    }
}

TEST_F(Bindings, UnmodulatedControlsPassInProportionButTheBoostCrossoverStaysInRange) {
    // The frequency is the exception to the proportion: -100 / 127 would be about -0.79, but 0
    // must arrive. The follower's release of -1 does pass as a small negative number.
    chain.boost = {.enabled = 1, .low = -64, .mid = 127, .frequency = -100, .high = 0};
    chain.follower = {.enabled = 1, .gain = -127, .attack = 64, .release = -1};
    chain.reverb.earlyLate = -127;
    using Values = std::map<int, float>;
    EXPECT_EQ(pushed(chain.boost), (Values{{0, 0.0f}, {1, -64 / 127.0f}, {2, 1.0f}, {3, 0.0f}}));
    EXPECT_EQ(pushed(chain.follower), (Values{{0, -1.0f}, {1, 64 / 127.0f}, {2, -1 / 127.0f}}));
    EXPECT_EQ(pushed(chain.reverb).at(int(fx::ReverbParam::earlyLate)), -1.0f);
}

TEST_F(Bindings, AFieldNamesTheDestinationThatMovesItsUnit) {
    // Every byte of the unit records that names a destination is moved by it, and no two name one.
    const auto* first = reinterpret_cast<const uint8_t*>(&chain.delay);
    const auto* end = reinterpret_cast<const uint8_t*>(&chain + 1);
    std::map<int, size_t> named;
    for (const auto* byte = first; byte < end; ++byte) {
        const int dest = unitDestinationOf(chain, index, byte);
        if (dest == noDest)
            continue;
        // emplace reports false when an earlier byte already named the destination. A field of
        // several bytes may therefore answer at only one of its addresses.
        EXPECT_TRUE(named.emplace(dest, size_t(byte - first)).second) << dest;
        // Skipped only after the duplicate check, so the gate's destinations must still be unique.
        if (dest >= destIndex(ArpGateDest::arpGate))
            continue; // the gate's own, which the gate reads on its tick
        modulation.clear();
        modulate(dest, -0.1f);
        const auto lowered = pushedToAllUnits();
        modulate(dest, 0.2f);
        EXPECT_NE(pushedToAllUnits(), lowered) << dest;
    }
    modulation.clear();

    using enum GroupDest;
    const struct {
        const void* field;
        int dest;
    } cases[] = {
        {&chain.delay.mix, destIndex(index, delayMix)},
        {&chain.delay.time, noDest},
        {&chain.eq[2].frequency, destIndex(index, eq3Frequency)},
        {&chain.eq[3].q, destIndex(index, eq4Q)},
        {&chain.otter.lowRatio, destIndex(index, otterLowRatio)},
        {&chain.follower.gain, noDest},
        {&chain.tranceGate.shuffle, destIndex(ArpGateDest::gateShift)},
        {&chain.inserts[0], noDest},
        {&chain.properties, noDest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitDestinationOf(chain, index, c.field), c.dest);

    // A band's frequency answers to the older presets' destination too, and nothing else does.
    const struct {
        const void* field;
        int dest;
    } older[] = {
        {&chain.eq[0].frequency, destIndex(index, eq1LegacyFrequency)},
        {&chain.eq[3].frequency, destIndex(index, eq4LegacyFrequency)},
        {&chain.eq[1].gain, noDest},
        {&chain.delay.mix, noDest},
    };
    for (const auto& c : older)
        EXPECT_EQ(legacyFrequencyDestinationOf(chain, index, c.field), c.dest);
}

TEST_F(Bindings, AnInsertFieldNamesTheDestinationOfItsTypeInItsSlot) {
    // Every byte of the slot that names a destination is moved by it, in the slot's own place.
    const auto* first = reinterpret_cast<const uint8_t*>(&slot);
    constexpr auto types = getAllInsertTypes();
    for (const auto* byte = first; byte < first + sizeof(slot); ++byte) {
        const int dest = insertDestinationOf(chain, index, byte);
        if (dest == noDest)
            continue;
        // The destinations of one slot form a half-open range that ends where the next slot's
        // begins; an answer for another slot falls outside it.
        ASSERT_GE(dest, destIndex(index, 1, InsertDest(0)));
        ASSERT_LT(dest, destIndex(index, 2, InsertDest(0)));
        // A push needs the type as well as the slot, so the type is found from the block whose
        // memory spans the byte.
        const auto type = std::ranges::find_if(types, [&](InsertType t) {
            const auto block = slot.block(t);
            return byte >= reinterpret_cast<const uint8_t*>(block.data()) &&
                   byte < reinterpret_cast<const uint8_t*>(block.data() + block.size());
        });
        ASSERT_NE(type, types.end());
        modulation.clear();
        modulate(dest, -0.3f);
        const auto lowered = pushedInsert(*type);
        modulate(dest, 0.3f);
        EXPECT_NE(pushedInsert(*type), lowered) << dest;
    }
    modulation.clear();

    using enum InsertDest;
    // The first case lies in another slot than the fixture's, so the slot number must come from
    // the address. The delay's mix has a destination of its own, but not an insert's.
    const struct {
        const void* field;
        int dest;
    } cases[] = {
        {&chain.inserts[3].phaser.dry, destIndex(index, 3, phaserDry)},
        {&slot.chorus.time, noDest},
        {&slot.analogEnsemble1.depthFast, destIndex(index, 1, analogEnsemble1Depth)},
        {&slot.tool.pan, destIndex(index, 1, toolPan)},
        {&slot.properties.type, noDest},
        {&chain.delay.mix, noDest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(insertDestinationOf(chain, index, c.field), c.dest);
}
