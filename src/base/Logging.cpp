/*
 * Collects log lines from any thread in memory and copies each one to standard error and, once a
 * folder is set, to a fresh file there. One lock guards the entries, the file and the creator
 * text. The log window is reached through an asynchronous update instead, so a logging thread
 * never touches it. The support report joins the system description, the earlier files and the
 * entries in memory.
 */
#include "base/Logging.h"

#include "base/system/SystemInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <tuple>

namespace Kivo {
namespace {

constexpr size_t earlierFilesKept = 3;

/// A line goes to the system at once and so survives a crash of the host. A buffer would need
/// flush(), which also waits for the disk.
constexpr size_t unbuffered = 0;

// The tags follow the order of the enum's values, so a new level needs its tag at the same
// position. A value outside the table gives blanks.
const char* tagOf(LogLevel level) {
    constexpr const char* tags[] = {"DLOG", "LOG ", "INFO", "WARN", "ERR "};
    const auto index = static_cast<size_t>(level);
    return index < std::size(tags) ? tags[index] : "   ";
}

/// Sorts by birth where the file system records it, else by modification; ties go by name.
auto ageKey(const juce::File& file) {
    // Zeroed, so a file whose status can't be read gets time 0 and counts as the oldest.
    struct statx status{};
    ::statx(AT_FDCWD, file.getFullPathName().toRawUTF8(), 0, STATX_BTIME | STATX_MTIME, &status);
    const auto time = (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_mtime;
    return std::tuple(time.tv_sec, time.tv_nsec, file.getFileName());
}

std::vector<juce::File> filesOldestFirst(const juce::File& folder, bool recursive) {
    // Each age is read once, before sorting, so the order stays consistent even if a file changes
    // meanwhile.
    std::vector<std::pair<decltype(ageKey(folder)), juce::File>> aged;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, recursive, "*",
                                                  juce::File::FollowSymlinks::no))
        aged.emplace_back(ageKey(file), file);
    std::ranges::sort(aged, [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<juce::File> files;
    for (const auto& [age, file] : aged)
        files.push_back(file);
    return files;
}

void deleteOldFiles(const juce::File& folder) {
    const auto files = filesOldestFirst(folder, true);
    // With five files the first two go. Adding on the left avoids `size() - 3`, which would wrap
    // around for fewer than three files. Files of any name count, in subfolders too, so the folder
    // should hold nothing but logs.
    for (size_t i = 0; i + earlierFilesKept < files.size(); ++i)
        files[i].deleteFile();
}

/// Formatted here rather than by printf, whose decimal point is the host's locale's.
juce::String fileNameAt(juce::Time time) {
    return time.formatted("%Y%m%dT%H%M%S.") +
           juce::String(time.getMilliseconds()).paddedLeft('0', 3) +
           time.getUTCOffsetString(false) + ".txt";
}

} // namespace

JUCE_IMPLEMENT_SINGLETON(Logging)

Logging::~Logging() {
    // Detaches the instance first, so that nothing reaches a half-destroyed logger through the
    // singleton or through JUCE's current logger.
    clearSingletonInstance();
    if (getCurrentLogger() == this)
        setCurrentLogger(nullptr);
    closeWindow();
}

void Logging::log(const juce::String& text, LogLevel level) {
    getInstance()->append(text, level);
}

void Logging::logMessage(const juce::String& text) {
    append(text, LogLevel::info);
}

void Logging::append(const juce::String& text, LogLevel level) {
    // Held through the file and standard error as well, so that lines from several threads come in
    // the same order everywhere.
    const juce::ScopedLock guard(lock);
    entries.push_back({std::time(nullptr), text, level});
    // Tests the flag, as `window` itself is not guarded by the lock. Updates triggered before the
    // message thread runs merge into one.
    if (hasWindow)
        triggerAsyncUpdate();

    const auto line = formatEntry(entries.back());
    if (logFile != nullptr)
        *logFile << (line + "\r\n");
    std::fprintf(stderr, "%s\n", line.toRawUTF8());
    std::fflush(stderr);
}

juce::String Logging::formatEntry(const Entry& entry) {
    std::tm local{};
    localtime_r(&entry.time, &local);
    // Nine bytes: the eight characters that %T writes and the terminating zero.
    char clock[sizeof "hh:mm:ss"] = {};
    std::strftime(clock, sizeof clock, "%T", &local);
    return juce::String(clock) + ": " + tagOf(entry.level) + " - " + entry.text;
}

void Logging::setLogFolder(const juce::File& folder) {
    const juce::ScopedLock guard(lock);
    // Closes the current file before the folder changes; an empty folder leaves file logging off.
    logFile.reset();
    logFolder = folder;
    if (folder == juce::File())
        return;

    folder.createDirectory();
    // Pruned before the new file exists, so up to three earlier files remain beside it.
    deleteOldFiles(folder);
    // If the file can't be opened the stream is null, and lines still reach memory and standard
    // error.
    logFile = folder.getChildFile(fileNameAt(juce::Time::getCurrentTime()))
                  .createOutputStream(unbuffered);
}

void Logging::setCreator(const juce::String& text) {
    const juce::ScopedLock guard(lock);
    creator = text;
}

std::vector<Logging::Entry> Logging::getEntries(size_t skipped) const {
    const juce::ScopedLock guard(lock);
    // Clamped, since a subspan past the end is undefined: of 10 entries, skipping 8 gives the last
    // 2 and skipping 12 gives none.
    const auto wanted = std::span(entries).subspan(std::min(skipped, entries.size()));
    return {wanted.begin(), wanted.end()};
}

juce::String Logging::getSystemInfo() const {
    // The text is copied under the lock, which is released before the system is described.
    return describeSystem([this] {
        const juce::ScopedLock guard(lock);
        return creator;
    }());
}

juce::String Logging::getSupportInfo() const {
    const auto currentFile = [this] {
        const juce::ScopedLock guard(lock);
        return logFile != nullptr ? logFile->getFile() : juce::File();
    }();

    juce::MemoryOutputStream text;
    text << getSystemInfo();
    if (currentFile != juce::File())
        for (const auto& file : filesOldestFirst(currentFile.getParentDirectory(), false))
            if (file != currentFile)
                text << file.loadFileAsString() << reportSeparator();
    for (const auto& entry : getEntries())
        text << formatEntry(entry) << "\r\n";
    return text.toUTF8();
}

Logging::Window& Logging::getWindow(const std::function<std::unique_ptr<Window>()>& create) {
    if (window == nullptr) {
        // Set before the window is created, so that a line logged during creation still triggers
        // an update.
        hasWindow = true;
        window = create();
    }
    return *window;
}

void Logging::closeWindow() {
    // Cleared first, to stop further updates; one already queued finds no window and does nothing.
    hasWindow = false;
    window.reset();
}

bool Logging::isWindowVisible() const {
    return window != nullptr && window->isOnScreen();
}

void Logging::handleAsyncUpdate() {
    if (window != nullptr)
        window->entriesChanged();
}

} // namespace Kivo
