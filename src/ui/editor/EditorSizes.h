/// The editor window's sizes: the design size that everything is laid out at, how much the hidden
/// keyboard takes away, and the limits of the window. Constants and pure functions, for any thread.
#pragma once

#include <optional>

namespace EditorSizes {

inline constexpr int designWidth = 1466;
inline constexpr int designHeight = 1112;
/// Of the design height, below the footer.
inline constexpr int keyboardHeight = 170;

/// The window may be a quarter of the design size, and twice it.
inline constexpr float minScale = 0.25f;
inline constexpr float maxScale = 2.0f;

constexpr int visibleDesignHeight(bool keyboardShown) {
    return keyboardShown ? designHeight : designHeight - keyboardHeight;
}

struct Limits {
    int minWidth, minHeight, maxWidth, maxHeight;
};

constexpr Limits windowLimits(bool keyboardShown) {
    const int height = visibleDesignHeight(keyboardShown);
    return {designWidth >> 2, height >> 2, designWidth * 2, height * 2};
}

/// A stored scale that is not a finite positive number counts as never set; one that is, is kept
/// within the window's limits.
std::optional<float> usableStoredScale(float stored);

} // namespace EditorSizes
