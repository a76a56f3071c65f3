/*
 * Lets a test play a sound engine from its preset image and measure what comes out. Edits go into
 * the image first; load, or loadSample for one slot, then builds generators and commits them.
 * Notes and controllers go in as MIDI events, and playStereo pulls blocks through the framework,
 * which calls back into the sound engine. The listening helpers and transcribe turn the audio into
 * pitches, levels and times.
 */
#include "engine/EngineFixture.h"

#include "dsp/core/Random.h"
#include "framework/parameters/HostParameters.h"
#include "presets/ResetPreset.h"

namespace Kivo::test {

void PlayedEngine::endProcess(StereoBlock block) {
    // Silence alone is not enough: an echo may still be on its way, so the sound engine has to
    // agree. A block rested through leaves the flag as it was.
    if (!isResting())
        restsNext = block.isSilent() && sound.restsWholly();
}

PlayedEngine::PlayedEngine() : Mora(lumarPluginInfo) {
    // Seeding comes first, so that each new engine draws the same random numbers in the steps
    // below.
    setRandomSeed(1);
    resetPreset(preset, false);
    preset.modSlots = {};
    addLayer(0);
    load();

    setSampleRate(defaultRate);
    setBlockSize(blockSize);
    setTempo(120);
    start();
    play(0.1); // lets the master gain settle
}

LAY_PRESET& PlayedEngine::addLayer(int number) {
    const auto index = size_t(number);
    preset.oscillatorNames[index].path.assign("OSC/BASIC_SINE");
    // Key 69 would otherwise sound at 220 Hz; twelve semitones bring it to 440 Hz.
    preset.oscillators[index].transpose = 12; // virtual analog sounds an octave low

    auto& added = preset.layers[index];
    added.properties.enabled = 1;
    added.sources.plays[index] = 1;
    added.amp.release = 0;
    return added;
}

void PlayedEngine::load() {
    sound.initVoices();
    sound.slots.createGenerators();
    sound.update();
    sound.reset(true);
}

void PlayedEngine::loadSample(int slot, OscillatorType type, Multisample::Ptr sample) {
    auto& record = preset.oscillators[size_t(slot)];
    // The type must be in the record before createGenerator builds the slot from it, and the
    // sample can only go in after that.
    record.type = type;
    record.transpose = 0;
    preset.oscillatorNames[size_t(slot)].path.assign("Tests/Sample");

    sound.initVoices();
    sound.slots.createGenerator(slot);
    sound.slots[slot].setSample({.multisample = std::move(sample)});
    sound.update();
}

void PlayedEngine::route(int row, GlobalSource source, int destination, int8_t amount) {
    preset.modSlots[size_t(row)] = {
        .source = int8_t(source), .amount = amount, .destinationIndex = uint16_t(destination)};
}

void PlayedEngine::send(MidiStatus status, int data1, int data2) {
    const HostMidiEvent message{0, uint8_t(status), uint8_t(data1), uint8_t(data2)};
    processEvents({&message, 1});
}

void PlayedEngine::press(int note, int velocity) {
    send(MidiStatus::noteOn, note, velocity);
}

void PlayedEngine::press(std::initializer_list<int> notes) {
    for (const int note : notes)
        press(note);
}

void PlayedEngine::release(int note) {
    send(MidiStatus::noteOff, note, 64);
}

void PlayedEngine::release(std::initializer_list<int> notes) {
    for (const int note : notes)
        release(note);
}

void PlayedEngine::controller(int number, int value) {
    send(MidiStatus::controlChange, number, value);
}

void PlayedEngine::bend(int position) {
    // The 14 bits go out as two 7-bit halves, the low one first: the centre, 8192, becomes 0 and
    // 64.
    send(MidiStatus::pitchBend, position & 0x7f, position >> 7);
}

void PlayedEngine::pitchBend(int channel, float value) {
    Mora::pitchBend(channel, value);
    sound.pitchBend(channel, value);
}

void PlayedEngine::controlChange(int channel, int number, float value) {
    // The sound engine is told only which controller moved, so the base class takes the value
    // first.
    Mora::controlChange(channel, number, value);
    sound.controlChange(channel, number);
}

StereoSignal PlayedEngine::playStereo(double seconds) {
    StereoSignal signal{silence(seconds), silence(seconds)};
    const int total = int(signal.left.size());
    // The last block may be short: 1000 samples are six blocks of 147 and one of 118.
    for (int done = 0; done < total; done += blockSize) {
        float* outputs[] = {signal.left.data() + done, signal.right.data() + done};
        processBlock(nullptr, outputs, std::min(blockSize, total - done));
    }
    return signal;
}

double PlayedEngine::listenToPitch() {
    play(0.05);
    const auto signal = play(0.1);
    return peak(signal) > 0.01 ? midiPitch(signal) : 0.0;
}

// A tone that runs from -0.4 to 0.6 counts as 0.5, where its plain peak would be 0.6.
double PlayedEngine::listenToLevel() {
    play(0.05);
    const auto signal = play(0.05);
    const auto [lowest, highest] = std::ranges::minmax(signal);
    return (highest - lowest) / 2.0; // the subsonic cut leaves a slow offset behind a note's start
}

std::vector<int> PlayedEngine::heldNotes() const {
    std::vector<int> notes;
    for (const auto* voice : voices().active())
        if (voice->gate)
            notes.push_back(voice->note);
    std::ranges::sort(notes);
    return notes;
}

double midiPitch(Samples signal) {
    const double hertz = pitch(signal);
    return hertz > 0.0 ? 69.0 + centsBetween(hertz, 440.0) / 100.0 : 0.0;
}

std::vector<HeardNote> transcribe(Samples signal) {
    constexpr double threshold = 0.02, samplesPerMs = defaultRate / 1000.0;
    constexpr size_t shortestGap = 200;

    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < signal.size(); ++i) {
        if (std::abs(signal[i]) < threshold)
            continue;
        // A sine dips below the threshold at each zero crossing, so a pause of up to 200 samples,
        // about 4.5 ms, stays within the note.
        if (spans.empty() || i > spans.back().second + shortestGap)
            spans.emplace_back(i, i);
        spans.back().second = i;
    }

    std::vector<HeardNote> line;
    for (const auto& [first, last] : spans) {
        const auto note = signal.subspan(first, last - first + 1);
        line.push_back({int(std::lround(midiPitch(slice(note, 0.0, 0.1)))),
                        double(first) / samplesPerMs, double(last) / samplesPerMs,
                        peak(slice(note, 0.0, 0.02))});
    }
    return line;
}

std::vector<int> notesOf(const std::vector<HeardNote>& line) {
    std::vector<int> notes;
    for (const auto& heard : line)
        notes.push_back(heard.note);
    return notes;
}

Zone sineZone(double note, ZoneInfo info, double seconds) {
    const double hertz = noteHertz(note);
    // Whole cycles let a loop join without a step: at 261.63 Hz, 0.2 s holds 52.3 cycles and is
    // cut to 52.
    const auto wave = sine(hertz, std::round(seconds * hertz) / hertz, 0.5);
    info.length = int(wave.size());
    Zone zone(info);
    std::ranges::transform(wave, zone.channel(0).begin(),
                           [](float x) { return int16_t(x * 32767.0f); });
    return zone;
}

} // namespace Kivo::test
