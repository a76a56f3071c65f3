/*
 * Turns the set's zones into 16-bit samples and writes them as one bank file. `exportToLibrary`
 * rejects sets that break the bank's limits, saves the set and calls `writeBank`. That finds the
 * folder, codes the zones through `bankSampleOf` and writes the file only when all of them
 * succeeded. Errors travel up as results; the detailed text goes to the log, while the caller gets
 * a general message.
 */
#include "samples/import/SetExport.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "samples/ContentPacks.h"
#include "samples/bank/BankWriter.h"
#include "samples/import/SetEditing.h"
#include "samples/sets/Crossfade.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sets/SetDecoding.h"

namespace OSHelpers::Samples {
namespace {

using Kivo::Error;

constexpr uint32_t bankVersion = Kivo::firstKlpVersion;
constexpr const char* severalVariationsMarker = "+";
constexpr double fullScale = 32767.0;

// The result is symmetric: 1.0 and above give 32767, -1.0 and below give -32767, and -32768 does
// not occur. The limits are tested before the cast, because converting a value outside the range
// of `int16_t` is undefined.
int16_t toInt16(float sample) {
    const double scaled = double(sample) * fullScale;
    // Written as a negation so that NaN, which fails every comparison, enters this branch too.
    if (!(scaled < fullScale))
        return scaled > 0.0 ? int16_t(fullScale) : 0; // NaN reads as silence
    if (scaled <= -fullScale)
        return int16_t(-fullScale);
    return int16_t(std::nearbyint(scaled));
}

Kivo::Result<juce::File> destinationFolder(SampleEditorEngine& set) {
    const auto destination = set.getSettings().prop.exportDestination.toString();
    if (destination == Kivo::userSamplesName)
        return Kivo::Paths::folder(Kivo::Paths::InUserFolder::samples);

    const auto library = Kivo::Paths::libraryFolder();
    if (library == juce::File())
        return Error{"There is no content library to export to."};
    juce::String sampleFolder;
    for (const auto& entry : set.getExportLibraries())
        if (entry.name == destination)
            sampleFolder = entry.sampleFolder;
    if (sampleFolder.isEmpty())
        return Error{"The library " + destination.quoted() + " has no sample folder."};

    const auto samples = library.getChildFile("Samples");
    const auto folder = Kivo::childInside(samples, sampleFolder);
    // The name comes from a list of libraries, so it is held to a direct child of "Samples"; a
    // nested path is refused as well.
    if (!folder || folder->getParentDirectory() != samples)
        return Error{"The sample folder " + sampleFolder.quoted() + " lies outside the library."};
    if (!folder->createDirectory() || !folder->isDirectory())
        return Error{"Can not create directory " + folder->getFullPathName() + "."};
    return *folder;
}

Kivo::Result<Kivo::BankSample> bankSampleOf(SampleEditorEngine& set, const SAMPLE_PRESET& stored) {
    const auto fileName = stored.path.toString();
    const auto* audio = set.getSampleBuffer(fileName);
    if (audio == nullptr)
        return Error{"Can not read " + fileName.quoted() + "."};
    // Works on a copy, so the export does not alter the set. The stored positions may not match
    // the audio as it is now, and the pointer arithmetic below relies on start and end lying
    // inside the buffer.
    auto zone = stored;
    keepInsideAudio(zone, audio->getNumSamples(), set.getSampleInfo(fileName).sampleRate);
    const int length = zone.end - zone.start;

    // Audio with exactly two channels is stored in stereo. For any other number of channels only
    // the first is used.
    std::vector<std::vector<int16_t>> channels(audio->getNumChannels() == 2 ? 2 : 1);
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        auto& frames = channels[channel];
        const float* source = audio->getReadPointer(int(channel), zone.start);
        frames.resize(size_t(length));
        std::transform(source, source + length, frames.begin(), toInt16);
        // The bank has no crossfade setting filled in here, so the fade is worked into the frames
        // themselves. Positions are relative to the zone's start, since the frames before it were
        // left out. A `fadeCurve` of 127 becomes 1.0.
        if (zone.loopOn && zone.crossfadeOn && zone.crossfade > 0)
            Kivo::crossfadeLoop(frames, zone.loopStart - zone.start, length, zone.crossfade,
                                float(zone.fadeCurve) / 127.0f);
    }

