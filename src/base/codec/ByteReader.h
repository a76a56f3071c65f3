/// Reads outside data front to back without ever leaving it. Never allocates; for any thread.
#pragma once

#include "base/codec/Bytes.h"

#include <algorithm>
#include <concepts>

namespace Kivo {

/// A read past the end yields zeros (or an empty view), and so does every read after it. A parser
/// can therefore take a whole header and ask ok() once.
class ByteReader {
public:
    explicit ByteReader(ByteSpan source) : data(source) {}

    bool ok() const { return !overrun; }
    size_t position() const { return cursor; }
    size_t remaining() const { return data.size() - cursor; }
    bool atEnd() const { return remaining() == 0; }

    /// What has not been read yet; does not advance.
    ByteSpan rest() const { return data.subspan(cursor); }

    ByteSpan readBytes(size_t count) {
        if (count > remaining()) {
            fail();
            return {};
        }
        cursor += count;
        return data.subspan(cursor - count, count);
    }

    /// A text field of a fixed size, up to its first zero byte.
    std::string_view readText(size_t fieldSize) {
        const auto field = asText(readBytes(fieldSize));
        return field.substr(0, field.find('\0'));
    }

    /// Fills a record from the next bytes; leaves it alone when they do not suffice.
    template <StoredRecord T>
    bool readInto(T& record) {
        std::ranges::copy(readBytes(sizeof record), mutableBytesOf(record).begin());
        return ok();
    }

    /// A little-endian number or a small record.
    template <StoredRecord T>
    T read() {
        T value{};
        readInto(value);
        return value;
    }

    template <std::integral T>
    T readBigEndian() {
        auto value = read<T>();
        std::ranges::reverse(mutableBytesOf(value));
        return value;
    }

    void skip(size_t count) { readBytes(count); }

    void seek(size_t newPosition) {
        if (overrun || newPosition > data.size())
            fail();
        else
            cursor = newPosition;
    }

private:
    void fail() {
        overrun = true;
        cursor = data.size();
    }

    ByteSpan data;
    size_t cursor = 0;
    bool overrun = false;
};

} // namespace Kivo
