/*
 * Reads the header chunk and then one track, event by event, through a cursor that checks each
 * read against the end of the bytes. Times between events add up to a running tick. A note waits
 * in a map under its key until its end comes, and only then joins the result, which is sorted by
 * start at the end.
 */
#include "support/MidiFileReader.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace Kivo::test {
namespace {

constexpr uint32_t headerId = 0x4D546864, trackId = 0x4D54726B;
constexpr uint8_t metaEvent = 0xFF, systemExclusive = 0xF0, escapedExclusive = 0xF7;
constexpr uint8_t trackNameMeta = 0x03, endOfTrackMeta = 0x2F;
constexpr uint8_t noteOff = 0x80, noteOn = 0x90, programChange = 0xC0, channelPressure = 0xD0;

// Points into the memory block without copying it, so the block must outlive the cursor.
class Cursor {
public:
    explicit Cursor(const juce::MemoryBlock& bytes)
        : data(static_cast<const uint8_t*>(bytes.getData())), size(bytes.getSize()) {}

    void need(size_t count) const {
        if (at + count > size)
            throw std::runtime_error("the file ends early");
    }
    uint8_t peek() const {
        need(1);
        return data[at];
    }
    uint32_t word(int width) {
        need(size_t(width));
        uint32_t value = 0;
        // The first byte is the highest: 0x01 0xE0 gives 480.
        for (int i = 0; i < width; ++i)
            value = value << 8 | data[at++];
        return value;
    }
    /// A variable-length quantity: seven bits a byte, at most four bytes.
    uint32_t quantity() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = uint8_t(word(1));
            // The high bit says that another byte follows: 0x81 0x48 gives 1 * 128 + 72 = 200.
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return value;
        }
        throw std::runtime_error("a quantity longer than four bytes");
    }
    std::string text(size_t length) {
        need(length);
        std::string read(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return read;
    }
    void skip(size_t count) {
        need(count);
        at += count;
    }
    size_t position() const { return at; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

} // namespace

MidiFileContents readMidiFile(const juce::MemoryBlock& bytes) {
    Cursor in(bytes);
    MidiFileContents file;
    if (in.word(4) != headerId || in.word(4) != 6)
        throw std::runtime_error("no header chunk");
    file.format = int(in.word(2));
    file.tracks = int(in.word(2));
    file.division = int(in.word(2));
    if (in.word(4) != trackId)
        throw std::runtime_error("no track chunk");
    const size_t trackLength = in.word(4);
    const size_t end = in.position() + trackLength;

    std::map<int, MidiFileContents::Note> sounding;
    int tick = 0;
    uint8_t status = 0;
    while (in.position() < end) {
        tick += int(in.quantity());
        // Data bytes lie below 0x80, so a high bit marks a new status. After 0x90 60 100, the
        // bytes 60 0 following the next time are again a note-on, whose velocity of 0 ends the
        // note.
        if (in.peek() >= 0x80) // else the status of the event before runs on
            status = uint8_t(in.word(1));
        // Meta and exclusive events carry their own length and must be taken before the mask
        // below, which would make them all 0xF0.
        if (status == metaEvent) {
            const auto type = uint8_t(in.word(1));
            const auto text = in.text(in.quantity());
            if (type == trackNameMeta)
                file.trackName = text;
            if (type == endOfTrackMeta) {
                file.endOfTrack = tick;
                break;
            }
            continue;
        }
        if (status == systemExclusive || status == escapedExclusive) {
            in.skip(in.quantity());
            ++file.otherEvents;
            continue;
        }
        const int kind = status & 0xF0;
        // These two kinds have one data byte, the other channel events two. A wrong count would
        // put every later event out of step.
        if (kind == programChange || kind == channelPressure) {
            in.skip(1);
            ++file.otherEvents;
            continue;
        }
        const int key = int(in.word(1)), velocity = int(in.word(1));
        // The low four bits are the channel, 0 for the first. Both data bytes are already read, so
        // the event can just be counted.
        if ((kind != noteOn && kind != noteOff) || (status & 0x0F) != 0) {
            ++file.otherEvents;
        } else if (kind == noteOn && velocity > 0) {
            sounding[key] = {key, velocity, tick, -1};
        } else {
            const auto started = sounding.find(key);
            if (started == sounding.end())
                throw std::runtime_error("a note ends that never started");
            started->second.off = tick;
            file.notes.push_back(started->second);
            sounding.erase(started);
        }
    }
    if (!sounding.empty())
        throw std::runtime_error("a note never ends");
    // Notes were added as they ended. If keys 60 and 64 start together and 64 ends first, it was
    // added first; the key now puts 60 before it.
    std::ranges::sort(file.notes, [](const auto& a, const auto& b) {
        return std::tie(a.on, a.key) < std::tie(b.on, b.key);
    });
    return file;
}

} // namespace Kivo::test
