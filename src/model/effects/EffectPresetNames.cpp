/*
 * Derives preset file names from a unit's slot id and, for inserts, its current type. Suffix,
 * extension and prefix build on one another, and `isPresetOf` and the display names use them, so a
 * change to a slot id or type prefix also changes which existing files are recognised.
 */
#include "model/effects/EffectPresetNames.h"

namespace OSHelpers::FX {
namespace {

constexpr char insertExtension[] = "lfx";
/// Factory presets of another product share the folder; none of them loads into a unit here.
constexpr char foreignPrefix[] = "XFX";
/// Sorts the default preset first; the browser shows it without the digit.
constexpr char defaultFileName[] = "0Default";
constexpr char defaultShownName[] = "Default";

} // namespace

// Dropping the digits lets all bands share one kind: "eq1" and "eq4" both give "eq".
juce::String getPresetSuffix(FXId id) {
    return juce::String(getSlotId(id))
        .removeCharacters("0123456789")
        .toLowerCase()
        .replaceCharacter(' ', '_');
}

juce::String getPresetExtension(FXId id) {
    return isInsert(id) ? juce::String(insertExtension) : getPresetSuffix(id);
}

juce::String getPresetPrefix(FXId id, Kivo::InsertType type) {
    return isInsert(id) ? juce::String(getFXFlags(type)) : juce::String();
}

bool isPresetOf(FXId id, Kivo::InsertType type, const juce::File& file) {
    if (!isValid(id))
        return false;
    const auto name = file.getFileNameWithoutExtension();
    // JUCE returns the extension with its dot, which has to go before the comparison.
    const auto extension = file.getFileExtension().fromFirstOccurrenceOf(".", false, false);
    if (name.startsWith(foreignPrefix) && extension.equalsIgnoreCase(insertExtension))
        return false;
    if (!extension.equalsIgnoreCase(getPresetExtension(id)))
        return false;
    // The extension cannot tell insert types apart, so the name must also open with the type's
    // prefix, in matching letter case.
    return !isInsert(id) || name.startsWith(getPresetPrefix(id, type));
}

juce::String toPresetDisplayName(FXId id, Kivo::InsertType type, const juce::String& fileName) {
    auto shown = fileName;
    // The prefix goes first, so that "CH 0Default" is reduced to "0Default" and then recognised as
    // the default. A name without the prefix is kept whole.
    if (const auto prefix = getPresetPrefix(id, type);
        prefix.isNotEmpty() && shown.startsWith(prefix))
        shown = shown.substring(prefix.length());
    return shown == defaultFileName ? juce::String(defaultShownName) : shown;
}

juce::String fromPresetDisplayName(FXId id, Kivo::InsertType type, const juce::String& shown) {
    return getPresetPrefix(id, type) + shown;
}

} // namespace OSHelpers::FX