    Kivo::SampleRecord record;
    auto& header = record.header;
    header.sampleRate = zone.sampleRate;
    header.length = uint32_t(length);
    // A zone from 1000 to 9000 with its loop at 5000 is stored with length 8000 and loop start
    // 4000. Without a loop the field is 0 and the flag is off.
    header.loopStart = zone.loopOn ? zone.loopStart - zone.start : 0;
    header.rootKey = int8_t(zone.rootKey);
    header.keyLow = int8_t(zone.keyLow);
    header.keyHigh = int8_t(zone.keyHigh);
    header.flags = zone.loopOn ? Kivo::SampleHeader::loopFlag : 0;
    record.name.assign(zone.displayName.view());
    record.velocityLow = zone.velLow;
    record.velocityHigh = zone.velHigh;
    auto coded = Kivo::codeSample(record, channels[0],
                                  channels.size() == 2 ? std::span<const int16_t>(channels[1])
                                                       : std::span<const int16_t>(),
                                  bankVersion);
    if (!coded)
        return Error{zone.displayName.toString() + " " + coded.error()};
    // The loop ends where the sample ends, since the zone's end is also the end of its loop. It is
    // set on the coded record, before the header is checked.
    coded->record.end = zone.loopOn ? uint32_t(length) : 0;
    if (!Kivo::checkSampleRecord(coded->record.header))
        return Error{"The zone " + zone.displayName.toString().quoted() + " can not be stored."};
    return coded;
}

Kivo::Result<juce::File> writeBank(SampleEditorEngine& set) {
    const auto& settings = set.getSettings();
    const auto folder = destinationFolder(set);
    if (!folder)
        return Error{folder.error()};

    std::vector<Kivo::BankVariation> variations;
    // An entry is added before its zones are looked at, so a played variation without a
    // switched-on zone keeps its place in the bank. `EmptyVariations::kept` below carries that
    // through to the file.
    for (const int played : Kivo::playedVariations(settings)) {
        auto& samples = variations.emplace_back();
        for (const auto& zone : settings.variations[size_t(played)].usedZones())
            if (zone.power) {
                auto sample = bankSampleOf(set, zone);
                // One zone that fails ends the export, before the bank file is touched.
                if (!sample)
                    return Error{sample.error()};
                samples.push_back(std::move(*sample));
            }
    }
    if (variations.empty())
        return Error{"No zone of the set is switched on."};

    // A set "Choir" with three variations becomes "+Choir". The same base goes into the file name
    // and, behind the folder's name, into the bank itself.
    const auto base = (settings.prop.numVariations >= 2 ? severalVariationsMarker : "") +
                      set.getFile().getFileNameWithoutExtension();
    const auto file = folder->getChildFile(base + Kivo::bankExtension);
    const auto bank = Kivo::encodeBank(variations, bankVersion,
                                       (folder->getFileName() + "/" + base).toStdString(),
                                       Kivo::EmptyVariations::kept);
    if (const auto written = Kivo::writeFileSafely(file, bank); !written)
        return Error{written.error()};
    return file;
}

} // namespace

// The try block spans the whole body, because decoding and coding a large set can run out of
// memory at many points. The handler can not see the body's locals, so it fetches the set's name
// again.
Kivo::Result<juce::File> exportToLibrary(SampleEditorEngine& set) try {
    if (!set.hasFile())
        return Error{"There is no sample set to export."};
    // Looks at all variations, including those that the export would not play. It comes before the
    // save, so a refused export leaves the set's file as it was.
    const auto check = checkForExport(set.getSettings(), -1);
    const auto name = set.getFile().getFileNameWithoutExtension();
    if (check.duplicateRoots)
        return Error{"*" + name + "* can not be exported. There are duplicate root notes."};
    if (check.tooManyZones)
        return Error{"*" + name + "* can not be exported. There are more than *" +
                     juce::String(Kivo::maxSamplesPerVariation) + "* samples per variation."};

    (void)set.saveFile(); // the bank does not depend on it
    auto written = writeBank(set);
    if (!written) {
        // The exact cause is kept in the log, as the returned message names only the set.
        Kivo::Logging::log(written.error(), Kivo::LogLevel::error);
        return Error{juce::String(exportFailedMessage).replace("{name}", name)};
    }
    return written;
} catch (const std::bad_alloc&) {
    return Error{juce::String(exportFailedMessage)
                     .replace("{name}", set.getFile().getFileNameWithoutExtension())};
}

} // namespace OSHelpers::Samples
