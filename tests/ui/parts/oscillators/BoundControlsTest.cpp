// Every control of the oscillator sections, moved with the mouse in the editor's window as a user
// moves it: the field that it names is read back from the state that the host saves, with the
// tests' own decoder, and what is heard changes as the control means it to.

#include "engine/edits/OscillatorEdits.h"
#include "framework/caches/ExpansionNameCache.h"
#include "framework/caches/SampleNameCache.h"
#include "support/HeldChord.h"
#include "support/SampleLibrary.h"
#include "support/SavedState.h"
#include "ui/parts/oscillators/OscPanelFixture.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

namespace Kivo::test {
namespace {

// Anything quieter counts as this level, so two near-silent figures compare as equal instead of by
// their rounding noise.
constexpr double floorDecibels = -90.0;
/// A change of the sound that no rounding of the engine makes by itself.
constexpr double audibleDecibels = 1.5;

// Takes an energy, hence 10 and not 20 times the logarithm. The inner limit keeps a zero out of
// the logarithm, where it would give minus infinity; its -300 dB are then raised to the floor.
double decibels(double energy) {
    return std::max(10.0 * std::log10(std::max(energy, 1e-30)), floorDecibels);
}

/// What a listener tells apart: the level of each side and of their difference, and the energy in
/// third-octave bands, as energies.
std::vector<double> energies(const StereoSignal& heard) {
    // Half the sum and half the difference of the two sides. The difference is zero for a mono
    // sound, so its level shows width that the levels of left and right alone would miss.
    Signal mid, side;
    for (size_t i = 0; i < heard.left.size(); ++i) {
        mid.push_back(0.5f * (heard.left[i] + heard.right[i]));
        side.push_back(0.5f * (heard.left[i] - heard.right[i]));
    }
    // Squared because rms is an amplitude, and the spectrum's figures that follow are energies;
    // distance treats both alike.
    std::vector<double> print{std::pow(rms(heard.left), 2), std::pow(rms(heard.right), 2),
                              std::pow(rms(side), 2)};
    const Spectrum spectrum(mid);
    // Each band is the cube root of 2, about 1.26, times as wide as the one before, so three make
    // an octave: 80, 101, 127, 160 Hz. That gives 23 bands after the three levels. They are taken
    // from the middle signal, so a change in position shows in the first three figures.
    for (double low = 80.0; low < 16000.0; low *= std::cbrt(2.0))
        print.push_back(spectrum.energy(low, low * std::cbrt(2.0)));
    return print;
}

/// The largest change in decibels, among the figures that are within hearing of the loudest.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
    // Without this limit a band that is almost silent could jump by many decibels and count as the
    // largest change. With the loudest figure at -10 dB, one that is at or below -55 dB in both
    // sounds is passed over.
    constexpr double hearingRange = 45.0; // dB below the loudest figure
    std::vector<double> da, db;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        da.push_back(decibels(a[i]));
        db.push_back(decibels(b[i]));
    }
    // Taken over both sounds, so a sound that has nearly vanished is judged against the one that
    // was there. Neither list may be empty, since an empty range has no maximum.
    const double loudest = std::max(std::ranges::max(da), std::ranges::max(db));
    double largest = 0.0;
    // A figure counts when it is within hearing in either sound, so a band that appears or
    // disappears is not missed.
    for (size_t i = 0; i < da.size(); ++i)
        if (std::max(da[i], db[i]) > loudest - hearingRange)
            largest = std::max(largest, std::abs(da[i] - db[i]));
    return largest;
}

/// A stereo tone whose level rises over its length, so that direction and position are heard,
/// with a timbre of its own for each sample of a set.
AudioFile risingTone(double hertz, int note, double thirdHarmonic) {
    constexpr double seconds = 1.0;
    // The left side is louder than the right, so that the sample has a position of its own from
    // the start.
    Signal left = sine(hertz, seconds, 0.5), right = sine(hertz, seconds, 0.2);
    // The harmonic goes to the left side alone. A share of 0 leaves a plain sine, and 1 makes it
    // as loud as the fundamental.
    const auto third = sine(3 * hertz, seconds, 0.5 * thirdHarmonic);
    for (size_t i = 0; i < left.size(); ++i) {
        // Climbs from a tenth to full level. Played backwards the tone falls instead, and a later
        // starting point is louder.
        const float rise = 0.1f + 0.9f * float(i) / float(left.size());
        left[i] = (left[i] + third[i]) * rise;
        right[i] *= rise;
    }
    // The note must match the frequency for the sample to play in tune: 220 Hz is MIDI note 57 and
    // 880 Hz is note 81.
    return {.channels = {toFrames(left), toFrames(right)}, .unityNote = uint32_t(note)};
}

/// Four frames of 2048 samples, each with more harmonics than the one before.
AudioFile brighteningTable() {
    constexpr int frameSize = 2048, frames = 4;
    Signal cycles;
    for (int frame = 0; frame < frames; ++frame)
        for (int i = 0; i < frameSize; ++i) {
            double value = 0.0;
            // The four frames have 1, 5, 9 and 13 harmonics. Each has the strength of one over its
            // number, so the wave moves from a sine towards a sawtooth and a change of position is
            // heard as brightness.
            for (int harmonic = 1; harmonic <= 1 + 4 * frame; ++harmonic)
                value += std::sin(juce::MathConstants<double>::twoPi * harmonic * i / frameSize) /
                         harmonic;
            // The sum can reach about 1.85, so the factor keeps the peak near 0.74, below full
            // scale.
            cycles.push_back(float(0.4 * value));
        }
    // The samples lie end to end in one channel; the frame size is what tells where one frame ends
    // and the next begins.
    return {.channels = {toFrames(cycles)}, .frameSize = frameSize};
}

