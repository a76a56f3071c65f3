/// Tells from its first bytes what a block of saved state is. Never allocates; for any thread.
#pragma once

#include "base/codec/Bytes.h"
#include "presets/formats/StateFormats.h"

#include <string_view>

namespace Kivo {

/// The format whose tag for that kind opens the state, or null.
const StateFormat* findStateFormat(ByteSpan state, StateKind kind);

/// Whether the state opens like every tagged format, past and future.
bool hasProductPrefix(ByteSpan state);

/// Whether this build can read the state as that kind, by its tag or as untagged data.
bool isStateOfKind(ByteSpan state, StateKind kind);

} // namespace Kivo

namespace OSHelpers {

/// Untagged data that is small enough passes both tests.
bool isPresetTag(Kivo::ByteSpan state);
bool isBankTag(Kivo::ByteSpan state);

/// Whether the state was written by a later version of the product.
bool isUnknownVersionTag(Kivo::ByteSpan state);

/// Whether the state looks like the untagged record of the earliest versions.
bool isLegacyState(Kivo::ByteSpan state);

} // namespace OSHelpers
