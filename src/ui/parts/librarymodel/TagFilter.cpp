/*
 * Packs the tri-state tag buttons and the like button into one 32-bit word, unpacks them again and
 * tests presets against the word. The low half holds what a preset must have, the high half what
 * it must lack. The top bit of each half belongs to the like test, which is why `requireMask`
 * leaves it out of the tag bits.
 */
#include "ui/parts/librarymodel/TagFilter.h"

namespace Kivo::Librarian::TagFilter {

uint32_t bitsOf(const juce::String& tagLetters) {
    uint32_t bits = 0;
    for (int i = 0; i < numTags; ++i)
        if (tagLetters.containsChar(letters[size_t(i)]))
            bits |= 1u << i;
    return bits;
}

// Requiring 'b' (bit 1) and excluding 's' (bit 3) with like off gives 0x2 | 0x80000 = 0x80002.
uint32_t makeWord(const std::array<TagState, numTags>& tags, TagState like) {
    uint32_t word = 0;
    for (int i = 0; i < numTags; ++i) {
        if (tags[size_t(i)] == TagState::require)
            word |= 1u << i;
        else if (tags[size_t(i)] == TagState::exclude)
            word |= 1u << (i + excludeShift);
    }
    if (like == TagState::require)
        word |= likedOnly;
    else if (like == TagState::exclude)
        word |= notLiked;
    return word;
}

TagState tagState(uint32_t word, int tag) {
    if ((word & (1u << tag)) != 0)
        return TagState::require;
    if ((word & (1u << (tag + excludeShift))) != 0)
        return TagState::exclude;
    return TagState::off;
}

TagState likeState(uint32_t word) {
    if ((word & likedOnly) != 0)
        return TagState::require;
    if ((word & notLiked) != 0)
        return TagState::exclude;
    return TagState::off;
}

bool passes(uint32_t word, uint32_t presetTagBits, bool liked) {
    const uint32_t require = required(word), exclude = excluded(word);
    if ((presetTagBits & exclude) != 0 || (presetTagBits & require) != require)
        return false;
    if ((word & likedOnly) != 0 && !liked)
        return false;
    return (word & notLiked) == 0 || !liked;
}

} // namespace Kivo::Librarian::TagFilter
