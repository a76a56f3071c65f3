/*
 * Recognises saved state by comparing its first 16 bytes with a table of tags, and falls back on a
 * look at its texts when there is no tag. `findStateFormat` does the exact match; the tests for a
 * kind add the untagged case with its size limit. A state with the product's prefix that matches
 * neither kind counts as unknown.
 */
#include "presets/StateTags.h"

#include "presets/legacy/UntaggedRecord.h"

#include <algorithm>

namespace Kivo {
namespace {

using enum StateFormat::Body;

constexpr StateFormat stateFormats[]{
    currentStateFormat,
    {"LUMAR4.5 Preset", "LUMAR4.5 Bank", sealed, formatKey::version4_5},
    {"LUMAR4 Preset", "LUMAR4 Bank", sealed, formatKey::version4},
    {"LUMAR3.5 Preset", "LUMAR3.5 Bank", sealed, formatKey::version3_5},
    {"LUMAR3 Preset", "LUMAR3 Bank", sealed, formatKey::version3},
    {"LUMAR2.7 Preset", "LUMAR2.7 Bank", scrambled},
    {"LUMAR2.5 Preset", "LUMAR2.5 Bank", scrambled},
    {"LUMAR2.4 Preset", "LUMAR2.4 Bank", scrambled},
    {"LUMAR2.3 Preset", "LUMAR2.3 Bank", scrambled},
    {"LUMAR2 Preset", "LUMAR2 Bank", plain},
};

// Bytes from 0x80 up fail whether `char` is signed or not. An empty text passes.
bool isPrintable(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

} // namespace

const StateFormat* findStateFormat(ByteSpan state, StateKind kind) {
    if (state.size() < stateTagSize)
        return nullptr;

    const auto field = asText(state.first(stateTagSize));
    // Cuts the zero padding: `LUMAR5 Bank` is 11 characters and five zeros. For a field of zeros
    // `npos + 1` wraps to 0, and the empty tag matches no entry.
    const auto tag = field.substr(0, field.find_last_not_of('\0') + 1);
    for (const auto& format : stateFormats)
        if (format.tag(kind) == tag)
            return &format;
    return nullptr;
}

bool hasProductPrefix(ByteSpan state) {
    return asText(state).starts_with("LUMAR");
}

bool isStateOfKind(ByteSpan state, StateKind kind) {
    return findStateFormat(state, kind) != nullptr ||
           (state.size() <= legacy::untaggedSize(kind) && OSHelpers::isLegacyState(state));
}

} // namespace Kivo

namespace OSHelpers {

using namespace Kivo;

bool isPresetTag(ByteSpan state) {
    return isStateOfKind(state, StateKind::preset);
}

bool isBankTag(ByteSpan state) {
    return isStateOfKind(state, StateKind::bank);
}

bool isUnknownVersionTag(ByteSpan state) {
    return hasProductPrefix(state) && !isPresetTag(state) && !isBankTag(state);
}

bool isLegacyState(ByteSpan state) {
    // The prefix is ruled out first, so the tag of a later version is not taken for a printable
    // preset name.
    if (state.size() < stateTagSize || hasProductPrefix(state))
        return false;

    const auto preset = legacy::readUntaggedPreset(state);
    return isPrintable(preset.name.view()) && isPrintable(preset.author.view());
}

} // namespace OSHelpers
