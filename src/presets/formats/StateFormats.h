/// The kinds and versions of saved state, as their tags name them. For any thread.
#pragma once

#include "presets/formats/FormatConstants.h"

#include <cstddef>
#include <string_view>

namespace Kivo {

/// A bank is a preset followed by the settings of the instance.
enum class StateKind { preset, bank };

inline constexpr size_t stateTagSize = 16;

/// One version of the state chunk.
struct StateFormat {
    enum class Body {
        sealed,    ///< compressed and enciphered
        scrambled, ///< see `descrambleLegacyChunk`
        plain,
    };

    std::string_view presetTag;
    std::string_view bankTag;
    Body body;
    std::string_view key = {}; ///< of a sealed body

    constexpr std::string_view tag(StateKind kind) const {
        return kind == StateKind::preset ? presetTag : bankTag;
    }
};

inline constexpr StateFormat currentStateFormat{"LUMAR5 Preset", "LUMAR5 Bank",
                                                StateFormat::Body::sealed, formatKey::version5};

} // namespace Kivo
