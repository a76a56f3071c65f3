#include "base/files/Files.h"

#include "base/system/FileDescriptor.h"
#include "base/system/HugePages.h"
#include "base/text/Text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Kivo {
namespace {

constexpr size_t zipReadSize = 64 * 1024;

const char* pathOf(const juce::File& file) {
    return file.getFullPathName().toRawUTF8();
}

Error fileError(const char* action, const juce::File& file, const juce::String& reason) {
    return {"Cannot " + juce::String(action) + " " + file.getFullPathName() + ": " + reason};
}

Error systemError(const char* action, const juce::File& file) {
    return fileError(action, file, decodeText(std::generic_category().message(errno)));
}

/// Repeats read() or write() until all the bytes have gone through.
template <typename Transfer, typename Span>
bool transferAll(Transfer transfer, const FileDescriptor& file, Span bytes) {
    while (!bytes.empty()) {
        const auto count = TEMP_FAILURE_RETRY(transfer(file.get(), bytes.data(), bytes.size()));
        if (count == 0)
            errno = ENODATA;
        if (count <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(count));
    }
    return true;
}

juce::File followLinks(const juce::File& file) {
    std::error_code error;
    const auto real = std::filesystem::canonical(pathOf(file), error);
    return error ? file : juce::File(juce::String::fromUTF8(real.c_str()));
}

/// Has `fill` write a new file beside the target, then puts that in the target's place.
template <typename Fill>
Result<> replaceFile(const juce::File& named, Fill&& fill) {
    if (named == juce::File())
        return Error{"Cannot write a file without a name"};

    const auto target = followLinks(named);
    struct stat old{};
    const bool exists = ::stat(pathOf(target), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fileError("write", named, "not a regular file");
    if (exists && ::access(pathOf(target), W_OK) != 0)
        return systemError("write", named);

    // Hidden, and with an extension of its own, so that no scan lists it.
    const auto temporary = target.getSiblingFile("." + juce::Uuid().toString() + ".tmp");
    const FileDescriptor file(
        ::open(pathOf(temporary), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE));
    if (!file.isOpen())
        return systemError("write", named);
    const juce::ScopeGuard removeLeftover{[&] { ::unlink(pathOf(temporary)); }};
    if (exists)
        ::fchmod(file.get(), old.st_mode & ACCESSPERMS); // some volumes keep no permissions

    errno = EIO; // the reason given when `fill` fails without one
    if (!fill(temporary, file) || ::fdatasync(file.get()) != 0 ||
        std::rename(pathOf(temporary), pathOf(target)) != 0)
        return systemError("write", named);
    return {};
}

} // namespace

Result<Bytes> readFile(const juce::File& file, size_t maxSize) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const FileDescriptor source(::open(pathOf(file), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status{};
    if (!source.isOpen() || ::fstat(source.get(), &status) != 0)
        return systemError("read", file);
    if (!S_ISREG(status.st_mode))
        return fileError("read", file, "not a regular file");
    if (static_cast<size_t>(status.st_size) > maxSize)
        return fileError("read", file, "the file is too large");

    const auto size = static_cast<size_t>(status.st_size);
    Bytes content;
    content.reserve(size);
    preferHugePages(content.data(), size);
    content.resize(size);
    if (!transferAll(::read, source, MutableByteSpan(content)))
        return systemError("read", file);
    return content;
}

Result<> writeFileSafely(const juce::File& target, ByteSpan content) {
    return replaceFile(target, [&](const juce::File&, const FileDescriptor& file) {
        return transferAll(::write, file, content);
    });
}

Result<> writeFileSafely(const juce::File& target, std::string_view text) {
    return writeFileSafely(target, asBytes(text));
}

Result<> replaceFileSafely(const juce::File& target,
                           const std::function<bool(const juce::File&)>& fill) {
    return replaceFile(target, [&](const juce::File& temporary, const FileDescriptor&) {
        return fill(temporary);
    });
}

bool createFolder(const juce::String& path) {
    return ::mkdir(toForwardSlashes(utf8View(path)).c_str(), ACCESSPERMS) == 0;
}

bool createFolders(const juce::String& path) {
    const std::filesystem::path folder = toForwardSlashes(utf8View(path));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

bool renameFile(const juce::String& oldPath, const juce::String& newPath) {
    return std::rename(oldPath.toRawUTF8(), newPath.toRawUTF8()) == 0;
}

bool deleteFile(const juce::String& path) {
    return std::remove(path.toRawUTF8()) == 0;
}

Result<Bytes> readZipEntry(juce::ZipFile& zip, const juce::String& entryName, size_t maxSize) {
    const int index = zip.getIndexOfFileName(entryName, true);
    if (index < 0)
        return Error{"Failed to find file in the zip file"};

    const Error unreadable{"Failed to open the zip file for reading"};
    const std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(index));
    if (stream == nullptr)
        return unreadable;

    // The size that the archive states may be a lie, so count what really comes out.
    Bytes content, piece(zipReadSize);
    for (int count; (count = stream->read(piece.data(), static_cast<int>(piece.size()))) > 0;) {
        if (content.size() + static_cast<size_t>(count) > maxSize)
            return unreadable;
        content.insert(content.end(), piece.begin(), piece.begin() + count);
    }
    return content;
}

} // namespace Kivo
