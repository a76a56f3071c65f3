/// Turns a set of stored records into one self-describing byte sequence and back. A list has no
/// lock: its user keeps it to one thread at a time.
#pragma once

#include "base/codec/ByteWriter.h"
#include "base/codec/Bytes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

/// Each record is registered once under a short name. A stored chunk is that name, a size and the
/// record's bytes, padded to 16. Reading skips chunks that nobody registered and leaves records
/// without a chunk alone, so a format can gain, lose and lengthen records between versions.
class MoraChunkList {
public:
    static constexpr size_t maxNameLength = 12;
    static constexpr size_t maxChunkSize = 102400;
    static constexpr size_t endMarkerSize = 16;

    /// Sees the stored bytes (no more than the record takes, if there is one) before they are
    /// copied. Returns false when it has dealt with them itself.
    using AcceptHook = std::function<bool(ByteSpan stored)>;
    /// Returns false to leave the record out of a written sequence.
    using IncludeHook = std::function<bool()>;

    /// Registers a record, which must outlive the list. The name is cut to 12 characters, each of
    /// which must lie between ' ' and '_' (no lower case). An empty hook stands for "yes".
    void add(AcceptHook accept, IncludeHook include, MutableByteSpan record, std::string_view name);

    template <StoredRecord T>
    void addChunk(T& record, std::string_view name) {
        add({}, {}, mutableBytesOf(record), name);
    }

    template <StoredRecord T>
    void addChunk(IncludeHook include, T& record, std::string_view name) {
        add({}, std::move(include), mutableBytesOf(record), name);
    }

    /// Registers an id that is never written, and whose whole data goes to `convert` when read.
    void addConverter(std::function<void(ByteSpan stored)> convert, std::string_view name);

    /// The number of bytes that write() would append.
    size_t getSize() const;

    /// Appends the included records without an end marker, so that another list may follow.
    void write(ByteWriter& destination) const;

    /// A whole sequence: the included records and the end marker.
    Bytes toBytes() const;

    /// Copies each registered record's first chunk into it; a shorter chunk fills only the start.
    /// Returns the padded size of the chunks found. Never looks past the end of `stored`.
    size_t read(ByteSpan stored) const;

    /// Checks names and sizes. Readers call this before they let read() change anything.
    static bool validate(ByteSpan stored);

    /// The data of the first chunk of that name.
    static std::optional<ByteSpan> find(ByteSpan stored, std::string_view name);

    /// Rewrites names in place; `rename` returns an empty text to keep a name.
    static void renameChunks(MutableByteSpan stored,
                             const std::function<std::string(std::string_view)>& rename);

private:
    struct Entry {
        AcceptHook accept;
        IncludeHook include;
        std::string name;
        MutableByteSpan record;

        bool isIncluded() const { return !include || include(); }
    };

    std::vector<Entry> entries;
};

} // namespace Kivo
