/*
 * Converts the entries of a pack's source folder into bank files, skipping those whose bank is
 * newer. `run` goes through the entries, and `convert` chooses by name and kind whether one
 * becomes a bank of variations, a multisample or a wavetable. All three code their samples with
 * `append` and end in `write`, which replaces the bank. Errors are logged and counted, so one bad
 * entry does not keep the next from its turn. The stop flag is checked between entries and between
 * variations, and a stopped run returns 0.
 */
#include "samples/sources/Converter.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "samples/bank/BankWriter.h"
#include "samples/sources/SourceFiles.h"

#include <fmt/format.h>

#include <filesystem>

namespace Kivo {
namespace {

using FileTime = std::filesystem::file_time_type;

/// Finer than JUCE's whole seconds. The earliest time of all for a file that does not exist.
FileTime modificationTime(const juce::File& file) {
    // With an error code the call does not throw, and it returns the earliest time when it fails.
    // A missing bank is thus older than any source and gets written.
    std::error_code ignored;
    return std::filesystem::last_write_time(utf8View(file.getFullPathName()), ignored);
}

/// Of a file, or of a folder and all that lies below it.
FileTime newestModificationTime(const juce::File& entry) {
    // A folder's own time counts too: removing a file from it leaves the times of the remaining
    // files as they were.
    auto newest = modificationTime(entry);
    if (entry.isDirectory())
        for (const auto& below : entry.findChildFiles(juce::File::findFilesAndDirectories, true,
                                                      "*", juce::File::FollowSymlinks::noCycles))
            newest = std::max(newest, modificationTime(below));
    return newest;
}

// File names can end up in the line, so line breaks are taken out to keep it a single line of the
// log.
void logConverterLine(const juce::String& line) {
    Logging::log(line.removeCharacters("\r\n"), LogLevel::info);
}

juce::String runPrefix(const juce::String& samplePath) {
    return "wav2lmr for \"" + samplePath + "\". ";
}

// The record has no field set for the loop's end: `append` cuts the audio there, so the loop ends
// where the audio does.
SampleRecord makeRecord(const SourceSample& sample) {
    SampleRecord record{{.sampleRate = sample.info.sampleRate,
                         .loopStart = int32_t(sample.info.loopStart),
                         .rootKey = int8_t(sample.info.rootKey),
                         .flags = sample.info.looped ? SampleHeader::loopFlag : uint8_t(0)}};
    record.name.assign(sample.file.getFileNameWithoutExtension());
    return record;
}

/// One pass over a source folder.
class Conversion {
public:
    Conversion(const ContentPack& pack, juce::File outputFolder, const std::atomic<bool>& stop)
        : pack(pack), outputFolder(std::move(outputFolder)), stop(stop) {}

    int run(const juce::String& samplePath) {
        const auto sources = withCaseOnDisk(outputFolder.getChildFile(sourceFolderName));
        for (const auto& listed :
             listInNaturalOrder(sources, juce::File::findFilesAndDirectories)) {
            // Must come before `name` is taken, so that the bank and the log use the corrected
            // name.
            const auto entry = withTrimmedName(listed);
            const auto name =
                entry.isDirectory() ? entry.getFileName() : entry.getFileNameWithoutExtension();
            // Equal times convert again, since only a bank that is strictly newer is skipped.
            if (name.startsWithChar('.') ||
                modificationTime(bankFile(name)) > newestModificationTime(entry))
                continue;
            if (!stop)
                convert(entry, name);
            // Checked again because the flag may be raised during a conversion. Banks written so
            // far stay, and being newer than their sources they are skipped by the next run, which
            // so carries on from here.
            if (stop)
                return 0;
        }
        logSummary(samplePath);
        return numWritten;
    }

private:
    // The bank lies beside the source folder, not in it, so writing one does not make any source
    // look modified.
    juce::File bankFile(const juce::String& name) const {
        return juce::File(outputFolder.getFullPathName() + "/" + name + bankExtension);
    }

    void fail(const juce::String& line) {
        Logging::log(line, LogLevel::error);
        ++numErrors;
    }

