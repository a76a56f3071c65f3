/// Reading whole files, replacing them safely, and the basic folder operations. For any thread but
/// the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string_view>

namespace Kivo {

inline constexpr size_t mebibyte = 1024 * 1024;

/// The content of a regular file. One that is larger than `maxSize` is refused unread.
Result<Bytes> readFile(const juce::File& file, size_t maxSize);

/// Writes beside the target and renames over it, so that a crash or a full disk leaves the old file
/// whole. A target keeps its permissions, a link keeps pointing at it, and a read-only one is
/// refused. The folder must exist.
Result<> writeFileSafely(const juce::File& target, ByteSpan content);
Result<> writeFileSafely(const juce::File& target, std::string_view text);

/// The same for content that is streamed: `fill` writes the empty temporary file it is given,
/// closes it, and returns whether all went well.
Result<> replaceFileSafely(const juce::File& target,
                           const std::function<bool(const juce::File& temporary)>& fill);

/// Creates one folder, taking "\" as "/". True when it did not exist before and does now.
bool createFolder(const juce::String& path);

/// Creates every folder along the path, taking "\" as "/". True when the folder exists afterwards.
bool createFolders(const juce::String& path);

/// Renames a file or folder, or moves it within its volume. Replaces a file of the new name.
bool renameFile(const juce::String& oldPath, const juce::String& newPath);

/// Removes a file or an empty folder.
bool deleteFile(const juce::String& path);

/// Finds the entry ignoring case and unpacks it, unless it comes to more than `maxSize`.
Result<Bytes> readZipEntry(juce::ZipFile& zip, const juce::String& entryName,
                           size_t maxSize = 256 * mebibyte);

} // namespace Kivo
