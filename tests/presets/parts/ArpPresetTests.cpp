/*
 * Checks reading and writing of arpeggiator preset files. The helpers build files of the older
 * versions with their own key generator and record layout, and decodePreset reads them into an
 * ArpRecords. A load takes the name from the caller and accepts chunks of a layer other than the
 * target. The last two tests cover files that must be refused without touching the records, and
 * the exact packing that encodePreset gives.
 */
#include "presets/StateFixture.h"

#include "base/codec/Zlib.h"
#include "presets/parts/ArpPresets.h"

#include <set>

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::Arp;

namespace {

/// A chunk list as the compressed versions store it: packed, then masked word by word.
Bytes compressedFile(std::string_view tag, const Chunks& chunks) {
    const auto plain = sequenceOf(chunks);
    auto stream = zlibCompress(plain, Compression::best);
    KeyGenerator keys(tag, 0xA54FF53B);
    // Only whole words are masked, so up to three bytes at the end of the stream stay plain. The
    // first word takes the generator's first key, and next() runs after each word.
    for (size_t at = 0; at + 4 <= stream.size(); at += 4) {
        uint32_t word;
        std::memcpy(&word, &stream[at], 4);
        word ^= keys.key;
        std::memcpy(&stream[at], &word, 4);
        keys.next();
    }
    ByteWriter file;
    file.writeText(tag, 16);
    // This is the size of the unpacked list, not of the stream that follows.
    file.write(static_cast<uint32_t>(plain.size()));
    file.writeBytes(stream);
    return file.take();
}

/// The record of versions 2 and 3: the settings, then the pattern from byte 176.
Bytes oldRecord(const ARP_PRESET& arp, const ARP_PATTERN_PRESET& pattern) {
    // 176 bytes of settings and 1536 of pattern make 1712.
    Bytes record(1712);
    put(record, 0, copyOf(bytesOf(arp).first(38)));       // name to gate
    record[38] = 0xFF;                                    // the long pattern holds
    put(record, 39, copyOf(bytesOf(arp).subspan(38, 2))); // strum, shuffle
    record[41] = 2;
    // The length moved to a 16-bit field here, and the 0xFF at byte 38 sends the reader to it.
    put(record, 172, copyOf(bytesOf(arp.length)));
    put(record, 174, copyOf(bytesOf(arp.loopStart)));
    put(record, 176, copyOf(bytesOf(pattern)));
    return record;
}

struct Arp {
    std::unique_ptr<ArpRecords> records = std::make_unique<ArpRecords>();
};

} // namespace

// The file is written for layer 2 and read into layer 10, so the layer in the chunk ids must not
// have to match.
TEST(ArpPresets, TheCurrentVersionLoadsIntoAnyLayer) {
    Arp source;
    source.records->arp.enabled = 1;
    source.records->arp.length = 3;
    source.records->pattern.steps[2].semitone = 7;
    source.records->sequence.count = 1;
    source.records->sequence.notes[0].pitch = 5;

    const auto file = encodePreset(*source.records, 2);
    EXPECT_EQ(asText(ByteSpan(file).first(16)), "LUMAR4.0 ArpPres");

    Arp target;
    ASSERT_TRUE(decodePreset(file, *target.records, 10, "Steps"));
    EXPECT_EQ(target.records->arp.enabled, 1);
    EXPECT_EQ(target.records->arp.length, 3);
    // The name is the one passed to decodePreset; the source records were given none.
    EXPECT_EQ(target.records->arp.name, "Steps");
    EXPECT_EQ(target.records->pattern, source.records->pattern);
    EXPECT_EQ(target.records->sequence, source.records->sequence);
}

