/*
 * Writes the zones of sample banks as WAV files into an output folder inside each sample folder.
 * extractSampleBanks first gathers the banks that are out of date and then extracts them one by
 * one, adding up the failures that each returns. No list of finished banks is kept: modification
 * times on disk tell what is still to do, so extract adjusts them when a bank fails.
 */
#include "tools/SampleExtraction.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"
#include "samples/ContentPacks.h"
#include "samples/bank/BankReader.h"
#include "tools/SampleWav.h"

namespace Kivo {
namespace {

constexpr const char* outputFolderName = "wav_out";
// The cast comes first so that the product is computed as size_t: 2,147,483,648 is one more than a
// 32-bit int can hold.
constexpr size_t maxBankBytes = size_t(2048) * 1024 * 1024;

// Looks at the folder itself and not below it, and takes the extension in any letter case. Natural
// order puts "Kick 2" before "Kick 10".
juce::Array<juce::File> listBanks(const juce::File& folder) {
    auto files =
        folder.findChildFiles(juce::File::findFiles, false, "*", juce::File::FollowSymlinks::yes);
    files.removeIf([](const juce::File& file) { return !file.hasFileExtension(bankExtension); });
    std::sort(files.begin(), files.end(), [](const juce::File& a, const juce::File& b) {
        return compareNatural(utf8View(a.getFileName()), utf8View(b.getFileName())) < 0;
    });
    return files;
}

// The number keeps the names apart when several zones share a root key. Zone 7 of "Kick" begins
// "Kick - 007 - ", followed by its note name.
juce::String zoneFileName(const juce::String& stem, int zone, const Zone& record) {
    return stem + " - " + juce::String(zone).paddedLeft('0', 3) + " - " +
           noteNameOf(writtenRootKey(record)) + ".wav";
}

/// Writes the zones of one variation into a folder that is made only now.
int writeZones(std::span<const Zone> zones, const juce::File& folder, const juce::String& stem) {
    // Without the folder no zone can be written, so all of them count as failed.
    if (!folder.createDirectory()) {
        Logging::log("Cannot create " + folder.getFullPathName(), LogLevel::error);
        return int(zones.size());
    }
    int failed = 0;
    for (int z = 0; z < int(zones.size()); ++z) {
        const auto& zone = zones[size_t(z)];
        const auto target = folder.getChildFile(zoneFileName(stem, z + 1, zone));
        // One failed zone is logged and counted, and the others are still written.
        if (const auto written = writeSampleWav(target, zone); !written) {
            Logging::log(written.error(), LogLevel::error);
            ++failed;
        }
    }
    return failed;
}

} // namespace

bool BankExtraction::isWavetable() const {
    return stem().startsWithChar(wavetableMarker);
}

// Without an entry the time is that of a default juce::Time, the start of 1970, so the bank counts
// as out of date. Equal times count too, and extract relies on this to mark a bank that failed in
// part.
bool BankExtraction::isOutOfDate() const {
    const auto entry = outputFolder.getChildFile(stem());
    const auto extracted = entry.exists() ? entry.getLastModificationTime() : juce::Time();
    return extracted <= bank.getLastModificationTime();
}

// Returns how many writes failed. A bank that cannot be read or decoded returns 0, so it does not
// enter the folder's error total.
int BankExtraction::extract(const juce::String& folderName) const {
    const LoadJob job{(folderName + "/" + stem()).toStdString(), {}};
    const auto bytes = readFile(bank, maxBankBytes);
    if (!bytes) {
        job.missing();
        return 0;
    }
    const auto pack = findContentPack(folderName);
    // A wavetable bank is read as one zone, with its rate and root key, not as frames of a table.
    const auto version = isWavetable() ? wavetableBankVersion
                         : pack        ? pack->requiredVersion
                                       : currentFormatVersion;
    const auto decoded = decodeRomSample(*bytes, version, job);
    if (decoded.failed() || decoded.multisample == nullptr) {
        // Running out of memory is logged where it happens.
        if (decoded.status != LoadStatus::outOfMemory)
            Logging::log("Cannot extract " + bank.getFullPathName() + ": " +
                             (decoded.status == LoadStatus::needsUpdate
                                  ? "it needs a later version of Lumar"
                                  : "it is damaged or cut short"),
                         LogLevel::error);
        return 0;
    }
    const auto& sample = *decoded.multisample;

    if (!outputFolder.createDirectory()) {
        Logging::log("Cannot create " + outputFolder.getFullPathName(), LogLevel::error);
        return 1;
    }
    // A wavetable bank gives one file directly in the output folder, made from the first zone of
    // its first variation.
    if (isWavetable()) {
        const auto zones = sample.getZones(0);
        if (zones.empty())
            return 0;
        const auto target = outputFolder.getChildFile(stem() + ".wav");
        if (const auto written = writeSampleWav(target, zones.front()); !written) {
            Logging::log(written.error(), LogLevel::error);
            return 1;
        }
        return 0;
    }

    const auto bankFolder = outputFolder.getChildFile(stem());
    int failed = 0;
    // A single variation goes straight into the bank's folder. With three, the zones go into
    // subfolders "01", "02" and "03", since zone numbers start again in each variation and the
    // names could otherwise collide.
    if (sample.getNumVariations() < 2) {
        failed = writeZones(sample.getZones(0), bankFolder, stem());
    } else if (!bankFolder.createDirectory()) {
        failed = 1;
    } else {
        for (int v = 0; v < sample.getNumVariations(); ++v)
            failed +=
                writeZones(sample.getZones(v),
                           bankFolder.getChildFile(juce::String(v + 1).paddedLeft('0', 2)), stem());
    }
    // A bank that was not written whole stays out of date, so the next run tries it again.
    if (failed > 0 && bankFolder.isDirectory())
        bankFolder.setLastModificationTime(bank.getLastModificationTime());
    return failed;
}

void extractSampleBanks(const juce::StringArray& sampleFolders, ToolProgress& progress,
                        const std::function<bool()>& shouldStop) {
    progress.start();
    const auto samplesRoot = Paths::folder(Paths::InLibrary::samples);
    for (int k = 0; k < sampleFolders.size(); ++k) {
        if (shouldStop && shouldStop())
            break;
        const auto& name = sampleFolders[k];
        const auto folder =
            name.isEmpty() ? std::nullopt : childInside(samplesRoot, name, ParentSteps::refuse);
        if (!folder) {
            Logging::log("The sample folder " + name.quoted() +
                             " does not lie in the library's samples",
                         LogLevel::error);
        } else {
            // The output lies inside the folder being read, but listBanks does not descend into
            // it.
            const auto output = folder->getChildFile(outputFolderName);
            // Gathered before any extraction, so that progress can be a share of the real work:
            // with 4 banks out of date among 10, each adds a quarter.
            std::vector<BankExtraction> outOfDate;
            for (const auto& bank : listBanks(*folder))
                if (BankExtraction extraction{bank, output}; extraction.isOutOfDate())
                    outOfDate.push_back(extraction);

            // With nothing to do the item is complete at once, as the loop below would never
            // report it.
            if (outOfDate.empty()) {
                progress.item(1.0f);
            } else {
                progress.item(0.0f);
                int failed = 0, done = 0;
                for (const auto& extraction : outOfDate) {
                    // Asked between banks, so a bank that has been started is written to its end.
                    if (shouldStop && shouldStop())
                        break;
                    failed += extraction.extract(name);
                    progress.item(float(++done) / float(outOfDate.size()));
                }
                if (failed > 0)
                    Logging::log(juce::String(failed) + " errors extracting LMR", LogLevel::error);
            }
        }
        // Reached for a refused folder as well, so the progress over all folders still ends at the
        // full count.
        progress.step(ToolProgress::fractionOf(k + 1, sampleFolders.size()));
    }
    progress.finish();
}

} // namespace Kivo
