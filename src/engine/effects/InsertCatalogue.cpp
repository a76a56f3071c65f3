/*
 * Makes a new insert effect from its InsertType. A compile-time table pairs a type with a plain
 * function pointer, and that pointer is an instance of make or makeChorus, which allocates one
 * effect class. A static assertion holds the table to the enum's order and length, and
 * createInsertEffect walks the table until the type matches. No state is kept between calls, and
 * the caller owns what it gets.
 */
#include "engine/effects/Catalogue.h"

#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Overdrive.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "dsp/effects/inserts/dynamics/AnalogPeakCompressor.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/dynamics/Puncher.h"
#include "dsp/effects/inserts/modulation/Rotary.h"
#include "dsp/effects/inserts/modulation/Wahwah.h"
#include "dsp/effects/inserts/modulation/choruses/Chorus.h"
#include "dsp/effects/inserts/modulation/choruses/Ensemble.h"
#include "dsp/effects/inserts/modulation/choruses/Flanger.h"
#include "dsp/effects/inserts/modulation/choruses/RolandChorus.h"
#include "dsp/effects/inserts/modulation/phasers/AAPhaser.h"
#include "dsp/effects/inserts/modulation/phasers/AnalogPhaser.h"
#include "dsp/effects/inserts/modulation/phasers/Phaser.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/Tool.h"
#include "dsp/effects/inserts/stereo/WideMono.h"

namespace Kivo {
namespace {

template <class Effect>
std::unique_ptr<IEffect> make() {
    // The conversion to IEffect gives every instance the same signature, so its address fits
    // Row::create. Effect must derive from IEffect and construct without arguments.
    return std::make_unique<Effect>();
}

/// The three delay-voice types are one effect with a different placing of its voices.
template <fx::ChorusLayout layout>
std::unique_ptr<IEffect> makeChorus() {
    // The layout is a template argument because the function pointers in rows take no arguments.
    return std::make_unique<fx::Chorus>(layout);
}

template <class Core>
using Analog = fx::AAAnalogFXWrapper<Core>;

struct Row {
    InsertType type;
    std::unique_ptr<IEffect> (*create)();
};

// A row's position must equal its type's value: ensemble stands at index 3, so
// InsertType::ensemble has to be 3. A new type needs its row at the matching place.
constexpr Row rows[] = {
    {InsertType::chorus, makeChorus<fx::ChorusLayout::chorus>},
    {InsertType::flanger, makeChorus<fx::ChorusLayout::flanger>},
    {InsertType::phaser, make<fx::Phaser>},
    {InsertType::ensemble, makeChorus<fx::ChorusLayout::ensemble>},
    {InsertType::degrader, make<fx::Degrader>},
    {InsertType::distortion, make<fx::Distortion>},
    {InsertType::analogPhaser, make<fx::AAPhaser>},
    {InsertType::stereoWidener, make<fx::StereoEnhancer>},
    {InsertType::ringMod, make<fx::FreqShifter>},
    {InsertType::gate, make<fx::Gate>},
    {InsertType::compressor, make<fx::Compressor>},
    {InsertType::talkbox, make<fx::Talkbox>},
    {InsertType::limiter, make<fx::Limiter>},
    {InsertType::overdrive, make<fx::QuenDistWrapper>},
    {InsertType::noise, make<fx::Noise>},
    {InsertType::razor, make<fx::Razor>},
    {InsertType::magnetic, make<fx::Magnetic>},
    {InsertType::wideMono, make<fx::WideMono>},
    {InsertType::fuzzer, make<fx::Fuzzer>},
    {InsertType::tube, make<fx::Tube>},
    {InsertType::wahWah, make<Analog<VFX_Wahwah>>},
    {InsertType::rotary, make<Analog<VFX_Rotary>>},
    {InsertType::analogChorus, make<Analog<VFX_RolandChorus>>},
    {InsertType::analogEnsemble1, make<Analog<VFX_Ensemble330>>},
    {InsertType::analogEnsemble2, make<Analog<VFX_EnsembleArp>>},
    {InsertType::analogFlanger, make<Analog<VFX_Flanger>>},
    {InsertType::analogPhaser2, make<Analog<VFX_Phaser>>},
    {InsertType::analogCompressor, make<Analog<VFX_AnalogPeakCompressor>>},
    {InsertType::tool, make<fx::Tool>},
    {InsertType::puncher, make<fx::Puncher>},
    {InsertType::analyzer, make<fx::Analyzer>},
};

constexpr bool everyTypeHasItsMaker() {
    for (size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].type != InsertType(i) || rows[i].create == nullptr)
            return false;
    // The loop alone would pass a table cut short at its end. With the last row gone, the other 30
    // would still match their indices, and this comparison with the 31 types fails the build.
    return std::size(rows) == numInsertTypes;
}
static_assert(everyTypeHasItsMaker(), "rows holds one maker per InsertType, in its order");

} // namespace

std::unique_ptr<IEffect> createInsertEffect(InsertType type) {
    for (const auto& row : rows)
        if (row.type == type)
            return row.create();
    // Reached for a value outside the enum's range, since the assertion above gives each type a
    // row. Callers must be ready for null.
    return nullptr;
}

} // namespace Kivo
