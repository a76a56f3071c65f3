#include "library/tags/TagTables.h"

#include "base/Logging.h"
#include "base/text/Text.h"
#include "library/lists/ListText.h"
#include "model/tables/PresetCategories.h"
#include "services/content/ListFiles.h"

namespace Kivo {
namespace {

struct KeyAndValue {
    juce::String key, value;
};

/// Split at the last comma; a line without one is both key and value.
KeyAndValue splitAtLastComma(const juce::String& line) {
    const int comma = line.lastIndexOfChar(',');
    if (comma < 0)
        return {ListText::unquote(line), ListText::unquote(line)};
    return {ListText::unquote(line.substring(0, comma)),
            ListText::unquote(line.substring(comma + 1))};
}

/// A score text as the tagger writes it: decimal digits only, or nothing for a preview that could
/// not be read.
bool isScoreText(const juce::String& text) {
    return text.containsOnly("0123456789");
}

void logDamagedLines(int damaged, const juce::File& file, const char* outcome) {
    if (damaged > 0)
        Logging::log(juce::String(damaged) + " damaged lines in " + file.getFullPathName() + " " +
                         outcome,
                     LogLevel::warning);
}

std::mutex& userTagsFileMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

juce::String TagTables::decodeTagScores(const juce::String& scores) {
    juce::String letters;
    for (size_t i = 0; i < characteristics.size(); ++i) {
        if (static_cast<int>(i) >= scores.length())
            break;
        const auto digit = static_cast<unsigned>(scores[static_cast<int>(i)] - '0');
        if (digit > characteristics[i].threshold)
            letters << characteristics[i].letter;
    }
    return letters;
}

juce::String TagTables::getCategoryEntry(const juce::String& code) {
    for (const auto entry : presetCategories)
        if (entry.substr(0, categoryCodeLength) == utf8View(code))
            return juce::String::fromUTF8(entry.data(), static_cast<int>(entry.size()));
    return {};
}

void TagTables::loadFactoryTags(const juce::File& file) {
    Table table;
    auto lines = readListFile(file);
    lines.remove(0); // the header
    int damaged = 0;
    for (const auto& line : lines) {
        if (!line.containsChar(','))
            ++damaged;
        auto [key, value] = splitAtLastComma(line);
        const bool isScore = juce::CharacterFunctions::isDigit(value[0]);
        table[key] = isScore ? decodeTagScores(value) : value;
    }
    logDamagedLines(damaged, file, "are read as their own tags");
    const std::scoped_lock lock(mutex);
    factoryTags = std::move(table);
}

void TagTables::loadUserTags(const juce::File& file) {
    Table table;
    int damaged = 0;
    for (const auto& line : readListFile(file)) {
        // Only the tagger writes this file: a line it cannot have written gives no tags.
        const auto [key, scores] = splitAtLastComma(line);
        if (!line.containsChar(',') || !isScoreText(scores)) {
            ++damaged;
            continue;
        }
        table[key] = decodeTagScores(scores);
    }
    logDamagedLines(damaged, file, "are skipped");
    const std::scoped_lock lock(mutex);
    userTags = std::move(table);
}

juce::String TagTables::getPresetTags(const juce::String& presetKey) const {
    return findPresetTags(presetKey).value_or(juce::String());
}

std::optional<juce::String> TagTables::findPresetTags(const juce::String& presetKey) const {
    const std::scoped_lock lock(mutex);
    for (const auto* table : {&factoryTags, &userTags})
        if (const auto found = table->find(presetKey); found != table->end())
            return found->second;
    return std::nullopt;
}

Result<> TagTables::updateUserTags(const juce::File& file,
                                   const std::function<void(UserTagScores&)>& edit) {
    const std::scoped_lock lock(userTagsFileMutex());
    UserTagScores scores;
    for (const auto& line : readListFile(file)) {
        const int comma = line.lastIndexOfChar(',');
        if (comma >= 0)
            scores.set(ListText::unquote(line.substring(0, comma)), line.substring(comma + 1));
    }
    edit(scores);

    juce::StringArray lines;
    for (auto it = scores.begin(); it != scores.end(); ++it)
        lines.add("\"" + it.getKey() + "\"," + it.getValue());
    return ListText::write(file, lines.joinIntoString("\n")); // a failure is logged
}

} // namespace Kivo
