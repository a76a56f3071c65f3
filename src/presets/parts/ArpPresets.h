/// Arpeggiator files: the settings, step pattern and note sequence of one layer or of the preset's
/// own arpeggiator. Functions between their bytes and those records, for the message thread or any
/// thread that owns the records.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "model/preset/Arpeggiator.h"

#include <string_view>

namespace OSHelpers::Arp {

/// The three records that a file fills.
struct ArpRecords {
    ARP_PRESET arp;
    ARP_PATTERN_PRESET pattern;
    SEQUENCE_PRESET sequence;
};

/// A file of the current version, from a layer (0..15) or the preset's arpeggiator (-1).
Kivo::Bytes encodePreset(const ArpRecords& records, int layer);

/// Reads a file of any version, saved from any layer, and names the settings after it. The error
/// text is the key of the message for the user ("arp_unknown_format"), and the records are then
/// unchanged.
Kivo::Result<> decodePreset(Kivo::ByteSpan file, ArpRecords& records, int layer,
                            std::string_view fileName);

} // namespace OSHelpers::Arp
