/*
 * Writes each menu as one string of items and marks, keeping only the sections whose condition
 * holds for the preset. A builder hands menuOf the start of a block, a prefix and a table of
 * sections in enum order, and menuOf walks the block and fetches the item texts from
 * localDestText. The lists in DestLists.cpp draw on the same texts and prefixes, which is what
 * lets a chosen item be traced to its id. Changing the wording on one side only would break that
 * link.
 */
#include "modulation/DestMenus.h"

#include <algorithm>
#include <initializer_list>

namespace Kivo {
namespace {

using Kind = DestOwner::Kind;

constexpr const char* separator = "-|";
constexpr const char* columnBreak = "^|";
constexpr const char* noMark = "";

/// The destinations that follow the previous section of a block, up to `last`.
template <class Dest>
struct Section {
    // Inclusive. The start is not stored, as it is one past the end of the section before. The
    // table must therefore follow the enum's order and name hidden sections too.
    Dest last;
    bool shown;
    // Written only when the section is shown, so a hidden one leaves no mark behind.
    const char* closingMark = separator;
};

/// Walks the block that begins at `blockStart`, section by section.
template <class Dest>
juce::String menuOf(int blockStart, const juce::String& prefix,
                    std::initializer_list<Section<Dest>> sections) {
    juce::String menu;
    int first = blockStart;
    // In the first oscillator's block, which starts at 29, the section up to pwm (position 9)
    // covers 29 to 38 and the one up to rotation (position 12) covers 39 to 41. A section listed
    // out of order would set first back, and later sections would offer the same items again.
    for (const auto& section : sections) {
        const int last = blockStart + positionOf(section.last);
        if (section.shown) {
            for (int index = first; index <= last; ++index)
                menu << prefix << juce::String(localDestText(index)) << "|";
            menu << section.closingMark;
        }
        // Moves on past a hidden section as well; otherwise its destinations would appear in the
        // next one that is shown.
        first = last + 1;
    }
    return menu;
}

// Both conditions must hold for the same oscillator: a wavetable oscillator that this layer does
// not play counts for nothing here. The entries of plays run parallel to the preset's oscillators.
bool layerPlays(const OS_PRESET& preset, const LAY_PRESET& layer, OscillatorType type) {
    for (size_t osc = 0; osc < preset.oscillators.size(); ++osc)
        if (layer.sources.plays[osc] && preset.oscillators[osc].type == type)
            return true;
    return false;
}

juce::String groupUnitsMenu(const FX_CHAIN_PRESET& chain, int group, const juce::String& prefix,
                            bool includeLfos) {
    using enum GroupDest;
    // Generic because each unit has a record of its own type; any nonzero value counts as on.
    const auto on = [](const auto& unit) { return unit.enabled != 0; };

    // Covers the 111 destinations ahead of the insert slots. With the LFOs left out the walk still
    // passes them and starts its items at filterCutoff, position 4 or later, in line with
    // getFxGroupModDestList. Each EQ band is a section of its own, since each has its own switch.
    return menuOf<GroupDest>(destIndex(group, GroupDest{}), prefix,
                             {{lfo2Depth, includeLfos},
                              {filterResonance, on(chain.filter)},
                              {delayHighCut, on(chain.delay)},
                              {reverbShift, on(chain.reverb)},
                              {impulseGain, on(chain.impulse)},
                              {glitchDepth, on(chain.glitch)},
                              {otterEnvelope, on(chain.otter)},
                              {eq1Q, on(chain.eq[0])},
                              {eq2Q, on(chain.eq[1])},
                              {eq3Q, on(chain.eq[2])},
                              {eq4Q, on(chain.eq[3])},
                              {duckerLength, on(chain.ducker)},
                              {vinylRumble, on(chain.vinylizer)},
                              {bbdWidth, on(chain.bucketDelay)},
                              {vowelBrightness, on(chain.vowelFilter)},
                              {particlePreDelay, on(chain.particle), noMark}});
}

juce::String insertMenu(const INSERT_FX_PROP& insert, int blockStart, const juce::String& prefix) {
    using enum InsertDest;
    using enum InsertType;
    // A slot holds one type at a time, so at most one section below is shown, and none while the
    // slot is off.
    const auto plays = [&](InsertType type) { return insert.enabled && insert.type == type; };

    // Each row gives only the last destination of a type; the row above settles the first. For a
    // tube, the walk passes fuzzerFuzz at position 87 and lists 88 to 92. A row with the wrong
    // last value would shift items into the neighbouring type.
    const auto menu = menuOf<InsertDest>(blockStart, prefix,
                                         {{chorusWidth, plays(chorus)},
                                          {flangerFeedback, plays(flanger)},
                                          {phaserFeedback, plays(phaser)},
                                          {ensembleWidth, plays(ensemble)},
                                          {degraderHigh, plays(degrader)},
                                          {distortionGain, plays(distortion)},
                                          {analogPhaserLfo, plays(analogPhaser)},
                                          {stereoGain, plays(stereoWidener)},
                                          {ringModTimbre, plays(ringMod)},
                                          {gateGain, plays(gate)},
                                          {compressorGain, plays(compressor)},
                                          {talkboxOffset, plays(talkbox)},
                                          {overdriveOutputGain, plays(overdrive)},
                                          {magneticDropsSmooth, plays(magnetic)},
                                          {noiseDamping, plays(noise)},
                                          {razorDamping, plays(razor)},
                                          {wideMonoHigh, plays(wideMono)},
                                          {fuzzerFuzz, plays(fuzzer)},
                                          {tubeDrive, plays(tube)},
                                          {wahDrive, plays(wahWah)},
                                          {analogCompressorOutput, plays(analogCompressor)},
                                          {analogChorusWidth, plays(analogChorus)},
                                          {analogEnsemble1Pan, plays(analogEnsemble1)},
                                          {analogEnsemble2Pan, plays(analogEnsemble2)},
                                          {analogFlangerPan, plays(analogFlanger)},
                                          {analogPhaser2Width, plays(analogPhaser2)},
                                          {rotaryAttenuation, plays(rotary)},
                                          {toolPan, plays(tool), noMark}});
    return insert.type == ensemble ? menu + separator : menu;
}

} // namespace

juce::String buildGlobalModDestMenu(const OS_PRESET& preset) {
    using enum GlobalDest;
    // The first two sections hold nine items each and end in a column break, so each fills a
    // column when it is on. With both off, the menu starts at randomPitch, position 18.
    return menuOf<GlobalDest>(DestBlock::firstGlobal, {},
                              {{filterRelease, preset.filterMod.enabled != 0, columnBreak},
                               {ampRelease, preset.ampMod.enabled != 0, columnBreak},
                               {pitch, true},
                               {lfo1Depth, true},
                               {lfo2Depth, true},
                               {lfo3Depth, true},
                               {lfo4Depth, true}});
}

juce::String buildArpTgModDestMenu(const OS_PRESET& preset) {
    // Takes the preset as well as a layer, because both own an arp record. The destinations are
    // shared, so a single active arpeggiator is enough to offer them.
    const auto hasArp = [](const auto& owner) { return owner.arp.enabled != 0; };
    const auto hasGate = [](const auto& group) { return group.chain.tranceGate.enabled != 0; };

    // With only a trance gate on, the walk skips positions 0 to 2 and the items start at gateMix.
    return menuOf<ArpGateDest>(
        DestBlock::firstArpGate, {},
        {{ArpGateDest::arpSpeed, hasArp(preset) || std::ranges::any_of(preset.layers, hasArp)},
         {ArpGateDest::gateSpeed, std::ranges::any_of(preset.fxGroups, hasGate)}});
}

juce::String buildOscModDestMenu(const OS_PRESET& preset, int osc) {
    using enum OscDest;
    using enum OscillatorType;
    // osc counts from 0 and is not checked here, so the caller must pass an existing slot.
    const auto& record = preset.oscillators[static_cast<size_t>(osc)];

    // The first two sections have no mark, so a virtual analog oscillator with unison on shows
    // positions 0 to 14 as one run of fifteen items before the first separator. Unison depends on
    // its own switch and not on the oscillator type.
    return menuOf<OscDest>(destIndex(osc, OscDest{}),
                           destTextPrefix(preset, {Kind::oscillator, osc}),
                           {{pwm, true, noMark},
                            {rotation, record.type == virtualAnalog, noMark},
                            {unisonWidth, record.unisonEnabled != 0},
                            {wavetableMirror, record.type == wavetable},
                            {stretchFactor, record.type == timeStretch},
                            {fm4Phase, record.type == fm, noMark},
                            {cloudShape, record.type == cloud},
                            {grainPosition, record.type == grain},
                            {retroRate, record.type == retro}});
}

juce::String buildLayerModDestMenu(const OS_PRESET& preset, int layer, LayerDestOptions options) {
    using enum LayerDest;
    using enum OscillatorType;
    const auto& record = preset.layers[static_cast<size_t>(layer)];
    const auto plays = [&](OscillatorType type) { return layerPlays(preset, record, type); };
    // The caller has to give the same withPrefix to getLayerModDestList, or the texts of menu and
    // list will differ.
    const auto prefix = options.withPrefix ? destTextPrefix(preset, {Kind::layer, layer}) : "";

    // filterMix needs parallel routing, while the legacy pair behind it is always offered. The
    // generator sections ask what the layer plays, not what the preset contains. Without includeFm
    // nothing past retroRate, position 80, can appear, which is the same cut that the list makes
    // at fm1Level.
    return menuOf<LayerDest>(destIndex(layer, LayerDest{}), prefix,
                             {{sync, true},
                              {lfo2Depth, true},
                              {env4Depth, true},
                              {step2Contour, true},
                              {filter1Random, record.filters[0].enabled != 0},
                              {filter2Random, record.filters[1].enabled != 0},
                              {filterMix, record.filterRouting.parallel != 0},
                              {legacyResonance, true},
                              {wavetableMirror, plays(wavetable)},
                              {stretchFactor, plays(timeStretch)},
                              {cloudShape, plays(cloud)},
                              {grainPosition, plays(grain)},
                              {retroRate, plays(retro)},
                              {fm4Phase, options.includeFm && plays(fm), noMark}});
}

juce::String buildFxGroupModDestMenu(const OS_PRESET& preset, int group, GroupDestOptions options) {
    const auto& chain = preset.fxGroups[static_cast<size_t>(group)].chain;
    const auto prefix = options.withPrefix ? destTextPrefix(preset, {Kind::group, group}) : "";

    auto menu = groupUnitsMenu(chain, group, prefix, options.includeLfos);
    // Follows the index order: from the group's start, slot 0 begins at 111 and slot 2 at 111 + 2
    // * 158 = 427.
    for (int slot = 0; slot < numInsertSlots; ++slot)
        menu << insertMenu(chain.inserts[static_cast<size_t>(slot)].properties,
                           destIndex(group, slot, InsertDest{}), prefix);
    return menu;
}

} // namespace Kivo
