// The history of loaded presets, one part of the user lists.

#include "base/Logging.h"
#include "library/lists/ListText.h"
#include "library/lists/UserLists.h"
#include "services/content/ListFiles.h"

namespace Kivo {
namespace {

constexpr char existingPreset = 'E';
constexpr char missingPreset = 'D';
constexpr int fieldsPerRecord = 2;

juce::String timeText(int64_t time) {
    return juce::Time(time).toISO8601(true);
}

} // namespace

bool UserLists::loadHistory() {
    const auto file = locate(historyFile, ListFileNames::history);
    if (!file)
        return false;
    history.clear();
    historyIds.clear();
    if (!file->existsAsFile())
        return false;

    int damaged = 0;
    for (const auto& line : readListFile(*file)) {
        const auto fields = splitFields(line);
        if (fields.size() < fieldsPerRecord || ListText::unquote(fields[0]).isEmpty()) {
            ++damaged;
            continue;
        }
        const auto path = ListText::unquote(fields[0]);
        const auto time = ListText::unquote(fields[1]);
        const char kind =
            PresetPath::toPresetFile(path).existsAsFile() ? existingPreset : missingPreset;
        history.push_back({path, juce::Time::fromISO8601(time).toMilliseconds()});
        historyIds.emplace_back(juce::String(PresetKind::history) + kind + time + "/" + path);
    }
    if (damaged > 0)
        Logging::log("Skipped " + juce::String(damaged) + " unreadable lines of " +
                         file->getFullPathName(),
                     LogLevel::warning);
    return true;
}

void UserLists::saveHistory() {
    juce::String text;
    for (const auto& record : history)
        text << ListText::quote(record.path) << "," << ListText::quote(timeText(record.time))
             << "\n";
    // Read back, so that the marks of presets that are gone follow the disk; a list that could
    // not be written keeps the change in memory.
    if (writeList(historyFile, text))
        loadHistory();
}

void UserLists::addToHistory(const juce::String& relativePath) {
    const auto now = juce::Time::currentTimeMillis();
    if (!history.empty() && history.back().path.equalsIgnoreCase(relativePath)) {
        history.back().time = now;
    } else {
        history.push_back({relativePath, now});
        if (history.size() > size_t(maxHistory))
            history.erase(history.begin(), history.end() - maxHistory);
    }
    saveHistory();
}

bool UserLists::historyContains(const juce::String& relativePath) const {
    return std::ranges::any_of(history, [&](const HistoryRecord& record) {
        return record.path.equalsIgnoreCase(relativePath);
    });
}

bool UserLists::renameInHistory(const juce::String& from, const juce::String& to) {
    bool changed = false;
    for (auto& record : history)
        if (record.path.equalsIgnoreCase(from)) {
            record.path = to;
            changed = true;
        }
    if (changed)
        saveHistory();
    return changed;
}

void UserLists::clearHistory() {
    history.clear();
    historyIds.clear();
    // Emptied first, so that a file that cannot be replaced is noted for the user; the list stays
    // clear in memory then, as an edit that could not be saved does.
    if (historyFile.exists() && !writeList(historyFile, {}))
        return;
    historyFile.deleteFile();
    loadHistory();
}

} // namespace Kivo
