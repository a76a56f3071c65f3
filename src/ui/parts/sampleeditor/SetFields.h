/// The set's 16-bit counters as the binder sees them: a field of two bytes, which no control shows
/// but whose refreshes the sample editor's views follow. For the message thread.
#pragma once

#include "ui/widgets/binding/BoundField.h"

namespace UserSamples {

inline Kivo::BoundField counterField(uint16_t& field) {
    return {&field, Kivo::TypeWord::make(Kivo::FieldKind::int16)};
}

} // namespace UserSamples