TEST(ArpPresets, EveryOlderVersionIsRead) {
    ARP_PRESET arp;
    arp.name.assign("Old");
    arp.enabled = 1;
    arp.speed = 5;
    arp.length = 4;
    ARP_PATTERN_PRESET pattern;
    pattern.steps[1].semitone = 3;
    SEQUENCE_PRESET sequence;
    sequence.count = 2;
    sequence.notes[1].pitch = -4;
    const auto old = oldRecord(arp, pattern);

    // Version 2.0 has the layout of a plain state, with the tag at 0 and the list at 272. The
    // later versions start their data right after the 16-byte tag.
    Bytes version2;
    put(version2, 0, "LUMAR2 ArpPreset");
    put(version2, 272, sequenceOf({{"LAY4_ARP", old}}));

    struct Case {
        std::string name;
        Bytes file;
        bool bringsSequence;
    };
    // The ids name layers 2, 4 and 7 or the preset itself, while the loop below loads into -1 and
    // 10. No case has a target that matches its ids.
    const Case cases[] = {
        {"2.0", version2, false},
        {"2.3", scrambledPartFile("LUMAR2.3 ArpPres", {{"PRESET_ARP", old}}), false},
        {"3.0",
         scrambledPartFile("LUMAR3.0 ArpPres",
                           {{"LAY2_ARP", old}, {"LAY2_SEQ", copyOf(bytesOf(sequence))}}),
         true},
        {"3.0.12",
         compressedFile("LUMAR3.0.12 ArpP",
                        {{"PRESET_ARP", old}, {"PRESET_SEQ", copyOf(bytesOf(sequence))}}),
         true},
        {"4.0",
         compressedFile("LUMAR4.0 ArpPres", {{"LAY7_ARP_PAR", copyOf(bytesOf(arp))},
                                             {"LAY7_ARP_PAT", copyOf(bytesOf(pattern))},
                                             {"LAY7_SEQ", copyOf(bytesOf(sequence))}}),
         true},
    };
    for (const auto& [name, file, bringsSequence] : cases) {
        for (const int layer : {-1, 10}) {
            SCOPED_TRACE(name + " into " + std::to_string(layer));
            Arp target;
            // A leftover count, so that a version without a sequence has to clear it and cannot
            // pass by leaving the target alone.
            target.records->sequence.count = 9;
            ASSERT_TRUE(decodePreset(file, *target.records, layer, "From file"));
            const auto& loaded = *target.records;
            EXPECT_EQ(loaded.arp.name, "From file");
            EXPECT_EQ(loaded.arp.enabled, 1);
            EXPECT_EQ(loaded.arp.speed, 5);
            EXPECT_EQ(loaded.arp.length, 4);
            EXPECT_EQ(loaded.pattern, pattern);
            // Versions 2 start from an empty sequence; later ones bring their own.
            EXPECT_EQ(loaded.sequence, bringsSequence ? sequence : SEQUENCE_PRESET{});
        }
    }
}

TEST(ArpPresets, AnUntaggedFileOfTheEarliestVersionIsConverted) {
    // The earliest version has no tag and is known by its size of 44 bytes. Notes start at byte 8
    // and their velocities 16 bytes later, at 24.
    Bytes file(44);
    file[0] = 1;  // on
    file[1] = 2;  // up and down
    file[2] = 6;  // speed
    file[3] = 1;  // octaves
    file[4] = 90; // gate
    file[5] = 8;  // steps
    file[8] = 0x93;
    file[9] = 0x13;
    file[24] = 50;
    file[25] = 60;
    file[40] = 4;

    Arp arp;
    // Steps 1 and 3 get values in advance, because a step without a note must keep its old length
    // and semitone. Step 0 has a note and is rewritten.
    arp.records->pattern.steps[1].length = 77;
    arp.records->pattern.steps[3].semitone = 9;
    ASSERT_TRUE(decodePreset(file, *arp.records, 0, "Tiny"));
    const auto& loaded = *arp.records;
    EXPECT_EQ(loaded.arp.enabled, 1);
    EXPECT_EQ(loaded.arp.mode, ArpMode::upAndDown);
    EXPECT_EQ(loaded.arp.speed, 6);
    EXPECT_EQ(loaded.arp.extraOctaves, 1);
    EXPECT_EQ(loaded.arp.gate, 90);
    EXPECT_EQ(loaded.arp.strum, 4);
    EXPECT_EQ(loaded.arp.length, 8);
    EXPECT_EQ(loaded.arp.reserved[0], 2);
    EXPECT_EQ(loaded.pattern.steps[0].length, 32);
    EXPECT_EQ(loaded.pattern.steps[0].octave, -1);
    EXPECT_EQ(loaded.pattern.steps[0].velocity, 50);
    EXPECT_EQ(loaded.pattern.steps[1].length, 77); // no note: only the velocity changes
    EXPECT_EQ(loaded.pattern.steps[1].velocity, 60);
    EXPECT_EQ(loaded.pattern.steps[3].semitone, 9);
    EXPECT_EQ(loaded.sequence, SEQUENCE_PRESET{});
}

