/// A sorted list of the content files in a factory folder and a user folder, for menus and lists.
/// Safe on any thread but the audio thread; scans usually run on the pool's.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Kivo {

/// Folder 0, the factory's, is read once. Folder 1, the user's, is read on every scan, and its
/// files lead the list.
class FilenameCache {
public:
    struct Listing {
        juce::StringArray entries; ///< full paths; for skins, names
        int leadingCount = 0;      ///< how many of the first entries are the user's
    };

    /// `extension` is one ending or several joined by ";", each with or without a leading "*".
    explicit FilenameCache(juce::String name, juce::String extension = {});
    virtual ~FilenameCache() = default;

    const juce::String& getName() const { return name; }

    /// What the pool broadcasts after each scan of this cache.
    juce::String getChangeMessage() const { return "FilenameCache:" + name; }

    /// Appends a folder that is not listed yet.
    void addFolder(const juce::File& folder);
    /// Replaces the folder at `index`, or appends when there is none; the empty file removes it.
    void setFolder(int index, const juce::File& folder);
    /// The empty file when there is none at `index`.
    juce::File getFolder(int index) const { return getSource().folders[index]; }
    juce::Array<juce::File> getFolders() const { return getSource().folders; }

    void setExtension(const juce::String& extension);
    juce::String getExtension() const { return getSource().extension; }
    void setRecursive(bool recursive);

    /// Called on the scanning thread after each scan, unless the list was final already.
    void setOnChange(std::function<void(FilenameCache&)> callback);

    /// Copies, so never a list that is half built.
    Listing getListing() const;
    juce::StringArray getResults() const { return getListing().entries; }

    /// Empties the list, so that the next scan reads both folders. Waits for a running scan.
    void clear();

    /// An override holds `scanLock` throughout, builds its list aside and ends with publish().
    virtual void scan();

protected:
    struct Source {
        juce::Array<juce::File> folders;
        juce::String extension;
        bool recursive = false;

        /// Whether the file has one of the extensions, in any letter case.
        bool matches(const juce::File& file) const;
    };

    Source getSource() const;

    /// Replaces the list and calls the change callback.
    void publish(Listing newListing);

    /// Natural order, ignoring case; paths by their file name.
    static void sortEntries(juce::StringArray& entries);

    /// Visits what is not hidden, following links but no cycle, until the thread is asked to stop.
    static void forEachChild(const juce::File& folder, bool recursive, int whatToLookFor,
                             const std::function<void(const juce::File&)>& visit);

    juce::CriticalSection scanLock; ///< one scan at a time; also guards the change callback

private:
    static juce::StringArray listFiles(const Source& source, int folderIndex);

    const juce::String name;
    std::function<void(FilenameCache&)> onChange;

    juce::CriticalSection dataLock; ///< never held while the disk is read
    Source source;
    Listing listing;
};

} // namespace Kivo