    /// White space at an end of a name cannot be seen, so nobody would find the bank.
    juce::File withTrimmedName(const juce::File& entry) {
        const auto name = entry.getFileName();
        if (name == name.trim())
            return entry;
        const auto trimmed = childInside(entry.getParentDirectory(), name.trim());
        // A trimmed name that is already taken is left alone, so that the rename does not replace
        // another source.
        if (trimmed && !trimmed->exists() &&
            renameFile(entry.getFullPathName(), trimmed->getFullPathName()))
            return *trimmed;
        fail("Unable to correct file name of: \"" + name + "\". Is it open in editor?");
        return entry;
    }

    /// Whatever goes wrong, the old bank stays.
    void convert(const juce::File& entry, const juce::String& name) try {
        // The marker is tested first, because a variation folder is a directory as well and would
        // otherwise become a plain multisample.
        if (name.startsWithChar(variationsMarker))
            writeVariationMultisampleFile(entry, name);
        else if (entry.isDirectory())
            writeMultisampleFile(entry, name);
        else
            writeWavetableSampleFile(entry, name);
    } catch (const std::bad_alloc&) {
        // Caught for each entry, when the entry's samples have already been released, so the run
        // can go on with the next one.
        fail("Out of memory: Can't convert \"" + name + "\"");
    }

    void writeMultisampleFile(const juce::File& folder, const juce::String& name) {
        logConverterLine("MultiSample \"" + name + ".lmr\" is new or has been modified");
        // A plain folder is written as a bank with a single variation.
        if (auto samples = code(readMultisampleFolder(folder, name, numErrors), name))
            write({&*samples, 1}, pack.requiredVersion, name);
    }

    void writeVariationMultisampleFile(const juce::File& folder, const juce::String& name) {
        const auto subject = "Variation-MultiSample \"" + name + ".lmr\"";
        logConverterLine(subject + " is new or has been modified");
        const auto folders = findVariationFolders(folder);
        logConverterLine(subject + " has " + juce::String(folders.size()) + " variations");

        std::vector<BankVariation> variations;
        for (const auto& each : folders) {
            logConverterLine("\tVariation " + juce::String(variations.size() + 1) + " = \"" +
                             each.getFileName() + "\"");
            auto samples = code(readMultisampleFolder(each, name, numErrors), name);
            // One variation that fails gives up the whole bank, since leaving it out would shift
            // the numbers of those after it. A variation without samples is no failure and keeps
            // its place.
            if (!samples || stop)
                return;
            variations.push_back(std::move(*samples));
        }
        write(variations, pack.requiredVersion, name);
    }

    void writeWavetableSampleFile(const juce::File& file, const juce::String& name) {
        logConverterLine("Wavetable-Sample \"" + name + ".lmr\" is new or has been modified");
        const auto source = readSampleFile(file);
        if (!source) {
            Logging::log(source.error(), LogLevel::error);
            ++numErrors;
            return;
        }
        if (!name.startsWithChar(wavetableMarker))
            return fail("Wavetable sample names must start with '&'!");
        if (source->info.stereo)
            return fail("stereo not supported for wavetables!");

        // The loop of a wavetable is its last frame, and so tells the size of all.
        auto record = makeRecord(*source);
        record.header.flags = SampleHeader::loopFlag | SampleHeader::wavetableFlag;
        // A wavetable does not go through `code`, and so not through `spreadOverKeyboard`; its top
        // key is set here.
        record.header.keyHigh = 127;
        const auto length = int32_t(source->info.loopEnd);
        // With 8192 samples and a noted frame size of 2048, the loop starts at 6144 and there are
        // four frames. Without a usable size the start stays that of the file's own loop, or 0,
        // which makes the whole audio one frame. A size above the length would put the start below
        // zero.
        if (const int frameSize = getWavetableSize(file); frameSize > 0 && frameSize <= length)
            record.header.loopStart = length - frameSize;

        // The samples are coded for the same version that the bank is then encoded with. If the
        // sample was left out, `write` finds nothing to do.
        if (BankVariation samples; append(samples, *source, record, wavetableBankVersion, name))
            write({&samples, 1}, wavetableBankVersion, name);
    }