TEST(ArpPresets, ARefusedFileChangesNothing) {
    const Chunks chunks{{"PRESET_SEQ", Bytes(6152, 1)}};
    // The list takes 16 + 6152 bytes, padded to 6176, and 16 closing zeros: 6192, or 0x1830.
    // Setting bytes 17 and 18 to 1 turns the stated size into 0x10130 = 65,840, while the stream
    // stays intact.
    auto statesTooMuch = compressedFile("LUMAR4.0 ArpPres", chunks);
    statesTooMuch[18] = 0x01; // 65,536 and more
    statesTooMuch[17] = 0x01;
    auto broken = compressedFile("LUMAR4.0 ArpPres", chunks);
    // Leaves the 20 bytes of tag and size and just 10 bytes of the stream.
    broken.resize(30);
    // The packing is sound here, so the refusal has to come from the list itself, whose id has
    // lower case letters.
    Bytes damagedList = compressedFile("LUMAR4.0 ArpPres", {{"lower case id", Bytes(8)}});

    // Each file fails at a different point, from the tag through the stated size and the stream to
    // the list. The last one is a byte short of the 44 of an untagged file.
    const std::pair<std::string, Bytes> files[] = {
        {"unknown tag", scrambledPartFile("LUMAR9.0 ArpPres", chunks)},
        {"compressed, under 20 bytes", copyOf(asBytes("LUMAR4.0 ArpPres\x10"))},
        {"states too long a list", statesTooMuch},
        {"stream cut short", broken},
        {"invalid list", damagedList},
        {"2.0 without its list", copyOf(asBytes("LUMAR2 ArpPreset"))},
        {"2.3 without chunks", scrambledPartFile("LUMAR2.3 ArpPres", {})},
        {"43 bytes", countingBytes(43)},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        Arp arp;
        arp.records->arp.name.assign("Kept");
        arp.records->sequence.count = 3;
        // The whole record is compared byte by byte, so a decoder that writes part of its result
        // before it finds the fault fails here too.
        const auto before = copyOf(bytesOf(*arp.records));
        EXPECT_EQ(decodePreset(file, *arp.records, 1, "x").error().toStdString(),
                  "arp_unknown_format");
        EXPECT_EQ(copyOf(bytesOf(*arp.records)), before);
    }
}

TEST(ArpPresets, TheCurrentVersionIsPackedFastAndPaddedToWholeWords) {
    // Records of different contents, so that the streams end at every offset within a word.
    std::set<size_t> streamEnds;
    for (int variant = 0; variant < 24; ++variant) {
        SCOPED_TRACE(variant);
        Arp source;
        source.records->arp.length = int16_t(2 + variant);
        for (int step = 0; step < variant * 3; ++step)
            source.records->pattern.steps[size_t(step)].semitone = int8_t(step * 7 % 23);
        source.records->sequence.count = int16_t(variant);

        auto file = encodePreset(*source.records, variant % 16);
        // The checks below read bytes 20 and 21, so the file must reach past them.
        ASSERT_GT(file.size(), 22u);
        EXPECT_EQ(file.size() % 4, 0u);
        uint32_t payload;
        std::memcpy(&payload, &file[16], 4);
        // The unpacked size is the same for each variant: 64 bytes for the settings, 1552 for the
        // pattern, 6176 for the sequence, with headers and padding, and 16 closing zeros.
        EXPECT_EQ(payload, 7808u);

        KeyGenerator keys("LUMAR4.0 ArpPres", 0xA54FF53B);
        // Takes the mask off in place. The size is a multiple of 4, so no byte is left over, and
        // the padding turns back into zeros.
        for (size_t at = 20; at + 4 <= file.size(); at += 4) {
            uint32_t word;
            std::memcpy(&word, &file[at], 4);
            word ^= keys.key;
            std::memcpy(&file[at], &word, 4);
            keys.next();
        }
        // The zlib header names the level: 0x78 0x01 is the fastest.
        EXPECT_EQ(file[20], 0x78);
        EXPECT_EQ(file[21], 0x01);
        const auto stream = ByteSpan(file).subspan(20);
        const auto nonZero =
            std::ranges::find_if(stream.rbegin(), stream.rend(), [](uint8_t b) { return b != 0; });
        // The distance from the last byte that is not zero to the front is the length without the
        // padding. Its remainder by 4 tells where in a word the stream stopped.
        streamEnds.insert(size_t(std::distance(nonZero, stream.rend())) % 4);

        Arp target;
        ASSERT_TRUE(decodePreset(encodePreset(*source.records, 1), *target.records, 4, "x"));
        EXPECT_EQ(target.records->pattern, source.records->pattern);
    }
    // More than one remainder shows that the lengths really varied, so the multiples of 4 above
    // come from padding and not from chance.
    EXPECT_GT(streamEnds.size(), 1u);
}
