/*
 * Feeds scope taps and peak levels from the audio of a group, and finds for editors the taps that
 * belong to a unit or to an insert's effect. A unit's input is pushed before its output, since the
 * difference trace is made from both. Lookups for inserts go through the attached slots to the
 * member of the wanted type, and give empty results where there is none. Growing and shrinking
 * walk one shared list of the taps.
 */
#include "engine/effects/GroupMeters.h"

#include "dsp/core/Gain.h"
#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/core/taps/TapRoom.h"
#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/inserts/dynamics/AnalogPeakCompressor.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/modulation/Rotary.h"
#include "dsp/effects/inserts/modulation/Wahwah.h"
#include "engine/effects/inserts/InsertFx.h"

#include <algorithm>

namespace {

// The interval goes to the tap unchanged with each pair of samples.
void pushPeaks(Kivo::ScopeFifo& tap, Kivo::StereoBlock block, int interval) {
    // The left side sets the length, so the right side must hold at least as many samples.
    for (size_t i = 0; i < block.left.size(); ++i)
        tap.pushPeakPair(interval, block.left[i], block.right[i]);
}

} // namespace

void FXUnitTaps::feedInput(Kivo::StereoBlock block, int interval) {
    // The input serves the three-trace view alone; with `outputOnly` it would be pushed for
    // nothing.
    if (mode.get() == Mode::inputOutputAndDifference)
        pushPeaks(input, block, interval);
}

void FXUnitTaps::feedOutput(Kivo::StereoBlock block, int interval) {
    // Read once, because an editor may change the mode meanwhile and both tests below must agree.
    const Mode wanted = mode;
    if (wanted != Mode::off)
        pushPeaks(output, block, interval);
    // Comes after the push above, as the difference needs the output of this same block.
    if (wanted == Mode::inputOutputAndDifference)
        difference.pushDifference(input, output);
}

