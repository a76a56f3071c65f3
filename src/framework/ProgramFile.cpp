/*
 * Packs a state chunk into a preset or bank container and unpacks it again. Both kinds share one
 * header that differs only in its magic and in a run of unused bytes, which a Layout describes.
 * Decoding from memory and reading from disk go through the same readHeader, which checks
 * everything before a chunk is copied; the disk path loads the header first and the chunk only
 * once that has passed. Writing encodes the whole file in memory and then hands it to
 * writeFileSafely.
 */
#include "framework/ProgramFile.h"

#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"
#include "base/files/Files.h"

namespace Kivo {
namespace {

constexpr std::string_view containerMagic = "CcnK";
constexpr size_t magicSize = 4;
constexpr uint32_t formatVersion = 1;

/// All that differs between a program file and a bank file.
struct Layout {
    std::string_view magic;
    size_t unusedBytes; ///< before the chunk size; the preset's name travels inside the chunk
    // Eight 32-bit fields plus the gap: 32 + 28 = 60 bytes for a program and 32 + 128 = 160 for a
    // bank. encodeProgramFile must write exactly these fields.
    size_t headerSize() const { return 8 * sizeof(uint32_t) + unusedBytes; }
};

constexpr Layout programLayout{"FPCh", 28};
constexpr Layout bankLayout{"FBCh", 128};

struct Header {
    bool isPreset;
    size_t size, chunkSize;
};

/// `start` holds the first bytes of a file of `fileSize` bytes.
Result<Header> readHeader(ByteSpan start, size_t fileSize, const MoraPluginInfo& plugin) {
    ByteReader reader(start);
    const auto container = reader.readText(magicSize);
    reader.skip(sizeof(uint32_t)); // the size of what follows
    const auto format = reader.readText(magicSize);
    reader.skip(sizeof formatVersion);
    const auto pluginCode = reader.readBigEndian<uint32_t>();

    const bool isPreset = format == programLayout.magic;
    // Whatever is not a program is taken for a bank at first; the magic check below then refuses
    // it if it is neither.
    const Layout& layout = isPreset ? programLayout : bankLayout;
    const auto cutShort = Error{"The file ends inside its header."};
    // Tested before the magics, so that a short file is reported as cut short and not as foreign.
    if (!reader.ok())
        return cutShort;
    if (container != containerMagic || format != layout.magic || pluginCode != plugin.pluginCode)
        return Error{"The file is not a preset or a bank of this instrument."};

    // The chunk size is the header's last field, at byte 56 in a program and 156 in a bank. The
    // plug-in version and the program count are passed over unchecked.
    reader.seek(layout.headerSize() - sizeof(uint32_t));
    const size_t chunkSize = reader.readBigEndian<uint32_t>();
    if (!reader.ok())
        return cutShort;
    // This limit also bounds what readProgramFile allocates, and keeps the chunk size within the
    // int that the stream's read takes.
    if (chunkSize == 0 || chunkSize > ProgramFile::maxChunkSize)
        return Error{"The file states an impossible size for its sound."};
    // Only a file that is too short fails; bytes after the chunk are ignored.
    if (layout.headerSize() + chunkSize > fileSize)
        return Error{"The file ends before its sound does."};
    return Header{isPreset, layout.headerSize(), chunkSize};
}

} // namespace

Bytes encodeProgramFile(const ProgramFile& program, const MoraPluginInfo& plugin) {
    const Layout& layout = program.isPreset ? programLayout : bankLayout;
    const size_t fileSize = layout.headerSize() + program.chunk.size();

    ByteWriter writer(fileSize);
    writer.writeText(containerMagic, magicSize);
    // Counts what follows this field, so without the first 8 bytes: a program with a 100-byte
    // chunk makes a file of 160 bytes and states 152 here.
    writer.writeBigEndian(static_cast<uint32_t>(fileSize - magicSize - sizeof(uint32_t)));
    writer.writeText(layout.magic, magicSize);
    writer.writeBigEndian(formatVersion);
    writer.writeBigEndian(plugin.pluginCode);
    writer.writeBigEndian(plugin.version);
    writer.writeBigEndian(uint32_t{0}); // the number of programs
    writer.writeZeros(layout.unusedBytes);
    writer.writeBigEndian(static_cast<uint32_t>(program.chunk.size()));
    writer.writeBytes(program.chunk);
    return writer.take();
}

Result<ProgramFile> decodeProgramFile(ByteSpan bytes, const MoraPluginInfo& plugin) {
    const auto header = readHeader(bytes, bytes.size(), plugin);
    if (!header)
        return Error{header.error()};
    // Stays within `bytes`, because readHeader has compared header plus chunk with its size.
    const auto chunk = bytes.subspan(header->size, header->chunkSize);
    return ProgramFile{header->isPreset, {chunk.begin(), chunk.end()}};
}

Result<ProgramFile> readProgramFile(const juce::File& file, const MoraPluginInfo& plugin) {
    const auto failure = [&file](const juce::String& reason) {
        return Error{"\"" + file.getFileName() + "\" cannot be loaded. " + reason};
    };
    if (!file.existsAsFile())
        return failure("The file cannot be found.");
    if (file.getSize() == 0) // a pipe has no size, and opening it would wait
        return failure("The file is empty.");
    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        return failure("The file cannot be opened.");

    const auto read = [&stream](size_t position, size_t size) {
        Bytes bytes(size);
        stream.setPosition(static_cast<juce::int64>(position));
        // Shrinks to what really arrived, so callers can tell a short read by the size.
        bytes.resize(static_cast<size_t>(stream.read(bytes.data(), static_cast<int>(size))));
        return bytes;
    };
    const auto fileSize = static_cast<size_t>(stream.getTotalLength());
    // Reads enough for the longer header, the bank's. A small program file may give less, which is
    // fine as long as its own 60 bytes are there. The real file size goes in separately, since
    // these bytes are only the start.
    const auto header = readHeader(read(0, bankLayout.headerSize()), fileSize, plugin);
    if (!header)
        return failure(header.error());

    ProgramFile program{header->isPreset, read(header->size, header->chunkSize)};
    // The header check relied on the file's stated length; the read itself can still come up
    // short.
    if (program.chunk.size() != header->chunkSize)
        return failure("The file ends before its sound does.");
    return program;
}

Result<> writeProgramFile(const juce::File& file, const ProgramFile& program,
                          const MoraPluginInfo& plugin) {
    // Refused before any folder is made. readHeader would reject a chunk size of 0 anyway, so such
    // a file could never be loaded back.
    if (program.chunk.empty())
        return Error{"There is no sound to save."};
    if (file != juce::File())
        if (const auto folder = file.getParentDirectory().createDirectory(); folder.failed())
            return Error{folder.getErrorMessage()};
    return writeFileSafely(file, encodeProgramFile(program, plugin));
}

} // namespace Kivo
