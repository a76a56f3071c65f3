/*
 * Builds menu strings and converts between values of 0 to 127 and the texts shown for them. The
 * text of a synced delay comes from one parsed division list, and reading it back searches those
 * same texts, so the two directions agree. Free times and pan offsets are inverted by arithmetic
 * instead, which does not clamp its result to the value range.
 */
#include "services/DisplayTexts.h"

#include "base/codec/Hashes.h"
#include "base/text/Text.h"
#include "base/text/TypedNumbers.h"
#include "model/tables/DisplayNames.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace Kivo {
namespace {

constexpr int highestValue = 127;
constexpr int panCentre = 64;

// A free delay time runs from 1 ms to 5 s.
constexpr float shortestSeconds = 0.001f;
// The remaining 4.999 s spread over 127 steps, so that 127 gives 5 s.
constexpr float secondsPerStep = 0.039362203f;

// Items have spaces around them in the menu text, so the trim must come before the removal of "^",
// which matches whole items. 18 names stay.
const juce::StringArray& divisions() {
    static const auto list = [] {
        auto items = juce::StringArray::fromTokens(divisionMenu, "|", {});
        items.trim();
        items.removeString("^");
        return items;
    }();
    return list;
}

} // namespace

juce::String getLayerCategoryMenu(const juce::String& defaultName) {
    constexpr std::string_view firstPitched = "arp";
    auto menu = defaultName + "|-";
    for (const auto& category : getNameCategories())
        menu << (category.id == firstPitched ? "|^|" : "|") << category.id;
    return menu;
}

juce::String getNoteName(int note, int middleCOctave) {
    return juce::MidiMessage::getMidiNoteName(note, true, true, middleCOctave);
}

juce::String getNoteNameMenuString(int middleCOctave) {
    constexpr int notesPerOctave = 12;
    juce::StringArray items;
    for (int note = 0; note <= highestValue; ++note) {
        items.add(getNoteName(note, middleCOctave));
        // Breaks fall after notes 11, 23 and so on up to 119. Note 127 completes no octave, so the
        // menu does not end in a break.
        if ((note + 1) % notesPerOctave == 0)
            items.add("^");
    }
    return items.joinIntoString("|");
}

juce::String getScopeIconName(const juce::String& scopeName) {
    if (scopeName == "main")
        return "arp";
    return scopeName.startsWith("layer") ? "layer" : scopeName;
}

bool hasLayerIcon(const juce::String& storedName) {
    // Lower case lets a typed "Arp" match, and "main" counts as "arp" here too.
    const auto icon = getScopeIconName(storedName.toLowerCase());
    const auto categories = getNameCategories();
    return icon == "layer" ||
           std::any_of(categories.begin(), categories.end(),
                       [&](const auto& category) { return icon == category.id; });
}

uint64_t hashString(const juce::String& text) {
    return xxHash64(utf8View(text));
}

juce::String getPanText(double value) {
    const int offset = static_cast<int>(value) - panCentre;
    return offset == 0 ? "C" : fmt::format("{:+}", offset);
}

double getPanValueFromText(const juce::String& text) {
    // "C" is the centre; a number is the offset from it, rounded as the text shows it.
    if (text.trim().equalsIgnoreCase("C"))
        return panCentre;
    return std::round(typedValue(text)) + panCentre;
}

juce::String getTimeText(bool synced, double value) {
    const auto steps = static_cast<float>(value);
    if (synced) {
        // Just short of the count, so that the highest value still names the last division.
        const auto span = static_cast<float>(divisions().size()) - 0.01f;
        // Value 64 gives 9.07 and so entry 9, "1/4 T".
        return divisions()[static_cast<int>(steps * (1.0f / highestValue) * span)];
    }

    const auto seconds = steps * secondsPerStep + shortestSeconds;
    // Value 25 is 0.985 s and shows as "985 ms"; 26 is 1.024 s and shows as "1.0 s".
    return seconds < 1.0f ? fmt::format("{} ms", static_cast<int>(seconds * 1000.0f))
                          : fmt::format("{:.1f} s", seconds);
}

double getTimeValueFromText(const juce::String& text, bool synced) {
    if (synced) {
        // Several values share a division and the lowest one wins: "1/32" stands for 0 to 7 and
        // reads back as 0.
        for (int value = 0; value <= highestValue; ++value)
            if (getTimeText(true, value) == text.trim())
                return value;
        return unreadableValue;
    }

    const auto seconds = readTypedSeconds(text).value_or(unreadableValue);
    return (seconds - shortestSeconds) / secondsPerStep;
}

} // namespace Kivo
