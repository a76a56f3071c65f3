/*
 * Plays wavetable voices, each a set of detuned copies of one oscillator. Starting a voice resets
 * it and places its copies; each block then gathers what the copies share, renders them one by one
 * through the same mono work block, and adds each to the output after the drive. Shaping and DC
 * removal follow once the copies are summed. Without frames the output is left untouched.
 */
#include "dsp/generators/wavetable/WavetableGenerator.h"

namespace Kivo {
namespace {

constexpr float fullSyncSemitones = 63.5f;
constexpr float neutralBend = 0.5f;

/// A steady voice follows its position by no more than this many frames at a time.
constexpr float largestSteadyMove = 0.1f;

} // namespace

WavetableGenerator::WavetableGenerator() : voices(maxVoices) {
    // Builds the shared lookup here, so that the first warped block does not have to.
    WavetableOscillator::prepare();
}

void WavetableGenerator::loadFrames(std::span<const float> data, int frameSize, int frameCount) {
    setPreset(std::make_shared<const WavetablePreset>(data, frameSize, frameCount));
}

void WavetableGenerator::startVoice(int index, const VoiceStart& start) {
    // This clears the controls as well, so they have to be set again before the voice is rendered.
    Voice& voice = voices[size_t(index)] = {};
    voice.shaper.noteOn(sampleRate);
    voice.dcBlocker.setCorner(CFilter_OscPost::dcCornerHz, sampleRate);

    const auto phases = unison.startPhases(start);
    for (size_t i = 0; i < phases.size(); ++i)
        voice.copies[i].oscillator.start(wrapCycles(phases[i]));
}

void WavetableGenerator::process(StereoBlock output, int index) {
    if (!preset || preset->getNumFrames() == 0)
        return;

    Voice& voice = voices[size_t(index)];
    addCopies(output, voice);
    voice.shaper.post.process(output, voice.controls.asymmetry, voice.controls.fold);
    if (blocksDc)
        removeDc(output, voice.dcBlocker);
}

void WavetableGenerator::addCopies(StereoBlock output, Voice& voice) const {
    const Controls& controls = voice.controls;
    const float syncSemitones = fullSyncSemitones * clamp01(controls.sync);
    const WavetableOscillator::Shared shared{
        .table = *preset,
        .warp = {neutralBend + controls.bend, controls.formant, controls.remix, controls.mirror},
        .position = clamp01(controls.position) * float(std::max(1, preset->getNumFrames() - 1)),
        .syncSemitones = syncSemitones,
        .syncRatio = float(voice.syncRatio(syncSemitones)),
        .sampleRate = sampleRate};
    const bool warped = shared.syncRatio != 1.0f || shared.warp.isActive();
    // A pitch ratio of 2 becomes 12 semitones, added after the detune so that it moves the copies
    // equally. With a detune of 1, pitch 60 at offset 1 becomes 63.
    const float tuningSemitones = 12.0f * std::log2(float(pitchRatio));

    WorkBlock work;
    const StereoBlock block = work.mono(output.size());
    for (int i = 0; i < unison.copies; ++i) {
        Copy& copy = voice.copies[size_t(i)];

        // The detune scales the note number, so it widens towards the top of the keyboard.
        const float note =
            limit(controls.pitch * unison.detuneFactor(i, controls) + tuningSemitones, 0.0f,
                  highestWavetableNote);
        const double hz = concertPitchHz * copy.pitchRatio(note - concertPitchNote);
        // This has to come before the position check below: on a new note it puts the copy at the
        // wanted position, so the first block does not count as a move.
        copy.oscillator.setNote(shared, note, float(hz / sampleRate));

        if (!warped &&
            std::abs(shared.position - copy.oscillator.getPosition()) > largestSteadyMove)
            voice.moved = true;
        copy.oscillator.render(block.left, shared, !warped && !voice.moved);

        voice.shaper.drive.process(block, controls.drive);
        copy.mix.add(output, block, controls.level * controls.gain, unison.pan(i, controls),
                     rateScale);
    }
}

} // namespace Kivo
