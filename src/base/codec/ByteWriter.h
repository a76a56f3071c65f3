/// Builds a stored format front to back in a growing buffer. Not for the audio thread.
#pragma once

#include "base/codec/Bytes.h"

#include <algorithm>
#include <concepts>
#include <utility>

namespace Kivo {

class ByteWriter {
public:
    explicit ByteWriter(size_t expectedSize = 0) { data.reserve(expectedSize); }

    size_t size() const { return data.size(); }
    ByteSpan bytes() const { return data; }

    /// Hands the buffer over and starts afresh.
    Bytes take() { return std::exchange(data, {}); }

    void writeBytes(ByteSpan source) { data.insert(data.end(), source.begin(), source.end()); }
    void writeZeros(size_t count) { data.resize(data.size() + count); }

    /// A text field of a fixed size: cut or padded with zeros. A text that fills it has no
    /// terminator.
    void writeText(std::string_view text, size_t fieldSize) {
        text = text.substr(0, fieldSize);
        writeBytes(asBytes(text));
        writeZeros(fieldSize - text.size());
    }

    /// A little-endian number or a record.
    template <StoredRecord T>
    void write(const T& value) {
        writeBytes(bytesOf(value));
    }

    template <std::integral T>
    void writeBigEndian(T value) {
        std::ranges::reverse(mutableBytesOf(value));
        write(value);
    }

    /// Appends zeros until the size is a multiple of `step`.
    void padTo(size_t step) { data.resize(roundUpTo(data.size(), step)); }

private:
    Bytes data;
};

} // namespace Kivo
