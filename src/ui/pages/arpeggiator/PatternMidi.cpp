/*
 * Turns an arpeggiator's step pattern or note sequence into a one-track MIDI file and writes it to
 * disk. exportMidiFile picks one of two converters by the preset's mode. Both turn positions into
 * ticks at the stored speed and pass each note to a Track, which clamps it, cuts it at the
 * pattern's end and finally builds the file. The two path helpers only choose where a file goes,
 * and no state is kept between calls.
 */
#include "ui/pages/arpeggiator/PatternMidi.h"

#include "base/files/Files.h"
#include "model/tables/TempoSync.h"

#include <sys/stat.h>

#include <algorithm>

namespace PatternMidi {
namespace {

constexpr int unitsPerStep = Kivo::arpUnitsPerStep;
constexpr int trackNameEvent = 3;
constexpr int midiChannel = 1;
constexpr int highestNote = 127;
constexpr int octave = 12;
constexpr int maxOctaveIndex = 3;
constexpr int maxSteps = ARP_PATTERN_PRESET::maxSteps;
constexpr mode_t ownerOnly = S_IRWXU;

/// Quarter notes a step lasts at the stored speed.
float stepBeats(const ARP_PRESET& arp) {
    return static_cast<float>(Kivo::arpStepBeats(arp.speed));
}

// Kept within 0..maxSteps because patternToMidi indexes the steps with it; at 0 that method adds
// no notes.
int patternLength(const ARP_PRESET& arp) {
    return std::clamp(static_cast<int>(arp.length), 0, maxSteps);
}

/// Collects the notes and closes the track at the pattern's end: a note that starts there or
/// later is left out, one that lasts past it ends there.
class Track {
public:
    Track(const juce::String& name, int end) : endTick(end) {
        events.addEvent(juce::MidiMessage::textMetaEvent(trackNameEvent, name), 0.0);
    }

    void add(int note, int velocity, int start, int length) {
        if (start >= endTick)
            return;
        // Octave shifts can leave the MIDI range: octave 4 with shift 3 gives 7 * 12 + 48 = 132,
        // stored as 127.
        const int limited = std::clamp(note, 0, highestNote);
        const auto level = static_cast<juce::uint8>(std::clamp(velocity, 0, highestNote));
        events.addEvent(juce::MidiMessage::noteOn(midiChannel, limited, level), start);
        // A negative length counts as 0, so the off never precedes the on. With the end at 384, a
        // note at 360 of length 48 stops at 384, not 408.
        events.addEvent(juce::MidiMessage::noteOff(midiChannel, limited),
                        std::min(endTick, start + std::max(0, length)));
    }

    juce::MidiFile finish() {
        events.updateMatchedPairs();
        // The end event sits at the pattern's end and not at the last note, so trailing silence is
        // kept. Call finish once, as each call adds another end event.
        events.addEvent(juce::MidiMessage::endOfTrack(), endTick);
        juce::MidiFile file;
        file.setTicksPerQuarterNote(ticksPerQuarter);
        file.addTrack(events);
        return file;
    }

private:
    juce::MidiMessageSequence events;
    const int endTick;
};

} // namespace

juce::MidiFile patternToMidi(const ARP_PRESET& arp, const ARP_PATTERN_PRESET& pattern,
                             const juce::String& trackName) {
    const float beats = stepBeats(arp);
    const int length = patternLength(arp);
    // 16 steps of a quarter beat each end at 16 * 96 * 0.25 = 384 ticks.
    Track track(trackName, static_cast<int>(static_cast<float>(length * ticksPerQuarter) * beats));
    const int octaves = std::clamp(static_cast<int>(arp.extraOctaves), 0, maxOctaveIndex) + 1;
    int shift = 0;
    for (int index = 0; index < length; ++index) {
        const auto& step = pattern.steps[size_t(index)];
        // A rest still takes its time, since starts come from the index, but it does not move the
        // octave cycle on.
        if (step.length == 0)
            continue;
        const int note = step.semitone + (step.octave + shift) * octave + rootNote;
        const int start = static_cast<int>(static_cast<float>(index * ticksPerQuarter) * beats);
        const int duration =
            static_cast<int>(static_cast<float>(step.length) *
                             (static_cast<float>(ticksPerQuarter) / unitsPerStep) * beats);
        track.add(note, step.velocity, start, duration);
        shift = (shift + 1) % octaves;
    }
    return track.finish();
}

juce::MidiFile sequenceToMidi(const ARP_PRESET& arp, const SEQUENCE_PRESET& sequence,
                              const juce::String& trackName) {
    const float beats = stepBeats(arp);
    const float tickPerUnit = static_cast<float>(ticksPerQuarter) / unitsPerStep * beats;
    Track track(trackName,
                static_cast<int>(static_cast<float>(patternLength(arp) * ticksPerQuarter) * beats));
    const int count = std::clamp(static_cast<int>(sequence.count), 0, SEQUENCE_PRESET::maxNotes);
    long position = 0;
    for (int index = 0; index < count; ++index) {
        const auto& note = sequence.notes[size_t(index)];
        // Each delta counts from the previous note's start. The sum stays in units until
        // converted, so rounding does not build up.
        position += note.delta;
        track.add(note.pitch + rootNote, note.velocity,
                  static_cast<int>(static_cast<float>(position) * tickPerUnit),
                  static_cast<int>(static_cast<float>(note.length) * tickPerUnit));
    }
    return track.finish();
}

Kivo::Result<> exportMidiFile(const ARP_PRESET& arp, const ARP_PATTERN_PRESET& pattern,
                              const SEQUENCE_PRESET& sequence, const juce::File& file) {
    const auto name = file.getFileNameWithoutExtension();
    const auto midi = arp.mode == Kivo::ArpMode::sequence ? sequenceToMidi(arp, sequence, name)
                                                          : patternToMidi(arp, pattern, name);
    juce::MemoryOutputStream bytes;
    // Serialising to memory first means a failure here returns before the target is touched.
    if (!midi.writeTo(bytes, 1))
        return Kivo::Error{"midi_export_error"};
    return Kivo::writeFileSafely(
        file, Kivo::ByteSpan(static_cast<const uint8_t*>(bytes.getData()), bytes.getDataSize()));
}

juce::File withMidiExtension(const juce::File& file) {
    // The name is added to, not replaced: "loop.v2" becomes "loop.v2.mid".
    return file.hasFileExtension(".mid;.midi") ? file
                                               : file.getSiblingFile(file.getFileName() + ".mid");
}

juce::File dragFileFor(const juce::String& presetName, const juce::String& layerName) {
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("lumar-pattern-", "", false);
    // The folder must exist before its mode can be set. If either fails the result is an empty
    // File, which the caller has to check for.
    if (!folder.createDirectory() || ::chmod(folder.getFullPathName().toRawUTF8(), ownerOnly) != 0)
        return {};
    return folder.getChildFile(
        juce::File::createLegalFileName(presetName + " " + layerName + ".mid"));
}

} // namespace PatternMidi
