/*
 * Loading runs in two stages: the file is read and decoded into records apart from the playing
 * sound, and a good result is then written into the engine's image under a lock and taken up by an
 * update or commit. Any failure returns before that write, so the image stays as it was. How much
 * sound is interrupted depends on the part: a single effect is faded out and swapped, racks, gates
 * and arpeggiators reset the engine first, and layer modulators just swap their record. Saving
 * goes the other way, encoding straight from the image.
 */
#include "engine/edits/PartPresets.h"

#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/OS.h"
#include "framework/caches/NameCaches.h"
#include "library/PresetPath.h"
#include "presets/parts/ArpPresets.h"
#include "presets/parts/EffectPresets.h"
#include "presets/parts/ModulatorPresets.h"
#include "presets/parts/TranceGatePresets.h"

namespace Kivo::parts {
namespace {

using OSHelpers::FX::FXId;

/// Far above any part preset: a rack of every unit is under 60 kB.
constexpr size_t maxPartFileSize = 1 << 20;

Result<Bytes> readPartFile(const juce::File& file, const char* errorKey) {
    // A missing file takes the same path as a failed read: its empty error is replaced just below
    // by the caller's key.
    auto bytes = file.existsAsFile() ? readFile(file, maxPartFileSize) : Error{};
    if (!bytes)
        return Error{errorKey};
    return bytes;
}

// Drops the folder and the last extension only, so "Big Hall.v2.abc" gives "Big Hall.v2".
std::string nameOf(const juce::File& file) {
    return file.getFileNameWithoutExtension().toStdString();
}

/// Under the engine lock: puts the loaded group in place and brings its effects in line, the
/// curve tables included, before the audio thread plays it. The commit reads a renamed or newly
/// switched-on impulse.
void takeUpGroup(OS& engine, int group, const FX_GROUP_PRESET& loaded) {
    engine.image().fxGroups[size_t(group)] = loaded;
    engine.getGroupEffects(group).refreshGlitchCurveTables();
    engine.update();
}

Result<> writePartFile(const juce::File& file, const Bytes& content, const char* errorKey) {
    if (!writeFileSafely(file, content))
        return Error{errorKey};
    return {};
}

constexpr char unknownFormat[] = "fx_unknown_format";

// `target` refers into the live image, so it is assigned only after reading and decoding have both
// succeeded. A read failure yields the unknown-format key, while a decoder's own error is passed
// on unchanged.
template <typename Record, typename Decode>
Result<> loadLayerModulator(OS& engine, int layer, Record& target, const juce::File& file,
                            Decode decode) {
    const auto bytes = readPartFile(file, unknownFormat);
    if (!bytes)
        return Error{bytes.error()};
    const auto loaded = decode(*bytes);
    if (!loaded)
        return Error{loaded.error()};
    {
        const Mora::ShortLock held(engine);
        target = *loaded;
    }
    // The short lock covers just the assignment and is released at the end of its scope, before
    // the commit runs.
    engine.commit(&SoundEngine::rebuildLayerModMatrix, layer);
    return {};
}

} // namespace

// Both numbers index the image unchecked, so they must be in range; -1 has no special meaning
// here, unlike in loadArpPreset.
Result<> loadStepPreset(OS& engine, int layer, int index, const juce::File& file) {
    auto& record = engine.image().layers[size_t(layer)].stepModulators[size_t(index)];
    return loadLayerModulator(engine, layer, record, file, OSHelpers::Modulators::decodeStepPreset);
}

Result<> loadEnvelopePreset(OS& engine, int layer, int index, const juce::File& file) {
    auto& record = engine.image().layers[size_t(layer)].envelopes[size_t(index)];
    return loadLayerModulator(engine, layer, record, file,
                              OSHelpers::Modulators::decodeEnvelopePreset);
}

Result<> writeStepPreset(const OS& engine, int layer, int index, const juce::File& file) {
    const auto& record = engine.image().layers[size_t(layer)].stepModulators[size_t(index)];
    return writePartFile(file, OSHelpers::Modulators::encodeStepPreset(record), "fx_save_error");
}

Result<> writeEnvelopePreset(const OS& engine, int layer, int index, const juce::File& file) {
    const auto& record = engine.image().layers[size_t(layer)].envelopes[size_t(index)];
    return writePartFile(file, OSHelpers::Modulators::encodeEnvelopePreset(record),
                         "fx_save_error");
}

Result<> loadFXPreset(OS& engine, int group, FXId unit, const juce::File& file) {
    const auto bytes = readPartFile(file, "fx_load_error");
    if (!bytes)
        return Error{bytes.error()};

    // Decoding starts from a copy of the current group, because the whole group is written back
    // below and the other units must keep their settings.
    auto loaded = std::make_unique<FX_GROUP_PRESET>(engine.image().fxGroups[size_t(group)]);
    if (auto read = OSHelpers::FX::decodeFXPreset(*bytes, *loaded, unit, nameOf(file)); !read)
        return read;

    // The rest of the group plays on: the unit glides out of the sound, takes up its new record
    // while it is passed by, and glides back in with the commit's rebuild of the chain.
    const auto state = engine.holdState();
    auto& effects = engine.getGroupEffects(group);
    // The fade has to come before the record changes, or the unit would jump to its new settings
    // while still heard.
    effects.fadeOutUnits({&unit, 1});
    {
        // The critical region spans only the copy and the curve tables; the unit's update and the
        // commit follow outside it, with the state still held.
        const auto region = engine.getCriticalRegion().scopedEnter();
        engine.image().fxGroups[size_t(group)] = *loaded;
        effects.refreshGlitchCurveTables();
    }
    effects.updateUnit(unit);
    engine.update();
    return {};
}

Result<> loadRackPreset(OS& engine, int group, const juce::File& file) {
    const auto bytes = readPartFile(file, "fx_load_error");
    if (!bytes)
        return Error{bytes.error()};

    // Starts from a fresh group rather than the current one, so settings of the old rack do not
    // carry over into the new one.
    auto loaded = std::make_unique<FX_GROUP_PRESET>();
    if (auto read = OSHelpers::FX::decodeRackPreset(*bytes, *loaded, nameOf(file)); !read)
        return read;

    const std::scoped_lock held(engine);
    // Comes after decoding, so a refused file never gets as far as the reset, and before the new
    // group is in place. The lock is held until the return.
    engine.reset(true);
    takeUpGroup(engine, group, *loaded);
    return {};
}

Result<> loadTranceGatePreset(OS& engine, int group, const juce::File& file) {
    const auto bytes = readPartFile(file, "tg_load_error");
    if (!bytes)
        return Error{bytes.error()};

    // A copy by value: a decode that fails halfway leaves the playing gate untouched. Only this
    // member of the group's chain is written back.
    auto gate = engine.image().fxGroups[size_t(group)].chain.tranceGate;
    if (auto read = OSHelpers::Trancegate::decodePreset(*bytes, gate, group, nameOf(file)); !read)
        return read;

    const std::scoped_lock held(engine);
    engine.reset(true);
    engine.image().fxGroups[size_t(group)].chain.tranceGate = gate;
    engine.update();
    return {};
}

Result<> loadArpPreset(OS& engine, int layer, const juce::File& file) {
    const auto bytes = readPartFile(file, "arp_load_error");
    if (!bytes)
        return Error{bytes.error()};

    auto& image = engine.image();
    // Any negative layer selects the preset's own three records. These are references into the
    // image, so the assignments under the lock further down write in place.
    auto& arp = layer < 0 ? image.arp : image.layers[size_t(layer)].arp;
    auto& pattern = layer < 0 ? image.arpPattern : image.layers[size_t(layer)].arpPattern;
    auto& sequence = layer < 0 ? image.sequence : image.layers[size_t(layer)].sequence;
    auto records = std::make_unique<OSHelpers::Arp::ArpRecords>(arp, pattern, sequence);
    if (auto read = OSHelpers::Arp::decodePreset(*bytes, *records, layer, nameOf(file)); !read)
        return read;

    const std::scoped_lock held(engine);
    engine.reset(true);
    // All three change under one lock, before the single update, so the engine never takes up a
    // pattern from one preset with the sequence of another.
    arp = records->arp;
    pattern = records->pattern;
    sequence = records->sequence;
    engine.update();
    return {};
}

Result<> saveFXPreset(const OS& engine, int group, FXId unit, const juce::File& file) {
    const auto& stored = engine.image().fxGroups[size_t(group)];
    return writePartFile(file, OSHelpers::FX::encodeFXPreset(stored, unit, nameOf(file)),
                         "fx_save_error");
}

Result<> writeRackPreset(const OS& engine, int group, const juce::File& file) {
    auto written =
        writePartFile(file, OSHelpers::FX::encodeRackPreset(engine.image().fxGroups[size_t(group)]),
                      "fx_save_error");
    // The names are scanned again only once the file is written; a failed save leaves the cache
    // alone.
    if (written)
        FXRackNameCache::getInstance()->scan();
    return written;
}

Result<> writeTranceGatePreset(const OS& engine, int group, const juce::File& file) {
    const auto& gate = engine.image().fxGroups[size_t(group)].chain.tranceGate;
    auto written =
        writePartFile(file, OSHelpers::Trancegate::encodePreset(gate, group), "tg_save_error");
    if (written)
        TgNameCache::getInstance()->scan();
    return written;
}

Result<> writeArpPreset(const OS& engine, int layer, const juce::File& file) {
    const auto& image = engine.image();
    // The same choice as in loadArpPreset: negative for the preset's own records, otherwise the
    // layer's. The encoder is given the layer number too.
    const auto records =
        layer < 0
            ? std::make_unique<OSHelpers::Arp::ArpRecords>(image.arp, image.arpPattern,
                                                           image.sequence)
            : std::make_unique<OSHelpers::Arp::ArpRecords>(image.layers[size_t(layer)].arp,
                                                           image.layers[size_t(layer)].arpPattern,
                                                           image.layers[size_t(layer)].sequence);
    auto written =
        writePartFile(file, OSHelpers::Arp::encodePreset(*records, layer), "arp_save_error");
    if (written)
        ArpNameCache::getInstance()->scan();
    return written;
}

Result<juce::File> userPresetFile(const juce::String& name, const juce::String& extension) {
    // A name that would need altering is refused instead of being quietly changed: "Pad/1" would
    // become "Pad1", which differs, so it fails.
    if (name.isEmpty() || juce::File::createLegalFileName(name) != name)
        return Error{"plb_rename_error"};
    const auto root = Paths::userFolder();
    const auto folder = root.getChildFile(PresetNames::userFolder);
    // An empty root is tested first, so no folder is created without a user folder to hold it.
    // Creating a folder that already exists counts as success.
    if (root == juce::File() || !folder.createDirectory())
        return Error{"fx_save_error"};
    // The extension is appended as it stands and must bring its own dot: "Lead" with ".step" gives
    // "Lead.step".
    return folder.getChildFile(name + extension);
}

} // namespace Kivo::parts
