#include "engine/effects/Catalogue.h"

#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/inserts/colour/FreqShifter.h"
#include "dsp/effects/inserts/colour/Magnetic.h"
#include "dsp/effects/inserts/colour/Noise.h"
#include "dsp/effects/inserts/colour/Talkbox.h"
#include "dsp/effects/inserts/distortion/Degrader.h"
#include "dsp/effects/inserts/distortion/Distortion.h"
#include "dsp/effects/inserts/distortion/Fuzzer.h"
#include "dsp/effects/inserts/distortion/Razor.h"
#include "dsp/effects/inserts/distortion/Tube.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/inserts/dynamics/Puncher.h"
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"
#include "dsp/effects/inserts/stereo/Tool.h"
#include "dsp/effects/inserts/stereo/WideMono.h"

namespace Kivo {
namespace {

template <class Effect>
std::unique_ptr<IEffect> make() {
    return std::make_unique<Effect>();
}

struct Row {
    InsertType type;
    std::unique_ptr<IEffect> (*create)();
};

constexpr Row rows[] = {
    {InsertType::degrader, make<fx::Degrader>},
    {InsertType::distortion, make<fx::Distortion>},
    {InsertType::stereoWidener, make<fx::StereoEnhancer>},
    {InsertType::ringMod, make<fx::FreqShifter>},
    {InsertType::gate, make<fx::Gate>},
    {InsertType::compressor, make<fx::Compressor>},
    {InsertType::talkbox, make<fx::Talkbox>},
    {InsertType::limiter, make<fx::Limiter>},
    {InsertType::noise, make<fx::Noise>},
    {InsertType::razor, make<fx::Razor>},
    {InsertType::magnetic, make<fx::Magnetic>},
    {InsertType::wideMono, make<fx::WideMono>},
    {InsertType::fuzzer, make<fx::Fuzzer>},
    {InsertType::tube, make<fx::Tube>},
    {InsertType::tool, make<fx::Tool>},
    {InsertType::puncher, make<fx::Puncher>},
    {InsertType::analyzer, make<fx::Analyzer>},
};

} // namespace

std::unique_ptr<IEffect> createInsertEffect(InsertType type) {
    for (const auto& row : rows)
        if (row.type == type)
            return row.create();
    return nullptr;
}

} // namespace Kivo
