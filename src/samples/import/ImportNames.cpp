/*
 * Works out the names under which an import stores its sets and audio copies. A raw name goes
 * through `safeChildName`, which strips what could lead out of the folder and shortens the rest.
 * Two finders then try numbered variants of that name until one fits, and both stop after a fixed
 * number of tries. They only choose a path and return it, so the caller still has to create or
 * copy what belongs there. No state is kept between calls; the answers depend on what is on disk
 * at that moment.
 */
#include "samples/import/ImportNames.h"

#include "base/files/Paths.h"

namespace OSHelpers::Samples {
namespace {

constexpr const char* fallbackSetName = "Sample";
constexpr int shortestPrefix = 3;
constexpr int manyCandidates = 10'000; ///< names tried before giving up
constexpr int longestFileName = 255;   ///< bytes, as most file systems allow

/// Cut between characters so that the UTF-8 fits.
juce::String fitBytes(juce::String name, int longestBytes) {
    while (name.isNotEmpty() && int(name.getNumBytesAsUTF8()) > longestBytes)
        name = name.dropLastCharacters(1);
    return name;
}

// The sizes are compared first, so files of different length are told apart without being read.
// The contents then go through in blocks of 64 KiB, which keeps long recordings out of memory. A
// file that can not be opened counts as different.
bool sameBytes(const juce::File& a, const juce::File& b) {
    if (a.getSize() != b.getSize())
        return false;
    juce::FileInputStream first(a), second(b);
    if (!first.openedOk() || !second.openedOk())
        return false;
    constexpr int chunk = 1 << 16;
    juce::HeapBlock<char> x(chunk), y(chunk);
    for (;;) {
        const int read = first.read(x, chunk);
        if (read != second.read(y, chunk))
            return false;
        if (read <= 0)
            return true;
        if (std::memcmp(x, y, size_t(read)) != 0)
            return false;
    }
}

/// The characters that would make a name reach past its folder or that no file name holds here:
/// the separators of paths and the control characters.
bool isKeptInName(juce::juce_wchar c) {
    constexpr juce::juce_wchar firstPrintable = 0x20, deleteCharacter = 0x7F;
    return c != '/' && c != '\\' && c >= firstPrintable && c != deleteCharacter;
}

juce::String withoutSeparators(const juce::String& name) {
    juce::String kept;
    kept.preallocateBytes(name.getNumBytesAsUTF8());
    for (auto c = name.getCharPointer(); !c.isEmpty(); ++c)
        if (isKeptInName(*c))
            kept += *c;
    return kept;
}

} // namespace

// "Piano C3" and "Piano D3" share "Piano ", which is trimmed to "Piano" and used. "A1" and "A2"
// share only "A", which is below three characters, so the folder's name is taken instead. The
// result is a proposal and may still hold characters that `safeChildName` removes.
juce::String getBaseName(const juce::Array<juce::File>& files) {
    if (files.size() == 1)
        return files.getFirst().getFileNameWithoutExtension();

    juce::StringArray names;
    for (const auto& file : files)
        names.add(file.getFileNameWithoutExtension());
    // The names of files that exist keep every character; the set's folder takes only what
    // `safeChildName` leaves of them.
    if (const auto prefix = commonPrefix(names).trim(); prefix.length() >= shortestPrefix)
        return prefix;

    const auto folder = files.isEmpty() ? juce::File() : files.getFirst().getParentDirectory();
    auto name = folder.getFileName();
    // Only the part after the last dot goes: "Kit.v2.old" gives "Kit.v2". A folder such as
    // ".takes" leaves nothing, and so does an empty list; both end in the fallback.
    if (const int dot = name.lastIndexOfChar('.'); dot >= 0)
        name = name.substring(0, dot);
    name = name.trim();
    return name.isNotEmpty() ? name : juce::String(fallbackSetName);
}

juce::String commonPrefix(const juce::StringArray& names) {
    if (names.isEmpty())
        return {};
    auto prefix = names[0];
    // The prefix can only shrink, so the loop ends early once nothing is shared. `same` counts
    // characters, not bytes, which is what `substring` expects.
    for (int i = 1; i < names.size() && prefix.isNotEmpty(); ++i) {
        int same = 0;
        auto a = prefix.getCharPointer(), b = names[i].getCharPointer();
        while (!a.isEmpty() && !b.isEmpty() && *a == *b) {
            ++a;
            ++b;
            ++same;
        }
        prefix = prefix.substring(0, same);
    }
    return prefix;
}

juce::String safeChildName(const juce::String& name, const juce::String& fallback,
                           int longestBytes) {
    auto safe = withoutSeparators(name).trim();
    // Trimming inside the loop also catches a "~" that was hidden behind a space, as in "~ ~Pad".
    while (safe.startsWithChar('~'))
        safe = safe.substring(1).trimStart();
    // The dot names are tested after the cut, because shortening can produce them. The second trim
    // removes a space that the cut left at the end. The fallback is returned as it is, without a
    // check of its length.
    safe = fitBytes(safe, longestBytes).trimEnd();
    if (safe.isEmpty() || safe == "." || safe == "..")
        return fallback;
    return safe;
}

std::optional<juce::File> findFreeSetFolder(const juce::File& userSamples, const juce::String& base,
                                            const juce::String& prefix) {
    for (int n = 0; n < manyCandidates; ++n) {
        const auto suffix = n == 0 ? juce::String() : " " + juce::String(n);
        // The base is shortened anew for each number, so that prefix, base and suffix fit the
        // limit together. With the prefix "&" and the suffix " 12", 114 - 1 - 3 leaves 110 bytes
        // for the base.
        const int room =
            longestSetName - int(prefix.getNumBytesAsUTF8()) - int(suffix.getNumBytesAsUTF8());
        const auto name = prefix + safeChildName(base, fallbackSetName, room) + suffix;
        const auto folder = Kivo::childInside(userSamples, name);
        if (!folder)
            return std::nullopt;
        if (!folder->exists())
            return folder;
    }
    return std::nullopt;
}

std::optional<juce::File> copyDestination(const juce::File& folder, const juce::File& source) {
    const auto extension = source.getFileExtension();
    // The 8 bytes kept back hold the number: the longest suffix, " 9999", takes 5. For ".wav" the
    // stem may have 255 - 4 - 8 = 243 bytes.
    const auto stem = safeChildName(source.getFileNameWithoutExtension(), "Audio",
                                    longestFileName - int(extension.getNumBytesAsUTF8()) - 8);
    for (int n = 0; n < manyCandidates; ++n) {
        const auto name = stem + (n == 0 ? juce::String() : " " + juce::String(n)) + extension;
        const auto destination = Kivo::childInside(folder, name);
        if (!destination)
            return std::nullopt;
        // The returned path may already exist, as the source itself or as an equal file. The cheap
        // tests come first, and the bytes are read only when another file holds the name.
        if (!destination->exists() || *destination == source || sameBytes(*destination, source))
            return destination;
    }
    return std::nullopt;
}

} // namespace OSHelpers::Samples