struct BoundControls : OscillatorPanel {
    // Writes a set of two samples, two octaves apart and different in timbre, so that a change of
    // sample is heard and not just a change of pitch. The table file stands beside the set's
    // folder. The records are copied last, before a test has changed them.
    BoundControls() {
        writeAudio(library.samples("Pack/wav/Two/a.wav"), risingTone(220.0, 57, 0.0));
        writeAudio(library.samples("Pack/wav/Two/b.wav"), risingTone(880.0, 81, 1.0));
        writeAudio(library.samples("Pack/wav/&Table.wav"), brighteningTable());
        fresh = snapshot();
    }

    // The stored settings of the first oscillator slot, one record for each part of the image that
    // the tests below write.
    struct Records {
        OSC_PRESET osc;
        OSC_NAME_PRESET name;
        CLOUD_PRESET cloud;
        RETRO_PRESET retro;
        GRAIN_PRESET grain;
    };
    // Returns copies, not references, so later edits of the image do not reach what was kept.
    Records snapshot() {
        auto& image = engine().image();
        return {image.oscillators[0], image.oscillatorNames[0], image.cloud[0], image.retro[0],
                image.grain[0]};
    }

    /// The first slot as a fresh oscillator of this type plays it, with `source` loaded.
    void start(OscillatorType type, const char* source, const std::function<void()>& prepare) {
        // Puts the five records back first, so no row of the table inherits what an earlier row
        // moved and rows may be added or reordered freely.
        auto& image = engine().image();
        image.oscillators[0] = fresh.osc;
        image.oscillatorNames[0] = fresh.name;
        image.cloud[0] = fresh.cloud;
        image.retro[0] = fresh.retro;
        image.grain[0] = fresh.grain;
        engine().update();
        // The type is set before the sample is loaded, and `prepare` comes after both, so its
        // settings are the last ones written before the generators are made.
        OSHelpers::OSC::setOscillatorType(engine(), 0, int(type));
        engine().loadOscillatorSample(0, source);
        if (prepare)
            prepare();
        // Timestretch and order choose the stretcher that the slot is made with.
        OSHelpers::OSC::rebuildGenerators(engine(), 0);
        // The image was written directly and not through the controls. They have to show the new
        // values before a drag, which moves on from the value a control has.
        editor->getDirectMemory().refreshAll();
        front().refreshAll();
        pumpMessages(20);
    }

    Chunks saved() {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        return decodeSavedState(state);
    }

    /// The same field in the image that plays.
    int live(const Field& field) {
        // Finds the record by the name of its chunk and reads the bytes at the field's offset, so
        // the saved state and the playing image can be compared by one description of the field.
        auto& image = engine().image();
        const std::pair<const char*, const void*> records[] = {
            {"OSC0", &image.oscillators[0]},
            {"OSC_CLD0", &image.cloud[0]},
            {"OSC_RET0", &image.retro[0]},
            {"OSC_GRN0", &image.grain[0]},
        };
        // Compares the characters, because two equal literals need not share an address.
        for (const auto& [chunk, record] : records)
            if (std::strcmp(chunk, field.chunk) == 0) {
                const auto* bytes = static_cast<const uint8_t*>(record) + field.offset;
                // A field of two bytes is read as signed whatever `isSigned` says; that flag
                // decides for single bytes, where the byte 200 is either 200 or -56.
                if (field.size == 2) {
                    int16_t value;
                    // Copied instead of read through a cast pointer, as the offset may not be
                    // aligned for a 16-bit value.
                    std::memcpy(&value, bytes, 2);
                    return value;
                }
                return field.isSigned ? int(int8_t(bytes[0])) : int(bytes[0]);
            }
        // No field of one or two bytes can hold this value, so it marks a chunk that is not in the
        // list.
        return INT32_MIN;
    }

    /// The whole note, from its start.
    StereoSignal playFrom(int note, uint8_t velocity = 100) {
        return playHeld({.keys = {note}, .velocity = velocity});
    }

    // The mouse, as a user holds it.
    std::function<void()> drag(juce::Component& control, int up) {
        // Screen coordinates grow downwards, so the distance is negated and a positive `up` moves
        // the mouse up. The move is returned and not made: the table below is built before any
        // oscillator is started. The control is held by reference and must outlive the table.
        return [this, &control, up] { window.drag(control, {0, -up}); };
    }
    std::function<void()> click(juce::Component& control) {
        return [this, &control] { window.click(control); };
    }
    std::function<void()> power(Kivo::GUI_ComponentGroup& section) {
        // The header and its button are looked up when the move runs, not when the table is built.
        return [this, &section] { window.click(*section.getHeader().getPowerButton()); };
    }
    std::function<void()> choose(Kivo::GUI_RadioSelector& selector, int item) {
        return [this, &selector, item] {
            // Clicks the middle of the cell, whose place is also worked out at the time of the
            // click, when the section is laid out for the row's oscillator type.
            window.click({selector, selector.getCell(item).getCentre().toInt()});
        };
    }
    /// Drop-downs open a menu of their own: the choice is made as the menu makes it.
    static std::function<void()> pick(juce::ComboBox& menu, int id) {
        // Sent synchronously, so the menu's listeners have run when this returns. JUCE keeps id 0
        // for "nothing selected", which is why rows pass a key or an order plus 1.
        return [&menu, id] { menu.setSelectedId(id, juce::sendNotificationSync); };
    }

