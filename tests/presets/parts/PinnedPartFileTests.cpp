/*
 * Compares the encoders with files kept beside the tests, in both directions: the fixed records
 * must still encode to the committed bytes, and the committed files must still load with the
 * expected values. The arp file is the exception, as only its first 20 bytes are compared and the
 * rest is checked through the decoded pattern and sequence. The fixed records and the files belong
 * together, so changing a stored value in one means renewing the other.
 */
#include "presets/StateFixture.h"

#include "base/files/Files.h"
#include "presets/parts/ArpPresets.h"
#include "presets/parts/EffectPresets.h"
#include "presets/parts/TranceGatePresets.h"
#include "support/Folders.h"

using namespace Kivo;
using namespace Kivo::test;

namespace {

/// The group that the committed effect and rack files were written from.
std::unique_ptr<FX_GROUP_PRESET> pinnedGroup() {
    auto group = std::make_unique<FX_GROUP_PRESET>();
    group->properties.name.assign("Pinned");
    group->properties.enabled = 1;
    group->chain.delay.enabled = 1;
    group->chain.delay.time = 50;
    group->chain.delay.feedback = 90;
    group->chain.tranceGate.length = 16;
    group->chain.tranceGate.levels[0][3] = 40;
    group->chain.properties.count = 1;
    group->chain.properties.slotIds[0].assign("delay");
    return group;
}

// The sequence's count has to include the note that is set, or the record would describe an empty
// sequence.
OSHelpers::Arp::ArpRecords pinnedArp() {
    OSHelpers::Arp::ArpRecords records;
    records.arp.length = 3;
    records.arp.speed = 6;
    records.pattern.steps[1] = {.length = 16, .octave = 1, .semitone = 7};
    records.sequence.count = 1;
    records.sequence.notes[0] = {.delta = 0, .length = 32, .pitch = 5};
    return records;
}

Bytes committed(const char* name) {
    // Reads at most 1 MiB. A file that cannot be read is reported by name and gives empty bytes,
    // so the comparisons that follow fail as well.
    constexpr size_t maxSize = 1 << 20;
    auto bytes = readFile(fixture("presets/fixtures").getChildFile(name), maxSize);
    EXPECT_TRUE(bytes.ok()) << name;
    return bytes.valueOr({});
}

} // namespace

TEST(PinnedPartFiles, CommittedFilesStillLoadAndAreStillWhatIsWritten) {
    const auto group = pinnedGroup();
    const auto delay = committed("Echo.delay");
    EXPECT_EQ(OSHelpers::FX::encodeFXPreset(*group, OSHelpers::FX::FXId::delay, "Echo"), delay);
    auto loaded = std::make_unique<FX_GROUP_PRESET>();
    ASSERT_TRUE(OSHelpers::FX::decodeFXPreset(delay, *loaded, OSHelpers::FX::FXId::delay, "Echo"));
    EXPECT_EQ(loaded->chain.delay.feedback, 90);

    const auto rack = committed("Pinned.lfp");
    EXPECT_EQ(OSHelpers::FX::encodeRackPreset(*group), rack);
    // Reuses the group that the delay was loaded into; a rack replaces the whole group, so nothing
    // of that load matters here.
    ASSERT_TRUE(OSHelpers::FX::decodeRackPreset(rack, *loaded, "Pinned"));
    EXPECT_EQ(loaded->properties.name, "Pinned");
    EXPECT_EQ(loaded->chain.properties.slotIds[0], "delay");

    const auto gate = committed("Gate.ltp");
    EXPECT_EQ(OSHelpers::Trancegate::encodePreset(group->chain.tranceGate, 5), gate);
    TG_PRESET loadedGate;
    // Written for group 5 but read for the main one, so the file must not be tied to the group it
    // came from.
    ASSERT_TRUE(OSHelpers::Trancegate::decodePreset(gate, loadedGate, mainFxGroup, "Gate"));
    EXPECT_EQ(loadedGate.levels[0][3], 40);

    const auto arp = committed("Steps.lap");
    const auto records = pinnedArp();
    // The packed stream may differ between zlib versions; the tag and the stated length may not.
    EXPECT_EQ(copyOf(ByteSpan(OSHelpers::Arp::encodePreset(records, 3)).first(20)),
              copyOf(ByteSpan(arp).first(20)));
    auto loadedArp = std::make_unique<OSHelpers::Arp::ArpRecords>();
    // Read with -1 where the writer above was given 3; pattern and sequence must come out the
    // same.
    ASSERT_TRUE(OSHelpers::Arp::decodePreset(arp, *loadedArp, -1, "Steps"));
    EXPECT_EQ(loadedArp->pattern, records.pattern);
    EXPECT_EQ(loadedArp->sequence, records.sequence);
}
