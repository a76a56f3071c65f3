/*
 * Brings preset images from formats before 4 forward, one function per step, each changing the
 * image in place. Steps hand on to later ones through the image: destination numbers become names
 * of their time, which other upgrades then rename, and cleared names are filled in afterwards. The
 * compressor cuts depend on order, as upgradeCompressorCurves has to run before upgradeTo3450
 * limits them; the other way round, its square root would turn a limited 126 back into 127.
 */
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Kivo {
namespace {

// clang-format off
/// The destinations by the numbers that stood for them until version 2500, under the names of
/// that time.
constexpr const char* numberedDestinations[] = {
    "---", "fltEnv", "fltCut", "fltRes", "mstCut", "mstRes", "volume", "spread", "spike", "ampAtk",
    "ampDcy", "ampSus", "ampRel", "arpGate", "tgMix", "tgCont", "tgWdth", "dlyMix", "dlyMod",
    "dlyFbk", "dlyLo", "dlyHi", "revMix", "revMod", "revDec", "revLo", "revHi", "fx1Dry", "fx1Wet",
    "rndPch", "pitch", "pan", "lfo1Spd", "lfo2Spd", "deg1Rt", "deg1Bit", "dis1Frq", "dis1Drv",
    "dis1Gn", "deg1Dst", "fl1Fbk", "ap1Flt", "ap1Low", "ap1Fbk", "st1Wdt", "st1Gn", "fx2Dry",
    "fx2Wet", "fl2Fbk", "deg2Rt", "deg2Bit", "deg2Dst", "dis2Frq", "dis2Drv", "dis2Gn", "ap2Flt",
    "ap2Low", "ap2Fbk", "st2Wdt", "st2Gn", "fl1Spd", "fl2Spd", "fl1Dpt", "fl2Dpt", "ph1Spd",
    "ph2Spd", "ch1Spd", "ch2Spd", "eq1Frq", "eq1q", "eq1Gn", "eq2Frq", "eq2q", "eq2Gn", "eq3Frq",
    "eq3q", "eq3Gn", "eq4Frq", "eq4q", "eq4Gn", "osc1Vol", "osc1Pan", "osc1Up", "osc2Vol",
    "osc2Pan", "osc2Up", "osc3Vol", "osc3Pan", "osc3Up", "osc4Vol", "osc4Pan", "osc4Up", "arpShf",
    "tgShf", "rm1Dpt", "rm1Frq", "rm1Phs", "rm1Tmbr", "rm2Dpt", "rm2Frq", "rm2Phs", "rm2Tmbr",
    "fltSat", "gt1Thr", "gt1Flr", "gt1Atk", "gt1Rel", "gt1Gn", "gt2Thr", "gt2Flr", "gt2Atk",
    "gt2Rel", "gt2Gn", "cmp1Rt", "cmp2Rt", "lay1Cut", "lay1Res", "lay2Cut", "lay2Res", "lay3Cut",
    "lay3Res", "lay4Cut", "lay4Res", "fltAtk", "fltDcy", "fltSus", "fltRel", "fx3Dry", "fx3Wet",
    "ch3Spd", "fl3Spd", "fl3Dpt", "fl3Fbk", "ph3Spd", "deg3Rt", "deg3Bit", "deg3Dst", "dis3Frq",
    "dis3Drv", "dis3Gn", "ap3Flt", "ap3Low", "ap3Fbk", "st3Wdt", "st3Gn", "rm3Dpt", "rm3Frq",
    "rm3Phs", "rm3Tmbr", "gt3Thr", "gt3Flr", "gt3Atk", "gt3Rel", "gt3Gn", "cmp3Rt", "tb1fmt",
    "tb2fmt", "tb3fmt", "fx4Dry", "fx4Wet", "ch4Spd", "fl4Spd", "fl4Dpt", "fl4Fbk", "ph4Spd",
    "deg4Rt", "deg4Bit", "deg4Dst", "dis4Frq", "dis4Drv", "dis4Gn", "ap4Flt", "ap4Low", "ap4Fbk",
    "st4Wdt", "st4Gn", "rm4Dpt", "rm4Frq", "rm4Phs", "rm4Tmbr", "gt4Thr", "gt4Flr", "gt4Atk",
    "gt4Rel", "gt4Gn", "cmp4Rt", "tb4fmt", "l1lfo1s", "l1lfo1d", "l1lfo2s", "l1lfo2d", "l2lfo1s",
    "l2lfo1d", "l2lfo2s", "l2lfo2d", "l3lfo1s", "l3lfo1d", "l3lfo2s", "l3lfo2d", "l4lfo1s",
    "l4lfo1d", "l4lfo2s", "l4lfo2d", "l5lfo1s", "l5lfo1d", "l5lfo2s", "l5lfo2d", "l6lfo1s",
    "l6lfo1d", "l6lfo2s", "l6lfo2d", "l7lfo1s", "l7lfo1d", "l7lfo2s", "l7lfo2d", "l8lfo1s",
    "l8lfo1d", "l8lfo2s", "l8lfo2d", "osc5Vol", "osc5Pan", "osc5Up", "osc6Vol", "osc6Pan", "osc6Up",
    "osc7Vol", "osc7Pan", "osc7Up", "osc8Vol", "osc8Pan", "osc8Up", "lay5Cut", "lay5Res", "lay6Cut",
    "lay6Res", "lay7Cut", "lay7Res", "lay8Cut", "lay8Res", "osc1Tr", "osc2Tr", "osc3Tr", "osc4Tr",
    "osc5Tr", "osc6Tr", "osc7Tr", "osc8Tr",
};
// clang-format on

/// One zone for each different range of keys that the active layers have, from low to high.
void makeKeyZonesFromRanges(OS_PRESET& image) {
    const auto rangeOf = [](const LAY_PRESET& layer) {
        return std::pair(layer.legacyKeyRange.low, layer.legacyKeyRange.high);
    };

    // The set drops duplicates and sorts by the low key, then by the high one, which gives the
    // zones their order. Layers with the ranges 0 to 59, 60 to 127 and 0 to 59 make two zones.
    std::set<std::pair<int8_t, int8_t>> ranges;
    for (const auto& layer : image.layers)
        if (layer.properties.active)
            ranges.insert(rangeOf(layer));

    // Binds by reference, so the assignments below write into the image.
    auto& [count, zones] = image.keyZones;
    count = static_cast<int8_t>(ranges.size());
    std::ranges::transform(ranges, zones.begin(), [](auto range) {
        return KEYZONE_ZONE{.low = range.first, .high = range.second};
    });
    // A single range needs no division of the keyboard, so its zone goes back to the defaults and
    // does not keep the limits of the layers.
    if (count == 1)
        zones.front() = {};

    for (auto& layer : image.layers) {
        // The position of a range in the set is the index of the zone made from it, so the set
        // must not change between the two steps. In the example above the layers get the zones 0,
        // 1 and 0. Inactive layers added no range; they keep their zone unless they had none.
        if (layer.properties.active)
            layer.keyZone =
                static_cast<int8_t>(std::distance(ranges.begin(), ranges.find(rangeOf(layer))));
        else if (layer.keyZone == LAY_PRESET::noKeyZone)
            layer.keyZone = 0;
    }
}

/// The cut-off controls became quadratic, so a stored value needs its square root.
int8_t squareRootOf(int8_t control) {
    constexpr float fullScale = 127.99f;
    // A negative control counts as 0, since it has no real root. The factor lies just below 128 so
    // that full scale still gives 127 after the cast cuts off the fraction. A control of 32
    // becomes 64.
    return static_cast<int8_t>(std::sqrt(std::max(0.0f, normalised(control))) * fullScale);
}

} // namespace

void moveOscillatorNames(OS_PRESET& image) {
    for (size_t slot = 0; slot < image.oscillators.size(); ++slot) {
        auto& osc = image.oscillators[slot];
        // The old name held the path and, through its folder, also the kind of oscillator. A name
        // outside the waveform folder, even an empty one, makes it a sample oscillator.
        image.oscillatorNames[slot].path.assign(osc.legacyName.view());
        osc.type = osc.legacyName.view().starts_with(waveformFolder) ? OscillatorType::virtualAnalog
                                                                     : OscillatorType::sample;
    }
}

void upgradeTo2000(OS_PRESET& image) {
    constexpr int stepsPerBlock = 8; // the length counted further blocks
    for (auto& group : image.fxGroups) {
        auto& length = group.chain.tranceGate.length;
        // The stored 0 stood for one block and becomes 8 steps, and 3 becomes 32.
        length = static_cast<int8_t>((length + 1) * stepsPerBlock);
    }
}

void upgradeTo2200(OS_PRESET& image) {
    for (auto& layer : image.layers)
        for (auto& lfo : layer.lfos)
            if (lfo.shape == LfoShape::random)
                lfo.smoothing = 0;
}

void upgradeTo2500(OS_PRESET& image) {
    for (auto& row : image.modSlots) {
        // The number is the position in the table, so entries must never be moved or removed. 4
        // gives "mstCut", which groupedEffectId later turns into "xMfltCut". A number past the end
        // becomes a row without a destination.
        const bool isKnown = row.destinationIndex < std::size(numberedDestinations);
        row.destination.assign(isKnown ? numberedDestinations[row.destinationIndex] : noRouteName);
    }
}

void upgradeTo3000(OS_PRESET& image) {
    // The downward range is stored with its sign from now on: 2 becomes -2. A second pass would
    // turn it round again.
    image.pitchBend.rangeDown = static_cast<int8_t>(-image.pitchBend.rangeDown);
    // The rows had no switch of their own before, so each one starts switched on.
    for (auto& row : image.modSlots)
        row.enabled = 1;

    // Empty names are derived from the old numbers later.
    for (auto& group : image.fxGroups) {
        group.chain.delay.mode.clear();
        group.chain.reverb.model.clear();
        for (auto& insert : group.chain.inserts)
            insert.ensemble.width = 0;
    }

    constexpr int8_t fixedReverbDamping = 125;
    // The filter type, the reverb damping and the impulse envelope are set in the main group only,
    // whereas the loop above covers the main group along with the others.
    auto& main = image.mainGroup().chain;
    main.filter.type.clear();
    main.reverb.damping = fixedReverbDamping;
    if (!main.impulse.envelopeOn)
        main.impulse.envelopeOn = 1;

    // The shuffle of the preset's arpeggiator is handed to each layer, replacing whatever the
    // layer held.
    for (auto& layer : image.layers)
        layer.arp.shuffle = image.arp.shuffle;
    makeKeyZonesFromRanges(image);
}

void upgradeCompressorCurves(OS_PRESET& image) {
    // Converts the cuts of every insert, whatever effect is selected, so they are right if the
    // compressor is chosen later.
    for (auto& group : image.fxGroups)
        for (auto& insert : group.chain.inserts)
            for (auto* cut : {&insert.compressor.lowCut, &insert.compressor.highCut})
                *cut = squareRootOf(*cut);
}

void upgradeTo3400(OS_PRESET& image) {
    constexpr int16_t fullWidth = 100;
    auto& impulse = image.mainGroup().chain.impulse;
    // Multiplying before dividing keeps the precision of whole numbers: 40 becomes 100, and 25
    // becomes 62 with the half cut off.
    impulse.outputWidth = static_cast<int16_t>(impulse.outputWidth * 5 / 2);
    impulse.inputWidth = fullWidth;
}

// Moves 0 to 1 and 127 to 126, so that a compressor's cuts stay on. The template argument of clamp
// is spelt out because maxControl - 1 is an int and would not match the int8_t of the cut.
void upgradeTo3450(OS_PRESET& image) {
    // The ends of the range have since come to mean "off".
    for (auto& group : image.fxGroups)
        for (auto& insert : group.chain.inserts)
            if (insert.properties.type == InsertType::compressor)
                for (auto* cut : {&insert.compressor.lowCut, &insert.compressor.highCut})
                    *cut = std::clamp<int8_t>(*cut, 1, maxControl - 1);
}

} // namespace Kivo
