/// The librarian's tag word: which of the six character tags a preset must have or must lack,
/// and whether it must be liked or not. Stored in the view state; any thread.
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace Kivo::Librarian {

/// What a tri-state filter button asks for.
enum class TagState : uint8_t { off = 0, require = 1, exclude = 2 };

namespace TagFilter {
inline constexpr int numTags = 6;
/// The letter of each tag button, in button order.
inline constexpr std::array<char, numTags> letters{'d', 'b', 'a', 's', 'w', 'n'};
inline constexpr int excludeShift = 16;
inline constexpr uint32_t requireMask = 0x7fffu;
inline constexpr uint32_t likedOnly = 1u << 15;
inline constexpr uint32_t notLiked = 1u << 31;

/// The tag bits (bit i for letter i) of a preset's tag letters.
uint32_t bitsOf(const juce::String& tagLetters);

/// The word of six tag buttons and the like button.
uint32_t makeWord(const std::array<TagState, numTags>& tags, TagState like);
TagState tagState(uint32_t word, int tag);
TagState likeState(uint32_t word);

/// Whether a preset with these tag bits and like passes the word's tag and like tests.
bool passes(uint32_t word, uint32_t presetTagBits, bool liked);
inline uint32_t required(uint32_t word) {
    return word & requireMask;
}
inline uint32_t excluded(uint32_t word) {
    return (word >> excludeShift) & requireMask;
}
} // namespace TagFilter

} // namespace Kivo::Librarian
