/*
 * Builds the generators for a slot's type and passes settings on to them. A variant of vectors
 * owns them under their own class, while `instances` lists the same objects in the same order as
 * base pointers. Calls common to all go through the base pointers; the others go through
 * `forEachOf`, which skips classes they do not concern.
 */
#include "dsp/generators/OscillatorGenerators.h"

namespace Kivo {

template <typename T>
void OscillatorGenerators::create(int count) {
    // Must run at most once per object: `emplace` destroys the owners held before, but `instances`
    // would still point to their generators.
    auto& owners = owned.emplace<std::vector<std::unique_ptr<T>>>();
    // The plain pointers stay valid while `owners` grows, because only the `unique_ptr`s move, not
    // the generators.
    for (int i = 0; i < count; ++i)
        instances.push_back(owners.emplace_back(std::make_unique<T>()).get());
}

template <typename T, typename Function>
void OscillatorGenerators::forEachOf(Function function) const {
    // The visit is compiled for every class in the variant, so the test must be `if constexpr`: a
    // class outside `T` need not have the method that `function` calls.
    forEach([&]<typename Own>(Own& generator, int) {
        if constexpr (std::derived_from<Own, T>)
            function(generator);
    });
}

OscillatorGenerators::OscillatorGenerators(const OSC_PRESET& preset, std::string_view waveform) {
    constexpr int single = 1, pair = 2;
    switch (preset.type) {
    case OscillatorType::virtualAnalog:
        create<Generator_VirtualAnalog>(pair);
        forEachOf<Generator_VirtualAnalog>([&](auto& analog) { analog.setWaveform(waveform); });
        break;
    case OscillatorType::timeStretch:
        create<TimestretchingGenerator>(single);
        // Cannot be null here, as the line above has just made instance 0.
        get<TimestretchingGenerator>()->setMode(preset.stretchMode, preset.stretchOrder);
        break;
    case OscillatorType::wavetable:
        create<WavetableGenerator>(pair);
        break;
    case OscillatorType::retro:
        create<RetroGenerator>(pair);
        break;
    case OscillatorType::cloud:
        create<CloudGenerator>(single);
        break;
    case OscillatorType::fm:
        create<FMGenerator>(single);
        break;
    case OscillatorType::grain:
        create<GrainGenerator>(single);
        break;
    default:
        create<CGenerator_SamplePlayer>(pair);
    }
}

void OscillatorGenerators::applySettings(const OSC_PRESET& preset, const FMPreset& fm,
                                         double tuningHz) {
    for (Generator* generator : instances) {
        generator->applySettings(preset);
        generator->setFrequency(tuningHz);
    }
    forEachOf<FMGenerator>([&](auto& generator) { generator.setPreset(fm); });
}

void OscillatorGenerators::setWavetable(const WavetablePreset::Ptr& table) {
    forEachOf<WavetableGenerator>([&](auto& generator) { generator.setPreset(table); });
}

void OscillatorGenerators::updateSampleSet(const Multisample* multisample,
                                           SampleGeneratorBase::Leaving leaving) {
    forEachOf<SampleGeneratorBase>(
        [&](auto& generator) { generator.updateSampleSet(multisample, leaving); });
}

int OscillatorGenerators::framesLeftToLeave() const {
    int frames = 0;
    // A sum over the instances, not the longest: 30 and 50 frames left give 80.
    forEachOf<SampleGeneratorBase>(
        [&](const auto& generator) { frames += generator.framesLeftToLeave(); });
    return frames;
}

void OscillatorGenerators::stopLeaving() {
    forEachOf<SampleGeneratorBase>([](auto& generator) { generator.stopLeaving(); });
}

void OscillatorGenerators::setLoopCrossfade(LoopCrossfade preview) {
    forEachOf<SampleGeneratorBase>([&](auto& generator) { generator.setLoopCrossfade(preview); });
}

} // namespace Kivo
