/*
 * Opens audio files and decodes them to 16-bit samples or float buffers. openAudioFile vets the
 * file and its chunks before a decoder sees them; readSampleFile then checks the header, settles
 * the root key and decodes the frames. readMultisampleFolder repeats this over a folder, and logs
 * and counts a failure instead of giving up. Both decoding paths ask isCutShort before they
 * allocate, so a WAV or AIFF header that promises too much is refused first.
 */
#include "samples/sources/SourceFiles.h"

#include "base/Logging.h"
#include "base/text/Text.h"
#include "dsp/core/AudioFormats.h"
#include "dsp/core/Maths.h"
#include "samples/ContentPacks.h"
#include "samples/bank/BankFormat.h"
#include "samples/sources/ChunkSizes.h"

#include <fmt/format.h>

namespace Kivo {
namespace {

constexpr int maxVariationFolders = 32;

struct AudioFormats : juce::AudioFormatManager {
    AudioFormats() { registerAudioFormats(*this); }
};

/// The readers of uncompressed formats believe the header, and make up silence for what is missing.
bool isCutShort(const juce::AudioFormatReader& reader, int64_t numFrames) {
    // Compares the bytes that the frames need with the length of the whole stream: 1000 stereo
    // frames of 16 bits need 4000. Other formats pass, since a compressed file is rightly smaller
    // than its decoded audio.
    const auto format = reader.getFormatName();
    const auto size = numFrames * reader.numChannels * (reader.bitsPerSample / 8);
    return (format == "WAV file" || format == "AIFF file") && size > reader.input->getTotalLength();
}

/// A reader gives each sample as 32 bits: a float, or an integer at full scale.
int16_t toInt16(int32_t word, bool isFloat) {
    // The integer fills the word from the top, so its upper half is the 16-bit value: 0x40000000
    // gives 16384.
    if (!isFloat)
        return int16_t(word >> 16);
    // NaN and infinity turn to 0 before the conversion, which is undefined for them. 0.5 gives
    // 16383, and 1.5 is held at 32767.
    const float scaled = finiteOrZero(std::bit_cast<float>(word)) * INT16_MAX;
    return int16_t(limit(scaled, INT16_MIN, INT16_MAX));
}

// The try block spans the whole body, so running out of memory for the 32-bit words or for the
// 16-bit copies ends as false, like any other failed read.
bool readSampleFileData(juce::AudioFormatReader& reader, SourceSample& sample) try {
    const size_t numFrames = sample.info.frameCount;
    if (isCutShort(reader, sample.info.frameCount))
        return false;

    std::vector<int32_t> left(numFrames), right(sample.info.stereo ? numFrames : 0);
    const std::array channels{left.data(), right.data()};
    if (!reader.read(channels.data(), int(reader.numChannels), 0, int(numFrames), false))
        return false;

    const auto narrow = [&](const std::vector<int32_t>& words) {
        std::vector<int16_t> frames(words.size());
        std::ranges::transform(words, frames.begin(), [&](int32_t word) {
            return toInt16(word, reader.usesFloatingPointData);
        });
        return frames;
    };
    sample.left = narrow(left);
    sample.right = narrow(right);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

/// To a tenth of the unit, rounded down.
std::string formatSize(size_t bytes) {
    constexpr size_t kilobyte = 1024, megabyte = kilobyte * kilobyte;
    // Both are slightly more than a tenth, so that the digit never reaches 10: the largest
    // remainder of a kilobyte gives 1023 / 103 = 9. 2348 bytes show as 2.2 kBytes.
    constexpr size_t tenthOfKilobyte = 103, tenthOfMegabyte = 105'369;
    // Switching at a tenth of a megabyte keeps the larger unit from showing 0.0: 105369 bytes are
    // 0.1 MBytes.
    if (bytes < tenthOfMegabyte)
        return fmt::format("{}.{} kBytes", bytes / kilobyte, bytes % kilobyte / tenthOfKilobyte);
    return fmt::format("{}.{} MBytes", bytes / megabyte, bytes % megabyte / tenthOfMegabyte);
}

// Counts the decoded 16-bit data, not the size of the files.
void logContents(std::span<const SourceSample> samples, const juce::String& name) {
    size_t bytes = 0;
    for (const auto& sample : samples)
        bytes += (sample.left.size() + sample.right.size()) * sizeof(int16_t);

    const auto subject = "MultiSample \"" + name + "\"";
    Logging::log(samples.empty()
                     ? "Warning : " + subject + " is empty!"
                     : subject + " contains " + juce::String(formatSize(bytes)) + " sample-data",
                 LogLevel::info);
}

} // namespace

std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file) {
    // Opening a pipe or a device could wait for ever.
    std::error_code ignored;
    // With an error code the check does not throw, and a missing path simply counts as no regular
    // file.
    if (!std::filesystem::is_regular_file(utf8View(file.getFullPathName()), ignored))
        return nullptr;
    // The chunks are checked on a stream of their own, so the decoder below gets a fresh one.
    if (juce::FileInputStream stream(file); stream.openedOk() && !chunksFitStream(stream)) {
        Logging::log("A chunk runs past the end of " + file.getFullPathName(), LogLevel::error);
        return nullptr;
    }
    // Every attempt needs a new stream, because createReaderFor takes ownership and, with true,
    // deletes the stream when it makes no reader.
    for (auto* format : AudioFormats())
        if (format->canHandleFile(file))
            if (auto stream = withoutXmlChunks(file.createInputStream()))
                if (auto* reader = format->createReaderFor(stream.release(), true))
                    return std::unique_ptr<juce::AudioFormatReader>(reader);
    return nullptr;
}

bool isAudioFile(const juce::File& file) {
    return AudioFormats().findFormatForFileExtension(file.getFileExtension()) != nullptr;
}

juce::String audioFileWildcard() {
    return AudioFormats().getWildcardForAllFormats();
}

std::optional<juce::AudioBuffer<float>> readAudio(juce::AudioFormatReader& reader, int numChannels,
                                                  int numFrames) {
    if (numChannels <= 0 || numFrames < 0 || isCutShort(reader, numFrames))
        return std::nullopt;

    juce::AudioBuffer<float> audio(numChannels, numFrames);
    if (!reader.read(audio.getArrayOfWritePointers(), numChannels, 0, numFrames))
        return std::nullopt;
    for (int channel = 0; channel < numChannels; ++channel)
        for (float& sample : std::span(audio.getWritePointer(channel), size_t(numFrames)))
            sample = finiteOrZero(sample);
    return audio;
}

Result<SourceSample> readSampleFile(const juce::File& file) {
    const auto fail = [&](const char* problem) { return Error{problem + file.getFullPathName()}; };

    const auto reader = openAudioFile(file);
    if (reader == nullptr)
        return fail("Can not open: ");
    const auto info = OSHelpers::Samples::readAudioHeader(*reader);
    // The exact reason goes to the log here; the caller gets the same general line for a bad
    // header and for a sample that is too long.
    if (!info)
        Logging::log(info.error(), LogLevel::error);
    if (!info || info->frameCount > maxBankSampleLength)
        return fail("Can not read header: ");

    SourceSample sample{file, *info};
    // A result outside 0 to 127 leaves the header's root key in place.
    if (const int note = parseNoteFromFileName(utf8View(file.getFileName()));
        note >= 0 && note <= 127)
        sample.info.rootKey = note;
    if (!readSampleFileData(*reader, sample))
        return fail("Can not read: ");
    return sample;
}

std::vector<SourceSample> readMultisampleFolder(const juce::File& folder, const juce::String& name,
                                                int& numErrors) {
    std::vector<SourceSample> samples;
    for (const auto& file : listInNaturalOrder(folder, juce::File::findFiles)) {
        // Only samples that were read count towards the limit, so a broken file takes no place.
        // Files beyond the limit and files that are not audio are passed over without counting as
        // errors.
        if (samples.size() == maxSamplesPerVariation || !isAudioFile(file))
            continue;
        if (auto sample = readSampleFile(file)) {
            samples.push_back(*std::move(sample));
        } else {
            Logging::log(sample.error(), LogLevel::error);
            Logging::log("Unable to open " + file.getFullPathName() + " for conversion",
                         LogLevel::error);
            ++numErrors;
        }
    }
    logContents(samples, name);
    return samples;
}

juce::Array<juce::File> findVariationFolders(const juce::File& folder) {
    auto folders = listInNaturalOrder(folder, juce::File::findDirectories);
    // removeRange clips the count to what is there: 40 folders keep the first 32, and 20 keep them
    // all.
    folders.removeRange(maxVariationFolders, folders.size());
    return folders;
}

} // namespace Kivo