    const SampleLibrary library;
    // The slot's records as they were before the first change; start copies them back for each
    // row.
    Records fresh;
};

/// How the change is heard: a figure measured before and after the move, and what it must do.
struct Hearing {
    // Returns any number of figures, but the same number in the same order at each call, since two
    // results are compared one by one.
    std::function<std::vector<double>()> measure;
    // Left empty, the main loop falls back to distance with a limit drawn from the noise of the
    // notes. A rule of its own is for changes with a known direction or amount.
    std::function<bool(const std::vector<double>& before, const std::vector<double>& after)> heard;
};

// Goes through one table row per control. Each row starts a fresh oscillator, measures the sound
// and reads the saved field, moves the control with the mouse, waits for the playing image to
// change, and then compares saved field, live field and sound. Storing and hearing are checked
// apart, so a control that writes the right field without effect fails just like one that writes
// the wrong field.
TEST_F(BoundControls, EachControlStoresItsFieldAndChangesWhatIsHeard) {
    auto& it = item();
    auto& main = it.getMainSection();
    auto& mod = it.getModSection();
    auto& unison = it.getUnisonSection();
    auto& ranges = it.getRangesSection();
    auto& shift = it.getShiftSection();
    auto& phase = it.getPhaseSection();
    auto& oneUp = it.getOneUpSection();
    auto& tempo = it.getPitchSection();
    auto& stretch = it.getTimestretchSection();
    auto& table = it.getWavetableSection();
    auto& polygon = it.getPolygonalSection();
    auto& cloudPanel = it.getCloudSection();
    auto& retroPanel = it.getRetroSection();
    auto& grainPanel = it.getGrainSection();
    // A cast to a reference throws when the section is of another type, so the test ends here and
    // not with a null pointer in some row.
    auto& display = dynamic_cast<GUI_SampleDisplay&>(it.getSampleSection());

    // A random generator plays each note anew: its figures are the mean of many notes.
    const auto heardChange = [this](int notes = 1, int note = middleC) {
        // Leaves the rule empty on purpose, so these rows are judged by distance. The key can be
        // chosen because some controls act only far from a sample's root.
        return Hearing{[this, notes, note] {
                           std::vector<double> sum;
                           for (int i = 0; i < notes; ++i) {
                               const auto print = energies(play(note));
                               // Sizes the sum on the first note and fills it with zeros; on later
                               // notes the size is already right and nothing is lost.
                               sum.resize(print.size());
                               for (size_t k = 0; k < print.size(); ++k)
                                   sum[k] += print[k] / notes;
                           }
                           return sum;
                       },
                       {}};
    };
    constexpr int manyNotes = 8;
    /// Where the stretchers differ most: the first sample of the set is rooted at 57.
    constexpr int farBelowTheRoot = 40;
    // Compares the waves sample by sample and so hears a shift of phase, which leaves levels and
    // bands as they were. It suits sounds that repeat exactly when nothing is moved. The second
    // wave must be at least as long as the first.
    const auto waveChange = Hearing{[this] {
                                        const auto heard = play().left;
                                        return std::vector<double>(heard.begin(), heard.end());
                                    },
                                    [](const auto& before, const auto& after) {
                                        double largest = 0.0, loudest = 0.0;
                                        for (size_t i = 0; i < before.size(); ++i) {
                                            largest =
                                                std::max(largest, std::abs(before[i] - after[i]));
                                            loudest = std::max(loudest, std::abs(before[i]));
                                        }
                                        // A tenth of the peak is far more than rounding, and a
                                        // small shift of a steep wave already exceeds it.
                                        return largest > 0.1 * loudest;
                                    }};
    // Takes a function that turns the stored field into cents and calls it after the move, so the
    // row need not know how far the drag went. A stored transpose of 3 expects 300 cents, and 292
    // to 308 pass.
    const auto pitchBy = [this](auto centsOfField) {
        return Hearing{[this] { return std::vector{pitch(play().left)}; },
                       [this, centsOfField](const auto& before, const auto& after) {
                           return std::abs(centsBetween(after[0], before[0]) -
                                           centsOfField(osc())) < 8.0;
                       }};
    };
    const auto levelDown = Hearing{[this] { return std::vector{rms(play().left)}; },
                                   [](const auto& before, const auto& after) {
                                       // A fall of 6 dB is about half the amplitude. It is a
                                       // ratio, so the tone must sound before the move.
                                       return toDecibels(after[0] / before[0]) < -6.0;
                                   }};
    // Right against left in decibels, so a lower figure is further to the left. The small limit
    // keeps a silent left side from dividing by zero.
    const auto balance = [](const StereoSignal& heard) {
        return toDecibels(rms(heard.right) / std::max(rms(heard.left), 1e-9));
    };
    const auto toTheLeft =
        Hearing{[this, balance] { return std::vector{balance(play())}; },
                [](const auto& before, const auto& after) { return after[0] < before[0] - 20; }};
    // The distance in pitch between two keys an octave apart, 1200 cents with full tracking.
    // Transposing moves both keys alike and leaves it unchanged, so this hears the tracking alone.
    const auto octaveSpan = Hearing{
        [this] { return std::vector{centsBetween(pitch(play(72).left), pitch(play(60).left))}; },
        [](const auto& before, const auto& after) {
            return std::abs(after[0] - before[0]) > 50.0;
        }};
    // The index of the first sample above the threshold, divided by the rate, gives seconds; the
    // onset must move by more than 5 ms.
    const auto laterOnset = Hearing{
        [this] { return std::vector{double(onsetIndex(playFrom(60).left, 1e-3)) / defaultRate}; },
        [](const auto& before, const auto& after) { return after[0] > before[0] + 0.005; }};
    // Grains that differ from one another: how much the level and the balance wander from one
    // short window to the next.
    const auto unsteadiness = Hearing{
        [this] {
            const auto heard = play();
            constexpr size_t window = 220; // 5 ms
            std::vector<double> levels, balances;
            // Steps through whole windows and leaves out a shorter rest at the end, whose level
            // would not compare with the others.
            for (size_t at = 0; at + window <= heard.left.size(); at += window) {
                const double left = rms(Samples(heard.left).subspan(at, window));
                const double right = rms(Samples(heard.right).subspan(at, window));
                // The limit turns a silent window into a very low but finite level; minus infinity
                // would spoil the mean and the spread.
                levels.push_back(toDecibels(std::max(left, 1e-9)));
                balances.push_back(toDecibels(std::max(right, 1e-9) / std::max(left, 1e-9)));
            }
            // The standard deviation over the windows: 0 for a steady sound, and larger the more
            // its level or balance wanders.
            const auto spread = [](const std::vector<double>& values) {
                double mean = 0.0, square = 0.0;
                for (const double value : values)
                    mean += value / double(values.size());
                for (const double value : values)
                    square += (value - mean) * (value - mean) / double(values.size());
                return std::sqrt(square);
            };
            return std::vector{spread(levels), spread(balances)};
        },
        [](const auto& before, const auto& after) {
            // Either figure may move, in either direction, since a variation of the balance can
            // change the spread of the left level as well.
            return std::abs(after[0] - before[0]) > 0.3 || std::abs(after[1] - before[1]) > 0.3;
        }};
    const auto levelChange = Hearing{[this] { return std::vector{rms(play().left)}; },
                                     [](const auto& before, const auto& after) {
                                         // Louder or quieter both count, unlike the rule for a
                                         // level that is turned down.
                                         return std::abs(toDecibels(after[0] / before[0])) > 0.3;
                                     }};
    // Keys and velocities: which sound, and the gain across a fade.
    const auto keyFadeGain = Hearing{
        [this] {
            // Against the same key with the ranges off, which the layer's filter also shapes.
            const double faded = rms(play(59).left);
            // The ranges are switched off for the comparison and on again before the figures are
            // returned. Otherwise the next measurement and the reading of the state would find the
            // slot changed. Each write to the image needs the update for the engine to take it
            // over.
            osc().rangesEnabled = 0;
            engine().update();
            const double whole = rms(play(59).left);
            osc().rangesEnabled = 1;
            engine().update();
            return std::vector{faded / whole};
        },
        [this](const auto&, const auto& after) {
            // The zone shades a key by its gain; the engine plays the square of it, a fade that
            // sounds even to the ear.
            const int fade = osc().keyRange.fadeIn;
            // The first figures are not used, as the expected gain follows from the stored fade.
            // With a fade of 3 the zone's gain one key outside is 3/4 and the engine plays 9/16,
            // about 0.56.
            return fade > 0 && std::abs(after[0] - std::pow(double(fade) / (fade + 1), 2)) < 0.02;
        }};
    // Key 60 must fall by at least 40 dB while key 84 keeps more than half its level, so a control
    // that merely mutes the oscillator does not pass.
    const auto lowKeySilenced =
        Hearing{[this] { return std::vector{rms(play(60).left), rms(play(84).left)}; },
                [](const auto& before, const auto& after) {
                    return after[0] < before[0] * 0.01 && after[1] > before[1] * 0.5;
                }};
    // The same pair of conditions on one key, with a soft and a hard note.
    const auto softNotesSilenced =
        Hearing{[this] { return std::vector{rms(play(60, 20).left), rms(play(60, 120).left)}; },
                [](const auto& before, const auto& after) {
                    return after[0] < before[0] * 0.01 && after[1] > before[1] * 0.5;
                }};

    // These are passed as `prepare`: the section is already switched on when its control is moved,
    // because a control of a section that is off could store its value without a change in the
    // sound.
    const auto unisonOn = [this] { osc().unisonEnabled = 1; };
    const auto rangesOn = [this] { osc().rangesEnabled = 1; };
    const auto pro = [this] { osc().stretchMode = TimeStretchMode::pro; };
    // Every grain alike, so that the one variation that a row raises is heard alone.
    const auto even = [this] {
        // start has just put the fresh record back, so these zeros hold for the present row and
        // are gone with the next.
        auto& grains = engine().image().cloud[0];
        grains.pitchVariation = grains.octaveChance = grains.balanceVariation =
            grains.volumeVariation = grains.positionVariation = grains.reverseChance = 0;
    };
    using enum OscillatorType;
    // Sources are named without the "wav" folder and the extension: the file "Pack/wav/&Table.wav"
    // is loaded as "Pack/&Table", and the folder "Pack/wav/Two" as the set "Pack/Two".
    constexpr auto saw = "OSC/BASIC_SAW", pulse = "OSC/PWM_PULSE", polygonal = "OSC/POLYGONAL";
    constexpr auto set = "Pack/Two", wavetableSet = "Pack/&Table";
    // One byte is the default, so a field of two bytes has to say so, as sync and the sample tempo
    // do; otherwise half of its value would be compared.
    const auto oscField = [](size_t offset, size_t size = 1) {
        return Field{"OSC0", offset, size};
    };
    // Key and velocity ranges are two FadedRange members of one record, so the offset inside the
    // range is added to that of the range itself.
    const auto keyField = [](size_t offset) {
        return Field{"OSC0", offsetof(OSC_PRESET, keyRange) + offset};
    };
    const auto velocityField = [](size_t offset) {
        return Field{"OSC0", offsetof(OSC_PRESET, velocityRange) + offset};
    };
    // The rows give plain byte offsets into the record, so these change with its layout. The
    // density is the one field here that is read as unsigned: values above 127 would otherwise
    // turn negative.
    const auto cloudField = [](size_t offset, size_t size = 1, bool isSigned = true) {
        return Field{"OSC_CLD0", offset, size, isSigned};
    };

    // One row per control, with the values in the order of these members. A new row needs a
    // starting state from which the move changes both the field and the sound, or one of the
    // checks in the loop fails.
    const struct {
        const char* what;
        OscillatorType type;
        const char* source;
        // May be empty; it runs after the fresh records are back and the source is loaded.
        std::function<void()> prepare;
        // Built with the table but run later, once the row's oscillator has been started and
        // measured.
        std::function<void()> move;
        // Where the value must arrive, both in the saved state and in the image that plays.
        Field field;
        Hearing hearing;
    } rows[] = {
        // "OSC"
        {"level",
         virtualAnalog,
         saw,
         {},
         drag(main.vol, -250),
         oscField(offsetof(OSC_PRESET, level)),
         levelDown},
        {"pan",
         virtualAnalog,
         saw,
         {},
         drag(main.pan, -250),
         oscField(offsetof(OSC_PRESET, pan)),
         toTheLeft},
        {"transpose",
         virtualAnalog,
         saw,
         {},
         drag(main.trs, 40),
         oscField(offsetof(OSC_PRESET, transpose)),
         pitchBy([](const OSC_PRESET& o) { return 100.0 * o.transpose; })},
        {"detune",
         virtualAnalog,
         saw,
         {},
         drag(main.det, -40),
         oscField(offsetof(OSC_PRESET, detune)),
         pitchBy([](const OSC_PRESET& o) { return double(o.detune); })},
        {"key tracking",
         virtualAnalog,
         saw,
         {},
         drag(main.ktrk, -60),
         oscField(offsetof(OSC_PRESET, keyTracking)),
         octaveSpan},
        {"random pitch",
         virtualAnalog,
         saw,
         {},
         drag(main.rnd, 100),
         oscField(offsetof(OSC_PRESET, randomPitch)),
         waveChange},
        {"delay",
         virtualAnalog,
         saw,
         {},
         drag(main.del, 100),
         oscField(offsetof(OSC_PRESET, delay)),
         laterOnset},
        {"drive",
         virtualAnalog,
         saw,
         {},
         drag(main.drv, 100),
         oscField(offsetof(OSC_PRESET, drive)),
         heardChange()},
        {"asymmetry",
         virtualAnalog,
         saw,
         {},
         drag(main.asym, 100),
         oscField(offsetof(OSC_PRESET, asymmetry)),
         heardChange()},
        {"fold",
         virtualAnalog,
         saw,
         {},
         drag(main.fold, 100),
         oscField(offsetof(OSC_PRESET, fold)),
         heardChange()},
        {"mute",
         virtualAnalog,
         saw,
         {},
         click(main.mute),
         oscField(offsetof(OSC_PRESET, mute)),
         levelDown},
        // "Mod"
        {"pulse width",
         virtualAnalog,
         pulse,
         {},
         drag(mod.pwm, 80),
         oscField(offsetof(OSC_PRESET, pulseWidth)),
         heardChange()},
        {"sync",
         virtualAnalog,
         saw,
         {},
         drag(mod.sync, 150),
         oscField(offsetof(OSC_PRESET, hardSync), 2),
         heardChange()},
        // "Polygonal"
        {"polygon phase",
         virtualAnalog,
         polygonal,
         {},
         drag(polygon.phase, 60),
         oscField(offsetof(OSC_PRESET, polygonPhase)),
         waveChange},
        {"teeth",
         virtualAnalog,
         polygonal,
         {},
         drag(polygon.teeth, 250),
         oscField(offsetof(OSC_PRESET, polygonTeeth)),
         heardChange()},
        {"rotation",
         virtualAnalog,
         polygonal,
         {},
         drag(polygon.rotation, 60),
         oscField(offsetof(OSC_PRESET, polygonRotation)),
         heardChange()},
        // "Unison"
        {"unison on",
         virtualAnalog,
         saw,
         {},
         power(unison),
         oscField(offsetof(OSC_PRESET, unisonEnabled)),
         heardChange()},
        {"unison detune", virtualAnalog, saw, unisonOn, drag(unison.detune, 100),
         oscField(offsetof(OSC_PRESET, unisonDetune)), waveChange},
        {"unison width", virtualAnalog, saw, unisonOn, drag(unison.width, -120),
         oscField(offsetof(OSC_PRESET, unisonWidth)), heardChange()},
        {"unison voices", virtualAnalog, saw, unisonOn, drag(unison.voices, 60),
         oscField(offsetof(OSC_PRESET, unisonVoices)), heardChange()},
        {"unison mode", virtualAnalog, saw, unisonOn, choose(unison.mode, 0),
         oscField(offsetof(OSC_PRESET, unisonMode)), waveChange},
        // "1Up"
        {"1Up on",
         virtualAnalog,
         saw,
         {},
         power(oneUp),
         oscField(offsetof(OSC_PRESET, octaveUp)),
         heardChange()},
        {"1Up level", virtualAnalog, saw, [this] { osc().octaveUp = 1; }, drag(oneUp.vol, -250),
         oscField(offsetof(OSC_PRESET, octaveUpLevel)), heardChange()},
        // "Phase"
        {"phase max", virtualAnalog, saw,
         [this] { osc().startPhaseSource = StartPhaseSource::velocity; }, drag(phase.max, 60),
         oscField(offsetof(OSC_PRESET, startPhaseMax)), waveChange},
        {"phase min", virtualAnalog, saw,
         [this] {
             // The phase follows the velocity, which is the same for each note played here, so the
             // wave repeats exactly until the limit moves.
             osc().startPhaseSource = StartPhaseSource::velocity;
             // A high maximum leaves the minimum room to rise below it.
             osc().startPhaseMax = 99;
         },
         drag(phase.min, 60), oscField(offsetof(OSC_PRESET, startPhaseMin)), waveChange},
        {"phase at random", virtualAnalog, saw,
         [this] {
             // Starts from a source other than the one to be clicked, so the click has something
             // to change, and with a wide span for the random phase to differ in.
             osc().startPhaseSource = StartPhaseSource::velocity;
             osc().startPhaseMax = 90;
         },
         choose(phase.mode, 0), oscField(offsetof(OSC_PRESET, startPhaseSource)), waveChange},
        // "Ranges"
        {"ranges on", virtualAnalog, saw,
         [this] { osc().keyRange = {.fadeIn = 0, .low = 72, .high = 127, .fadeOut = 0}; },
         power(ranges), oscField(offsetof(OSC_PRESET, rangesEnabled)), lowKeySilenced},
        {"lowest key", virtualAnalog, saw, rangesOn, pick(ranges.keyLow, 72 + 1),
         keyField(offsetof(FadedRange, low)), lowKeySilenced},
        {"key fade-in", virtualAnalog, saw,
         [this] {
             osc().rangesEnabled = 1;
             // Puts key 59, which the measurement plays, just outside the range, where a fade is
             // needed to hear it.
             osc().keyRange.low = 60;
         },
         drag(ranges.keyFadeIn, 20), keyField(offsetof(FadedRange, fadeIn)), keyFadeGain},
        {"highest key", virtualAnalog, saw,
         [this] {
             osc().rangesEnabled = 1;
             // The range starts out wide open and key 60 sounds; the menu then picks key 50 as the
             // highest, id 51, and key 60 falls outside.
             osc().keyRange.high = 127;
         },
         pick(ranges.keyHigh, 50 + 1), keyField(offsetof(FadedRange, high)),
         Hearing{
             [this] { return std::vector{rms(play(60).left)}; },
             [](const auto& before, const auto& after) { return after[0] < before[0] * 0.01; }}},
        {"key fade-out", virtualAnalog, saw,
         [this] {
             osc().rangesEnabled = 1;
             // Key 60 is one above the range and silent at first. The rule therefore asks for a
             // rise by a fixed amount, as a ratio to silence would mean nothing.
             osc().keyRange.high = 59;
         },
         drag(ranges.keyFadeOut, 30), keyField(offsetof(FadedRange, fadeOut)),
         Hearing{
             [this] { return std::vector{rms(play(60).left)}; },
             [](const auto& before, const auto& after) { return after[0] > before[0] + 1e-3; }}},
        {"lowest velocity", virtualAnalog, saw, rangesOn, drag(ranges.velLow, 150),
         velocityField(offsetof(FadedRange, low)), softNotesSilenced},
        {"velocity fade-in", virtualAnalog, saw,
         [this] {
             osc().rangesEnabled = 1;
             // The note of velocity 20 lies 20 steps below the range, so the long drag has to make
             // a fade that reaches that far.
             osc().velocityRange.low = 40;
         },
         drag(ranges.velFadeIn, 150), velocityField(offsetof(FadedRange, fadeIn)),
         Hearing{
             [this] { return std::vector{rms(play(60, 20).left)}; },
             [](const auto& before, const auto& after) { return after[0] > before[0] + 1e-3; }}},
        {"highest velocity", virtualAnalog, saw, rangesOn, drag(ranges.velHigh, -100),
         velocityField(offsetof(FadedRange, high)),
         Hearing{
             [this] { return std::vector{rms(play(60, 127).left)}; },
             [](const auto& before, const auto& after) { return after[0] < before[0] * 0.01; }}},
        {"velocity fade-out", virtualAnalog, saw,
         [this] {
             osc().rangesEnabled = 1;
             // The note of velocity 100 lies 40 steps above the range, which the fade-out has to
             // span before anything is heard.
             osc().velocityRange.high = 60;
         },
         drag(ranges.velFadeOut, 150), velocityField(offsetof(FadedRange, fadeOut)),
         Hearing{
             [this] { return std::vector{rms(play(60, 100).left)}; },
             [](const auto& before, const auto& after) { return after[0] > before[0] + 1e-3; }}},
        // "Sample"-based sections, on a set of two samples of their own timbre.
        {"direction",
         sample,
         set,
         {},
         pick(display.getDirectionMenu(), 2),
         oscField(offsetof(OSC_PRESET, direction)),
         heardChange()},
        {"shift",
         sample,
         set,
         {},
         drag(shift.value, 30),
         oscField(offsetof(OSC_PRESET, shiftAmount)),
         heardChange()},
        {"shift by round robin", sample, set, [this] { osc().shiftAmount = 1; },
         choose(shift.variation, 2), oscField(offsetof(OSC_PRESET, shiftMode)), heardChange()},
        {"tempo on",
         sample,
         set,
         {},
         power(tempo),
         oscField(offsetof(OSC_PRESET, tempoSync)),
         heardChange()},
        {"tempo", sample, set, [this] { osc().tempoSync = 1; }, drag(tempo.bpm, 60),
         oscField(offsetof(OSC_PRESET, sampleTempo), 2), heardChange()},
        {"stretch mode",
         timeStretch,
         set,
         {},
         choose(stretch.mode, 0),
         oscField(offsetof(OSC_PRESET, stretchMode)),
         heardChange(1, farBelowTheRoot)},
        {"stretch factor", timeStretch, set, pro, drag(stretch.factor, 80),
         oscField(offsetof(OSC_PRESET, stretchFactor)), heardChange()},
        {"stretch order", timeStretch, set, pro, pick(stretch.order, 512 + 1),
         oscField(offsetof(OSC_PRESET, stretchOrder), 2), heardChange(1, farBelowTheRoot)},
        {"stretch by one octave", timeStretch, set, pro, click(stretch.oneOctave),
         oscField(offsetof(OSC_PRESET, stretchOneOctave)), heardChange(1, farBelowTheRoot)},
        {"stretch tempo", timeStretch, set, pro, drag(stretch.bpm, 60),
         oscField(offsetof(OSC_PRESET, sampleTempo), 2), heardChange()},
        // "Wavetable Phase"
        {"wavetable position",
         wavetable,
         wavetableSet,
         {},
         drag(table.pos, 100),
         oscField(offsetof(OSC_PRESET, wavetablePosition)),
         heardChange()},
        {"bend",
         wavetable,
         wavetableSet,
         {},
         drag(table.bend, 60),
         oscField(offsetof(OSC_PRESET, wavetableBend)),
         heardChange()},
        {"formant",
         wavetable,
         wavetableSet,
         {},
         drag(table.formant, 60),
         oscField(offsetof(OSC_PRESET, wavetableFormant)),
         heardChange()},
        {"remix",
         wavetable,
         wavetableSet,
         {},
         drag(table.remix, 100),
         oscField(offsetof(OSC_PRESET, wavetableRemix)),
         heardChange()},
        {"mirror",
         wavetable,
         wavetableSet,
         {},
         drag(table.mirror, 100),
         oscField(offsetof(OSC_PRESET, wavetableMirror)),
         heardChange()},
        {"wavetable sync",
         wavetable,
         wavetableSet,
         {},
         drag(table.sync, 100),
         oscField(offsetof(OSC_PRESET, wavetableSync)),
         heardChange()},
        // "Retro"
        {"bits", retro, set, {}, drag(retroPanel.bits, -250), Field{"OSC_RET0", 0}, heardChange()},
        {"rate", retro, set, {}, drag(retroPanel.rate, 100), Field{"OSC_RET0", 1}, heardChange()},
        {"single",
         retro,
         set,
         {},
         click(retroPanel.single),
         Field{"OSC_RET0", 2},
         heardChange(1, 84)},
        {"mono", retro, set, {}, click(retroPanel.mono), Field{"OSC_RET0", 3}, heardChange()},
        // "Cloud"
        {"cloud speed", cloud, set, even, drag(cloudPanel.autoSpeed, 100), cloudField(0, 2),
         heardChange(manyNotes)},
        {"cloud density", cloud, set, even, drag(cloudPanel.density, -250), cloudField(2, 1, false),
         levelDown},
        {"grain length", cloud, set, even, drag(cloudPanel.grainLength, 100), cloudField(3),
         heardChange(manyNotes)},
        {"grain shape", cloud, set, even, drag(cloudPanel.grainShape, 100), cloudField(4),
         heardChange(manyNotes)},
        {"pitch variation", cloud, set, even, drag(cloudPanel.pitchVariation, 100), cloudField(5),
         heardChange(manyNotes)},
        {"octave chance", cloud, set, even, drag(cloudPanel.octaveChance, 100), cloudField(6),
         heardChange(manyNotes)},
        {"balance variation", cloud, set, even, drag(cloudPanel.balanceVariation, 200),
         cloudField(7), unsteadiness},
        {"volume variation", cloud, set, even, drag(cloudPanel.volumeVariation, 200), cloudField(8),
         levelChange},
        {"position variation", cloud, set, even, drag(cloudPanel.positionVariation, 200),
         cloudField(9), heardChange(manyNotes)},
        {"reverse chance", cloud, set, even, drag(cloudPanel.reverseChance, 100), cloudField(10),
         waveChange},
        {"cloud sync", cloud, set, even, click(cloudPanel.sync), cloudField(11),
         heardChange(manyNotes)},
        // "Grain"
        {"grain speed",
         grain,
         set,
         {},
         drag(grainPanel.autoSpeed, 100),
         Field{"OSC_GRN0", 0, 2},
         heardChange(manyNotes)},
        {"grain sync",
         grain,
         set,
         {},
         click(grainPanel.sync),
         Field{"OSC_GRN0", 2},
         heardChange(manyNotes)},
    };

    // Checked once before the loop: if nothing could be decoded, each row would blame its own
    // field.
    ASSERT_FALSE(saved().empty()) << "the decoder reads the saved state";
    for (const auto& [what, type, source, prepare, move, field, hearing] : rows) {
        // The state must be fresh before the first measurement, as the figures before and after
        // are to differ by this one move.
        start(type, source, prepare);
        const auto before = hearing.measure();
        // What the same settings vary by themselves: a random generator plays each note anew.
        const double noise = hearing.heard ? 0.0 : distance(before, hearing.measure());
        // Read from the state that a host would save, while `live` reads the image; the two take
        // different ways to the same field.
        const int savedBefore = readField(saved(), field);
        // Stops the test at once, since a wrong chunk or offset in the table would make the
        // comparisons that follow meaningless.
        ASSERT_NE(savedBefore, INT32_MIN) << what << ": no such field in the saved state";
        // Both readings must agree before the move, or a difference after it could not be put down
        // to the control.
        ASSERT_EQ(savedBefore, live(field)) << what;

        move();
        // The value may reach the image only after messages have been handled, so the test waits
        // for it. When it never changes the row goes on, so the checks below tell what was stored.
        EXPECT_TRUE(pumpUntil([&] { return live(field) != savedBefore; })) << what;
        // Lets messages that are still waiting be handled before the state is saved and the sound
        // measured.
        pumpMessages(20);
        const int stored = readField(saved(), field);
        // A value that did not change means the control is bound to another field or to none; the
        // next check finds one that was saved differently from what plays.
        EXPECT_NE(stored, savedBefore) << what << ": the move stored nothing";
        EXPECT_EQ(stored, live(field)) << what;

        const auto after = hearing.measure();
        // Rows without a rule must change by more than 1.5 dB and by more than twice what the same
        // settings vary by. A noise of 0.5 dB leaves the limit at 1.5, and one of 1.2 dB raises it
        // to 2.4.
        if (hearing.heard)
            EXPECT_TRUE(hearing.heard(before, after))
                << what << ": stored " << stored << ", heard " << before.front() << " and then "
                << after.front();
        else
            EXPECT_GT(distance(before, after), std::max(audibleDecibels, 2.0 * noise))
                << what << ": stored " << stored << ", the notes vary by " << noise << " dB";
    }
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

// Covers a slot whose stored table no longer exists: choosing the type must find another table and
// load it, without a further choice by the user.
TEST_F(BoundControls, ChoosingWavetableInTheTypeMenuPlaysAWavetableAtOnce) {
    // The engine's caches read the library that the processor found.
    const auto expansions = ExpansionNameCache::getInstance();
    // Points the caches at this test's samples and scans them, so the table is found here and not
    // in a library that was set up earlier.
    expansions->setFolder(0, library.samples());
    expansions->scan();
    const auto names = SampleNameCache::getInstance();
    names->setFolder(0, library.samples());
    names->forgetExpansions();
    names->scan();
    auto& image = engine().image();
    image.oscillatorNames[0].path.assign("Pack/&Gone"); // a table of the folder, since deleted
    engine().update();
    // The notification is synchronous, but loading the table may take longer, hence the wait that
    // follows.
    item().getMainSection().mode.setSelectedItemIndex(3, juce::sendNotificationSync);
    // Waits for the type and the loaded table together: the type alone could already be set while
    // the slot has nothing to play.
    ASSERT_TRUE(pumpUntil([&] {
        return osc().type == OscillatorType::wavetable &&
               engine().getOscillatorSlots()[0].getSample().wavetable != nullptr;
    }));
    // The missing name has been replaced in the image too, by the one table that the folder holds.
    EXPECT_EQ(image.oscillatorNames[0].path.view(), "Pack/&Table");
    EXPECT_GT(rms(play().left), 1e-3) << "the wavetable sounds";
    // The caches are reached through a shared instance, so the names of this test's library are
    // dropped again before it goes.
    names->forgetExpansions();
}

// A new stretch mode is a new stretcher on the sample the slot has: the keys held over the change
// sound on through the new one instead of falling silent.
TEST_F(BoundControls, AStretchModeChangeKeepsTheHeldKeysSounding) {
    start(OscillatorType::timeStretch, "Pack/Two", {});
    auto& stretch = item().getTimestretchSection();
    HeldChordPlayer player(*processor, 256);
    // The keys must be heard before the mode changes; otherwise silence afterwards would prove
    // nothing.
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    // Clicks the cell itself, so the change takes the way it takes for a user, through the control
    // and the rebuild it causes.
    window.click({stretch.mode, stretch.mode.getCell(0).getCentre().toInt()}); // "Solo"
    ASSERT_TRUE(pumpUntil([&] { return osc().stretchMode == TimeStretchMode::solo; }));
    // Leaves twenty blocks for the new stretcher to take over; silence within them is not held
    // against it.
    const int rebuilt = player.blocks + 20;
    ASSERT_TRUE(pumpUntil([&] { return player.blocks > rebuilt; }));
    // Counted after that pause, so the comparison covers just the blocks that follow.
    const int silent = player.silentBlocks;
    // Up to forty more blocks are played, and not one of them may be silent. A chord that was cut
    // off by the change would add to the count throughout.
    ASSERT_TRUE(pumpUntil([&] { return player.blocks > rebuilt + 40; }));
    EXPECT_EQ(player.silentBlocks, silent) << "the held keys fell silent after the mode change";
    player.finish();
}

} // namespace
} // namespace Kivo::test
