/*
 * Turns a run of notes into a one-track MIDI file and saves it. The notes are laid out on a clock
 * of quarter notes that is converted to ticks as events are added, so lengths and gaps stay whole
 * numbers. Export names the track after the target and puts the bytes together in memory before it
 * touches the disk.
 */
#include "samples/midirun/MidiRun.h"

#include "base/files/Files.h"

namespace OSHelpers::Samples {

namespace {
constexpr int channel = 1;
constexpr int trackNameType = 3;
} // namespace

juce::MidiFile makeMidiRun(const MIDIEXPORT_PRESET& run, const juce::String& trackName) {
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::textMetaEvent(trackNameType, trackName), 0.0);

    // A byte can hold up to 255, but MIDI notes end at 127. If the low note is above the high one,
    // the track gets no notes.
    const int low = std::min<int>(run.lowNote, 127), high = std::min<int>(run.highNote, 127);
    // A step of 0 would never end; the panel offers 1..12.
    const int step = std::max<int>(run.step, 1);
    int quarter = 0;
    for (int note = low; note <= high; note += step) {
        track.addEvent(juce::MidiMessage::noteOn(channel, note, juce::uint8(run.velocity)),
                       double(quarter * midiRunTicksPerQuarter));
        track.addEvent(juce::MidiMessage::noteOff(channel, note, juce::uint8(0)),
                       double((quarter + run.length) * midiRunTicksPerQuarter));
        // A length of 4 and a gap of 4 start the next note 8 quarters, or 768 ticks, later. The
        // track's end therefore falls after the last gap, not at the last note-off.
        quarter += run.length + run.gap;
    }
    track.addEvent(juce::MidiMessage::endOfTrack(), double(quarter * midiRunTicksPerQuarter));

    juce::MidiFile file;
    file.setTicksPerQuarterNote(midiRunTicksPerQuarter);
    file.addTrack(track);
    return file;
}

Kivo::Result<> exportMidi(const MIDIEXPORT_PRESET& run, const juce::File& target) {
    const auto midi = makeMidiRun(run, target.getFileNameWithoutExtension());
    juce::MemoryOutputStream bytes;
    if (!midi.writeTo(bytes, 1))
        return Kivo::Error{"The MIDI file could not be made"};
    if (!target.getParentDirectory().createDirectory())
        return Kivo::Error{"Cannot make the folder " +
                           target.getParentDirectory().getFullPathName()};
    return Kivo::writeFileSafely(
        target, Kivo::ByteSpan(static_cast<const uint8_t*>(bytes.getData()), bytes.getDataSize()));
}

} // namespace OSHelpers::Samples
