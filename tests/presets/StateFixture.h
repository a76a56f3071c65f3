/// A sound to decode into, and writers for states of every format. The writers follow
/// docs/formats.md and share no constant with the readers.
#pragma once

#include "base/Logging.h"
#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"

#include <gmock/gmock.h>

#include <cctype>

namespace Kivo::test {

struct Sound {
    std::unique_ptr<OS_PRESET> image = std::make_unique<OS_PRESET>();
    InstanceRecords records;

    Sound() { resetPreset(*image, true); }

    Bytes encode(StateKind kind) const { return encodeState(kind, *image, records); }

    DecodedState decode(ByteSpan state, StateKind kind, const InstanceRecords& defaults = {}) {
        return decodeState(state, kind, *image, records, defaults);
    }
};

inline Bytes copyOf(ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

/// A stored record's bytes, as they stand in a file.
inline Bytes recordBytes(const auto& record) {
    return copyOf(bytesOf(record));
}

/// Writes bytes at an offset, growing the buffer as needed.
inline void put(Bytes& target, size_t offset, const Bytes& bytes) {
    target.resize(std::max(target.size(), offset + bytes.size()));
    std::ranges::copy(bytes, target.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline void put(Bytes& target, size_t offset, std::string_view text) {
    put(target, offset, copyOf(asBytes(text)));
}

/// Bytes that are never zero and differ from their neighbours, so that a misplaced one shows.
inline Bytes countingBytes(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(1 + i % 251);
    return bytes;
}

/// Bytes that a conversion moves from an old record into a current one.
struct Move {
    size_t from;
    size_t to;
    size_t count = 1;
};

inline void expectMoved(ByteSpan old, ByteSpan current, std::initializer_list<Move> moves) {
    for (const auto& [from, to, count] : moves)
        EXPECT_EQ(copyOf(current.subspan(to, count)), copyOf(old.subspan(from, count)))
            << "from " << from << " to " << to;
}

using Chunks = std::vector<std::pair<std::string, Bytes>>;

inline Bytes sequenceOf(const Chunks& chunks) {
    ByteWriter sequence;
    for (const auto& [id, data] : chunks) {
        sequence.writeText(id, 12);
        sequence.write(static_cast<uint32_t>(data.size()));
        sequence.writeBytes(data);
        sequence.padTo(16);
    }
    sequence.writeZeros(16);
    return sequence.take();
}

/// A state of format 2.0 to 2.2.
inline Bytes plainState(std::string_view tag, const Chunks& chunks) {
    Bytes state;
    put(state, 0, tag);
    put(state, 272, sequenceOf(chunks));
    return state;
}

/// What a text adds to each start value of the scrambler's generator.
inline uint32_t spreadSum(std::string_view text) {
    uint32_t sum = 0;
    for (const unsigned char character : text) {
        const auto c = static_cast<uint32_t>(std::toupper(character));
        sum += c | c << 7 | c << 15 | c << 25;
    }
    return sum;
}

/// The generator that a text gives: its first key, multiplier and addend.
struct KeyGenerator {
    uint32_t key;
    uint32_t multiplier;
    uint32_t addend;

    KeyGenerator(std::string_view seed, uint32_t keyStart) {
        const auto sum = spreadSum(seed);
        addend = seed.empty() ? 1013904223 : ((0x6A09E667 + sum) & 0x3FFFFF) | 1;
        multiplier = seed.empty() ? 1664525 : ((0x3C6EF372 + sum) & 0x3FFFF) | 1;
        key = (keyStart + sum) * multiplier + addend;
    }

    uint32_t next() { return key = key * multiplier + addend; }
};

/// A chunk sequence as formats 2.3 on and part files scramble it, with the generator of `seed`.
inline Bytes scrambledSequence(std::string_view seed, const Chunks& chunks) {
    KeyGenerator keys(seed, 0xBB67AE85);
    const auto plain = sequenceOf(chunks);
    ByteReader words(plain);
    ByteWriter sequence;
    const auto mask = [&](std::initializer_list<uint32_t> masks) {
        for (const auto wordMask : masks)
            sequence.write(words.read<uint32_t>() ^ wordMask);
    };
    for (const auto& [id, data] : chunks) {
        const auto x = keys.key;
        mask({x, x ^ 0xA54FF53A, x ^ 0x510E527F, 0});
        for (size_t block = 0; block < (data.size() + 15) / 16; ++block) {
            const auto y = keys.next();
            mask({y, y ^ 0xA54FF53A, ~y, y ^ 0xA54FF53A});
        }
    }
    sequence.writeBytes(words.rest());
    return sequence.take();
}

/// A part preset file of the scrambled kind: the tag, which is also the seed, and the list.
inline Bytes scrambledPartFile(std::string_view tag, const Chunks& chunks) {
    Bytes file;
    put(file, 0, tag);
    put(file, 16, scrambledSequence(tag, chunks));
    return file;
}

/// A state of format 2.3 to 2.7.
inline Bytes scrambledState(std::string_view tag, std::string_view name, const Chunks& chunks) {
    Bytes nameField;
    put(nameField, 0, name);
    nameField.resize(32);
    ByteReader words(nameField);
    ByteWriter state;
    state.writeText(tag, 16);
    for (int word = 0; word < 8; ++word)
        state.write(words.read<uint32_t>() ^ 0x5AC396E1);
    state.writeBytes(scrambledSequence(name, chunks));
    return state.take();
}

inline juce::String lastLogLine() {
    const auto entries = Logging::getInstance()->getEntries();
    return entries.empty() ? juce::String() : entries.back().text;
}

} // namespace Kivo::test
