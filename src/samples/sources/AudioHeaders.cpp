#include "samples/sources/AudioHeaders.h"

#include "base/text/Text.h"

#include <charconv>
#include <optional>

namespace OSHelpers::Samples {
namespace {

int64_t numberAt(const juce::AudioFormatReader& reader, const juce::String& key) {
    return reader.metadataValues[key].getLargeIntValue();
}

/// An end beyond the audio means its end. A loop that does not start before its end is none.
void setLoop(ConverterSampleRecord& record, int64_t start, int64_t end) {
    end = std::min<int64_t>(end, record.frameCount);
    if (start < 0 || start >= end)
        return;
    record.looped = true;
    record.loopStart = uint32_t(start);
    record.loopEnd = uint32_t(end);
}

/// Rate and length; any number of channels.
std::optional<ConverterSampleRecord> readFrames(const juce::AudioFormatReader& reader) {
    if (!std::in_range<uint32_t>(reader.lengthInSamples))
        return std::nullopt;
    const bool hasRate = reader.sampleRate > 0.0 && reader.sampleRate <= INT32_MAX;
    return ConverterSampleRecord{.stereo = reader.numChannels == 2,
                                 .sampleRate = hasRate ? uint32_t(reader.sampleRate) : 0,
                                 .frameCount = uint32_t(reader.lengthInSamples),
                                 .loopEnd = uint32_t(reader.lengthInSamples)};
}

/// A WAV file's unity note and its first sample loop. What follows the loop is never played, and
/// is cut.
void addSamplerLoop(ConverterSampleRecord& record, const juce::AudioFormatReader& reader) {
    if (!reader.metadataValues.containsKey("MidiUnityNote"))
        return;
    if (const auto note = numberAt(reader, "MidiUnityNote"); note >= 0 && note <= 127)
        record.rootKey = int(note);
    if (numberAt(reader, "NumSampleLoops") != 0) {
        setLoop(record, numberAt(reader, "Loop0Start"), numberAt(reader, "Loop0End") + 1);
        record.frameCount = record.loopEnd;
    }
}

/// AIFF's play mode of a loop that does not play.
constexpr int64_t aiffNoLooping = 0;

/// An AIFF file's sustain loop runs between the markers whose identifiers its instrument chunk
/// names, wherever they lie in the marker chunk; a file without an instrument chunk loops between
/// the identifiers of its first two markers. A later marker of the same identifier wins, and a
/// loop that misses either marker is none. The frames after the loop stay.
void addMarkerLoop(ConverterSampleRecord& record, const juce::AudioFormatReader& reader) {
    const auto markers = numberAt(reader, "NumCuePoints");
    const auto markerKey = [](int64_t i, const char* what) {
        return "Cue" + juce::String(i) + what;
    };
    int64_t startId = 0, endId = 0;
    if (reader.metadataValues.containsKey("Loop0StartIdentifier")) {
        if (numberAt(reader, "Loop0Type") == aiffNoLooping)
            return;
        startId = numberAt(reader, "Loop0StartIdentifier");
        endId = numberAt(reader, "Loop0EndIdentifier");
    } else if (markers >= 2) {
        startId = numberAt(reader, markerKey(0, "Identifier"));
        endId = numberAt(reader, markerKey(1, "Identifier"));
    } else {
        return;
    }

    std::optional<int64_t> start, end;
    for (int64_t i = 0; i < markers; ++i) {
        const auto id = numberAt(reader, markerKey(i, "Identifier"));
        const auto offset = numberAt(reader, markerKey(i, "Offset"));
        if (id == startId)
            start = offset;
        if (id == endId)
            end = offset;
    }
    if (start && end)
        setLoop(record, *start, *end);
}

} // namespace

Kivo::Result<ConverterSampleRecord> readWavInfo(const juce::AudioFormatReader& reader) {
    if (reader.numChannels != 1 && reader.numChannels != 2)
        return Kivo::Error{"too many channels (only mono or stereo allowed)"};
    if (const auto record = readFrames(reader))
        return *record;
    return Kivo::Error{"too many frames (at most 4,294,967,295 allowed)"};
}

Kivo::Result<ConverterSampleRecord> readWavLoopInfo(const juce::AudioFormatReader& reader) {
    auto record = readWavInfo(reader);
    if (record)
        addSamplerLoop(*record, reader);
    return record;
}

Kivo::Result<ConverterSampleRecord> readCuePoints(const juce::AudioFormatReader& reader) {
    auto record = readWavInfo(reader);
    if (record)
        addMarkerLoop(*record, reader);
    return record;
}

Kivo::Result<ConverterSampleRecord> readAudioHeader(const juce::AudioFormatReader& reader) {
    if (reader.getFormatName() == "AIFF file")
        return readCuePoints(reader);
    return reader.getFormatName() == "WAV file" ? readWavLoopInfo(reader) : readWavInfo(reader);
}

std::optional<ConverterSampleRecord> readLoopInfo(const juce::AudioFormatReader& reader) {
    auto record = readFrames(reader);
    if (record && reader.getFormatName() == "AIFF file")
        addMarkerLoop(*record, reader);
    else if (record && reader.getFormatName() == "WAV file")
        addSamplerLoop(*record, reader);
    return record;
}

} // namespace OSHelpers::Samples

