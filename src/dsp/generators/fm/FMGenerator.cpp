/*
 * Plays a voice by running its four operators at one or four times the sample rate, then
 * decimating, shaping and mixing the sum. `setPreset` prepares the harmonics that all voices
 * share, and `startVoice` gives a voice fresh state. Operators exchange signals only through the
 * frequency deviations that `renderOperators` collects for each of them.
 */
#include "dsp/generators/fm/FMGenerator.h"

namespace Kivo {
namespace {

void addTo(std::span<float> sum, std::span<const float> signal) {
    std::ranges::transform(sum, signal, sum.begin(), std::plus{});
}

} // namespace

// `voices` is filled with copies of `freshVoice`, so that member has to stay declared before it.
// The default preset fills `harmonics` before the first note.
FMGenerator::FMGenerator() : voices(maxVoices, freshVoice) {
    setPreset({});
}

void FMGenerator::setPreset(const FMPreset& preset) {
    settings = preset;
    for (size_t op = 0; op < harmonics.size(); ++op) {
        FMOperatorPreset& own = settings.operators[op];
        // The cast makes a negative value large, so one comparison catches both ends. The
        // replacement comes before the harmonics are worked out from it.
        if (uint8_t(own.waveform) >= numFMWaveforms)
            own.waveform = FMWaveform::sine;
        harmonics[op] = FMHarmonics::of(own);
    }
}

void FMGenerator::startVoice(int index, const VoiceStart&) {
    // This wipes the controls as well, so a note's controls have to be set after it starts.
    Voice& voice = voices[size_t(index)] = freshVoice;
    voice.shaper.noteOn(sampleRate);
    for (size_t op = 0; op < voice.operators.size(); ++op)
        voice.operators[op].noteOn(settings.operators[op]);
}

void FMGenerator::noteOff(int index) {
    for (FMOperator& op : voices[size_t(index)].operators)
        op.noteOff();
}

void FMGenerator::process(StereoBlock output, int index) {
    // The operators read the last sample of their block, which an empty one does not have.
    if (output.size() == 0)
        return;

    Voice& voice = voices[size_t(index)];
    // The buffer holds four times `maxSubBlock` samples, so the output may not be longer than
    // `maxSubBlock`.
    const int factor = settings.oversampling ? FMOperator::oversampling : 1;
    float buffer[FMOperator::maxBlock];
    std::span signal(buffer, size_t(factor * output.size()));

    renderOperators(signal, voice, double(factor) * sampleRate);
    // Each stage halves the length: 128 samples become 64 and then 32, the size of the output.
    if (settings.oversampling)
        signal = voice.toTheRate.process(voice.toTwiceTheRate.process(signal));

    const Controls& controls = voice.controls;
    voice.shaper.process({signal, {}}, controls);
    voice.mix.add(output, {signal, {}}, clamp01(controls.level) * controls.gain, controls.pan,
                  rateScale);
}

void FMGenerator::renderOperators(std::span<float> output, Voice& voice, double rate) const {
    std::ranges::fill(output, 0.0f);
    // A negative algorithm becomes a huge index here and is silent too, as the output is already
    // zeroed.
    if (size_t(settings.algorithm) >= fmAlgorithms.size())
        return;

    const FMAlgorithm& algorithm = fmAlgorithms[size_t(settings.algorithm)];
    const double noteHz = frequency * voice.pitchRatio(voice.controls.pitch - concertPitchNote);

    PerOperator<float[FMOperator::maxBlock]> storage;
    PerOperator<std::span<float>> deviations;
    for (size_t op = 0; op < deviations.size(); ++op) {
        // An empty span tells the operator that nothing modulates it, which switches it to
        // self-feedback.
        deviations[op] = {storage[op], algorithm.isModulated(op) ? output.size() : 0};
        std::ranges::fill(deviations[op], 0.0f);
    }

    float buffer[FMOperator::maxBlock];
    const std::span signal(buffer, output.size());
    // Working downwards completes an operator's deviation before it renders. With targets {out, a,
    // a, b | c}, D first adds to B and C, both of these then add to A, and only A reaches the
    // output.
    for (size_t op = deviations.size(); op-- > 0;) {
        const FMOperator::Setup setup{settings.operators[op], harmonics[op],
                                      voice.controls.operators[op], noteHz, 1.0 / rate};
        if (!voice.operators[op].render(signal, deviations[op], setup, algorithm.isCarrier(op)))
            continue;

        if (algorithm.isCarrier(op))
            addTo(output, signal);
        for (size_t target = 0; target < op; ++target)
            if (algorithm.modulates(op, target))
                addTo(deviations[target], signal);
    }
}

} // namespace Kivo