namespace Kivo {

using OSHelpers::FX::FXId;

// Keeps the larger of the held level and the block's peak: a held 0.5 stays at a peak of 0.3 and
// becomes 0.8 at a peak of 0.8.
void LevelPair::raiseTo(StereoBlock block) {
    left = std::max(left.get(), peakOf(block.left));
    right = std::max(right.get(), peakOf(block.right));
}

FXUnitTaps* GroupMeters::tapsOf(FXId id) {
    // The position here is the index into `taps`: insert3 stands fifth and so gets `taps[4]`.
    constexpr std::array tapped{FXId::reverb,  FXId::delay,   FXId::insert1, FXId::insert2,
                                FXId::insert3, FXId::insert4, FXId::insert5};
    // A new insert slot enlarges `taps`, and this stops the build until the list above names it
    // too.
    static_assert(tapped.size() == std::tuple_size_v<decltype(taps)>);

    const auto found = std::ranges::find(tapped, id);
    return found == tapped.end() ? nullptr : &taps[size_t(found - tapped.begin())];
}

void GroupMeters::attachInsert(FXId insert, InsertFx& slot) {
    // An id that is no insert has a negative index and is ignored.
    if (const int index = OSHelpers::FX::getInsertIndex(insert); index >= 0)
        inserts[size_t(index)] = &slot;
}

IEffect* GroupMeters::memberOf(FXId insert, InsertType type) {
    const int index = OSHelpers::FX::getInsertIndex(insert);
    // Null for an id that is no insert and for a slot that was not attached.
    auto* slot = index < 0 ? nullptr : inserts[size_t(index)];
    return slot == nullptr ? nullptr : slot->member(type);
}

DynamicsTaps GroupMeters::dynamicsTapsOf(FXId insert, InsertType type) {
    auto* member = memberOf(insert, type);
    // The level trace of these three types is the `output` of their meters.
    const auto fromMeters = [](fx::DynamicsMeters& meters) {
        return DynamicsTaps{&meters.gain, &meters.output, &meters.enabled};
    };
    switch (type) {
    case InsertType::gate:
        if (auto* gate = dynamic_cast<fx::Gate*>(member))
            return fromMeters(gate->meters);
        break;
    case InsertType::compressor:
        if (auto* compressor = dynamic_cast<fx::Compressor*>(member))
            return fromMeters(compressor->meters);
        break;
    case InsertType::limiter:
        if (auto* limiter = dynamic_cast<fx::Limiter*>(member))
            return fromMeters(limiter->meters);
        break;
    case InsertType::analogCompressor:
        // This type keeps its traces and their switch in the wrapped core, not in a
        // `DynamicsMeters`.
        if (auto* analog = dynamic_cast<fx::AAAnalogFXWrapper<VFX_AnalogPeakCompressor>*>(member))
            return {&analog->core.gainTap, &analog->core.levelTap, &analog->core.metersEnabled};
        break;
    default:
        break;
    }
    return {};
}

AnalyzerTaps GroupMeters::analyzerTapsOf(FXId insert) {
    auto* analyzer = dynamic_cast<fx::Analyzer*>(memberOf(insert, InsertType::analyzer));
    if (analyzer == nullptr)
        return {};
    return {&analyzer->scopeTap, &analyzer->vectorTap, &analyzer->spectrumTap,
            &analyzer->listening};
}

MotionTaps motionTapsOf(const IEffect* member, InsertType type) {
    switch (type) {
    case InsertType::wahWah:
        if (const auto* wah = dynamic_cast<const fx::AAAnalogFXWrapper<VFX_Wahwah>*>(member)) {
            const auto& cutoffs = wah->core.getCutoffTaps();
            return {&cutoffs[0], &cutoffs[1]};
        }
        break;
    case InsertType::rotary:
        if (const auto* rotary = dynamic_cast<const fx::AAAnalogFXWrapper<VFX_Rotary>*>(member))
            return {&rotary->core.getDrumTap(), &rotary->core.getHornTap()};
        break;
    default:
        break;
    }
    return {};
}

MotionTaps GroupMeters::motionTapsOf(FXId insert, InsertType type) {
    // Qualified, because the plain name would find this member function and not the free one.
    return Kivo::motionTapsOf(memberOf(insert, type), type);
}

namespace {

/// The input, output and difference of each set, as pointers to `Tap`, which may be const.
template <class Tap, size_t count, class Sets>
std::array<Tap*, count> listTaps(Sets& sets) {
    // `count` must be three times the number of sets, or the loop would overrun or leave nulls.
    // The output of the second set lands at index 4.
    std::array<Tap*, count> all{};
    auto next = all.begin();
    for (auto& set : sets)
        for (auto* tap : {&set.input, &set.output, &set.difference})
            *next++ = tap;
    return all;
}

} // namespace

std::array<ScopeFifo*, GroupMeters::numTapSets * GroupMeters::tapsPerSet> GroupMeters::everyTap() {
    return listTaps<ScopeFifo, numTapSets * tapsPerSet>(taps);
}

std::array<const ScopeFifo*, GroupMeters::numTapSets * GroupMeters::tapsPerSet>
GroupMeters::everyTap() const {
    return listTaps<const ScopeFifo, numTapSets * tapsPerSet>(taps);
}

EffectMemoryPtr GroupMeters::makeTapRoom() const {
    return tapRoom::makeMemory(everyTap());
}

EffectMemoryPtr GroupMeters::growTaps(EffectMemoryPtr room) {
    // Set even when `room` is null, as it is for taps that have had their room before.
    grown = true;
    return tapRoom::grow(everyTap(), std::move(room));
}

void GroupMeters::shrinkTaps() {
    grown = false;
    // The modes go off first, so that later feeds push nothing into the idle taps.
    for (auto& set : taps)
        set.mode = FXUnitTaps::Mode::off;
    tapRoom::idle(everyTap());
}

} // namespace Kivo
