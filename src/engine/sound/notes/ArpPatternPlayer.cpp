/*
 * Runs a stored sequence on a countdown in units: render() lowers timeLeft, starts a note when it
 * reaches zero and adds the wait for the next one. Started notes stay in the sounding list until
 * their length has run out, and leave as note-offs. A new sequence from setPattern() hands the
 * notes of the old one over as note-offs before it takes its place in time. render() reads the
 * live settings through the pointer that setPattern() keeps, so that record has to outlive its use
 * here.
 */
#include "engine/sound/notes/ArpPatternPlayer.h"

#include "dsp/core/Maths.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <utility>

using namespace Kivo;

namespace {

int loopLengthOf(const SEQUENCE_PRESET& sequence) {
    if (sequence.firstLooped < 0 || sequence.firstLooped > sequence.last)
        return 0;

    // The way back to the first looped note takes the wrap in place of that note's delta. With
    // firstLooped 1, last 3, wrap 24 and deltas 0 12 12 12 the round is 24 + 12 + 12 = 48 units.
    int units = sequence.wrap;
    for (int index = sequence.firstLooped + 1; index <= sequence.last; ++index)
        units += sequence.notes[size_t(index)].delta;
    return std::max(units, 0);
}

} // namespace

const ArpPatternPlayer::Events& ArpPatternPlayer::setPattern(const ARP_PRESET& newSettings,
                                                             const SEQUENCE_PRESET& stored,
                                                             float position) {
    settings = &newSettings;
    clearEvents();
    if (adopt(stored)) {
        restart();
        if (settings->length != 0)
            seek(position);
    }
    return events;
}

/// False when it is the sequence that already plays.
bool ArpPatternPlayer::adopt(const SEQUENCE_PRESET& stored) {
    const auto count = static_cast<int16_t>(Kivo::sequences::noteCountOf(stored));
    const auto last = static_cast<int16_t>(Kivo::sequences::lastNoteOf(stored));
    const auto notes = std::span(stored.notes).first(size_t(count));
    const auto header = std::tie(count, stored.wrap, stored.firstLooped, last);
    auto ownHeader = std::tie(sequence.count, sequence.wrap, sequence.firstLooped, sequence.last);
    if (header == ownHeader && std::equal(notes.begin(), notes.end(), sequence.notes.begin()))
        return false;

    ownHeader = header;
    std::ranges::copy(notes, sequence.notes.begin());
    loopLength = loopLengthOf(sequence);
    return true;
}

void ArpPatternPlayer::seek(float position) {
    double units = std::max(0.0f, std::fmod(position, float(settings->length))) * arpUnitsPerStep;
    // With deltas 0 24 24, a place of 30 units passes notes 0 and 1 and stops before note 2 with
    // 18 units to go. A note exactly at the place still plays.
    for (step = 0; step <= sequence.last; ++step) {
        const int delta = sequence.notes[size_t(step)].delta;
        if (units <= delta) {
            timeLeft = delta - units;
            return;
        }
        units -= delta;
    }
    timeLeft = sequence.wrap - units;
}

void ArpPatternPlayer::clearEvents() {
    events.noteOns.clear();
    events.noteOffs.clear();
}

const ArpPatternPlayer::Events& ArpPatternPlayer::restart() {
    step = 0;
    timeLeft = sequence.notes.front().delta;
    shufflePhase = 0.0;
    idling = false;
    events.noteOns.clear();
    events.noteOffs = std::exchange(sounding, {});
    return events;
}

const ArpPatternPlayer::Events& ArpPatternPlayer::render(const Tick& tick) {
    clearEvents();
    if (sequence.count == 0)
        return events;

    const double steps = tick.beats / arpStepBeats(settings->speed);
    const double units = steps * arpUnitsPerStep;
    if (!tick.key && !tick.keepsTime && sounding.empty() && tick.sync != nullptr) {
        const uint64_t now = idleShuffle.nextTick(*tick.sync);
        // Starting the clock one tick back makes the advance below count this tick too.
        if (!std::exchange(idling, true))
            idleShuffle.restart(shufflePhase, now - 1);
        shufflePhase = fractionalPart(idleShuffle.advance(now, 0.5 * steps, shufflePhase,
                                                          *tick.sync, fractionalPart<double>));
        return events;
    }
    idling = false;
    shufflePhase = fractionalPart(shufflePhase + 0.5 * steps);
    // Comes before any start, so that a new note does not lose this tick from its length.
    endFinishedNotes(units);
    if (settings->length == 0 || (!tick.key && !tick.keepsTime))
        return events;

    timeLeft -= units;
    // One tick can cover several notes; the overshoot stays in timeLeft as a negative rest, so no
    // time is lost between them.
    while (timeLeft <= 0.0) {
        if (step > sequence.last) {
            if (loopLength == 0)
                break;
            step = sequence.firstLooped;
            timeLeft = std::fmod(timeLeft, loopLength); // an absurd tempo skips whole rounds
        }
        if (!tick.keepsTime)
            startNote(sequence.notes[size_t(step)], tick);
        ++step;
        timeLeft += step > sequence.last ? sequence.wrap : sequence.notes[size_t(step)].delta;
    }
    return events;
}

void ArpPatternPlayer::endFinishedNotes(double units) {
    for (auto* note = sounding.begin(); note != sounding.end();) {
        if ((note->length -= units) > 0.0) {
            ++note;
        } else {
            events.noteOffs.add(*note);
            // The last note moves into this slot, so the loop looks at the same place again
            // without stepping on.
            sounding.remove(*note);
        }
    }
}

void ArpPatternPlayer::startNote(const SequenceNote& stored, const Tick& tick) {
    // Without a place in the sounding list nothing would end the note, so it is not started at
    // all.
    if (sounding.isFull() || events.noteOns.isFull())
        return;

    // The first step of a pair is on time, and the second up to half a step late.
    const double lateness = (0.5 - std::abs(shufflePhase - 0.5)) *
                            clamp01(normalised(settings->shuffle) + tick.shuffleOffset);
    // At phase 0.5 with full shuffle and a step of 125 ms, the delay is 0.5 * 125, cut to 62 ms.
    const double stepMs = 1000.0 * arpStepBeats(settings->speed) * tick.secondsPerBeat;
    constexpr float shortestGate = 0.01f;
    const float gate =
        interpolateLinear(shortestGate, 1.0f, normalised(settings->gate) + tick.gateOffset);
    const Note note{.length = double(stored.length) * gate,
                    .note = std::clamp(*tick.key + stored.pitch, 0, highestNote),
                    .velocity = stored.velocity,
                    .delay = int(lateness * stepMs)};

    // When the same pitch still sounds, its old entry goes to the note-offs and the new one takes
    // the slot, so the old length cannot end the new note.
    auto* same = std::ranges::find(sounding, note.note, &Note::note);
    if (same != sounding.end() && !events.noteOffs.isFull())
        events.noteOffs.add(std::exchange(*same, note));
    else
        sounding.add(note);
    events.noteOns.add(note);
}