namespace Kivo {
namespace {

template <size_t MaxLength>
std::string readText(juce::InputStream& stream, size_t length = MaxLength) {
    std::array<char, MaxLength> text{};
    const int count = stream.read(text.data(), int(std::min(length, MaxLength)));
    return {text.data(), size_t(std::max(count, 0))};
}

/// The chunk's text runs "<!>2048 ...".
int parseFrameSize(std::string_view text) {
    constexpr std::string_view opening = "<!>";
    int size = 0;
    if (text.starts_with(opening))
        std::from_chars(text.data() + opening.size(), text.data() + text.size(), size);
    return std::max(size, 0);
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isAlphanumeric(char c) {
    return isDigit(c) || (toLowerAscii(c) >= 'a' && toLowerAscii(c) <= 'z');
}

/// The note that the text opens with, such as "C#-1".
std::optional<int> parseNote(std::string_view text) {
    constexpr std::array semitonesFromA{9, 11, 0, 2, 4, 5, 7, 11};
    constexpr int firstKeyOfOctaveZero = 36;

    const auto letter = size_t(toLowerAscii(text.front()) - 'a');
    text.remove_prefix(1);
    const auto take = [&](char sign) {
        const bool present = text.starts_with(sign);
        text.remove_prefix(present);
        return present;
    };
    const bool sharp = take('#'), negative = take('-');
    if (letter >= semitonesFromA.size() || text.empty() || !isDigit(text.front()))
        return std::nullopt;

    const int octave = (text.front() - '0') * (negative ? -1 : 1);
    return firstKeyOfOctaveZero + 12 * octave + semitonesFromA[letter] + sharp;
}

} // namespace

int getWavetableSize(const juce::File& file) {
    constexpr size_t idSize = 4, longestFrameSizeText = 16;

    juce::FileInputStream stream(file);
    if (!stream.openedOk() || readText<idSize>(stream) != "RIFF")
        return 0;
    stream.skipNextBytes(sizeof(uint32_t));
    if (readText<idSize>(stream) != "WAVE")
        return 0;

    const auto fileSize = stream.getTotalLength();
    while (stream.getPosition() < fileSize) {
        const auto id = readText<idSize>(stream);
        const auto size = uint32_t(stream.readInt());
        if (id == "clm ")
            return parseFrameSize(readText<longestFrameSizeText>(stream, size));
        if (id.size() < idSize || !stream.setPosition(stream.getPosition() + size + size % 2))
            break;
    }
    return 0;
}

int parseNoteFromFileName(std::string_view path) {
    constexpr size_t longestExtension = 4; ///< with its dot
    auto name = path.substr(path.find_last_of("/:\\") + 1);
    name = name.substr(0, name.find('.', name.size() - std::min(name.size(), longestExtension)));

    int note = -1;
    for (size_t i = 1; i < name.size(); ++i)
        if (!isAlphanumeric(name[i - 1]))
            note = parseNote(name.substr(i)).value_or(note);
    return note;
}

} // namespace Kivo
