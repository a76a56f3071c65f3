/*
 * Writes the library's small presets: effects, a rack, modulator defaults, gates and arpeggios.
 * Each function fills a record in memory, encodes it with the product's encoder and passes the
 * bytes to writeChecked, along with a callback that decodes those same bytes. Within a function a
 * failure is remembered while the remaining files are still tried. writePartPresets joins the
 * functions and stops at the first one that reports a failure.
 */
#include "PartPresets.h"

#include "base/files/Files.h"
#include "model/effects/EffectUnits.h"
#include "presets/PartLists.h"
#include "presets/ResetPreset.h"
#include "presets/parts/ArpPresets.h"
#include "presets/parts/EffectPresets.h"
#include "presets/parts/ModulatorPresets.h"
#include "presets/parts/TranceGatePresets.h"
#include "presets/upgrade/Conversions.h"

#include <fmt/format.h>

#include <memory>

namespace Kivo::content {
namespace {

using OSHelpers::FX::FXId;

/// The folders below the library that the product lists part presets from.
constexpr const char* effectFolder = "FX Presets";
constexpr const char* gateFolder = "TG Presets";
constexpr const char* arpFolder = "Arp Presets";

/// Single effects of a unit other than an insert are named after the unit.
constexpr const char* delayExtension = ".delay";
constexpr const char* reverbExtension = ".reverb";

/// Writes the file, then reads it back as the product would: a file that does not read is a fault
/// of this program, not something to ship.
bool writeChecked(const juce::File& file, const Bytes& bytes, const std::function<bool()>& reads) {
    // The folder is made first, and the file is not attempted if that fails. A file whose bytes do
    // not decode is reported but stays on disk.
    if (!file.getParentDirectory().createDirectory() || !writeFileSafely(file, bytes).ok()) {
        fmt::print(stderr, "Cannot write {}\n", file.getFullPathName().toStdString());
        return false;
    }
    if (reads())
        return true;
    fmt::print(stderr, "{} does not read back\n", file.getFullPathName().toStdString());
    return false;
}

// The unit tells the encoder and the decoder which part of the group is meant. The name serves as
// the file's name and is also passed to both of them.
bool writeEffect(const juce::File& folder, const FX_GROUP_PRESET& group, FXId unit,
                 const std::string& name, const char* extension) {
    const auto bytes = OSHelpers::FX::encodeFXPreset(group, unit, name);
    return writeChecked(folder.getChildFile(name + extension), bytes, [&] {
        // Decodes into a new group, so the check cannot pass on values left over from the source.
        const auto copy = std::make_unique<FX_GROUP_PRESET>();
        return OSHelpers::FX::decodeFXPreset(bytes, *copy, unit, name).ok();
    });
}

bool writeEffects(const juce::File& folder) {
    // One group is reused for the four files, so settings pile up: insert 1 is still a distortion
    // when the delay is encoded. It is the unit passed to writeEffect that picks the effect.
    const auto group = std::make_unique<FX_GROUP_PRESET>();
    auto& chain = group->chain;

    auto& chorus = chain.inserts[0];
    chorus.properties = {.enabled = 1, .type = InsertType::chorus};
    // Fields not named in such a list go back to their defaults; they do not keep earlier values.
    chorus.chorus = {.dry = 100, .wet = 90, .time = 70, .speed = 40, .depth = 40, .width = 127};
    bool written = writeEffect(folder, *group, FXId::insert1, "CH Wide Chorus", ".lfx");

    // Only the type changes, so the slot stays enabled from the chorus before it.
    chorus.properties.type = InsertType::distortion;
    chorus.distortion = {.dry = 60, .wet = 100, .frequency = 60, .drive = 50, .gain = 100};
    // With &= the call is made even after an earlier failure, so one bad file does not hold back
    // the others.
    written &= writeEffect(folder, *group, FXId::insert1, "DS Warm Drive", ".lfx");

    chain.delay.enabled = 1;
    chain.delay.mix = 30;
    chain.delay.feedback = 55;
    written &= writeEffect(folder, *group, FXId::delay, "Ping Pong Echo", delayExtension);

    chain.reverb.enabled = 1;
    chain.reverb.mix = 30;
    chain.reverb.decay = 100;
    written &= writeEffect(folder, *group, FXId::reverb, "Large Hall", reverbExtension);
    return written;
}

/// A whole group: chorus, echo and hall in the usual order.
bool writeRack(const juce::File& folder) {
    constexpr int group = 0;
    constexpr const char* name = "Wide Space";
    const auto image = std::make_unique<OS_PRESET>();
    // Comes before the rack's own settings, which a later reset would overwrite.
    resetPreset(*image, false);
    auto& rack = image->fxGroups[group];
    rack.properties.enabled = 1;
    rack.properties.name.assign(name);
    rack.chain.inserts[0].properties = {.enabled = 1, .type = InsertType::chorus};
    rack.chain.delay.enabled = 1;
    rack.chain.reverb.enabled = 1;
    rack.chain.reverb.mix = 25;
    // Must follow the enabled flags set above and come before the encoding. The rack is a
    // reference into this image, so changes made to it here are encoded too.
    rebuildFxChainFromFlags(*image);

    const auto bytes = OSHelpers::FX::encodeRackPreset(rack);
    return writeChecked(folder.getChildFile(juce::String(name) + ".lfp"), bytes, [&] {
        const auto copy = std::make_unique<FX_GROUP_PRESET>();
        return OSHelpers::FX::decodeRackPreset(bytes, *copy, name).ok();
    });
}

/// Gates by their rhythm of sixteen steps, "x" on and "." off.
bool writeGates(const juce::File& folder) {
    struct Gate {
        const char* name;
        const char* rhythm;
        int8_t speed; ///< index of a note length
    };
    // Each rhythm needs sixteen characters, as the loop below reads that many. The first one
    // switches on steps 2, 6, 10 and 14, counted from 0.
    constexpr Gate gates[] = {
        {"Offbeat Pulse", "..x...x...x...x.", 2},
        {"Sixteenth Chop", "xx.xx.x.xx.xx.x.", 2},
        {"Half Time Swell", "x.......x.......", 2},
    };
    bool written = true;
    for (const auto& each : gates) {
        TG_PRESET gate;
        gate.name.assign(each.name);
        gate.enabled = 1;
        gate.speed = each.speed;
        gate.length = 16;
        // Both channels get the same rhythm. Steps from 16 on are switched off explicitly, and the
        // test of step < 16 comes first so that the text is not read past its end.
        for (const auto channel : {TG_PRESET::left, TG_PRESET::right})
            for (int step = 0; step < TG_PRESET::maxSteps; ++step)
                gate.setStepOn(channel, step, step < 16 && each.rhythm[step] == 'x');
        const auto bytes = OSHelpers::Trancegate::encodePreset(gate, mainFxGroup);
        written &= writeChecked(folder.getChildFile(juce::String(each.name) + ".ltp"), bytes, [&] {
            TG_PRESET copy;
            return OSHelpers::Trancegate::decodePreset(bytes, copy, mainFxGroup, each.name).ok();
        });
    }
    return written;
}

/// Arpeggios by the octave of each of their steps.
bool writeArpeggios(const juce::File& folder) {
    struct Arpeggio {
        const char* name;
        ArpMode mode;
        // One octave for each of eight steps; longer patterns start over from the first.
        std::array<int8_t, 8> octaves;
    };
    constexpr Arpeggio arpeggios[] = {
        {"Octave Climb", ArpMode::up, {0, 0, 1, 0, 1, 1, 2, 1}},
        {"Up And Down", ArpMode::upAndDown, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"Chord Pulse", ArpMode::chord, {0, 0, 0, 1, 0, 0, 1, 0}},
    };
    bool written = true;
    for (const auto& each : arpeggios) {
        const auto records = std::make_unique<OSHelpers::Arp::ArpRecords>();
        records->arp.name.assign(each.name);
        records->arp.mode = each.mode;
        records->arp.speed = 2; // sixteenths
        // The length is the one a new record comes with. The remainder repeats the eight octaves:
        // step 9 takes octaves[1], so a pattern of 16 steps would run through them twice.
        for (int step = 0; step < records->arp.length; ++step)
            records->pattern.steps[size_t(step)] = {.length = arpUnitsPerStep,
                                                    .octave = each.octaves[size_t(step % 8)]};
        const auto bytes = OSHelpers::Arp::encodePreset(*records, mainArpeggiator);
        written &= writeChecked(folder.getChildFile(juce::String(each.name) + ".lap"), bytes, [&] {
            const auto copy = std::make_unique<OSHelpers::Arp::ArpRecords>();
            return OSHelpers::Arp::decodePreset(bytes, *copy, mainArpeggiator, each.name).ok();
        });
    }
    return written;
}

/// The records that a new layer's step modulators and envelopes start from, as the first entry of
/// their preset lists, which show "0Default" as "Default".
bool writeModulatorDefaults(const juce::File& folder) {
    constexpr const char* defaultName = "0Default";
    // Nothing is set, so the file holds just the record's built-in defaults. If those change, the
    // files have to be written again to match.
    const STEPSEQUENCER_PRESET step;
    const auto stepBytes = OSHelpers::Modulators::encodeStepPreset(step);
    bool written =
        writeChecked(folder.getChildFile(juce::String(defaultName) + ".step"), stepBytes, [&] {
            const auto read = OSHelpers::Modulators::decodeStepPreset(stepBytes);
            // Encodes the decoded record again and compares the bytes. This is stricter than a
            // successful decode, as it also catches a value that was read but came back different.
            return read && OSHelpers::Modulators::encodeStepPreset(*read) == stepBytes;
        });
    const auto envelope = std::make_unique<MULTISTAGE_ENV_PRESET>();
    const auto envelopeBytes = OSHelpers::Modulators::encodeEnvelopePreset(*envelope);
    written &=
        writeChecked(folder.getChildFile(juce::String(defaultName) + ".env"), envelopeBytes, [&] {
            const auto read = OSHelpers::Modulators::decodeEnvelopePreset(envelopeBytes);
            return read && OSHelpers::Modulators::encodeEnvelopePreset(*read) == envelopeBytes;
        });
    return written;
}

} // namespace

// The modulator defaults go into the effects' folder, next to the single effects and the rack.
// Gates and arpeggios each have a folder of their own.
bool writePartPresets(const juce::File& library) {
    const auto effects = library.getChildFile(effectFolder);
    return writeEffects(effects) && writeRack(effects) && writeModulatorDefaults(effects) &&
           writeGates(library.getChildFile(gateFolder)) &&
           writeArpeggios(library.getChildFile(arpFolder));
}

} // namespace Kivo::content