    /// Nothing when the bank must not be written.
    std::optional<BankVariation> code(std::span<const SourceSample> sources,
                                      const juce::String& name) {
        BankVariation samples;
        for (const auto& source : sources)
            if (!append(samples, source, makeRecord(source), pack.requiredVersion, name))
                return std::nullopt;
        // Comes after the loop, when it is known which samples are left. The lambda returns a
        // reference, so the headers are changed in place.
        spreadOverKeyboard(samples, [](auto& sample) -> auto& { return sample.record.header; });
        return samples;
    }

    /// Leaves out a sample that would make readers refuse the bank. False when coding fails.
    bool append(BankVariation& samples, const SourceSample& source, const SampleRecord& record,
                uint32_t version, const juce::String& name) {
        // A channel of 1500 frames whose loop ends at 1000 gives its first 1000. The minimum keeps
        // an empty or shorter channel within its bounds.
        const auto played = [&](std::span<const int16_t> frames) {
            return frames.first(std::min<size_t>(frames.size(), source.info.loopEnd));
        };
        auto sample = codeSample(record, played(source.left), played(source.right), version);
        if (!sample)
            fail("Sample " + sampleName(name) + " " + sample.error());
        else if (checkSampleRecord(sample->record.header))
            samples.push_back(*std::move(sample));
        else
            ++numErrors;
        // A refused record still gives true: with one of five samples refused, the bank gets the
        // other four and the run one more error.
        return sample.ok();
    }

    void write(std::span<const BankVariation> variations, uint32_t version,
               const juce::String& name) {
        // Also true when there are no variations at all. The old bank then stays, and no error is
        // counted here. If only some variations are empty, the bank is written with them in place.
        if (std::ranges::all_of(variations, &BankVariation::empty))
            return;
        if (writeFileSafely(bankFile(name),
                            encodeBank(variations, version, utf8View(sampleName(name))))) {
            ++numWritten;
        } else {
            logConverterLine("Couldn't open output file : " + name + bankExtension);
            ++numErrors;
        }
    }

    juce::String sampleName(const juce::String& name) const {
        return pack.folder.getFileName() + "/" + name;
    }

    // Errors take precedence: a run with errors does not log how many banks it wrote, though `run`
    // still returns that number. A run that had nothing to do logs nothing. The version holds one
    // byte each for its last two parts, so 0x010203 is shown as 1.2.3.
    void logSummary(const juce::String& samplePath) const {
        const uint32_t version = pack.requiredVersion;
        if (numErrors > 0)
            Logging::log(runPrefix(samplePath) + juce::String(numErrors) +
                             " error(s) creating LMR files.",
                         LogLevel::error);
        else if (numWritten > 0)
            logConverterLine(
                runPrefix(samplePath) +
                juce::String(fmt::format("Version required: {}.{}.{} ({}). {} LMR file(s) updated.",
                                         version >> 16, version >> 8 & 0xFF, version & 0xFF,
                                         version >= firstScrambledVersion ? "encrypted" : "plain",
                                         numWritten)));
    }

    // The pack and the stop flag are only referred to and must outlive the conversion.
    const ContentPack& pack;
    const juce::File outputFolder;
    const std::atomic<bool>& stop;
    int numWritten = 0, numErrors = 0;
};

} // namespace

// "Pack/Sub/Folder" is split into the pack "Pack" and the subfolder "Sub/Folder". Without a slash
// the whole path names the pack, and the subfolder is empty.
int convertWavToLmr(const juce::String& samplePath, const std::atomic<bool>& stop) {
    if (const auto pack = findContentPack(samplePath.upToFirstOccurrenceOf("/", false, false)))
        return convertWavToLmr(*pack, samplePath.fromFirstOccurrenceOf("/", false, false), stop);

    Logging::log(runPrefix(samplePath) + "Unknown product. \"!Info.led\" missing.",
                 LogLevel::error);
    return 0;
}

// Returns the number of banks written; 0 can also mean that the run was stopped or that
// `childInside` gave no folder, which is not logged here.
int convertWavToLmr(const ContentPack& pack, const juce::String& subFolder,
                    const std::atomic<bool>& stop) {
    const auto output = childInside(pack.folder, subFolder);
    if (!output)
        return 0;
    // Taken from the pack's parent, the path in the log starts with the pack's folder, as sample
    // paths do.
    return Conversion(pack, *output, stop)
        .run(output->getRelativePathFrom(pack.folder.getParentDirectory()));
}

} // namespace Kivo
