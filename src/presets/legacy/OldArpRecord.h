/// Before format 4 an arpeggiator's settings and pattern were one record. For any thread that owns
/// the targets.
#pragma once

#include "base/codec/ChunkList.h"
#include "model/preset/Arpeggiator.h"

namespace Kivo::legacy {

/// Replaces both records. A short record is completed with defaults.
void upgradeChunkRecord(ByteSpan stored, ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern);

/// Makes the list convert such a record when it finds one under that id.
void addOldArpChunk(MoraChunkList& list, ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern,
                    std::string_view id);

} // namespace Kivo::legacy
